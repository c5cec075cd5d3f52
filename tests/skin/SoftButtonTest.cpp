// SoftButtonTest.cpp - soft buttons: the state machine as a table of mouse
// sequences, measured sizes, each painting step compared with the visual
// manager's own drawing, the variants, and the array manager's layout.
#include "DibSurface.h"
#include "GeometryPrint.h"
#include "SkinTestSupport.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fixture that starts each test with the light visual manager and destroys the manager instance
// afterwards, so every test builds its drawing from a fresh instance.
class SoftButtonTest : public ::testing::Test
{
protected:
    void SetUp() override { CTiVisualManager::SetVisual(RUNTIME_CLASS(CTiVisualManager)); }
    void TearDown() override { CTiVisualManager::DestroyInstance(); }
};

// ---------------------------------------------------------------------------
// State machine
// ---------------------------------------------------------------------------

struct MouseStep
{
    // One of the TI_SOFTBTN_EVENT_* values, passed as is to CheckButtonState.
    int nEvent;     // TiSoftButtonEvent
    CPoint point;
};

// One row of the state-machine table: the mouse steps to replay, whether a click must be reported,
// and which hover and down bits must remain.
struct StateCase
{
    const char* name;
    bool bEnabled;
    std::vector<MouseStep> steps;
    bool bClicked;
    // Only these two bits are compared, so other state bits such as enabled do not affect the
    // result.
    DWORD dwFinalHoverDown;     // TI_STATE_HOVER | TI_STATE_DOWN bits left at the end
};

// kInside falls within the button rect (10, 5)-(60, 25) used by the table; kOutside lies to the
// right of it.
const CPoint kInside(30, 12);
const CPoint kOutside(200, 12);

// The button sits at (10, 5)-(60, 25); the steps go through the array manager.
const StateCase kStateCases[] = {
    {"press and release inside click", true,
     {{TI_SOFTBTN_EVENT_DOWN, kInside}, {TI_SOFTBTN_EVENT_UP, kInside}}, true, TI_STATE_HOVER},
    {"release outside does not click", true,
     {{TI_SOFTBTN_EVENT_DOWN, kInside}, {TI_SOFTBTN_EVENT_UP, kOutside}}, false, 0},
    {"hover, press, release clicks", true,
     {{TI_SOFTBTN_EVENT_MOVE, kInside}, {TI_SOFTBTN_EVENT_DOWN, kInside}, {TI_SOFTBTN_EVENT_UP, kInside}}, true,
     TI_STATE_HOVER},
    {"press outside, move in, release inside does not click", true,
     {{TI_SOFTBTN_EVENT_DOWN, kOutside}, {TI_SOFTBTN_EVENT_MOVE, kInside}, {TI_SOFTBTN_EVENT_UP, kInside}}, false,
     TI_STATE_HOVER},
    {"press outside, release inside without a move does not click", true,
     {{TI_SOFTBTN_EVENT_DOWN, kOutside}, {TI_SOFTBTN_EVENT_UP, kInside}}, false, TI_STATE_HOVER},
    {"leaving while pressed drops the press", true,
     {{TI_SOFTBTN_EVENT_DOWN, kInside}, {TI_SOFTBTN_EVENT_MOVE, kOutside}, {TI_SOFTBTN_EVENT_MOVE, kInside},
      {TI_SOFTBTN_EVENT_UP, kInside}},
     false, TI_STATE_HOVER},
    {"disabled never hits", false,
     {{TI_SOFTBTN_EVENT_MOVE, kInside}, {TI_SOFTBTN_EVENT_DOWN, kInside}, {TI_SOFTBTN_EVENT_UP, kInside}}, false, 0},
    {"hover then leave", true, {{TI_SOFTBTN_EVENT_MOVE, kInside}, {TI_SOFTBTN_EVENT_MOVE, kOutside}}, false, 0},
    {"hover stays", true, {{TI_SOFTBTN_EVENT_MOVE, kInside}}, false, TI_STATE_HOVER},
    {"pressed while held", true, {{TI_SOFTBTN_EVENT_DOWN, kInside}}, false, TI_STATE_DOWN},
};

// Each row gets a new manager and a new button, so no state carries over from one row to the next.
TEST_F(SoftButtonTest, StateMachineTable)
{
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(c.name);
        CTiSoftButtonArrayManager manager;
        // The button is created with new and handed to the manager through AddButton.
        auto* pButton = new CTiSoftButtonEx(7);
        pButton->SetRect(CRect(10, 5, 60, 25));
        pButton->SetEnable(c.bEnabled);
        manager.AddButton(pButton);
        bool bClicked = false;
        for (const MouseStep& step : c.steps) {
            CTiSoftButtonEx* pClicked = nullptr;
            // Only the point and event are given; the last argument is null, so no owner window is
            // involved.
            const BOOL bResult = manager.CheckButtonState(step.point, step.nEvent, pClicked, nullptr);
            if (pClicked) {
                EXPECT_EQ(pButton, pClicked);
                // A reported click must come with the low bit of the result set.
                EXPECT_TRUE(bResult & 1);
                bClicked = true;
            }
        }
        EXPECT_EQ(c.bClicked, bClicked);
        // For example, "press outside, release inside without a move" must report no click yet
        // leave the hover bit set, because the release happened over the button.
        EXPECT_EQ(c.dwFinalHoverDown, pButton->GetMwState() & (TI_STATE_HOVER | TI_STATE_DOWN));
    }
}

// The direct mouse methods must return whether the state changed and invalidate exactly the
// button's rect in the owner.
TEST_F(SoftButtonTest, MouseStepsReportChangesAndInvalidateTheOwner)
{
    CTestOwner owner;
    ASSERT_TRUE(owner.Make(CRect(0, 0, 120, 60)));
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    CTiSoftButton button(3);
    button.SetRect(CRect(10, 10, 50, 30));
    ::ValidateRect(owner.m_hWnd, nullptr);
    EXPECT_TRUE(button._tiMouseMove(CPoint(20, 20), &owner));
    CRect update;
    EXPECT_TRUE(::GetUpdateRect(owner.m_hWnd, &update, FALSE));
    // The rect invalidated by the first hover is exactly the button's rect.
    EXPECT_EQ(button.GetRect(), update);
    ::ValidateRect(owner.m_hWnd, nullptr);
    // The same position again changes nothing and invalidates nothing.
    EXPECT_FALSE(button._tiMouseMove(CPoint(21, 20), &owner));
    // No update region is left, so the unchanged move invalidated nothing.
    EXPECT_FALSE(::GetUpdateRect(owner.m_hWnd, &update, FALSE));
    EXPECT_TRUE(button._tiMouseLDown(CPoint(21, 20), &owner));
    EXPECT_TRUE(button._tiMouseLUp(CPoint(21, 20), &owner));
    // After a press and release over the button, _tiClickButton reports a click.
    EXPECT_TRUE(button._tiClickButton());
    EXPECT_TRUE(button.ResetButton(&owner));
    // A second reset finds nothing to change and returns FALSE; after the reset no click is
    // pending.
    EXPECT_FALSE(button.ResetButton(&owner));
    EXPECT_FALSE(button._tiClickButton());
}

// ---------------------------------------------------------------------------
// Measuring
// ---------------------------------------------------------------------------

// The width DrawText measures for text in the button's font.
int TextWidth(const CTiSoftButton& button, LPCTSTR lpszText, bool bBold = false)
{
    // The button's own LOGFONT is used, with only the weight changed for bold, so the width
    // matches the font the button measures with.
    LOGFONTW lf = button.tiGetLogFont();
    if (bBold)
        lf.lfWeight = FW_BOLD;
    CFont font;
    font.CreateFontIndirect(&lf);
    CDC dc;
    // A memory DC compatible with the screen is enough to measure text; nothing is drawn.
    dc.CreateCompatibleDC(nullptr);
    CSelectObjectScope select(&dc, &font);
    CRect r(0, 0, 0, 0);
    // DT_CALCRECT makes DrawText only set the rect's right edge to the text width instead of
    // drawing.
    dc.DrawText(lpszText, -1, &r, DT_SINGLELINE | DT_CALCRECT);
    return r.Width();
}

// One width case: the name, image and margin sizes, a default size, the text format, the rect
// before measuring, and the extra width passed to CalculateWidth.
struct WidthCase
{
    const char* name;
    LPCTSTR lpszName;
    CSize image;
    CSize margin;
    CSize defaultSize;
    UINT nFormat;
    CRect start;
    int nExtra;
};

// Expected width is text + image + two margins, plus a third margin only when there is both text
// and an image, plus the extra; e.g. "image only" gives 16 + 2 * 3 = 22.
TEST_F(SoftButtonTest, MeasuredWidths)
{
    const WidthCase cases[] = {
        {"text only", _T("Open"), CSize(0, 0), CSize(0, 0), CSize(0, 0), DT_LEFT | DT_SINGLELINE, CRect(0, 0, 0, 0), 0},
        {"text with margin", _T("Open"), CSize(0, 0), CSize(4, 2), CSize(0, 0), DT_LEFT | DT_SINGLELINE,
         CRect(5, 0, 5, 0), 0},
        {"image only", _T(""), CSize(16, 16), CSize(3, 3), CSize(0, 0), DT_LEFT | DT_SINGLELINE, CRect(0, 0, 0, 0), 0},
        {"image and text", _T("Save as"), CSize(16, 16), CSize(3, 3), CSize(0, 0), DT_LEFT | DT_SINGLELINE,
         CRect(0, 0, 0, 0), 6},
        {"right-aligned keeps its right edge", _T("Open"), CSize(0, 0), CSize(2, 2), CSize(0, 0),
         DT_RIGHT | DT_SINGLELINE, CRect(100, 0, 200, 20), 0},
        {"centred keeps its centre", _T("Open"), CSize(0, 0), CSize(2, 2), CSize(0, 0), DT_CENTER | DT_SINGLELINE,
         CRect(100, 0, 200, 20), 0},
        {"default width wins", _T("A much longer name"), CSize(16, 16), CSize(3, 3), CSize(60, 0),
         DT_LEFT | DT_SINGLELINE, CRect(40, 3, 90, 23), 0},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTiSoftButton button;
        button.SetName(c.lpszName);
        button.ContentToImage(c.image);
        button.SetLimit(c.margin);
        // A zero default size means none, so measuring decides the width.
        button.SetDefaultSize(c.defaultSize);
        button.SetTextFormat(c.nFormat);
        button.SetRect(c.start);
        // CalculateWidth both returns the width and resizes the button's rect to it.
        const int nWidth = button.CalculateWidth(c.nExtra);
        const CRect r = button.GetRect();
        EXPECT_EQ(nWidth, r.Width());
        // With a default width the rect becomes that width at the origin while keeping the
        // starting height: "default width wins" expects (0, 0, 60, 20), not a rect starting at 40.
        if (c.defaultSize.cx) {
            EXPECT_EQ(CRect(0, 0, c.defaultSize.cx, c.start.Height()), r);
            continue;
        }
        // An empty name measures as no text, so no gap between image and text is added.
        const int nText = *c.lpszName ? TextWidth(button, c.lpszName) : 0;
        int nMargin = 2 * c.margin.cx + (nText && c.image.cx ? c.margin.cx : 0);
        const int nExpected = nText + c.image.cx + nMargin + c.nExtra;
        EXPECT_EQ(nExpected, r.Width());
        // Alignment decides which edge stays put: a right-aligned rect keeps right = 200; a
        // centred one gets left = 100 + 50 - width / 2.
        if (c.nFormat & DT_RIGHT)
            EXPECT_EQ(c.start.right, r.right);
        else if (c.nFormat & DT_CENTER)
            EXPECT_EQ(c.start.left + c.start.Width() / 2 - nExpected / 2, r.left);
        else
            EXPECT_EQ(c.start.left, r.left);
    }
}

// With DT_WORDBREAK the width is not measured: the rect stays 40 wide and the extra 10 is ignored.
TEST_F(SoftButtonTest, WordBreakTextKeepsItsWidth)
{
    CTiSoftButton button;
    button.SetName(_T("Two words"));
    button.SetTextFormat(DT_WORDBREAK);
    button.SetRect(CRect(3, 4, 43, 24));
    EXPECT_EQ(40, button.CalculateWidth(10));
    EXPECT_EQ(CRect(3, 4, 43, 24), button.GetRect());
}

// Bold text is measured in the bold font it is drawn in; a menu button adds both margins, the
// arrow box width and two more pixels to the text width.
TEST_F(SoftButtonTest, BoldAndMenuButtonsMeasureWhatTheyPaint)
{
    CTiSoftButton bold;
    bold.SetName(_T("Options"));
    bold.SetTextBold(TRUE);
    bold.SetTextFormat(DT_LEFT | DT_SINGLELINE);
    EXPECT_EQ(TextWidth(bold, _T("Options"), true), bold.CalculateWidth(0));

    CTiSoftButton menu;
    menu.SetName(_T("Options"));
    menu.SetTextFormat(DT_LEFT | DT_SINGLELINE);
    menu.SetLimit(CSize(2, 2));
    menu.SetIsMenuButton(TRUE, TI_ALIGN_LEFT | TI_ALIGN_VCENTER);
    // The arrow width comes from the current visual manager, so the expected value follows the
    // manager set in SetUp.
    const int nArrow = CTiVisualManager::GetInstance()->GetArrowBoxSize().cx;
    EXPECT_EQ(TextWidth(menu, _T("Options")) + 2 * 2 + nArrow + 2, menu.CalculateWidth(0));
}

// CalculateHeight grows the rect downward from its top; with an image it is the image height plus
// the extra, and a default height wins over both.
TEST_F(SoftButtonTest, MeasuredHeights)
{
    CTiSoftButton text;
    text.SetName(_T("Open"));
    // A zero-height rect at top 10 shows the measured height being added below the existing top.
    text.SetRect(CRect(0, 10, 50, 10));
    const int nText = text.CalculateHeight(0);
    EXPECT_GT(nText, 0);
    EXPECT_EQ(CRect(0, 10, 50, 10 + nText), text.GetRect());

    CTiSoftButton tall;
    tall.SetName(_T("Open"));
    tall.ContentToImage(CSize(16, 40));
    // The 40-pixel image is taller than the text, so the height is 40 + 4.
    EXPECT_EQ(44, tall.CalculateHeight(4));

    CTiSoftButton fixed;
    fixed.SetName(_T("Open"));
    fixed.SetDefaultSize(CSize(0, 22));
    fixed.SetRect(CRect(5, 5, 45, 9));
    EXPECT_EQ(22, fixed.CalculateHeight(7));
    // The default height moves the rect to the origin but keeps its width of 40, and the extra 7
    // is ignored.
    EXPECT_EQ(CRect(0, 0, 40, 22), fixed.GetRect());
}

// ---------------------------------------------------------------------------
// Painting
// ---------------------------------------------------------------------------

const COLORREF kPaper = RGB(255, 0, 255);
// The button rect used by most painting tests; it lies inside the 100 by 40 surfaces with paper
// around it.
const CRect kButtonRect(10, 8, 70, 32);

// Paints the button on a magenta surface; the surface is the result.
void Paint(CTiSoftButton& button, CDibSurface& surface, CWnd* pOwner = nullptr)
{
    // No owner by default, so the button paints without looking at any window.
    button.OnDraw(&surface.DC(), pOwner);
}

// Compares every pixel of rect on both surfaces and stops at the first difference.
bool SameInside(const CDibSurface& a, const CDibSurface& b, const CRect& rect)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

// One face case: the state to paint in, whether the back is suppressed, and whether the manager's
// face must appear.
struct FaceCase
{
    const char* name;
    DWORD dwState;
    bool bWithoutBack;
    bool bFacePainted;
};

// Each painting is compared with a surface on which DrawBtnBack is called directly, or nothing at
// all when no face is expected.
TEST_F(SoftButtonTest, FaceFollowsStateAndWithoutBack)
{
    const FaceCase cases[] = {
        {"normal", TI_STATE_ENABLED, false, true},
        {"hovered", TI_STATE_ENABLED | TI_STATE_HOVER, false, true},
        {"pressed", TI_STATE_ENABLED | TI_STATE_DOWN, false, true},
        {"disabled", 0, false, true},
        {"without back, idle", TI_STATE_ENABLED, true, false},
        {"without back, hovered", TI_STATE_ENABLED | TI_STATE_HOVER, true, true},
        {"without back, pressed", TI_STATE_ENABLED | TI_STATE_DOWN, true, true},
    };
    // The whole surface is compared, so painting outside the button rect would also fail.
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTiSoftButton button;
        button.SetRect(kButtonRect);
        button.SetMwState(c.dwState);
        button.SetWithoutBack(c.bWithoutBack);
        CDibSurface painted(100, 40, kPaper), expected(100, 40, kPaper);
        Paint(button, painted);
        if (c.bFacePainted)
            CTiVisualManager::GetInstance()->DrawBtnBack(&expected.DC(), kButtonRect, c.dwState);
        // An idle button without back must leave all paper untouched, while hover or press still
        // draws the face.
        EXPECT_TRUE(SameInside(painted, expected, CRect(0, 0, 100, 40)));
    }
}

// The normal and hovered faces must differ somewhere within the button rect.
TEST_F(SoftButtonTest, FacesDifferByState)
{
    CDibSurface normal(100, 40, kPaper), hot(100, 40, kPaper);
    CTiSoftButton button;
    button.SetRect(kButtonRect);
    Paint(button, normal);
    button.SetMouseHove(TRUE);
    Paint(button, hot);
    EXPECT_FALSE(SameInside(normal, hot, kButtonRect));
}

// With no back and no mouse, the button paints the background of the owner's parent into its rect;
// the owner is a white child of a green top-level window.
TEST_F(SoftButtonTest, IdleButtonWithoutBackShowsTheOwnersBackground)
{
    const COLORREF clrParent = RGB(20, 160, 90);
    CTestOwner parent;
    ASSERT_TRUE(parent.Make(CRect(0, 0, 200, 100), nullptr, clrParent));
    CTestOwner owner;
    ASSERT_TRUE(owner.Make(CRect(30, 20, 130, 60), &parent));
    CTiSoftButton button;
    button.SetRect(kButtonRect);
    button.SetWithoutBack(TRUE);
    CDibSurface surface(100, 40, kPaper);
    Paint(button, surface, &owner);
    // The whole button rect carries the parent's green, not the owner's white.
    EXPECT_TRUE(surface.IsFilled(kButtonRect, clrParent));
    // The paper outside the button stays untouched.
    EXPECT_EQ(kPaper, surface.Pixel(2, 2));
    // When the mouse comes, the face replaces it.
    button.SetMouseHove(TRUE);
    Paint(button, surface, &owner);
    // Once hovered, no pixel in the rect keeps the green.
    EXPECT_EQ(0, surface.CountPixels(kButtonRect, clrParent));
}

// Flat and check-box buttons draw with DrawFlatBtnBack in their own back colours; a checked check
// box gets the down state added unless it is also hovered.
TEST_F(SoftButtonTest, FlatFaceAndCheckBoxFace)
{
    struct Case
    {
        const char* name;
        bool bCheckBox;
        DWORD dwState;
        // The state in which the face is drawn on the expected surface, which differs from the
        // button's state only for a checked, unhovered check box.
        DWORD dwFace;   // the state the face is drawn in
    };
    const Case cases[] = {
        {"flat normal", false, TI_STATE_ENABLED, TI_STATE_ENABLED},
        {"flat hovered", false, TI_STATE_ENABLED | TI_STATE_HOVER, TI_STATE_ENABLED | TI_STATE_HOVER},
        {"check box unchecked", true, TI_STATE_ENABLED, TI_STATE_ENABLED},
        {"check box checked looks pressed", true, TI_STATE_ENABLED | TI_STATE_CHECKED,
         TI_STATE_ENABLED | TI_STATE_CHECKED | TI_STATE_DOWN},
        {"check box checked and hovered does not", true, TI_STATE_ENABLED | TI_STATE_CHECKED | TI_STATE_HOVER,
         TI_STATE_ENABLED | TI_STATE_CHECKED | TI_STATE_HOVER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTiSoftButton> pButton;
        if (c.bCheckBox)
            pButton = std::make_unique<CTiSoftCheckBox>(1);
        else
            pButton = std::make_unique<CTiSoftFlatButton>(1);
        pButton->SetRect(kButtonRect);
        pButton->SetMwState(c.dwState);
        CDibSurface painted(100, 40, kPaper), expected(100, 40, kPaper);
        Paint(*pButton, painted);
        // The expected face uses the button's own back colours, so only the chosen state can make
        // the two surfaces differ.
        CTiVisualManager::GetInstance()->DrawFlatBtnBack(&expected.DC(), kButtonRect, c.dwFace,
                                                         pButton->GetBkColors());
        EXPECT_TRUE(SameInside(painted, expected, CRect(0, 0, 100, 40)));
    }
    CTiSoftCheckBox box(2);
    EXPECT_EQ(TI_SOFTBTN_CHECKBOX, box.GetWndStyle());
    // The check box's text weight is checked both through IsTextBold and through its LOGFONT.
    EXPECT_TRUE(box.IsTextBold() || box.tiGetLogFont().lfWeight >= FW_BOLD);
}

// Each state picks a cell of the 8 by 8 strip: normal cell 0, hover cell 1, down cell 2, and down
// wins over hover.
TEST_F(SoftButtonTest, StateImagesFollowTheState)
{
    const COLORREF colours[3] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
    // Three 8 by 8 cells side by side, red, green, blue, in that order.
    CStripBitmap strip(8, 8, colours, 3);
    struct Case
    {
        DWORD dwState;
        COLORREF clr;
    };
    const Case cases[] = {
        {TI_STATE_ENABLED, colours[0]},
        {TI_STATE_ENABLED | TI_STATE_HOVER, colours[1]},
        {TI_STATE_ENABLED | TI_STATE_DOWN, colours[2]},
        {TI_STATE_ENABLED | TI_STATE_HOVER | TI_STATE_DOWN, colours[2]},
    };
    CTiSoftButton button;
    // With the back off, only the image is painted, so the white paper elsewhere stays white.
    button.EnableDrawBack(FALSE);
    button.SetRect(CRect(0, 0, 40, 20));
    ASSERT_TRUE(button.GetImageAbet().SetImage(strip.Handle(), 8, 8, TI_CLR_NONE));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwState);
        button.SetMwState(c.dwState);
        CDibSurface surface(40, 20, RGB(255, 255, 255));
        Paint(button, surface);
        // Left, centred vertically: the image box is (0, 6)-(8, 14).
        EXPECT_TRUE(surface.IsFilled(CRect(0, 6, 8, 14), c.clr));
        // The middle of the button stays white: there is no name and no back.
        EXPECT_EQ(RGB(255, 255, 255), surface.Pixel(20, 10));
    }
    // New images replace the ones shown before.
    const COLORREF yellow[3] = {RGB(220, 220, 0), RGB(220, 220, 0), RGB(220, 220, 0)};
    CStripBitmap other(8, 8, yellow, 3);
    // Setting a second strip must replace the first, so the normal cell now shows yellow.
    ASSERT_TRUE(button.GetImageAbet().SetImage(other.Handle(), 8, 8, TI_CLR_NONE));
    button.SetMwState(TI_STATE_ENABLED);
    CDibSurface surface(40, 20, RGB(255, 255, 255));
    Paint(button, surface);
    EXPECT_TRUE(surface.IsFilled(CRect(0, 6, 8, 14), yellow[0]));
}

// GetMenuFlagAlign puts the arrow at the bottom centre under a top image and at the right centre
// otherwise; the painting is then checked against that.
TEST_F(SoftButtonTest, MenuArrowGoesBelowATopImageElseRight)
{
    const COLORREF red[1] = {RGB(200, 0, 0)};
    CStripBitmap strip(16, 16, red, 1);
    struct Case
    {
        const char* name;
        UINT nAlign;
        bool bBelow;
    };
    const Case cases[] = {
        {"image at the top", TI_ALIGN_TOP | TI_ALIGN_HCENTER, true},
        {"image at the left", TI_ALIGN_LEFT | TI_ALIGN_VCENTER, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTiSoftButton button;
        button.EnableDrawBack(FALSE);
        button.SetRect(CRect(0, 0, 60, 40));
        ASSERT_TRUE(button.GetImageAbet().SetImage(strip.Handle(), 16, 16, TI_CLR_NONE));
        button.SetIsMenuButton(TRUE, c.nAlign);
        EXPECT_EQ(c.bBelow ? UINT(TI_ALIGN_BOTTOM | TI_ALIGN_HCENTER) : UINT(TI_ALIGN_RIGHT | TI_ALIGN_VCENTER),
                  button.GetMenuFlagAlign(c.nAlign));
        CDibSurface surface(60, 40, RGB(255, 255, 255));
        Paint(button, surface);
        // Find the image and the arrow: the arrow is whatever is neither paper nor image.
        CRect image(1000, 1000, -1, -1), arrow(1000, 1000, -1, -1);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 60; ++x) {
                const COLORREF clr = surface.Pixel(x, y);
                // Red pixels belong to the image, any other non-white pixel to the arrow.
                CRect* pBox = clr == red[0] ? &image : clr != RGB(255, 255, 255) ? &arrow : nullptr;
                if (!pBox)
                    continue;
                pBox->left = std::min<int>(pBox->left, x);
                pBox->top = std::min<int>(pBox->top, y);
                pBox->right = std::max<int>(pBox->right, x + 1);
                pBox->bottom = std::max<int>(pBox->bottom, y + 1);
            }
        }
        // A right edge still below zero means no pixel of that kind was found.
        ASSERT_GT(image.right, 0);
        ASSERT_GT(arrow.right, 0);
        if (c.bBelow) {
            EXPECT_GE(arrow.top, image.bottom);
        } else {
            EXPECT_GE(arrow.left, image.right);
            // To the right of a left image, the arrow must also lie within the last 10 pixels of
            // the 60-pixel width.
            EXPECT_GE(arrow.left, 60 - 10);
        }
    }
}

// A separator line and a focus rect are drawn with the same calls the test makes itself, so the
// pixels must match exactly.
TEST_F(SoftButtonTest, SeparatorAndFocusAreTheVisualManagersAndHelpers)
{
    for (int nType : {1, 2}) {
        SCOPED_TRACE(nType);
        CTiSoftButton button;
        button.EnableDrawBack(FALSE);
        button.SetRect(kButtonRect);
        button.SetLineType(nType);
        CDibSurface painted(100, 40, kPaper), expected(100, 40, kPaper);
        Paint(button, painted);
        // The separator rect starts 3 pixels left of the button for type 1 and 4 for type 2 and is
        // inset 2 at top and bottom; for type 1 that is (7, 10, 70, 30).
        const CRect line(kButtonRect.left - (nType == 1 ? 3 : 4), kButtonRect.top + 2, kButtonRect.right,
                         kButtonRect.bottom - 2);
        CTiVisualManager::GetInstance()->DrawSeparatorLine(&expected.DC(), line, nType, 4);
        EXPECT_TRUE(SameInside(painted, expected, CRect(0, 0, 100, 40)));
    }
    CTiSoftButton focused;
    focused.EnableDrawBack(FALSE);
    focused.SetRect(kButtonRect);
    focused.SetFocusState(TRUE);
    CDibSurface painted(100, 40, kPaper), expected(100, 40, kPaper);
    Paint(focused, painted);
    CTiGdiHelper::DrawFocusRect(&expected.DC(), kButtonRect);
    EXPECT_TRUE(SameInside(painted, expected, CRect(0, 0, 100, 40)));
    // A pixel on the left edge five rows down must be drawn, so the focus rect is not empty paper.
    EXPECT_NE(kPaper, painted.Pixel(kButtonRect.left, kButtonRect.top + 5));
}

// The close cross and the shrink chevrons are drawn in black within bounds the test derives from
// the 24 by 24 button rect.
TEST_F(SoftButtonTest, CloseAndShrinkMarksAreBlackInsideTheButton)
{
    const CRect rect(0, 0, 24, 24);
    CTiSoftCloseButton close(1);
    close.EnableDrawBack(FALSE);
    close.SetRect(rect);
    CDibSurface cross(24, 24, RGB(255, 255, 255));
    Paint(close, cross);
    // The 6 by 6 box is centred: (9, 9)-(15, 15); both diagonals pass its centre.
    const CRect box = CTiGdiHelper::GetBoxFromRect(rect, CSize(6, 6), TI_ALIGN_HCENTER | TI_ALIGN_VCENTER);
    EXPECT_EQ(RGB(0, 0, 0), cross.Pixel(box.left + 1, box.top + 1));
    EXPECT_EQ(RGB(0, 0, 0), cross.Pixel(box.left + 1, box.bottom - 2));
    EXPECT_EQ(RGB(0, 0, 0), cross.Pixel(box.right - 2, box.top + 1));
    // The middle of the box's top row stays white; the cross only meets its corners.
    EXPECT_EQ(RGB(255, 255, 255), cross.Pixel(box.left + 3, box.top));
    CRect outer = box;
    outer.InflateRect(2, 2);
    // Equal black counts over the whole rect and the box inflated by 2, i.e. (7, 7)-(17, 17), mean
    // no black pixel lies outside that inflated box.
    EXPECT_EQ(cross.CountPixels(rect, RGB(0, 0, 0)), cross.CountPixels(outer, RGB(0, 0, 0)));

    for (BOOL bExpanded : {FALSE, TRUE}) {
        SCOPED_TRACE(bExpanded);
        CTiSoftShrinkButton shrink(2, bExpanded);
        shrink.EnableDrawBack(FALSE);
        shrink.SetRect(rect);
        CDibSurface surface(24, 24, RGB(255, 255, 255));
        Paint(shrink, surface);
        // Two chevrons of two-pixel lines, all inside the rectangle shrunk by 4 and moved up by at most 3.
        EXPECT_GT(surface.CountPixels(rect, RGB(0, 0, 0)), 8);
        // The bottom four rows, y 20 to 23, must hold no black.
        EXPECT_EQ(0, surface.CountPixels(CRect(0, 20, 24, 24), RGB(0, 0, 0)));
    }
    CTiSoftShrinkButton up(3, FALSE), down(3, TRUE);
    up.EnableDrawBack(FALSE);
    down.EnableDrawBack(FALSE);
    up.SetRect(rect);
    down.SetRect(rect);
    CDibSurface a(24, 24, RGB(255, 255, 255)), b(24, 24, RGB(255, 255, 255));
    Paint(up, a);
    Paint(down, b);
    // The expanded and collapsed buttons must not paint the same chevrons.
    EXPECT_FALSE(SameInside(a, b, rect));
}

// Painter used by the next test: fills the whole button rect red and nothing else.
void PaintWholeRed(CDC* pDC, CTiSoftButton* pButton) { pDC->FillSolidRect(pButton->GetRect(), RGB(255, 0, 0)); }

// A painter set with SetPainter replaces the whole drawing; the name is not drawn over the red.
TEST_F(SoftButtonTest, CustomPainterReplacesTheSteps)
{
    CTiSoftButton button;
    button.SetRect(kButtonRect);
    button.SetName(_T("Ignored"));
    button.SetPainter(&PaintWholeRed);
    CDibSurface surface(100, 40, kPaper);
    Paint(button, surface);
    EXPECT_TRUE(surface.IsFilled(kButtonRect, RGB(255, 0, 0)));
}

// A copy keeps the name, the ID and the images, and paints pixel for pixel as the original.
TEST_F(SoftButtonTest, CopiesAreIndependent)
{
    const COLORREF colours[3] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
    CStripBitmap strip(8, 8, colours, 3);
    CTiSoftButton a(9);
    a.SetName(_T("One"));
    a.SetRect(CRect(0, 0, 40, 20));
    a.GetImageAbet().SetImage(strip.Handle(), 8, 8, TI_CLR_NONE);
    a.EnableDrawBack(FALSE);
    CTiSoftButton b(a);
    EXPECT_EQ(CString(_T("One")), b.GetName());
    EXPECT_EQ(9u, b.GetID());
    CDibSurface sa(40, 20, RGB(255, 255, 255)), sb(40, 20, RGB(255, 255, 255));
    Paint(a, sa);
    Paint(b, sb);
    EXPECT_TRUE(SameInside(sa, sb, CRect(0, 0, 40, 20)));
    // The copy's image shows the normal cell, red, in the same place as the original's.
    EXPECT_TRUE(sb.IsFilled(CRect(0, 6, 8, 14), colours[0]));
}

// ---------------------------------------------------------------------------
// Array manager
// ---------------------------------------------------------------------------

CTiSoftButtonEx* SizedButton(UINT nID, UINT nAlign, CSize size, CPoint offset)
{
    // Each button gets a default size, an alignment and an offset, which AdjustButton uses for its
    // layout.
    auto* pButton = new CTiSoftButtonEx(nID);
    pButton->SetDefaultSize(size);
    pButton->SetButtonAlign(nAlign);
    pButton->SetButtonOffset(offset);
    return pButton;
}

// Right-aligned buttons stack leftward from the right edge; with the rect (10, 0, 300, 30), button
// 1 ends at 300 - 2 = 298 and its top is 1 + (29 - 16) / 2 = 7.
TEST_F(SoftButtonTest, LayoutPlacesButtonsByAlignmentAndOffset)
{
    CTiSoftButtonArrayManager manager;
    manager.AddButton(SizedButton(1, TI_ALIGN_RIGHT, CSize(20, 16), CPoint(2, 1)));
    manager.AddButton(SizedButton(2, TI_ALIGN_RIGHT, CSize(20, 16), CPoint(3, 1)));
    manager.AddButton(SizedButton(3, TI_ALIGN_LEFT, CSize(18, 18), CPoint(4, 0)));
    manager.AddButton(SizedButton(4, TI_ALIGN_RIGHT, CSize(10, 10), CPoint(5, 0)));
    // AdjustButton places every button and returns what remains between the left-aligned and
    // right-aligned ones.
    const CRect rest = manager.AdjustButton(CRect(10, 0, 300, 30));
    // Right-aligned buttons go right to left in order of addition, each dx
    // left of the previous, centred in the rest of the height below dy.
    EXPECT_EQ(CRect(278, 7, 298, 23), manager.GetButtonByID(1)->GetRect());
    // Button 2 ends 3 pixels left of button 1: 278 - 3 = 275.
    EXPECT_EQ(CRect(255, 7, 275, 23), manager.GetButtonByID(2)->GetRect());
    // The left-aligned button starts dx = 4 from the left edge and is centred with no dy: (30 -
    // 18) / 2 = 6.
    EXPECT_EQ(CRect(14, 6, 32, 24), manager.GetButtonByID(3)->GetRect());
    // Button 4 ends 5 pixels left of button 2: 255 - 5 = 250, and is centred at (30 - 10) / 2 =
    // 10.
    EXPECT_EQ(CRect(240, 10, 250, 20), manager.GetButtonByID(4)->GetRect());
    // The remainder runs from the right edge of button 3, 32, to the left edge of button 4, 240.
    EXPECT_EQ(CRect(32, 0, 240, 30), rest);
}

// Top and bottom buttons are centred horizontally, (40 - 20) / 2 = 10, and placed dy from their
// edge, so a bottom offset of 3 gives bottom = 97.
TEST_F(SoftButtonTest, LayoutOfTopAndBottomButtons)
{
    CTiSoftButtonArrayManager manager;
    manager.AddButton(SizedButton(1, TI_ALIGN_TOP, CSize(20, 10), CPoint(0, 2)));
    manager.AddButton(SizedButton(2, TI_ALIGN_BOTTOM, CSize(20, 10), CPoint(0, 3)));
    const CRect rest = manager.AdjustButton(CRect(0, 0, 40, 100));
    EXPECT_EQ(CRect(10, 2, 30, 12), manager.GetButtonByID(1)->GetRect());
    EXPECT_EQ(CRect(10, 87, 30, 97), manager.GetButtonByID(2)->GetRect());
    // The remainder is the height between the top button's bottom, 12, and the bottom button's
    // top, 87.
    EXPECT_EQ(CRect(0, 12, 40, 87), rest);
}

TEST_F(SoftButtonTest, LookUpAndRemove)
{
    CTiSoftButtonArrayManager manager;
    CTiSoftButtonEx* pFirst = SizedButton(1, TI_ALIGN_RIGHT, CSize(20, 20), CPoint(0, 0));
    CTiSoftButtonEx* pSecond = SizedButton(2, TI_ALIGN_RIGHT, CSize(20, 20), CPoint(0, 0));
    manager.AddButton(pFirst);
    manager.AddButton(pSecond);
    // A null button is ignored, so the count stays 2.
    manager.AddButton(nullptr);
    EXPECT_EQ(2, manager.GetButtonCount());
    pFirst->SetRect(CRect(0, 0, 20, 20));
    pSecond->SetRect(CRect(0, 0, 20, 20));
    EXPECT_EQ(pFirst, manager.GetButton(CPoint(5, 5)));
    pFirst->SetEnable(FALSE);
    // GetButton by point skips the disabled first button and returns the next enabled one under
    // the point.
    EXPECT_EQ(pSecond, manager.GetButton(CPoint(5, 5)));
    EXPECT_EQ(nullptr, manager.GetButton(CPoint(25, 5)));
    EXPECT_EQ(pSecond, manager.GetButtonByID(2));
    // GetButton with an integer is by index: index 1 is the second button, and index 2 is past the
    // end and gives null.
    EXPECT_EQ(pSecond, manager.GetButton(1));
    EXPECT_EQ(nullptr, manager.GetButton(2));
    // RemoveButton takes an ID: removing ID 1 a second time fails, and the second button moves to
    // index 0.
    EXPECT_TRUE(manager.RemoveButton(1));
    EXPECT_FALSE(manager.RemoveButton(1));
    EXPECT_EQ(pSecond, manager.GetButton(0));
    manager.RemoveAllButton();
    EXPECT_EQ(0, manager.GetButtonCount());
}

} // namespace
