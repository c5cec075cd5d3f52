// CTiToolTipCtrl: the image map through tool renames, the size from label and
// text measured with the tip's fonts, the position kept inside the work area,
// the shadow, painting at chosen pixels, capture mode and the window switches.
#include "../draw/IconSupport.h"
#include "DibSurface.h"
#include "MessagePump.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Adds a 16 by 16 icon of one colour to the tip's images.
bool AddSolidImage(CTiToolTipCtrl& tip, COLORREF clr)
{
    // Every pixel of the icon gets the same colour, so any pixel of the painted image can later be
    // compared with clr directly.
    IconHolder icon(MakeTestIcon(16, 16, [clr](int, int) { return Argb(clr); }, false));
    return tip.GetImageAbet().AddIcon(icon.h) != FALSE;
}

// Each test gets a hidden popup owner, a child static to serve as a tool, and a tip owned by the
// popup; the tip's margins are read once after creation so the size and paint arithmetic below
// uses the values the tip really has.
class ToolTip : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(child.Create(_T("child"), WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &owner, 101));
        ASSERT_TRUE(tip.CreateEx(&owner));
        // Zeroed first so the margin arithmetic starts from known values even if GetMargin leaves
        // the rectangle untouched.
        margins = CRect(0, 0, 0, 0);
        tip.GetMargin(&margins);
    }
    void TearDown() override
    {
        // The shadow, rounded and theme switches are called on the class, not on the tip, so they
        // would carry over into later tests unless put back here to their defaults.
        CTiToolTipCtrl::EnableShadow(FALSE);
        CTiToolTipCtrl::EnableRounded(FALSE);
        CTiToolTipCtrl::EnableVisualTheme(TRUE);
        tip.DestroyWindow();
    }

    // The width of a text in a font, as the platform measures it.
    int TextWidth(LPCTSTR lpszText, HFONT hFont)
    {
        CClientDC dc(&tip);
        // The scope selects hFont into the device context while the text is measured; the extent
        // is that of one unwrapped line.
        CTiTextDC scope(dc, RGB(0, 0, 0), TRANSPARENT, hFont);
        return dc.GetTextExtent(lpszText, lstrlenW(lpszText)).cx;
    }
    // The height DrawText gives a text wrapped in nWidth pixels.
    CSize WrappedSize(LPCTSTR lpszText, HFONT hFont, int nWidth)
    {
        CClientDC dc(&tip);
        CTiTextDC scope(dc, RGB(0, 0, 0), TRANSPARENT, hFont);
        CRect rect(0, 0, nWidth, 0);
        // With DT_CALCRECT nothing is drawn: DrawText wraps at nWidth, returns the height and
        // narrows rect to the widest line, which gives the width the tip itself should arrive at.
        const int nHeight = dc.DrawText(lpszText, -1, &rect, DT_WORDBREAK | DT_CALCRECT);
        return CSize(rect.Width(), nHeight);
    }
    // The tip's own text font; the bold label font in the size test is built from its LOGFONT, so
    // both follow whatever font the tip was created with.
    HFONT TipFont() { return reinterpret_cast<HFONT>(tip.SendMessage(WM_GETFONT)); }

    CWnd owner;
    CStatic child;
    CTiToolTipCtrl tip;
    CRect margins;
};

TEST_F(ToolTip, CreationSetsMarginsColourAndNoBorder)
{
    EXPECT_EQ(CRect(5, 5, 5, 5), margins);
    EXPECT_EQ(RGB(0xDE, 0xDE, 0xFF), tip.GetTipBkColor());
    EXPECT_EQ(0u, tip.GetStyle() & WS_BORDER);
    EXPECT_EQ(0u, tip.GetExStyle() & WS_EX_LAYERED);
    EXPECT_EQ(owner.m_hWnd, ::GetWindow(tip.m_hWnd, GW_OWNER));
    WCHAR szClass[64] = {};
    ::GetClassNameW(tip.m_hWnd, szClass, 64);
    EXPECT_STREQ(L"tooltips_class32", szClass);

    tip.EnableBallonToolTip(TRUE);
    EXPECT_NE(0u, tip.GetStyle() & TTS_BALLOON);
    tip.EnableBallonToolTip(FALSE);
    EXPECT_EQ(0u, tip.GetStyle() & TTS_BALLOON);

    // Asking for 50 percent is expected to give an alpha of 127, which is 255 * 50 / 100 in
    // integer arithmetic.
    ASSERT_TRUE(tip.SetLayeredWnd(TRUE, 50));
    BYTE alpha = 0;
    DWORD dwFlags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(tip.m_hWnd, nullptr, &alpha, &dwFlags));
    EXPECT_EQ(127, alpha);
    EXPECT_EQ(static_cast<DWORD>(LWA_ALPHA), dwFlags);
    tip.SetLayeredWnd(FALSE);
    EXPECT_EQ(0u, tip.GetExStyle() & WS_EX_LAYERED);
}

TEST_F(ToolTip, ToolsKeepTheirImagesThroughRenames)
{
    // The first two tools carry images 2 and 1; the third is added without one, so three tools but
    // only two image entries.
    ASSERT_TRUE(tip.AddToolEx(&child, _T("Open"), 2));
    const CRect area(0, 0, 50, 50);
    ASSERT_TRUE(tip.AddToolEx(&owner, _T("Save"), 1, &area, 7));
    ASSERT_TRUE(tip.AddTool(&owner, _T("Plain"), &area, 8));
    EXPECT_EQ(3, tip.GetToolCount());
    EXPECT_EQ(2, tip.GetToolImageCount());

    tip.UpdateTipText(_T("Open file"), &child);
    CString text;
    tip.GetText(text, &child);
    EXPECT_EQ(CString(_T("Open file")), text);
    // The image follows the tool's text: after the rename the new text finds it and the old text
    // no longer does.
    EXPECT_EQ(2, tip.GetToolImage(_T("Open file")));
    EXPECT_EQ(2, tip.GetToolImage(&child));
    EXPECT_EQ(-1, tip.GetToolImage(_T("Open")));
    tip.UpdateTipText(_T("Save as"), &owner, 7);
    EXPECT_EQ(1, tip.GetToolImage(&owner, 7));
    // A tool without an image stays without one when renamed.
    tip.UpdateTipText(_T("Still plain"), &owner, 8);
    EXPECT_EQ(-1, tip.GetToolImage(&owner, 8));

    // Images by text: set, replace, ignore an empty text, forget with -1.
    tip.SetToolImage(_T("Save as"), 4);
    EXPECT_EQ(4, tip.GetToolImage(&owner, 7));
    // The same map addressed by window and tool identifier instead of by text; identifier 0 is how
    // the child tool was added.
    tip.SetToolImage(&child, 0, 5);
    EXPECT_EQ(5, tip.GetToolImage(_T("Open file")));
    tip.SetToolImage(_T(""), 3);
    EXPECT_EQ(-1, tip.GetToolImage(_T("")));
    tip.SetToolImage(_T("Save as"), -1);
    EXPECT_EQ(-1, tip.GetToolImage(&owner, 7));

    // Deleting a tool forgets its image; the last entry takes the map with it.
    tip.DelTool(&child);
    EXPECT_EQ(2, tip.GetToolCount());
    EXPECT_EQ(-1, tip.GetToolImage(_T("Open file")));
    EXPECT_EQ(0, tip.GetToolImageCount());

    // A tool that cannot be added gets no image.
    CTiToolTipCtrl unborn;
    EXPECT_FALSE(unborn.AddToolEx(&child, _T("Nowhere"), 3));
    EXPECT_EQ(-1, unborn.GetToolImage(_T("Nowhere")));
}

TEST_F(ToolTip, SizeComesFromLabelAndTextInTheTipsFonts)
{
    ASSERT_TRUE(AddSolidImage(tip, RGB(200, 0, 0)));
    const CSize image = tip.GetImageAbet().GetImageList()->GetImageSize();
    LOGFONTW lf = {};
    ::GetObjectW(TipFont(), sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;
    CFont bold;
    bold.CreateFontIndirect(&lf);

    const struct Case
    {
        LPCTSTR label, text;
        int image;
        bool shadow;
    } cases[] = {
        {_T(""), _T("A short tip"), -1, false},
        {_T("Downloads"), _T("Three files are waiting"), -1, false},
        {_T("A label wider than its text"), _T("Short"), -1, false},
        {_T("Downloads"), _T("Three files are waiting"), 0, false},
        {_T("Downloads"), _T("Three files are waiting"), 0, true},
        {_T(""), _T("Tabbed\ttext"), -1, true},
    };
    // Each case mirrors the tip's own layout: the column is the wider of the text in the tip font
    // and the label in bold, the wrap width adds the image, margins and shadow, the label adds its
    // height plus two top margins for the separator, and the image adds its width plus a gap and
    // raises the height to its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.label << " / " << c.text);
        CTiToolTipCtrl::EnableShadow(c.shadow);
        const CSize size = tip.ShowToolTip(c.text, CPoint(100, 100), c.label, c.image, TRUE);

        const bool bLabel = *c.label != 0;
        CString shown(c.text);
        // Tabs are shown as four spaces when wrapping, while the column width above is measured on
        // the raw text.
        shown.Replace(_T("\t"), _T("    "));
        const int nColumn = std::max(TextWidth(c.text, TipFont()), bLabel ? TextWidth(c.label, bold) : 0);
        const int nExtra = (c.shadow ? TI_TOOLTIP_SHADOW : 0);
        const int nFullWidth = nColumn + (c.image >= 0 ? image.cx : 0) + margins.left + margins.right + nExtra;
        const CSize text = WrappedSize(shown, TipFont(), nFullWidth);
        const CSize label = bLabel ? WrappedSize(c.label, bold, nFullWidth) : CSize(0, 0);
        const int nTextWidth = std::max(text.cx, label.cx);
        const int nTextHeight = text.cy + (bLabel ? label.cy + 2 * margins.top : 0);
        int cx = nTextWidth, cy = nTextHeight;
        if (c.image >= 0) {
            cx += image.cx + margins.left;
            cy = std::max(cy, static_cast<int>(image.cy));
        }
        // For a plain text with 5-pixel margins, no image and no shadow this reduces to text width
        // + 10 by text height + 10.
        EXPECT_EQ(cx + margins.left + margins.right + nExtra, size.cx);
        EXPECT_EQ(cy + margins.top + margins.bottom + nExtra, size.cy);
    }

    // A maximum width wraps the text inside it, less the image beside it.
    CTiToolTipCtrl::EnableShadow(FALSE);
    // The image is found by the tip text, so the long tip shows image 0 although ShowToolTip is
    // given -1.
    tip.SetMaxTipWidth(120);
    const LPCTSTR lpszLong = _T("A tip text long enough to wrap over several lines of the tip");
    tip.SetToolImage(lpszLong, 0);
    const CSize size = tip.ShowToolTip(lpszLong, CPoint(0, 0), nullptr, -1, TRUE);
    // With 5-pixel margins and a 16-pixel image the text column is 120 - 5 - 5 - 16 = 94 pixels.
    const int nColumn = 120 - margins.left - margins.right - image.cx;
    const CSize wrapped = WrappedSize(lpszLong, TipFont(), nColumn);
    // The wrapped text must take more than two line heights, so the maximum width really wrapped
    // it.
    EXPECT_GT(wrapped.cy, 2 * WrappedSize(_T("A"), TipFont(), 100).cy);
    EXPECT_EQ(wrapped.cx + image.cx + margins.left + margins.left + margins.right, size.cx);
    EXPECT_EQ(wrapped.cy + margins.top + margins.bottom, size.cy);
    // The width may pass the maximum by the gap between image and text, one left margin.
    EXPECT_LE(size.cx, 120 + margins.left);
}

TEST_F(ToolTip, PositionStaysInsideTheWorkAreaNearEachCorner)
{
    // The work area of the monitor that holds the point at the origin.
    const CRect work = CTiGdiHelper::GetWorkArea(CRect(0, 0, 1, 1));
    const int nCursor = ::GetSystemMetrics(SM_CYCURSOR);
    const LPCTSTR lpszText = _T("A tip near the corner of the screen");
    tip.AddToolEx(&child, lpszText);
    const struct Corner
    {
        const char* name;
        CPoint cursor;
        bool moved;
    } corners[] = {
        {"top left", CPoint(work.left + 10, work.top + 10), false},
        {"top right", CPoint(work.right - 10, work.top + 10), true},
        {"bottom left", CPoint(work.left + 10, work.bottom - 10), true},
        {"bottom right", CPoint(work.right - 10, work.bottom - 10), true},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(::SetCursorPos(c.cursor.x, c.cursor.y));
        // Where the platform puts a tip: under the cursor, whether it fits or not.
        const CSize size = tip.ShowToolTip(lpszText, CPoint(0, 0), nullptr, -1, TRUE);
        // The 40 by 20 size is only a placeholder; CalculatePopupPos works from the measured size.
        // The top-left case fits below the cursor, so only it is expected to stay put.
        tip.SetWindowPos(nullptr, c.cursor.x, c.cursor.y + nCursor, 40, 20, SWP_NOZORDER | SWP_NOACTIVATE);
        CPoint pos;
        EXPECT_EQ(c.moved, tip.CalculatePopupPos(pos, size) != FALSE);
        const CRect placed(pos, size);
        EXPECT_TRUE(placed.left >= work.left && placed.top >= work.top && placed.right <= work.right &&
                    placed.bottom <= work.bottom)
            << placed.left << "," << placed.top << " " << size.cx << "x" << size.cy;
        // Below the cursor when there is room, else above it; never over its hot spot.
        EXPECT_FALSE(placed.PtInRect(c.cursor));

        // The show notification reaches the tip through its owner and answers 1 when the tip moved.
        tip.SetWindowPos(nullptr, c.cursor.x, c.cursor.y + nCursor, 40, 20, SWP_NOZORDER | SWP_NOACTIVATE);
        NMHDR nmhdr = {tip.m_hWnd, 0, static_cast<UINT>(TTN_SHOW)};
        // The notification comes from the tip's own window and reaches it through the owner; a
        // result of 1 tells the platform the tip has already been positioned.
        EXPECT_EQ(c.moved ? 1 : 0, owner.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nmhdr)));

        // The platform shows a tracking tip under the cursor: the tip takes its own size and stays inside.
        TOOLINFOW ti;
        ASSERT_TRUE(tip.GetToolInfo(ti, &child));
        ti.uFlags |= TTF_TRACK | TTF_ABSOLUTE;
        ti.lpszText = const_cast<LPWSTR>(lpszText);   // the record replaces the text too
        tip.SetToolInfo(&ti);
        tip.TrackPosition(c.cursor.x, c.cursor.y + nCursor);
        // The tracking position is set before activation so the tip appears at the cursor rather
        // than at a default place.
        tip.TrackActivate(TRUE, &ti);
        EXPECT_TRUE(tip.IsWindowVisible());
        EXPECT_EQ(CString(lpszText), tip.GetToolTipText());
        CRect rect;
        tip.GetWindowRect(&rect);
        EXPECT_EQ(size, rect.Size());
        EXPECT_TRUE(rect.left >= work.left && rect.top >= work.top && rect.right <= work.right &&
                    rect.bottom <= work.bottom)
            << rect.left << "," << rect.top;
        tip.TrackActivate(FALSE, &ti);
    }
}

TEST_F(ToolTip, ShadowAddsThreePixelsOnTheRightAndBottom)
{
    // With the theme and the gradient off the background is a flat fill whose border colour can be
    // computed here.
    CTiToolTipCtrl::EnableVisualTheme(FALSE);
    tip.SetGradientEndColor(TI_CLR_NONE);
    const LPCTSTR lpszText = _T("Shadowed");
    const CSize plain = tip.ShowToolTip(lpszText, CPoint(0, 0), nullptr, -1, TRUE);
    CTiToolTipCtrl::EnableShadow(TRUE);
    const CSize size = tip.ShowToolTip(lpszText, CPoint(0, 0), nullptr, -1, TRUE);
    EXPECT_EQ(plain + CSize(TI_TOOLTIP_SHADOW, TI_TOOLTIP_SHADOW), size);

    tip.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    CDibSurface surface(size.cx, size.cy, RGB(1, 2, 3));
    // The surface starts as RGB(1, 2, 3), a colour the tip never paints, so the final count proves
    // every pixel was drawn.
    tip.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.DC().GetSafeHdc()), PRF_CLIENT);
    const COLORREF border = CTiGdiHelper::HLS_TRANSFORM(tip.GetTipBkColor(), -60, -50);
    // The shadow strips darken the button face colour, the colour drawn outside the tip body.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    auto darker = [](COLORREF c, int percent) {
        // Each channel is scaled with integer truncation, so a channel of 200 at 80 percent
        // becomes 160.
        return RGB(GetRValue(c) * percent / 100, GetGValue(c) * percent / 100, GetBValue(c) * percent / 100);
    };
    const int w = size.cx, h = size.cy, midY = h / 2, midX = w / 2;
    // The body's last column and last row, just inside the shadow, carry the border.
    EXPECT_EQ(border, surface.Pixel(w - 1 - TI_TOOLTIP_SHADOW, midY));
    EXPECT_EQ(border, surface.Pixel(midX, h - 1 - TI_TOOLTIP_SHADOW));
    // The library's shadow, darkest (80 %) next to the tip and fading outwards;
    // the face shows above and left of the strips.
    const CRect body(0, 0, w - TI_TOOLTIP_SHADOW, h - TI_TOOLTIP_SHADOW);
    for (int i = 0; i < TI_TOOLTIP_SHADOW; ++i) {
        for (const CPoint pt : {CPoint(body.right + i, midY), CPoint(midX, body.bottom + i)}) {
            const int nBright = CTiShadowArea::Brightness(pt, body, TI_TOOLTIP_SHADOW, 80, 100);
            EXPECT_LT(nBright, 100) << i;
            EXPECT_EQ(darker(face, nBright), surface.Pixel(pt.x, pt.y)) << i;
        }
    }
    // The column right next to the body is the darkest, at 80 percent.
    EXPECT_EQ(80, CTiShadowArea::Brightness(CPoint(body.right, midY), body, TI_TOOLTIP_SHADOW, 80, 100));
    // The top-right and bottom-left corner pixels lie outside both shadow strips and so keep the
    // plain face colour.
    EXPECT_EQ(face, surface.Pixel(w - 1, 0));
    EXPECT_EQ(face, surface.Pixel(0, h - 1));
    EXPECT_EQ(0, surface.CountPixels(CRect(0, 0, w, h), RGB(1, 2, 3)));
}

TEST_F(ToolTip, PaintsBackgroundLabelSeparatorAndImage)
{
    ASSERT_TRUE(AddSolidImage(tip, RGB(200, 0, 0)));
    const LPCTSTR lpszText = _T("Text under the label");
    const LPCTSTR lpszLabel = _T("Label");
    struct Look
    {
        bool theme;
        COLORREF gradientEnd;
    } looks[] = {{false, TI_CLR_NONE}, {false, RGB(255, 255, 255)}, {true, RGB(255, 255, 255)}};
    for (const Look& look : looks) {
        SCOPED_TRACE(std::to_string(look.theme) + " " + std::to_string(look.gradientEnd));
        CTiToolTipCtrl::EnableVisualTheme(look.theme);
        tip.SetGradientEndColor(look.gradientEnd);
        const CSize size = tip.ShowToolTip(lpszText, CPoint(0, 0), lpszLabel, 0, TRUE);
        // The window takes the full measured size so the printed client area matches the surface.
        tip.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        CDibSurface surface(size.cx, size.cy, RGB(1, 2, 3));
        tip.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.DC().GetSafeHdc()), PRF_CLIENT);

        // The reference: the same background and separator drawn straight.
        CDibSurface expected(size.cx, size.cy, RGB(1, 2, 3));
        const CRect whole(0, 0, size.cx, size.cy);
        const int nLabel = WrappedSize(lpszLabel, TipFont(), 1000).cy;   // bold and plain share a height here
        // The separator starts right of the image: left margin, the 16-pixel image, then a second
        // margin as gap.
        const int left = margins.left + 16 + margins.left;
        // The separator row lies one top margin below the label, which itself starts one top
        // margin down.
        const int ySeparator = margins.top + nLabel + margins.top;
        if (look.theme) {
            CTiVisualManager::GetInstance()->DrawToolTipBack(&expected.DC(), whole);
            CTiVisualManager::GetInstance()->DrawToolTipSeparator(&expected.DC(), left, size.cx - margins.right,
                                                                  ySeparator);
        } else {
            const COLORREF back = tip.GetTipBkColor();
            if (look.gradientEnd == TI_CLR_NONE)
                expected.DC().FillSolidRect(&whole, back);
            else
                CTiGdiHelper::PaintGradientRect(&expected.DC(), whole, look.gradientEnd, back, FALSE);
            const COLORREF border = CTiGdiHelper::HLS_TRANSFORM(back, -60, -50);
            expected.DC().Draw3dRect(&whole, border, border);
            const COLORREF line = CTiGdiHelper::HLS_TRANSFORM(back, -60, -40);
            if (look.gradientEnd == TI_CLR_NONE)
                expected.DC().FillSolidRect(left, ySeparator, size.cx - margins.right - left, 1, line);
            else
                CTiGdiHelper::DrawSplitGradientRect(&expected.DC(), CRect(left, ySeparator, size.cx - margins.right,
                                                                          ySeparator + 1),
                                                    look.gradientEnd, line, TRUE, 1, 0.2f);
        }
        // The frame, the separator row and the image's middle.
        for (int x = 0; x < size.cx; ++x) {
            // Only the top and bottom rows, the separator row and a left-edge pixel are compared,
            // with the image centre checked against its solid colour; the text pixels depend on
            // font rendering.
            EXPECT_EQ(expected.Pixel(x, 0), surface.Pixel(x, 0)) << x;
            EXPECT_EQ(expected.Pixel(x, size.cy - 1), surface.Pixel(x, size.cy - 1)) << x;
            EXPECT_EQ(expected.Pixel(x, ySeparator), surface.Pixel(x, ySeparator)) << x;
        }
        EXPECT_EQ(expected.Pixel(0, size.cy / 2), surface.Pixel(0, size.cy / 2));
        // The centre of the 16 by 16 image, which sits at the top and left margins.
        EXPECT_EQ(RGB(200, 0, 0), surface.Pixel(margins.left + 8, margins.top + 8));
    }

    // Without a label there is no separator: the text starts at the top margin.
    CTiToolTipCtrl::EnableVisualTheme(FALSE);
    tip.SetGradientEndColor(TI_CLR_NONE);
    const CSize size = tip.ShowToolTip(_T("_"), CPoint(0, 0), nullptr, -1, TRUE);
    EXPECT_EQ(WrappedSize(_T("_"), TipFont(), 100).cy + margins.top + margins.bottom, size.cy);
}

TEST_F(ToolTip, CallerShownTipsAndCaptureMode)
{
    owner.ShowWindow(SW_SHOW);
    // The rectangle is empty; the tip is expected at its top-left corner with its own measured
    // size, and without capture mode it takes no mouse capture.
    const CSize size = tip.ShowToolTip(_T("Shown by the caller"), CRect(40, 50, 40, 50), _T("Note"));
    EXPECT_TRUE(tip.IsWindowVisible());
    CRect rect;
    tip.GetWindowRect(&rect);
    EXPECT_EQ(CRect(CPoint(40, 50), size), rect);
    EXPECT_EQ(CString(_T("Shown by the caller")), tip.GetToolTipText());
    EXPECT_EQ(CString(_T("Note")), tip.GetLabelText());
    EXPECT_EQ(nullptr, ::GetCapture());
    tip.HideToolTip();
    EXPECT_FALSE(tip.IsWindowVisible());

    // In capture mode a shown tip holds the mouse capture; each closer must hide it and give the
    // capture up.
    tip.EnableCaptureMode(TRUE);
    const struct
    {
        const char* name;
        std::function<void()> close;
    } closers[] = {
        {"click", [&] { tip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300)); }},
        {"key", [&] { PostKey(owner.m_hWnd, 'A'); PumpPending(); }},
        {"capture taken", [&] { owner.SetCapture(); ::ReleaseCapture(); }},
    };
    for (const auto& c : closers) {
        SCOPED_TRACE(c.name);
        tip.ShowToolTip(_T("Click anywhere"), CPoint(60, 60));
        EXPECT_TRUE(tip.IsWindowVisible());
        EXPECT_EQ(tip.m_hWnd, ::GetCapture());
        c.close();
        EXPECT_FALSE(tip.IsWindowVisible());
        EXPECT_NE(tip.m_hWnd, ::GetCapture());
    }
    // With no capture-mode tip shown a key press changes nothing.
    tip.EnableCaptureMode(FALSE);
    tip.ShowToolTip(_T("Stays"), CPoint(60, 60));
    // The same key that closed the capture-mode tip above must leave a normal tip alone.
    PostKey(owner.m_hWnd, 'A');
    PumpPending();
    EXPECT_TRUE(tip.IsWindowVisible());
}

TEST_F(ToolTip, RoundedTipsGetARoundedRegion)
{
    CTiToolTipCtrl::EnableRounded(TRUE);
    const CSize size = tip.ShowToolTip(_T("Rounded"), CPoint(30, 30));
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, tip.GetWindowRgn(rgn));
    CRect box;
    rgn.GetRgnBox(&box);
    // Within the tip's rectangle the region box must cover the whole tip; the region may reach one
    // pixel past the right and bottom edges.
    EXPECT_EQ(CRect(0, 0, size.cx + 1, size.cy + 1) & CRect(0, 0, size.cx, size.cy), box & CRect(0, 0, size.cx, size.cy));
    // The corner pixel falls outside the rounding while the middle stays inside.
    EXPECT_FALSE(rgn.PtInRegion(0, 0));
    EXPECT_TRUE(rgn.PtInRegion(size.cx / 2, size.cy / 2));
    CTiToolTipCtrl::EnableRounded(FALSE);
    tip.ShowToolTip(_T("Square"), CPoint(30, 30));
    // Turning rounding off removes the region, so the window has none to report.
    EXPECT_EQ(ERROR, tip.GetWindowRgn(rgn));
}

} // namespace
