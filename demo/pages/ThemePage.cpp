// ThemePage.cpp - the theme showcase: swatches of the 58 slots, then a row of
// gradients and a row of shadows, regions, frames and glyphs, each painted by
// CTiGdiHelper in colours of the theme.
#include "ThemePage.h"

namespace {

// A caption above a demonstration.
void Label(CDC* pDC, int x, int y, LPCTSTR text)
{
    CTiTextDC scope(pDC->GetSafeHdc(), RGB(60, 60, 60));
    pDC->TextOut(x, y, text, lstrlen(text));
}

// Black or white, whichever reads better on the colour.
COLORREF TextOn(COLORREF clr) { return CTiColorRef(clr).getIntensity() > 140.0 ? RGB(0, 0, 0) : RGB(255, 255, 255); }

void PaintSwatches(CDC* pDC, int left, int top)
{
    const CTiColorManager* theme = CTiColorManager::Instance();
    Label(pDC, left, top, _T("Theme slots 0-57 (0-28 system colours, 29-57 derived)"));
    const int cell = 62, height = 24;
    for (int slot = 0; slot < TI_COLOR_SLOTS; ++slot) {
        const CRect box(left + (slot % 10) * cell, top + 20 + (slot / 10) * (height + 4),
                        left + (slot % 10) * cell + cell - 4, top + 20 + (slot / 10) * (height + 4) + height);
        const COLORREF clr = theme->GetColor(slot);
        CString number;
        number.Format(_T("%d"), slot);
        if (clr == TI_CLR_NONE) {
            // Slot 29 is the application's own: empty until it sets one.
            CTiGdiHelper::DrawRect(pDC, box, RGB(255, 255, 255), RGB(160, 160, 160), RGB(160, 160, 160));
            CTiGdiHelper::Line(pDC, box.TopLeft(), box.BottomRight());
            number += _T(" none");
        } else {
            const COLORREF frame = CTiGdiHelper::HLS_TRANSFORM(clr, -20, 0);
            CTiGdiHelper::DrawRect(pDC, box, clr, frame, frame);
        }
        CTiTextDC text(pDC->GetSafeHdc(), clr == TI_CLR_NONE ? RGB(0, 0, 0) : TextOn(clr));
        CRect inside = box;
        pDC->DrawText(number, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void PaintGradients(CDC* pDC, int left, int top)
{
    const CTiColorManager* theme = CTiColorManager::Instance();
    const COLORREF face = theme->GetColor(39), accent = theme->GetColor(13), shadow = theme->GetColor(16);
    Label(pDC, left, top, _T("Gradients"));
    top += 20;

    CTiGdiHelper::PaintGradientRect(pDC, CRect(left, top, left + 110, top + 60), accent, face, TRUE);
    CTiGdiHelper::PaintGradientRect(pDC, CRect(left + 120, top, left + 230, top + 60),
                                    CTiGradientColor(face, accent), FALSE);
    CTiGdiHelper::DrawSplitGradientRect(pDC, CRect(left + 240, top, left + 350, top + 60), shadow, RGB(255, 255, 255),
                                        FALSE, 0, 0.4f);

    CRgn round;
    CTiGdiHelper::CreateRoundRgn(round, CRect(left + 360, top, left + 470, top + 59), 16, 16, TRUE, FALSE, TRUE,
                                 FALSE);
    CTiGdiHelper::PaintGradientRgn(pDC, &round, accent, RGB(250, 250, 255), TRUE);
    CTiGdiHelper::DrawFrameRgn(pDC->GetSafeHdc(), round, CTiGdiHelper::HLS_TRANSFORM(accent, -30, 0), 1, 1);

    CTiGdiHelper::DrawGradientEllipse(pDC, CRect(left + 480, top, left + 540, top + 60), RGB(255, 255, 255), accent);
    CTiGdiHelper::DrawLightPointRect(pDC, CRect(left + 550, top, left + 610, top + 60), CPoint(left + 565, top + 15),
                                     shadow, RGB(255, 255, 240));

    // Lighter and darker shades of the accent colour, the way every control makes them.
    const int top2 = top + 70;
    for (int i = 0; i < 13; ++i) {
        const int percent = -60 + i * 10;
        const COLORREF shade = CTiGdiHelper::HLS_TRANSFORM(accent, percent, 0);
        CTiGdiHelper::DrawRect(pDC, CRect(left + i * 47, top2, left + i * 47 + 44, top2 + 22), shade, shade, shade);
        CString text;
        text.Format(_T("%+d"), percent);
        CTiTextDC scope(pDC->GetSafeHdc(), TextOn(shade));
        CRect inside(left + i * 47, top2, left + i * 47 + 44, top2 + 22);
        pDC->DrawText(text, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void PaintFrames(CDC* pDC, int left, int top)
{
    const CTiColorManager* theme = CTiColorManager::Instance();
    const COLORREF face = theme->GetColor(30), frame = theme->GetColor(33), accent = theme->GetColor(13);
    Label(pDC, left, top, _T("Shadows, regions, frames and glyphs"));
    top += 24;

    const CRect card(left + 4, top + 4, left + 96, top + 60);
    pDC->FillSolidRect(&card, face);
    CTiGdiHelper::DrawShadowRect(pDC, card, TI_ALIGN_RIGHT | TI_ALIGN_BOTTOM, 6, RGB(0, 0, 0));

    CRgn tab;
    CTiGdiHelper::Create2003Rgn(tab, CRect(left + 110, top + 10, left + 200, top + 60), TI_ALIGN_TOP, 14, 14, 3, TRUE);
    CTiGdiHelper::DrawRgn(pDC->GetSafeHdc(), tab, TI_CLR_NONE, theme->GetColor(43));
    CTiGdiHelper::Draw3DRgnEdge(pDC->GetSafeHdc(), tab, RGB(255, 255, 255), CTiGdiHelper::HLS_TRANSFORM(frame, -20, 0));

    CTiGdiHelper::DrawGroupBox(pDC, CRect(left + 214, top + 4, left + 320, top + 60), _T("Group"), frame,
                               RGB(255, 255, 255));
    Label(pDC, left + 219, top - 3, _T("Group"));

    const CRect check(left + 334, top + 12, left + 349, top + 27);
    CTiGdiHelper::DrawCheckBox(pDC, check, RGB(230, 230, 230), RGB(255, 255, 255), RGB(33, 161, 33), TRUE, FALSE,
                               RGB(0x66, 0x6C, 0x8A), RGB(0xFF, 0xDA, 0x6C), 1, 2);
    CTiGdiHelper::DrawCheckBox(pDC, check + CPoint(0, 24), RGB(230, 230, 230), RGB(255, 255, 255), RGB(33, 161, 33),
                               FALSE, TRUE, RGB(0x66, 0x6C, 0x8A), RGB(0xFF, 0xDA, 0x6C), 1, 2);
    CTiGdiHelper::DrawRadioBox(pDC, check + CPoint(24, 0), RGB(230, 230, 230), RGB(255, 255, 255), RGB(33, 161, 33),
                               TRUE, FALSE, RGB(0x66, 0x6C, 0x8A), RGB(0xFF, 0xDA, 0x6C));
    CTiGdiHelper::DrawRadioBox(pDC, check + CPoint(24, 24), RGB(230, 230, 230), RGB(255, 255, 255), RGB(33, 161, 33),
                               FALSE, TRUE, RGB(0x66, 0x6C, 0x8A), RGB(0xFF, 0xDA, 0x6C));

    int x = left + 390;
    for (int direction : {TI_DIRECTION_UP, TI_DIRECTION_DOWN, TI_DIRECTION_LEFT, TI_DIRECTION_RIGHT}) {
        CTiGdiHelper::DrawTriangle(pDC, CRect(x, top + 8, x + 14, top + 22), accent, direction);
        CTiGdiHelper::DrawXpTriangle(pDC, CRect(x, top + 34, x + 16, top + 50), accent, direction, 2);
        x += 22;
    }
    CTiGdiHelper::DrawColorCube(pDC, CRect(x, top + 6, x + 24, top + 30), accent);
    CTiGdiHelper::DrawColorCube(pDC, CRect(x, top + 34, x + 24, top + 58), theme->GetColor(46) == 0 ? RGB(220, 80, 60)
                                                                                                     : theme->GetColor(46));
    CTiGdiHelper::DrawSolidPillar(pDC, CRect(x + 34, top + 6, x + 90, top + 22), RGB(60, 160, 90), TRUE);
    CTiGdiHelper::DrawMinBoxFromRect(pDC, CRect(x + 34, top + 34, x + 90, top + 50), CSize(10, 10), 4, TRUE,
                                     RGB(255, 255, 255), accent, frame, 0.4f);
    const CRect grip(x + 96, top + 30, x + 116, top + 58);
    pDC->FillSolidRect(&grip, face);
    CTiGdiHelper::DrawSizeGripper(pDC, grip, RGB(255, 255, 255), CTiGdiHelper::HLS_TRANSFORM(face, -40, 0));
}

} // namespace

void PaintThemeShowcase(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(&rect, RGB(252, 252, 252));
    CTiClipDC clip(pDC->GetSafeHdc());
    pDC->IntersectClipRect(&rect);
    HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    CTiTextDC text(pDC->GetSafeHdc(), RGB(0, 0, 0), TRANSPARENT, font);
    PaintSwatches(pDC, rect.left + 10, rect.top + 8);
    PaintGradients(pDC, rect.left + 10, rect.top + 200);
    PaintFrames(pDC, rect.left + 10, rect.top + 322);
}

BEGIN_MESSAGE_MAP(CThemePanel, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

void CThemePanel::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CTiMemDC mem(dc.GetSafeHdc(), client.Width(), client.Height());
    if (!mem.IsValid())
        return;
    PaintThemeShowcase(&mem, CRect(0, 0, client.Width(), client.Height()));
    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
}

BOOL CThemePanel::OnEraseBkgnd(CDC*) { return TRUE; }

void CThemePanel::OnSysColorChange()
{
    CTiColorManager::Instance()->RefreshColors(FALSE);
    Invalidate();
}
