// ThemePage.cpp - the theme showcase: swatches of the 58 slots, then a row of
// gradients, a strip of shades and a row of shadows, regions, frames and
// glyphs, each painted by CTiGdiHelper in colours of the theme; the page and
// its check and radio marks come from the current visual manager.
#include "ThemePage.h"

#include <algorithm>

namespace {

// Where each part of the page goes inside a rectangle.
struct Layout
{
    // Worked example for 640 by 420: rest = 420 - 42 - 24 - 12 = 342, shadesHeight = clamp(23, 14,
    // 22) = 22, gradientHeight = clamp(68, 30, 64) = 64, swatchHeight = clamp(196 / 6 - 2, 12, 24)
    // = 24 and swatchWidth = 628 / 10 = 62.
    explicit Layout(const CRect& rect)
    {
        const int margin = 6, label = 14, gap = 6;
        left = rect.left + margin;
        width = rect.Width() - 2 * margin;
        // The floor of 150 keeps every part at a usable height on a short rectangle; the parts
        // then run past its bottom and the clip in PaintThemeShowcase cuts them off.
        const int rest = std::max(rect.Height() - 3 * label - 4 * gap - 2 * margin, 150);
        framesHeight = 56;
        shadesHeight = std::clamp(rest * 7 / 100, 14, 22);
        gradientHeight = std::clamp(rest / 5, 30, 64);
        swatchHeight = std::clamp((rest - framesHeight - shadesHeight - gradientHeight - 4) / 6 - 2, 12, 24);
        // Ten swatches per row, so the slots fill six rows.
        swatchWidth = width / 10;

        swatchLabel = rect.top + margin;
        swatchTop = swatchLabel + label;
        // Six swatch rows, each the swatch height plus a 2 pixel gap, lie between the swatch label
        // and the gradients.
        gradientLabel = swatchTop + 6 * (swatchHeight + 2) + gap;
        gradientTop = gradientLabel + label;
        shadesTop = gradientTop + gradientHeight + 4;
        framesLabel = shadesTop + shadesHeight + gap;
        framesTop = framesLabel + label + 4;
    }

    // Slot 23 lands in column 3 of row 2; each box is 4 pixels narrower than its column to leave a
    // gap.
    CRect Swatch(int slot) const
    {
        const int x = left + (slot % 10) * swatchWidth, y = swatchTop + (slot / 10) * (swatchHeight + 2);
        return CRect(x, y, x + swatchWidth - 4, y + swatchHeight);
    }

    int left, width;
    int swatchWidth, swatchHeight, gradientHeight, shadesHeight, framesHeight;
    int swatchLabel, swatchTop, gradientLabel, gradientTop, shadesTop, framesLabel, framesTop;
};

// Writes at x, y in the visual manager's first text colour.
void Label(CDC* pDC, int x, int y, LPCTSTR text)
{
    CTiTextDC scope(pDC->GetSafeHdc(), CTiVisualManager::GetInstance()->GetTextColor(0));
    pDC->TextOut(x, y, text, lstrlen(text));
}

// Black or white, whichever reads better on the colour.
COLORREF TextOn(COLORREF clr) { return CTiColorRef(clr).getIntensity() > 140.0 ? RGB(0, 0, 0) : RGB(255, 255, 255); }

// DrawText takes a writable rectangle, hence the copy.
void CentredText(CDC* pDC, const CRect& rect, const CString& text, COLORREF clr)
{
    CTiTextDC scope(pDC->GetSafeHdc(), clr);
    CRect inside = rect;
    pDC->DrawText(text, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void PaintSwatches(CDC* pDC, const Layout& layout)
{
    const CTiColorManager* theme = CTiColorManager::Instance();
    Label(pDC, layout.left, layout.swatchLabel, _T("Theme slots: 0-28 system colours, 29 the application's, 30-57 derived"));
    for (int slot = 0; slot < TI_COLOR_SLOTS; ++slot) {
        const CRect box = layout.Swatch(slot);
        const COLORREF clr = theme->GetColor(slot);
        CString number;
        number.Format(_T("%d"), slot);
        // An unset slot is a white box in a grey frame crossed by a diagonal, with its number in
        // black.
        if (clr == TI_CLR_NONE) {
            // Empty until the application sets it.
            CTiGdiHelper::DrawRect(pDC, box, RGB(255, 255, 255), RGB(160, 160, 160), RGB(160, 160, 160));
            CTiGdiHelper::Line(pDC, box.TopLeft(), box.BottomRight());
            CentredText(pDC, box, number, RGB(0, 0, 0));
        } else {
            // The frame is the slot's colour put through HLS_TRANSFORM with -20.
            const COLORREF frame = CTiGdiHelper::HLS_TRANSFORM(clr, -20, 0);
            CTiGdiHelper::DrawRect(pDC, box, clr, frame, frame);
            CentredText(pDC, box, number, TextOn(clr));
        }
    }
}

void PaintGradients(CDC* pDC, const Layout& layout)
{
    const CTiColorManager* theme = CTiColorManager::Instance();
    // Slots 39, 13 and 16 serve as the face, accent and shadow of this row.
    const COLORREF face = theme->GetColor(39), accent = theme->GetColor(13), shadow = theme->GetColor(16);
    Label(pDC, layout.left, layout.gradientLabel, _T("Gradients, and HLS_TRANSFORM shades of slot 13"));
    // Six items across the width; at a width of 628, step is 104 and each item 98 wide.
    const int step = layout.width / 6, w = step - 6, top = layout.gradientTop, bottom = top + layout.gradientHeight;
    auto item = [&](int i) { return CRect(layout.left + i * step, top, layout.left + i * step + w, bottom); };

    CTiGdiHelper::PaintGradientRect(pDC, item(0), accent, face, TRUE);
    CTiGdiHelper::PaintGradientRect(pDC, item(1), CTiGradientColor(face, accent), FALSE);
    CTiGdiHelper::DrawSplitGradientRect(pDC, item(2), shadow, RGB(255, 255, 255), FALSE, 0, 0.4f);

    CRgn round;
    CTiGdiHelper::CreateRoundRgn(round, item(3) - CPoint(0, 1), 16, 16, TRUE, FALSE, TRUE, FALSE);
    CTiGdiHelper::PaintGradientRgn(pDC, &round, accent, RGB(250, 250, 255), TRUE);
    CTiGdiHelper::DrawFrameRgn(pDC->GetSafeHdc(), round, CTiGdiHelper::HLS_TRANSFORM(accent, -30, 0), 1, 1);

    // The ellipse is a square of the gradient height, centred in the fifth item.
    const CRect ellipse = CTiGdiHelper::GetBoxFromRect(item(4), CSize(layout.gradientHeight, layout.gradientHeight),
                                                       TI_ALIGN_HCENTER | TI_ALIGN_VCENTER);
    CTiGdiHelper::DrawGradientEllipse(pDC, ellipse, RGB(255, 255, 255), accent);
    const CRect light = item(5);
    // The light point sits a quarter of the item's width and height in from its top-left corner.
    CTiGdiHelper::DrawLightPointRect(pDC, light, light.TopLeft() + CPoint(w / 4, layout.gradientHeight / 4), shadow,
                                     RGB(255, 255, 240));

    const int shadeStep = layout.width / 13;
    for (int i = 0; i < 13; ++i) {
        // Thirteen cells step the accent by HLS_TRANSFORM from -60 to +60 in tens, each labelled
        // with its signed percentage.
        const int percent = -60 + i * 10;
        const COLORREF shade = CTiGdiHelper::HLS_TRANSFORM(accent, percent, 0);
        // Each cell stops 3 pixels short of the next.
        const CRect cell(layout.left + i * shadeStep, layout.shadesTop, layout.left + (i + 1) * shadeStep - 3,
                         layout.shadesTop + layout.shadesHeight);
        CTiGdiHelper::DrawRect(pDC, cell, shade, shade, shade);
        CString text;
        text.Format(_T("%+d"), percent);
        CentredText(pDC, cell, text, TextOn(shade));
    }
}

void PaintFrames(CDC* pDC, const Layout& layout)
{
    const CTiColorManager* theme = CTiColorManager::Instance();
    // Slots 30, 33 and 13 serve as the face, frame and accent of this row.
    const COLORREF face = theme->GetColor(30), frame = theme->GetColor(33), accent = theme->GetColor(13);
    Label(pDC, layout.left, layout.framesLabel, _T("Shadows, regions, frames and glyphs"));
    // The row's items fit in the frames height less 6, so 50 pixels.
    const int top = layout.framesTop, bottom = top + layout.framesHeight - 6;
    // The card, tab and group box each take 14 percent of the width, about 87 pixels at a width of
    // 628.
    const int wide = layout.width * 14 / 100;
    int x = layout.left + 2;

    // The card stops short of its slot on the right and at the bottom, where DrawShadowRect adds a
    // 6 pixel shadow.
    const CRect card(x, top + 2, x + wide - 8, bottom - 6);
    pDC->FillSolidRect(&card, face);
    CTiGdiHelper::DrawShadowRect(pDC, card, TI_ALIGN_RIGHT | TI_ALIGN_BOTTOM, 6, RGB(0, 0, 0));
    x += wide + 4;

    CRgn tab;
    CTiGdiHelper::Create2003Rgn(tab, CRect(x, top + 8, x + wide - 6, bottom), TI_ALIGN_TOP, 14, 14, 3, TRUE);
    CTiGdiHelper::DrawRgn(pDC->GetSafeHdc(), tab, TI_CLR_NONE, theme->GetColor(43));
    CTiGdiHelper::Draw3DRgnEdge(pDC->GetSafeHdc(), tab, RGB(255, 255, 255), CTiGdiHelper::HLS_TRANSFORM(frame, -20, 0));
    x += wide + 4;

    CTiGdiHelper::DrawGroupBox(pDC, CRect(x, top + 4, x + wide, bottom), _T("Group"), frame, RGB(255, 255, 255));
    Label(pDC, x + 5, top - 3, _T("Group"));
    x += wide + 10;

    // Check and radio marks as the visual manager paints them: checked, and hot.
    CTiVisualManager* pManager = CTiVisualManager::GetInstance();
    const CRect check(x, top + 6, x + 15, top + 21);
    pManager->DrawCheckFlag(pDC, check, 1, TI_STATE_ENABLED);
    pManager->DrawCheckFlag(pDC, check + CPoint(0, 24), 0, TI_STATE_ENABLED | TI_STATE_HOVER);
    pManager->DrawRadioFlag(pDC, check + CPoint(20, 0), 1, TI_STATE_ENABLED);
    pManager->DrawRadioFlag(pDC, check + CPoint(20, 24), 0, TI_STATE_ENABLED | TI_STATE_HOVER);
    x += 46;

    // Each direction takes a 19 pixel column: a solid triangle on top, the XP triangle below it.
    for (int direction : {TI_DIRECTION_UP, TI_DIRECTION_DOWN, TI_DIRECTION_LEFT, TI_DIRECTION_RIGHT}) {
        CTiGdiHelper::DrawTriangle(pDC, CRect(x, top + 6, x + 14, top + 20), accent, direction);
        CTiGdiHelper::DrawXpTriangle(pDC, CRect(x, top + 30, x + 16, top + 46), accent, direction, 2);
        x += 19;
    }
    x += 4;
    CTiGdiHelper::DrawColorCube(pDC, CRect(x, top + 4, x + 22, top + 24), accent);
    CTiGdiHelper::DrawColorCube(pDC, CRect(x, top + 28, x + 22, top + 48), RGB(220, 80, 60));
    x += 28;
    CTiGdiHelper::DrawSolidPillar(pDC, CRect(x, top + 6, x + 52, top + 20), RGB(60, 160, 90), TRUE);
    CTiGdiHelper::DrawMinBoxFromRect(pDC, CRect(x, top + 32, x + 52, top + 44), CSize(10, 10), 4, TRUE,
                                     RGB(255, 255, 255), accent, frame, 0.35f);
    x += 58;
    const CRect grip(x, top + 18, x + 20, top + 48);
    // The grip is filled with the face colour first, so the gripper's two colours show on a known
    // background.
    pDC->FillSolidRect(&grip, face);
    CTiGdiHelper::DrawSizeGripper(pDC, grip, RGB(255, 255, 255), CTiGdiHelper::HLS_TRANSFORM(face, -40, 0));
}

} // namespace

// Builds the same Layout the painting uses, so the rectangle matches the swatch that was painted.
CRect ThemeSwatchRect(const CRect& rect, int nSlot) { return Layout(rect).Swatch(nSlot); }

void PaintThemeShowcase(CDC* pDC, const CRect& rect)
{
    CTiVisualManager* pManager = CTiVisualManager::GetInstance();
    // The background is the visual manager's list palette colour.
    pManager->FillSolid(pDC, rect, pManager->GetListPalette().GetBkColor(0));
    CTiClipDC clip(pDC->GetSafeHdc());
    // Nothing is painted outside rect, even when the parts run past it on a short rectangle.
    pDC->IntersectClipRect(&rect);
    HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // Sets a transparent background and the stock GUI font for every label and number on the page.
    CTiTextDC text(pDC->GetSafeHdc(), RGB(0, 0, 0), TRANSPARENT, font);
    const Layout layout(rect);
    PaintSwatches(pDC, layout);
    PaintGradients(pDC, layout);
    PaintFrames(pDC, layout);
}
