// The visual manager: the life of the process-wide instance, overridden basic
// operations reaching the compound ones, the paint operations checked at
// chosen pixels against the colour theme, and the dark manager.
#include "DibCanvas.h"
#include "IconSupport.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// No operation under test is expected to paint this colour, so a probe reading kBack means the
// pixel was left untouched.
const COLORREF kBack = RGB(1, 2, 3);
const COLORREF kWhite = RGB(255, 255, 255);
// The derived managers below paint only this colour, so a magenta probe proves that their override
// ran.
const COLORREF kMagenta = RGB(255, 0, 255);

// Reads palette entry n of the process-wide colour manager. Expected colours come from here rather
// than from constants, so they follow whatever theme is loaded.
COLORREF Slot(int n) { return CTiColorManager::Instance()->GetColor(static_cast<DWORD>(n)); }
// Lightens (positive percent) or darkens (negative) a colour through HLS_TRANSFORM with 0 as the
// third argument. Expected shades are built with the same helper the library exposes.
COLORREF Hls(COLORREF c, int percent) { return CTiGdiHelper::HLS_TRANSFORM(c, percent, 0); }

// A manager that counts its living objects and its colour resets.
class CCountedManager : public CTiVisualManager
{
    // Lets SetVisual and CreateVisualManager build this class from its CRuntimeClass alone.
    DECLARE_DYNCREATE(CCountedManager)
public:
    // s_nLiving counts constructions minus destructions over all objects of the class. Tests read
    // it to tell whether the library deleted an object or only forgot it.
    CCountedManager() { ++s_nLiving; }
    ~CCountedManager() override { --s_nLiving; }
    // Counts the call, then forwards to the base so the colours are still set up as usual.
    void OnUpdateSystemColors() override
    {
        ++m_nUpdates;
        CTiVisualManager::OnUpdateSystemColors();
    }
    int m_nUpdates = 0;
    static int s_nLiving;
};
IMPLEMENT_DYNCREATE(CCountedManager, CTiVisualManager)
int CCountedManager::s_nLiving = 0;

// Opens the protected factory to the tests.
struct CManagerFactory : CTiVisualManager
{
    using CTiVisualManager::CreateVisualManager;
};

// Every test starts and ends without an instance and without a chosen class.
class VisualManager : public testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Clears the chosen class before destroying, so the next GetInstance builds a plain
    // CTiVisualManager. The counter is reset as well, because a failed test may leave objects
    // counted.
    static void Reset()
    {
        CTiVisualManager::SetVisual(static_cast<CRuntimeClass*>(nullptr));
        CTiVisualManager::DestroyInstance(TRUE);
        CCountedManager::s_nLiving = 0;
    }
};

TEST_F(VisualManager, TheLibraryCreatesTheInstanceOnFirstUse)
{
    CTiVisualManager* pFirst = CTiVisualManager::GetInstance();
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(RUNTIME_CLASS(CTiVisualManager), pFirst->GetRuntimeClass());
    // An instance the library builds itself is marked for automatic deletion.
    EXPECT_TRUE(pFirst->IsAutoDestroy());
    EXPECT_EQ(pFirst, CTiVisualManager::GetInstance());

    CTiVisualManager::SetVisual(RUNTIME_CLASS(CCountedManager));
    // After SetVisual, GetInstance returns a new object of the chosen class.
    auto* pCounted = dynamic_cast<CCountedManager*>(CTiVisualManager::GetInstance());
    ASSERT_NE(nullptr, pCounted);
    EXPECT_EQ(1, CCountedManager::s_nLiving);
    EXPECT_EQ(1, pCounted->m_nUpdates) << "colours set up once on creation";
    EXPECT_TRUE(pCounted->IsAutoDestroy());

    // A class that is not a visual manager is ignored.
    CTiVisualManager::SetVisual(RUNTIME_CLASS(CImageList));
    EXPECT_EQ(pCounted, CTiVisualManager::GetInstance());

    // DestroyInstance(TRUE) deletes the library-made instance but keeps the chosen class. The next
    // GetInstance therefore builds a fresh CCountedManager, which is counted again.
    CTiVisualManager::DestroyInstance(TRUE);
    EXPECT_EQ(0, CCountedManager::s_nLiving);
    EXPECT_EQ(RUNTIME_CLASS(CCountedManager), CTiVisualManager::GetInstance()->GetRuntimeClass());
}

TEST_F(VisualManager, AnInstanceTheApplicationMadeIsNeverDeletedByTheLibrary)
{
    CTiVisualManager* pDark = nullptr;
    {
        CCountedManager own;                              // constructed with 0: becomes current
        EXPECT_EQ(&own, CTiVisualManager::GetInstance());
        EXPECT_FALSE(own.IsAutoDestroy());
        // An instance not marked auto-destroy survives DestroyInstance(TRUE) and stays current.
        CTiVisualManager::DestroyInstance(TRUE);
        EXPECT_EQ(&own, CTiVisualManager::GetInstance());

        // Replaced: forgotten, not deleted.
        CTiVisualManager::SetVisual(RUNTIME_CLASS(CTiVisualManagerDark));
        // Replacing the application's object leaves it alive, so the count stays at 1.
        EXPECT_EQ(1, CCountedManager::s_nLiving);
        pDark = CTiVisualManager::GetInstance();
        EXPECT_NE(&own, pDark);
        EXPECT_TRUE(pDark->IsKindOf(RUNTIME_CLASS(CTiVisualManagerDark)));

        // A second object made with 0 while an instance exists stays private.
        CCountedManager second;
        EXPECT_EQ(pDark, CTiVisualManager::GetInstance());
    }
    // Their destructors leave the current instance alone.
    EXPECT_EQ(0, CCountedManager::s_nLiving);
    EXPECT_EQ(pDark, CTiVisualManager::GetInstance());

    // The protected factory keeps the same rule.
    CCountedManager own;
    ASSERT_EQ(pDark, CTiVisualManager::GetInstance());       // the library's dark instance is current
    // Deletes the library's dark instance. The next default-constructed object then becomes
    // current.
    CTiVisualManager::DestroyInstance(TRUE);
    CCountedManager mine;
    ASSERT_EQ(&mine, CTiVisualManager::GetInstance());
    // The factory builds the class, makes it current and marks it auto-destroy. It replaces &mine
    // without deleting it, because mine was made by the application.
    CTiVisualManager* pMade = CManagerFactory::CreateVisualManager(RUNTIME_CLASS(CCountedManager));
    ASSERT_NE(nullptr, pMade);
    EXPECT_EQ(pMade, CTiVisualManager::GetInstance());
    EXPECT_TRUE(pMade->IsAutoDestroy());
    EXPECT_EQ(3, CCountedManager::s_nLiving) << "own, mine and the new one";
    // A null class and a class that is not a visual manager both return nullptr and leave the
    // current instance in place.
    EXPECT_EQ(nullptr, CManagerFactory::CreateVisualManager(nullptr));
    EXPECT_EQ(nullptr, CManagerFactory::CreateVisualManager(RUNTIME_CLASS(CImageList)));
    EXPECT_EQ(pMade, CTiVisualManager::GetInstance());
    // Replacing an instance the library made deletes it.
    CManagerFactory::CreateVisualManager(RUNTIME_CLASS(CTiVisualManagerDark));
    // pMade was library-made and is deleted, which leaves own and mine alive.
    EXPECT_EQ(2, CCountedManager::s_nLiving);
}

TEST_F(VisualManager, SetVisualWithTheCurrentInstanceReadsItsClassFirst)
{
    CTiVisualManager::SetVisual(RUNTIME_CLASS(CCountedManager));
    CTiVisualManager* pCurrent = CTiVisualManager::GetInstance();
    ASSERT_EQ(1, CCountedManager::s_nLiving);
    CTiVisualManager::SetVisual(pCurrent);                  // deletes pCurrent
    EXPECT_EQ(0, CCountedManager::s_nLiving);
    // The class is read before the delete, so a fresh instance of the same class takes the old
    // one's place.
    EXPECT_EQ(RUNTIME_CLASS(CCountedManager), CTiVisualManager::GetInstance()->GetRuntimeClass());

    // An explicit DestroyInstance(0) deletes whatever is current, also an
    // object the application made (on the heap) and handed over.
    CTiVisualManager::DestroyInstance(FALSE);
    EXPECT_EQ(0, CCountedManager::s_nLiving);
    // A default-constructed heap object becomes current while no instance exists.
    // DestroyInstance(FALSE) then deletes it even though the application made it.
    new CCountedManager;
    EXPECT_EQ(1, CCountedManager::s_nLiving);
    CTiVisualManager::DestroyInstance(FALSE);
    EXPECT_EQ(0, CCountedManager::s_nLiving);
}

// Basic operations replaced by derived managers.
class CMagentaFill : public CTiVisualManager
{
public:
    CMagentaFill() : CTiVisualManager(TRUE) {}
    // Ignores the requested colour and always fills magenta. Any compound operation that fills
    // through the virtual FillSolid then shows magenta.
    void FillSolid(CDC* pDC, const CRect& rect, COLORREF) override { CTiVisualManager::FillSolid(pDC, rect, kMagenta); }
};

class CFlatGradient : public CTiVisualManager
{
public:
    CFlatGradient() : CTiVisualManager(TRUE) {}
    // Flattens every gradient into a magenta solid fill, whatever colours and direction were asked
    // for.
    void GradientFill(CDC* pDC, const CRect& rect, COLORREF, COLORREF, BOOL, BOOL) override
    {
        CTiVisualManager::FillSolid(pDC, rect, kMagenta);
    }
};

class CMagentaBorder : public CTiVisualManager
{
public:
    CMagentaBorder() : CTiVisualManager(TRUE) {}
    // Draws the frame in magenta on both its light and dark sides.
    void DrawBorder(CDC* pDC, const CRect& rect, COLORREF, COLORREF) override
    {
        CTiVisualManager::DrawBorder(pDC, rect, kMagenta, kMagenta);
    }
};

class CBoxArrow : public CTiVisualManager
{
public:
    CBoxArrow() : CTiVisualManager(TRUE) {}
    // Fills the whole arrow rectangle magenta, so callers that place an arrow show a magenta block
    // at the arrow's position.
    COLORREF DrawDropArrow(CDC* pDC, const CRect& rect, DWORD, int) override
    {
        CTiVisualManager::FillSolid(pDC, rect, kMagenta);
        return kMagenta;
    }
};

using Paint = std::function<void(CTiVisualManager&, CDC*)>;

// One probe per case: the name labels failures, paint runs the operation, and probe is the pixel
// whose colour decides the case.
struct OverrideCase
{
    const char* name;
    Paint paint;
    CPoint probe;
};

// With the plain manager the probe is not magenta; with the derived one it is.
void ExpectOverrideReaches(CTiVisualManager& derived, const std::vector<OverrideCase>& cases)
{
    CTiVisualManager plain(TRUE);
    for (const OverrideCase& c : cases) {
        SCOPED_TRACE(c.name);
        DibCanvas before(100, 60, kBack), after(100, 60, kBack);
        c.paint(plain, before.dc());
        c.paint(derived, after.dc());
        EXPECT_NE(kMagenta, before.Pixel(c.probe.x, c.probe.y));
        EXPECT_EQ(kMagenta, after.Pixel(c.probe.x, c.probe.y));
    }
}

// A 60x30 rectangle whose right and bottom are exclusive, so x 69 and y 39 are its last pixels.
const CRect kRect(10, 10, 70, 40);
// Enabled and in no other state: not hovered, pressed, selected or checked.
const DWORD kNormal = TI_STATE_ENABLED;

TEST_F(VisualManager, AnOverriddenBasicOperationChangesTheCompoundOnes)
{
    // DrawFlatBtnBack takes four colours and picks one by state; the colour test below shows
    // which.
    const COLORREF colours[4] = {RGB(10, 10, 10), RGB(20, 20, 20), RGB(30, 30, 30), RGB(40, 40, 40)};
    CMagentaFill fill;
    // FillSolid cases. Most probes sit at the rectangle's centre. For DrawExpandBox, (14,12) lies
    // on the plus sign's vertical stroke, so the stroke itself must be drawn through FillSolid.
    ExpectOverrideReaches(fill, {
        {"Rectangle", [](CTiVisualManager& m, CDC* dc) { m.Rectangle(dc, kRect, kWhite, kBack); }, CPoint(40, 25)},
        {"DrawSliderBack", [](CTiVisualManager& m, CDC* dc) { m.DrawSliderBack(dc, kRect, kNormal); }, CPoint(40, 25)},
        {"DrawListItemBk", [](CTiVisualManager& m, CDC* dc) { m.DrawListItemBk(dc, kRect, kNormal); }, CPoint(40, 25)},
        {"DrawMenuItemBack", [](CTiVisualManager& m, CDC* dc) { m.DrawMenuItemBack(dc, kRect, kNormal); }, CPoint(40, 25)},
        {"DrawFlatBtnBack", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatBtnBack(dc, kRect, kNormal, colours); }, CPoint(40, 25)},
        {"DrawCaptionBarBack", [](CTiVisualManager& m, CDC* dc) { m.DrawCaptionBarBack(dc, kRect, 2); }, CPoint(40, 25)},
        {"DrawFlatTabCtrlGripper", [](CTiVisualManager& m, CDC* dc) { m.DrawFlatTabCtrlGripper(dc, kRect); }, CPoint(40, 25)},
        {"DrawExpandBox", [](CTiVisualManager& m, CDC* dc) { m.DrawExpandBox(dc, CRect(10, 10, 19, 19), FALSE, kNormal); }, CPoint(14, 12)},
    });
    CFlatGradient gradient;
    // Gradient cases. Probes sit in the gradient body, away from frames, so the flat magenta fill
    // is what shows. For DrawToolTipSeparator the probe lies on the separator line at y 20.
    ExpectOverrideReaches(gradient, {
        {"DrawBtnBack", [](CTiVisualManager& m, CDC* dc) { m.DrawBtnBack(dc, kRect, kNormal); }, CPoint(40, 20)},
        {"DrawCheckPushLike", [](CTiVisualManager& m, CDC* dc) { m.DrawCheckPushLike(dc, kRect, TRUE, kNormal); }, CPoint(40, 33)},
        {"DrawPrcBack", [](CTiVisualManager& m, CDC* dc) { m.DrawPrcBack(dc, kRect, TRUE, 0, 100, 50); }, CPoint(20, 25)},
        {"DrawSplitterCtrl", [](CTiVisualManager& m, CDC* dc) { m.DrawSplitterCtrl(dc, kRect, FALSE, CRect(), 0, kNormal, FALSE, TI_CLR_NONE); }, CPoint(40, 25)},
        {"DrawSliderThumb", [](CTiVisualManager& m, CDC* dc) { m.DrawSliderThumb(dc, kRect, FALSE, 1, kNormal); }, CPoint(40, 30)},
        {"DrawSliderChannel", [](CTiVisualManager& m, CDC* dc) { m.DrawSliderChannel(dc, kRect, FALSE); }, CPoint(40, 25)},
        {"DrawToolTipBack", [](CTiVisualManager& m, CDC* dc) { m.DrawToolTipBack(dc, kRect); }, CPoint(40, 25)},
        {"DrawToolTipSeparator", [](CTiVisualManager& m, CDC* dc) { m.DrawToolTipSeparator(dc, 10, 70, 20); }, CPoint(60, 20)},
        {"DrawExpandBox", [](CTiVisualManager& m, CDC* dc) { m.DrawExpandBox(dc, CRect(10, 10, 19, 19), TRUE, kNormal); }, CPoint(12, 12)},
        {"DrawDropBtn", [](CTiVisualManager& m, CDC* dc) { m.DrawDropBtn(dc, kRect, kNormal, TI_DIRECTION_DOWN, FALSE); }, CPoint(15, 15)},
        {"DrawHeadBack", [](CTiVisualManager& m, CDC* dc) { m.DrawHeadBack(dc, kRect, TI_CLR_NONE, kNormal); }, CPoint(40, 25)},
        {"DrawFlatTabCtrlTab", [](CTiVisualManager& m, CDC* dc) { m.DrawFlatTabCtrlTab(dc, kRect, FALSE, FALSE, nullptr); }, CPoint(40, 30)},
        {"DrawPropListLabelBack", [](CTiVisualManager& m, CDC* dc) { m.DrawPropListLabelBack(dc, kRect, kWhite); }, CPoint(40, 25)},
        {"DrawPopupControlBack", [](CTiVisualManager& m, CDC* dc) { m.DrawPopupControlBack(dc, kRect); }, CPoint(40, 30)},
        {"DrawMenuLeftBack", [](CTiVisualManager& m, CDC* dc) { m.DrawMenuLeftBack(dc, kRect); }, CPoint(40, 25)},
    });
    CMagentaBorder border;
    // Border cases. Probes sit on frame pixels, such as the top-left corner (10,10) or the far
    // corner (69,39), or one pixel inside for frames inset by a ring.
    ExpectOverrideReaches(border, {
        {"Rectangle", [](CTiVisualManager& m, CDC* dc) { m.Rectangle(dc, kRect, kWhite, kBack); }, CPoint(10, 10)},
        {"DrawSliderBack", [](CTiVisualManager& m, CDC* dc) { m.DrawSliderBack(dc, kRect, kNormal); }, CPoint(69, 39)},
        {"DrawPrcBack", [](CTiVisualManager& m, CDC* dc) { m.DrawPrcBack(dc, kRect, TRUE, 0, 100, 50); }, CPoint(11, 11)},
        {"DrawCaptionBarBack", [](CTiVisualManager& m, CDC* dc) { m.DrawCaptionBarBack(dc, kRect, 2); }, CPoint(11, 25)},
    });
    CBoxArrow arrow;
    // Arrow cases. Each probe lies where the operation places its drop arrow. For DrawSplitterCtrl
    // that is inside the button rectangle (30,10)-(50,20), pointing down.
    ExpectOverrideReaches(arrow, {
        {"DrawDropBtn", [](CTiVisualManager& m, CDC* dc) { m.DrawDropBtn(dc, kRect, kNormal, TI_DIRECTION_DOWN, FALSE); }, CPoint(37, 24)},
        {"DrawSplitterCtrl", [](CTiVisualManager& m, CDC* dc) { m.DrawSplitterCtrl(dc, kRect, FALSE, CRect(30, 10, 50, 20), TI_DIRECTION_DOWN, kNormal, FALSE, TI_CLR_NONE); }, CPoint(40, 13)},
        {"DrawFlatTabCtrlButton", [](CTiVisualManager& m, CDC* dc) { m.DrawFlatTabCtrlButton(dc, CRect(10, 10, 26, 26), kNormal, TI_TABBUTTON_LEFT); }, CPoint(18, 18)},
    });
}

// tolerance is handed to Near. It is 0 for pixels that must match exactly and larger for pixels
// inside a gradient or a blend.
struct PixelCase
{
    const char* name;
    Paint paint;
    CPoint probe;
    COLORREF expected;
    int tolerance;
};

// The classic manager paints in the theme's colours: control palette slots
// 30, 43, 44, 37, 53, 54 (faces) and 48, 48, 49, 51, white, 48 (text). A
// banded gradient reaches its start colour only to within a band's step.
TEST_F(VisualManager, PaintOperationsUseTheThemeColours)
{
    const COLORREF bk0 = Slot(30), bk1 = Slot(43), bk2 = Slot(44), bk3 = Slot(37), bk4 = Slot(53), bk5 = Slot(54);
    const COLORREF text3 = Slot(51), text5 = Slot(48), red = RGB(200, 30, 40), blue = RGB(20, 40, 200);
    const COLORREF flat[4] = {RGB(10, 100, 10), RGB(20, 120, 20), RGB(30, 140, 30), RGB(40, 160, 40)};
    const CRect square(10, 10, 20, 20);
    // Shades for the DrawBtnBack cases: face is slot 30, mid is face darkened by 10, top is face
    // lightened by 60, and low is mid lightened by 60.
    const COLORREF face = bk0, mid = Hls(face, -10), top = Hls(face, 60), low = Hls(mid, 60);
    // Probes at x 69 or y 39 are the last pixels inside kRect and x 70 is the first outside, so
    // those pairs check that edges are exclusive. State flags are added to kNormal. Dropping
    // kNormal, as in the disabled cases, removes the enabled state.
    const std::vector<PixelCase> cases = {
        {"FillSolid", [&](CTiVisualManager& m, CDC* dc) { m.FillSolid(dc, kRect, red); }, {40, 25}, red, 0},
        {"FillSolid stays inside", [&](CTiVisualManager& m, CDC* dc) { m.FillSolid(dc, kRect, red); }, {70, 25}, kBack, 0},
        {"DrawBorder one colour, far corner", [&](CTiVisualManager& m, CDC* dc) { m.DrawBorder(dc, kRect, red); }, {69, 39}, red, 0},
        {"DrawBorder inside untouched", [&](CTiVisualManager& m, CDC* dc) { m.DrawBorder(dc, kRect, red); }, {40, 25}, kBack, 0},
        {"DrawBorder top", [&](CTiVisualManager& m, CDC* dc) { m.DrawBorder(dc, kRect, red, blue); }, {40, 10}, red, 0},
        {"DrawBorder left", [&](CTiVisualManager& m, CDC* dc) { m.DrawBorder(dc, kRect, red, blue); }, {10, 25}, red, 0},
        {"DrawBorder bottom", [&](CTiVisualManager& m, CDC* dc) { m.DrawBorder(dc, kRect, red, blue); }, {40, 39}, blue, 0},
        {"DrawBorder right", [&](CTiVisualManager& m, CDC* dc) { m.DrawBorder(dc, kRect, red, blue); }, {69, 25}, blue, 0},
        {"Rectangle fill", [&](CTiVisualManager& m, CDC* dc) { m.Rectangle(dc, kRect, red, blue); }, {40, 25}, red, 0},
        {"Rectangle frame", [&](CTiVisualManager& m, CDC* dc) { m.Rectangle(dc, kRect, red, blue); }, {69, 39}, blue, 0},
        {"DrawSliderBack face", [&](CTiVisualManager& m, CDC* dc) { m.DrawSliderBack(dc, kRect, kNormal); }, {40, 25}, bk0, 0},
        {"DrawSliderBack frame", [&](CTiVisualManager& m, CDC* dc) { m.DrawSliderBack(dc, kRect, kNormal); }, {10, 25}, bk5, 0},
        {"DrawSliderChannel frame", [&](CTiVisualManager& m, CDC* dc) { m.DrawSliderChannel(dc, kRect, FALSE); }, {40, 39}, bk5, 0},
        {"DrawSliderThumb frame", [&](CTiVisualManager& m, CDC* dc) { m.DrawSliderThumb(dc, kRect, FALSE, 0, kNormal); }, {10, 25}, Hls(Hls(bk0, -13), -20), 0},
        {"DrawToolTipBack top", [&](CTiVisualManager& m, CDC* dc) { m.DrawToolTipBack(dc, kRect); }, {40, 11}, kWhite, 12},
        {"DrawToolTipBack bottom", [&](CTiVisualManager& m, CDC* dc) { m.DrawToolTipBack(dc, kRect); }, {40, 38}, Slot(30), 12},
        {"DrawToolTipBack frame", [&](CTiVisualManager& m, CDC* dc) { m.DrawToolTipBack(dc, kRect); }, {40, 10}, bk5, 0},
        {"DrawToolTipSeparator", [&](CTiVisualManager& m, CDC* dc) { m.DrawToolTipSeparator(dc, 10, 70, 20); }, {10, 20}, bk5, 4},
        {"DrawListItemBk", [&](CTiVisualManager& m, CDC* dc) { m.DrawListItemBk(dc, kRect, kNormal); }, {40, 25}, Slot(COLOR_WINDOW), 0},
        {"DrawListItemBk selected", [&](CTiVisualManager& m, CDC* dc) { m.DrawListItemBk(dc, kRect, kNormal | TI_STATE_SELECTED); }, {40, 25}, bk1, 0},
        {"DrawListItemBk selected frame", [&](CTiVisualManager& m, CDC* dc) { m.DrawListItemBk(dc, kRect, kNormal | TI_STATE_SELECTED); }, {10, 10}, Hls(bk1, -20), 0},
        {"DrawMenuItemBack", [&](CTiVisualManager& m, CDC* dc) { m.DrawMenuItemBack(dc, kRect, kNormal); }, {40, 25}, Slot(40), 0},
        {"DrawMenuItemBack selected", [&](CTiVisualManager& m, CDC* dc) { m.DrawMenuItemBack(dc, kRect, kNormal | TI_STATE_SELECTED); }, {40, 25}, Slot(43), 0},
        {"DrawMenuItemBack selected frame", [&](CTiVisualManager& m, CDC* dc) { m.DrawMenuItemBack(dc, kRect, kNormal | TI_STATE_SELECTED); }, {10, 25}, Hls(Slot(43), -60), 0},
        {"DrawMenuItemBack selected, checked", [&](CTiVisualManager& m, CDC* dc) { m.DrawMenuItemBack(dc, kRect, kNormal | TI_STATE_SELECTED | TI_STATE_CHECKED); }, {40, 25}, Slot(44), 0},
        {"DrawMenuItemBack checked", [&](CTiVisualManager& m, CDC* dc) { m.DrawMenuItemBack(dc, kRect, kNormal | TI_STATE_CHECKED); }, {40, 25}, Slot(45), 0},
        {"DrawMenuLeftBack left", [&](CTiVisualManager& m, CDC* dc) { m.DrawMenuLeftBack(dc, kRect); }, {10, 25}, kWhite, 2},
        {"DrawMenuLeftBack right", [&](CTiVisualManager& m, CDC* dc) { m.DrawMenuLeftBack(dc, kRect); }, {69, 25}, bk3, 4},
        {"DrawPropListLabelBack", [&](CTiVisualManager& m, CDC* dc) { m.DrawPropListLabelBack(dc, kRect, red); }, {10, 25}, red, 5},
        {"DrawCaptionBarBack inside", [&](CTiVisualManager& m, CDC* dc) { m.DrawCaptionBarBack(dc, kRect, 2); }, {40, 25}, Slot(33), 0},
        {"DrawCaptionBarBack frame", [&](CTiVisualManager& m, CDC* dc) { m.DrawCaptionBarBack(dc, kRect, 2); }, {10, 25}, Hls(Slot(33), -30), 0},
        {"DrawCaptionBarBack ring", [&](CTiVisualManager& m, CDC* dc) { m.DrawCaptionBarBack(dc, kRect, 2); }, {11, 25}, Hls(Slot(33), 40), 0},
        {"DrawPopupControlBack frame", [&](CTiVisualManager& m, CDC* dc) { m.DrawPopupControlBack(dc, kRect); }, {10, 25}, Slot(33), 0},
        {"DrawPopupControlBack grip", [&](CTiVisualManager& m, CDC* dc) { m.DrawPopupControlBack(dc, kRect); }, {40, 13}, Slot(16), 0},
        {"DrawPopupControlBack grip light", [&](CTiVisualManager& m, CDC* dc) { m.DrawPopupControlBack(dc, kRect); }, {40, 14}, kWhite, 0},
        {"DrawPopupControlBack bottom", [&](CTiVisualManager& m, CDC* dc) { m.DrawPopupControlBack(dc, kRect); }, {40, 38}, Slot(39), 12},
        {"DrawFlatTabCtrlGripper face", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatTabCtrlGripper(dc, kRect); }, {40, 25}, Slot(15), 0},
        {"DrawFlatTabCtrlGripper light", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatTabCtrlGripper(dc, kRect); }, {10, 10}, Slot(20), 0},
        {"DrawFlatTabCtrlGripper dark", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatTabCtrlGripper(dc, kRect); }, {69, 39}, bk5, 0},
        {"DrawFlatTabCtrlButton", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatTabCtrlButton(dc, kRect, kNormal, TI_TABBUTTON_RIGHT); }, {11, 11}, bk0, 0},
        {"DrawFlatTabCtrlButton pressed", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatTabCtrlButton(dc, kRect, kNormal | TI_STATE_DOWN, TI_TABBUTTON_RIGHT); }, {10, 10}, bk5, 0},
        {"DrawFlatTabCtrlTab active", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatTabCtrlTab(dc, kRect, TRUE, FALSE, nullptr); }, {40, 30}, Slot(COLOR_WINDOW), 0},
        {"DrawFlatTabCtrlTab outline", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatTabCtrlTab(dc, kRect, FALSE, FALSE, nullptr); }, {40, 10}, bk5, 0},
        {"DrawFlatTabCtrlTab open base", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatTabCtrlTab(dc, kRect, TRUE, FALSE, nullptr); }, {40, 39}, Slot(COLOR_WINDOW), 0},
        {"DrawFlatTabCtrlTab slanted side", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatTabCtrlTab(dc, kRect, TRUE, FALSE, nullptr); }, {12, 20}, kBack, 0},
        {"DrawFlatBtnBack", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatBtnBack(dc, kRect, kNormal, flat); }, {40, 25}, flat[0], 0},
        {"DrawFlatBtnBack hot", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatBtnBack(dc, kRect, kNormal | TI_STATE_HOVER, flat); }, {40, 25}, flat[1], 0},
        {"DrawFlatBtnBack selected", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatBtnBack(dc, kRect, kNormal | TI_STATE_SELECTED, flat); }, {40, 25}, flat[1], 0},
        {"DrawFlatBtnBack pressed", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatBtnBack(dc, kRect, kNormal | TI_STATE_DOWN, flat); }, {40, 25}, flat[2], 0},
        {"DrawFlatBtnBack disabled", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatBtnBack(dc, kRect, TI_STATE_DOWN, flat); }, {40, 25}, flat[3], 0},
        {"DrawFlatBtnBack frame", [&](CTiVisualManager& m, CDC* dc) { m.DrawFlatBtnBack(dc, kRect, kNormal | TI_STATE_DOWN, flat); }, {69, 25}, Hls(flat[2], -30), 0},
        {"DrawBtnBack outer edge", [&](CTiVisualManager& m, CDC* dc) { m.DrawBtnBack(dc, kRect, kNormal); }, {40, 10}, Hls(face, -20), 0},
        {"DrawBtnBack inner edge", [&](CTiVisualManager& m, CDC* dc) { m.DrawBtnBack(dc, kRect, kNormal); }, {40, 11}, Hls(top, 30), 0},
        {"DrawBtnBack lower edge", [&](CTiVisualManager& m, CDC* dc) { m.DrawBtnBack(dc, kRect, kNormal); }, {40, 39}, Hls(mid, -25), 0},
        {"DrawBtnBack above the split", [&](CTiVisualManager& m, CDC* dc) { m.DrawBtnBack(dc, kRect, kNormal); }, {40, 24}, face, 3},
        {"DrawBtnBack below the split", [&](CTiVisualManager& m, CDC* dc) { m.DrawBtnBack(dc, kRect, kNormal); }, {40, 25}, mid, 3},
        {"DrawBtnBack near the bottom", [&](CTiVisualManager& m, CDC* dc) { m.DrawBtnBack(dc, kRect, kNormal); }, {40, 37}, low, 12},
        {"DrawBtnBack hot face", [&](CTiVisualManager& m, CDC* dc) { m.DrawBtnBack(dc, kRect, kNormal | TI_STATE_HOVER); }, {40, 24}, bk1, 3},
        {"DrawBtnBack pressed face", [&](CTiVisualManager& m, CDC* dc) { m.DrawBtnBack(dc, kRect, kNormal | TI_STATE_DOWN); }, {40, 25}, bk2, 3},
        {"DrawCheckPushLike inner frame", [&](CTiVisualManager& m, CDC* dc) { m.DrawCheckPushLike(dc, kRect, FALSE, kNormal); }, {40, 11}, Hls(bk0, 50), 0},
        {"DrawHeadBack light", [&](CTiVisualManager& m, CDC* dc) { m.DrawHeadBack(dc, kRect, red, kNormal); }, {40, 10}, Hls(red, 80), 0},
        {"DrawHeadBack dark", [&](CTiVisualManager& m, CDC* dc) { m.DrawHeadBack(dc, kRect, red, kNormal); }, {69, 25}, Hls(red, -20), 0},
        {"DrawHeadBack state colour", [&](CTiVisualManager& m, CDC* dc) { m.DrawHeadBack(dc, kRect, TI_CLR_NONE, kNormal); }, {40, 27}, face, 3},
        {"DrawDropBtn border", [&](CTiVisualManager& m, CDC* dc) { m.DrawDropBtn(dc, kRect, kNormal, TI_DIRECTION_DOWN, FALSE); }, {11, 25}, Hls(bk4, -18), 0},
        {"DrawDropBtn hot border", [&](CTiVisualManager& m, CDC* dc) { m.DrawDropBtn(dc, kRect, kNormal | TI_STATE_HOVER, TI_DIRECTION_DOWN, FALSE); }, {11, 25}, Hls(bk1, -12), 0},
        {"DrawDropBtn arrow", [&](CTiVisualManager& m, CDC* dc) { m.DrawDropBtn(dc, kRect, kNormal, TI_DIRECTION_DOWN, FALSE); }, {40, 23}, text5, 0},
        {"DrawSplitterCtrl frame", [&](CTiVisualManager& m, CDC* dc) { m.DrawSplitterCtrl(dc, kRect, FALSE, CRect(), 0, kNormal, TRUE, TI_CLR_NONE); }, {10, 25}, Hls(Slot(30), -50), 0},
        {"DrawSplitterCtrl button light ring", [&](CTiVisualManager& m, CDC* dc) { m.DrawSplitterCtrl(dc, kRect, FALSE, CRect(30, 10, 50, 40), TI_DIRECTION_LEFT, kNormal, FALSE, red); }, {31, 20}, kWhite, 0},
        {"DrawSplitterCtrl button frame", [&](CTiVisualManager& m, CDC* dc) { m.DrawSplitterCtrl(dc, kRect, FALSE, CRect(30, 10, 50, 40), TI_DIRECTION_LEFT, kNormal, FALSE, red); }, {30, 20}, Hls(red, -50), 0},
        {"DrawSeparatorLine along the top", [&](CTiVisualManager& m, CDC* dc) { m.DrawSeparatorLine(dc, kRect, 1, 1); }, {40, 10}, Hls(bk5, 30), 0},
        {"DrawSeparatorLine along the left", [&](CTiVisualManager& m, CDC* dc) { m.DrawSeparatorLine(dc, kRect, 1, 4); }, {10, 25}, Hls(bk5, 30), 0},
        {"DrawSeparatorLine etched", [&](CTiVisualManager& m, CDC* dc) { m.DrawSeparatorLine(dc, kRect, 2, 1); }, {11, 11}, Hls(Hls(bk5, 30), 92), 0},
        {"DrawDragFlag line", [&](CTiVisualManager& m, CDC* dc) { m.DrawDragFlag(dc, kRect, FALSE, TI_CLR_NONE); }, {40, 9}, RGB(0, 0, 0), 0},
        {"DrawDragFlag wedge", [&](CTiVisualManager& m, CDC* dc) { m.DrawDragFlag(dc, kRect, FALSE, red); }, {10, 6}, red, 0},
        {"DrawDragFlag wedge tip", [&](CTiVisualManager& m, CDC* dc) { m.DrawDragFlag(dc, kRect, FALSE, red); }, {12, 7}, kBack, 0},
        {"DrawDragFlag at the bottom", [&](CTiVisualManager& m, CDC* dc) { m.DrawDragFlag(dc, kRect, TRUE, red); }, {67, 40}, red, 0},
        {"DrawCloseFlag", [&](CTiVisualManager& m, CDC* dc) { m.DrawCloseFlag(dc, square, kNormal); }, {10, 10}, text5, 0},
        {"DrawCloseFlag other diagonal", [&](CTiVisualManager& m, CDC* dc) { m.DrawCloseFlag(dc, square, kNormal); }, {18, 11}, text5, 0},
        {"DrawCloseFlag between", [&](CTiVisualManager& m, CDC* dc) { m.DrawCloseFlag(dc, square, kNormal); }, {14, 10}, kBack, 0},
        {"DrawCloseFlag pressed", [&](CTiVisualManager& m, CDC* dc) { m.DrawCloseFlag(dc, square, kNormal | TI_STATE_DOWN); }, {11, 11}, Slot(49), 0},
        {"DrawCloseFlag disabled", [&](CTiVisualManager& m, CDC* dc) { m.DrawCloseFlag(dc, square, 0); }, {11, 11}, text3, 0},
        {"DrawSortArrow", [&](CTiVisualManager& m, CDC* dc) { m.DrawSortArrow(dc, square, kNormal, TI_DIRECTION_UP); }, {15, 15}, text3, 0},
        {"DrawExpandBox minus", [&](CTiVisualManager& m, CDC* dc) { m.DrawExpandBox(dc, CRect(10, 10, 19, 19), TRUE, kNormal); }, {14, 14}, bk5, 0},
        {"DrawExpandBox plus", [&](CTiVisualManager& m, CDC* dc) { m.DrawExpandBox(dc, CRect(10, 10, 19, 19), FALSE, kNormal); }, {14, 12}, bk5, 0},
        {"DrawCheckFlag frame", [&](CTiVisualManager& m, CDC* dc) { m.DrawCheckFlag(dc, CRect(10, 10, 23, 23), 0, kNormal); }, {16, 10}, RGB(0x66, 0x6C, 0x8A), 0},
        {"DrawCheckFlag hot frame", [&](CTiVisualManager& m, CDC* dc) { m.DrawCheckFlag(dc, CRect(10, 10, 23, 23), 0, kNormal | TI_STATE_HOVER); }, {16, 10}, Hls(RGB(0x66, 0x6C, 0x8A), 16), 0},
        {"DrawCheckFlag disabled frame", [&](CTiVisualManager& m, CDC* dc) { m.DrawCheckFlag(dc, CRect(10, 10, 23, 23), 1, 0); }, {16, 10}, bk5, 0},
        {"DrawCheckFlag face", [&](CTiVisualManager& m, CDC* dc) { m.DrawCheckFlag(dc, CRect(10, 10, 23, 23), 0, kNormal); }, {16, 11}, RGB(0xC4, 0xD2, 0xE0), 8},
    };
    // One manager paints every case. Each case gets its own canvas, so no case sees another's
    // pixels.
    CTiVisualManager manager(TRUE);
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        DibCanvas canvas(80, 50, kBack);
        c.paint(manager, canvas.dc());
        const COLORREF got = canvas.Pixel(c.probe.x, c.probe.y);
        // std::hex prints both COLORREFs as 0x00BBGGRR, so the failing channel is easy to read.
        EXPECT_TRUE(Near(c.expected, got, c.tolerance)) << std::hex << "expected " << c.expected << " got " << got;
    }
}

// The check and radio marks appear only when checked, in the check colour.
TEST_F(VisualManager, CheckAndRadioMarks)
{
    CTiVisualManager manager(TRUE);
    const CRect box(2, 2, 17, 17);
    for (bool radio : {false, true})
        for (int check : {0, 1}) {
            // A fresh canvas for each of the four combinations of box kind and check value.
            DibCanvas canvas(20, 20, kBack);
            if (radio)
                manager.DrawRadioFlag(canvas.dc(), box, check, kNormal);
            else
                manager.DrawCheckFlag(canvas.dc(), box, check, kNormal);
            // Counts only pixels that exactly match the check colour. An unchecked box must have
            // none, and a checked one must have more than four.
            const int marks = canvas.Count(manager.GetCheckColor());
            if (check)
                EXPECT_GT(marks, 4) << (radio ? "radio" : "check");
            else
                EXPECT_EQ(0, marks) << (radio ? "radio" : "check");
        }
    // A checked push-like check box must match, pixel for pixel on an every-other-pixel grid, a
    // button painted in the pressed state.
    DibCanvas pushed(80, 50, kBack), pressed(80, 50, kBack);
    manager.DrawCheckPushLike(pushed.dc(), kRect, TRUE, kNormal);
    manager.DrawBtnBack(pressed.dc(), kRect, kNormal | TI_STATE_DOWN);
    for (int y = 0; y < 50; y += 2)
        for (int x = 0; x < 80; x += 2)
            ASSERT_EQ(pressed.Pixel(x, y), pushed.Pixel(x, y)) << "a checked push-like box is a pressed button";
}

// The progress bar: no bar for an empty range or a position at the start,
// a position past the end clamped to it, at least three pixels of bar.
TEST_F(VisualManager, ProgressBarRangeAndPosition)
{
    CTiVisualManager manager(TRUE);
    // The bar is 101 pixels long. With column 0 as the frame, a full bar covers columns 1 to 99.
    const CRect bar(0, 0, 101, 12);
    // Each paint gets its own heap canvas, returned by unique_ptr, so several results can be kept
    // for comparison. A vertical bar uses a 12x101 strip and grows upward.
    auto paint = [&](int lower, int upper, int pos, BOOL horizontal = TRUE) {
        auto canvas = std::make_unique<DibCanvas>(101, 101, kBack);
        manager.DrawPrcBack(canvas->dc(), horizontal ? bar : CRect(0, 0, 12, 101), horizontal, lower, upper, pos);
        return canvas;
    };
    // Where the bar stops: the first column (or row from the bottom) that matches the empty background.
    auto barLength = [&](const DibCanvas& with, const DibCanvas& without, bool horizontal) {
        // Scans along row 6 for a horizontal bar, or up column 6 from the bottom for a vertical
        // one. If step i first matches the bar-less canvas, the bar covers i - 1 pixels; if
        // nothing matches, it is the full 99.
        for (int i = 1; i < 100; ++i) {
            const bool same = horizontal ? with.Pixel(i, 6) == without.Pixel(i, 6)
                                         : with.Pixel(6, 100 - i) == without.Pixel(6, 100 - i);
            if (same)
                return i - 1;
        }
        return 99;
    };
    auto empty = paint(0, 100, 0);
    // The frame at (0,0) is drawn in slot 54 even when there is no bar.
    EXPECT_EQ(Slot(54), empty->Pixel(0, 0));
    struct Case { const char* name; int lower, upper, pos, length; };
    // Half of 0..100 gives 49 pixels, and full or past the end gives the whole 99. A position of 1
    // in 1000 would round to nothing but is widened to the three-pixel minimum. An empty range, a
    // reversed range and a position at or before the start give no bar.
    const Case cases[] = {
        {"at the start", 0, 100, 0, 0},     {"before the start", 10, 100, -5, 0}, {"empty range", 50, 50, 50, 0},
        {"upside-down range", 100, 0, 50, 0}, {"half", 0, 100, 50, 49},          {"full", 0, 100, 100, 99},
        {"past the end", 0, 100, 250, 99},  {"a sliver", 0, 1000, 1, 3},
    };
    for (BOOL horizontal : {TRUE, FALSE}) {
        // The reference canvas has no bar, and every case is measured against it in the same
        // orientation.
        auto none = paint(0, 100, 0, horizontal);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (horizontal ? " across" : " up"));
            auto canvas = paint(c.lower, c.upper, c.pos, horizontal);
            EXPECT_EQ(c.length, barLength(*canvas, *none, horizontal != FALSE));
        }
    }
    // The bar's frame: light at the top-left, in shades of the bar colour.
    auto half = paint(0, 100, 50);
    // (1,1) is the frame's light top-left, lightened 62 from the bar colour. (49,10), the last bar
    // column near the bottom, is lightened only 30.
    EXPECT_EQ(Hls(manager.GetBarColor(), 62), half->Pixel(1, 1));
    EXPECT_EQ(Hls(manager.GetBarColor(), 30), half->Pixel(49, 10));
}

// Which icon style a state and the flags choose, seen in the pixels.
TEST_F(VisualManager, ButtonIconStyleFollowsStateAndFlags)
{
    const COLORREF red = RGB(200, 40, 30);
    // A 16x16 icon with an opaque red 8x8 square at 4..11 and transparent pixels elsewhere. Drawn
    // at (2,2), the square covers canvas pixels 6 to 13.
    IconHolder icon(MakeTestIcon(16, 16, [&](int x, int y) { return x >= 4 && x < 12 && y >= 4 && y < 12 ? Argb(red) : 0; }));
    // Luminance with weights 299, 587 and 114 per thousand: (59800 + 23480 + 3420) / 1000 = 86.
    const BYTE grey = (200 * 299 + 40 * 587 + 30 * 114) / 1000;
    // The fade blends each channel towards white. For 25%, keep = 255 * 75 / 100 = 191, and red
    // becomes (200 * 191 + 255 * 64) / 255 = 213.
    auto fade = [&](int percent) {
        const int keep = 255 * (100 - percent) / 100;
        auto ch = [&](int c) { return static_cast<BYTE>((c * keep + 255 * (255 - keep)) / 255); };
        return RGB(ch(200), ch(40), ch(30));
    };
    // (15,15) lies two pixels past the square's lower-right corner. Only the shadow style paints
    // there, and it paints 0xA8 grey.
    const COLORREF shadow = RGB(0xA8, 0xA8, 0xA8);
    struct Case { const char* name; DWORD state; UINT flags; COLORREF centre; COLORREF shadowCorner; };
    // The state decides the style. Disabled is always grey. Hover applies the hot flags. Checked
    // and pressed take the flags as a style, so cold grey is not applied. Otherwise the cold flags
    // apply, and grey wins over fade when both are set.
    const Case cases[] = {
        {"normal", kNormal, 0, red, kWhite},
        {"disabled", 0, 0, RGB(grey, grey, grey), kWhite},
        {"disabled whatever the flags", 0, TI_ICON_HOT_FADE25, RGB(grey, grey, grey), kWhite},
        {"hot, faded", kNormal | TI_STATE_HOVER, TI_ICON_HOT_FADE25, fade(25), kWhite},
        {"checked, flags as style", kNormal | TI_STATE_CHECKED, TI_ICON_STYLE_SHADOW, red, shadow},
        {"pressed, unknown style", kNormal | TI_STATE_DOWN, TI_ICON_COLD_GRAY, red, kWhite},
        {"cold grey", kNormal, TI_ICON_COLD_GRAY, RGB(grey, grey, grey), kWhite},
        {"cold grey before faded", kNormal, TI_ICON_COLD_GRAY | TI_ICON_COLD_FADE50, RGB(grey, grey, grey), kWhite},
        {"cold faded 25", kNormal, TI_ICON_COLD_FADE25, fade(25), kWhite},
        {"cold faded 50", kNormal, TI_ICON_COLD_FADE50, fade(50), kWhite},
        {"cold faded 75", kNormal, TI_ICON_COLD_FADE75, fade(75), kWhite},
        {"shadow", kNormal, TI_ICON_STYLE_SHADOW, red, shadow},
    };
    CTiVisualManager manager(TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DibCanvas canvas(24, 24, kWhite);
        // Pixel (4,4) maps to a transparent icon pixel, so every style must leave it white.
        manager.DrawButtonIcon(canvas.dc(), CPoint(2, 2), CSize(0, 0), icon.h, c.state, c.flags);
        EXPECT_TRUE(Near(c.centre, canvas.Pixel(10, 10), 2)) << std::hex << canvas.Pixel(10, 10);
        EXPECT_EQ(c.shadowCorner, canvas.Pixel(15, 15));
        EXPECT_EQ(kWhite, canvas.Pixel(4, 4));
        DibCanvas item(24, 24, kWhite);
        // DrawItemIcon must produce the same centre colour as DrawButtonIcon for every state and
        // flag set.
        manager.DrawItemIcon(item.dc(), CPoint(2, 2), CSize(0, 0), icon.h, c.state, c.flags);
        EXPECT_EQ(canvas.Pixel(10, 10), item.Pixel(10, 10));
    }
}

// Paints a blue background with a red stripe into the DC handed over with WM_ERASEBKGND. It always
// covers 400x300, whatever the DC's origin. Returning 1 reports the background as erased.
LRESULT CALLBACK StripedParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        HDC hDC = reinterpret_cast<HDC>(wParam);
        CDC* pDC = CDC::FromHandle(hDC);
        pDC->FillSolidRect(0, 0, 400, 300, RGB(9, 99, 199));
        pDC->FillSolidRect(50, 0, 10, 300, RGB(250, 10, 10));   // a stripe at parent x 50..59
        return 1;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

TEST_F(VisualManager, ParentBackgroundAndHeaderLayoutThroughRealWindows)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = StripedParentProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrbalTestStripedParent";
    ::RegisterClassW(&wc);
    HWND hParent = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                     wc.hInstance, nullptr);
    // The child sits at parent (40,10), so child pixel (x,y) is parent pixel (x + 40, y + 10). The
    // stripe at parent 50..59 is child 10..19.
    HWND hChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 40, 10, 100, 50, hParent, nullptr,
                                    wc.hInstance, nullptr);
    ASSERT_NE(nullptr, hChild);
    CTiVisualManager manager(TRUE);
    DibCanvas canvas(100, 50, kBack);
    // DrawParentBackground must render the parent's erase painting into the child's canvas at the
    // child's offset and report nonzero.
    EXPECT_NE(0, manager.DrawParentBackground(CWnd::FromHandle(hChild), canvas.dc()));
    EXPECT_EQ(RGB(9, 99, 199), canvas.Pixel(2, 2));
    EXPECT_EQ(RGB(250, 10, 10), canvas.Pixel(12, 20)) << "the parent's x 52 is the child's x 12";
    // Child x 21 is parent x 61, just past the stripe.
    EXPECT_EQ(RGB(9, 99, 199), canvas.Pixel(21, 20));

    // A header's height is its font's line height plus 8.
    HWND hHeader = ::CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 20, hParent, nullptr,
                                     wc.hInstance, nullptr);
    ASSERT_NE(nullptr, hHeader);
    ::SendMessageW(hHeader, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    TEXTMETRICW tm = {};
    HDC hDC = ::GetDC(hHeader);
    HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    ::GetTextMetricsW(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hHeader, hDC);
    // The layout area is 200 wide starting at (5,7). The header is expected to take its top band.
    RECT area = {5, 7, 205, 107};
    WINDOWPOS pos = {};
    HDLAYOUT layout = {&area, &pos};
    // HeaderCtrLayout fills pos with the header's place and moves area.top down by its height, as
    // HDM_LAYOUT does.
    EXPECT_TRUE(manager.HeaderCtrLayout(&layout, CWnd::FromHandle(hHeader)));
    EXPECT_EQ(tm.tmHeight + 8, pos.cy);
    EXPECT_EQ(5, pos.x);
    EXPECT_EQ(7, pos.y);
    EXPECT_EQ(200, pos.cx);
    EXPECT_EQ(static_cast<UINT>(SWP_NOZORDER | SWP_NOACTIVATE), pos.flags);
    EXPECT_EQ(7 + tm.tmHeight + 8, area.top);
    // A null layout pointer is rejected with FALSE.
    EXPECT_FALSE(manager.HeaderCtrLayout(nullptr, CWnd::FromHandle(hHeader)));
    ::DestroyWindow(hParent);
}

// Switching to the dark manager at run time repaints the same parts dark;
// switching back brings the theme's colours back.
TEST_F(VisualManager, DarkManagerSwitchedAtRunTime)
{
    // Always paints with whatever instance is current, so the same calls show which manager is
    // active after each SetVisual.
    auto paint = [] {
        auto canvas = std::make_unique<DibCanvas>(80, 50, kBack);
        CTiVisualManager* pManager = CTiVisualManager::GetInstance();
        pManager->DrawSliderBack(canvas->dc(), CRect(0, 0, 40, 20), kNormal);
        pManager->DrawMenuItemBack(canvas->dc(), CRect(40, 0, 80, 20), kNormal);
        pManager->DrawBtnBack(canvas->dc(), CRect(0, 20, 80, 50), kNormal);
        return canvas;
    };
    // Intensity thresholds of 80 and 90 mark dark parts, and 150 and 200 mark light ones.
    auto brightness = [](COLORREF c) { return CTiColorRef(c).getIntensity(); };
    auto classic = paint();
    EXPECT_EQ(Slot(30), classic->Pixel(20, 10));
    EXPECT_EQ(Slot(40), classic->Pixel(60, 10));

    CTiVisualManager::SetVisual(RUNTIME_CLASS(CTiVisualManagerDark));
    ASSERT_TRUE(CTiVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CTiVisualManagerDark)));
    auto dark = paint();
    // The dark manager's background colour 0 is the slider face it paints.
    const COLORREF darkFace = CTiVisualManager::GetInstance()->GetBkColor(0);
    EXPECT_EQ(darkFace, dark->Pixel(20, 10));
    EXPECT_LT(brightness(darkFace), 80.0);
    EXPECT_LT(brightness(dark->Pixel(60, 10)), 80.0);
    EXPECT_LT(brightness(dark->Pixel(40, 40)), 90.0) << "the button face";
    EXPECT_GT(brightness(classic->Pixel(40, 40)), 150.0);
    EXPECT_GT(brightness(CTiVisualManager::GetInstance()->GetTextColor(0)), 200.0) << "light text";

    // Switching back builds a new classic instance, whose sampled pixels must equal the first
    // paint.
    CTiVisualManager::SetVisual(RUNTIME_CLASS(CTiVisualManager));
    auto back = paint();
    for (int y = 0; y < 50; y += 3)
        for (int x = 0; x < 80; x += 3)
            ASSERT_EQ(classic->Pixel(x, y), back->Pixel(x, y)) << x << "," << y;

    // A dark manager the application makes itself is dark from the start.
    CTiVisualManagerDark own(TRUE);
    EXPECT_EQ(darkFace, own.GetBkColor(0));
}

} // namespace
