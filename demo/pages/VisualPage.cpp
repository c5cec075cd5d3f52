// VisualPage.cpp - the visual manager showcase: three columns of standard
// parts (buttons, marks and icons; bars, sliders, tips and captions; lists,
// tabs and menus), every pixel painted by the current visual manager.
#include "VisualPage.h"

#include "ShowcaseColumn.h"

#include <algorithm>

namespace {

// kCentred centres single-line button captions both ways; kLeft keeps labels on one vertically
// centred line and ends them with an ellipsis when a column is too narrow.
const UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
const UINT kLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

using Column = CShowcaseColumn;

// Pairs a label with the TI_STATE_ flags it is painted in; in the menu list a null name marks a
// separator instead of an item.
struct NamedState
{
    LPCTSTR name;
    DWORD state;
};

// The order matters: the flat buttons and the drop buttons reuse only the first three entries
// (normal, hot, pressed), and "Disabled" is simply the absence of TI_STATE_ENABLED.
const NamedState kButtonStates[] = {{_T("Normal"), TI_STATE_ENABLED},
                                    {_T("Hot"), TI_STATE_ENABLED | TI_STATE_HOVER},
                                    {_T("Pressed"), TI_STATE_ENABLED | TI_STATE_DOWN},
                                    {_T("Disabled"), 0}};

// Buttons in four states, flat buttons, check and radio marks, push-like
// check boxes, icons in their styles, and a popup.
void PaintButtons(CDC* pDC, CTiVisualManager* m, Column& col)
{
    col.Heading(_T("Buttons"));
    const CRect buttons = col.Take(50);
    // A 2 by 2 grid with a 6 px gap: for a 146 px column, half = 70, so the columns start at left
    // and left + 76, and the rows at top and top + 27, each 23 high, which fits the 50 px band.
    const int half = (buttons.Width() - 6) / 2;
    for (int i = 0; i < 4; ++i) {
        const CRect r(buttons.left + (i % 2) * (half + 6), buttons.top + (i / 2) * 27,
                      buttons.left + (i % 2) * (half + 6) + half, buttons.top + (i / 2) * 27 + 23);
        m->DrawBtnBack(pDC, r, kButtonStates[i].state);
        m->DrawBtnText(pDC, r, kButtonStates[i].name, kButtonStates[i].state, kCentred);
    }
    const CRect flat = col.Take(21);
    // Three flat buttons share the width with two 4 px gaps; for 146 px each is (146 - 8) / 3 = 46
    // wide.
    const int third = (flat.Width() - 8) / 3;
    for (int i = 0; i < 3; ++i) {
        const CRect r(flat.left + i * (third + 4), flat.top, flat.left + i * (third + 4) + third, flat.bottom);
        m->DrawFlatBtnBack(pDC, r, kButtonStates[i].state, m->GetBkColors());
        // The first flat button is labelled "Flat" rather than "Normal"; the others keep their
        // state names.
        m->DrawBtnText(pDC, r, i == 0 ? _T("Flat") : kButtonStates[i].name, kButtonStates[i].state, kCentred);
    }

    col.Heading(_T("Check, radio and push-like"));
    const CRect marks = col.Take(32);
    // Each entry gives the check value passed to both the check mark and the radio mark, and its
    // state; the last one has no flags, so it is painted disabled.
    const struct { int check; DWORD state; } kMarks[] = {{0, TI_STATE_ENABLED},
                                                         {1, TI_STATE_ENABLED},
                                                         {0, TI_STATE_ENABLED | TI_STATE_HOVER},
                                                         {1, 0}};
    for (int i = 0; i < 4; ++i) {
        // 13 px boxes 19 px apart, starting 2 px in, end at left + 72; the radio row is the same
        // box moved 18 px down, so 18 + 13 = 31 fits the 32 px band.
        const CRect box(marks.left + 2 + i * 19, marks.top, marks.left + 15 + i * 19, marks.top + 13);
        m->DrawCheckFlag(pDC, box, kMarks[i].check, kMarks[i].state);
        m->DrawRadioFlag(pDC, box + CPoint(0, 18), kMarks[i].check, kMarks[i].state);
    }
    // The push-like pair starts at left + 84, just right of the marks, and splits what remains
    // into two halves with a 4 px gap.
    const int pushLeft = marks.left + 84, pushWidth = (marks.right - pushLeft - 4) / 2;
    for (int i = 0; i < 2; ++i) {
        const CRect r(pushLeft + i * (pushWidth + 4), marks.top + 4, pushLeft + i * (pushWidth + 4) + pushWidth,
                      marks.bottom - 4);
        m->DrawCheckPushLike(pDC, r, i == 1, TI_STATE_ENABLED);
        // The "On" caption is drawn in the pressed state so that it matches its push-like box,
        // which is passed TRUE.
        m->DrawBtnText(pDC, r, i == 1 ? _T("On") : _T("Off"), i == 1 ? TI_STATE_ENABLED | TI_STATE_DOWN : TI_STATE_ENABLED,
                       kCentred);
    }

    col.Heading(_T("Icons by state and style"));
    const CRect icons = col.Take(20);
    // LR_SHARED returns the system's shared icon, which the system owns, so it is not destroyed
    // here.
    HICON hIcon = static_cast<HICON>(::LoadImageW(nullptr, IDI_INFORMATION, IMAGE_ICON, 16, 16,
                                                  LR_SHARED));
    // Six icons 24 px apart; the last entry has no state flags and so shows the disabled look.
    const struct { DWORD state; UINT flags; } kIcons[] = {{TI_STATE_ENABLED, 0},
                                                          {TI_STATE_ENABLED, TI_ICON_STYLE_SHADOW},
                                                          {TI_STATE_ENABLED, TI_ICON_COLD_GRAY},
                                                          {TI_STATE_ENABLED, TI_ICON_COLD_FADE50},
                                                          {TI_STATE_ENABLED | TI_STATE_HOVER, TI_ICON_HOT_FADE25},
                                                          {0, 0}};
    for (int i = 0; i < 6; ++i)
        m->DrawButtonIcon(pDC, CPoint(icons.left + 2 + i * 24, icons.top), CSize(16, 16), hIcon, kIcons[i].state,
                          kIcons[i].flags);

    col.Heading(_T("Popup"));
    const CRect popup = col.Take(40);
    m->DrawPopupControlBack(pDC, popup);
    col.Text(CRect(popup.left + 8, popup.top + 10, popup.right - 8, popup.bottom - 4), _T("A new message arrived"),
             m->GetTextColor(0), kLeft);
}

// Progress bars, a slider, a splitter, a tool tip, a caption bar and drop buttons.
void PaintBars(CDC* pDC, CTiVisualManager* m, Column& col)
{
    col.Heading(_T("Progress"));
    const CRect bars = col.Take(44);
    // Three horizontal bars at 25, 60 and 100 of a 0 to 100 range, each 12 high and 16 px apart,
    // leaving the band's right 20 px for the vertical bar.
    const int positions[] = {25, 60, 100};
    for (int i = 0; i < 3; ++i)
        m->DrawPrcBack(pDC, CRect(bars.left, bars.top + i * 16, bars.right - 20, bars.top + i * 16 + 12), TRUE, 0,
                       100, positions[i]);
    // FALSE selects the vertical bar (CVisualProgress passes TRUE for a horizontal one): 12 px
    // wide, the band's full height, at 70 of 100.
    m->DrawPrcBack(pDC, CRect(bars.right - 12, bars.top, bars.right, bars.bottom), FALSE, 0, 100, 70);

    col.Heading(_T("Slider and splitter"));
    const CRect slider = col.Take(26, 4);
    m->DrawSliderBack(pDC, slider, TI_STATE_ENABLED);
    // The channel is 4 px high, centred 2 px above the band's middle, and inset 8 px at both ends.
    const int mid = slider.CenterPoint().y - 2;
    m->DrawSliderChannel(pDC, CRect(slider.left + 8, mid - 2, slider.right - 8, mid + 2), FALSE);
    // The thumb sits at two fifths of the channel's span: for a 146 px slider, 8 + 130 * 2 / 5 =
    // 60 px from the left, and it is 11 px wide (from thumb - 5 to thumb + 6).
    const int thumb = slider.left + 8 + (slider.Width() - 16) * 2 / 5;
    m->DrawSliderThumb(pDC, CRect(thumb - 5, slider.top + 3, thumb + 6, slider.bottom - 3), FALSE, 2,
                       TI_STATE_ENABLED | TI_STATE_HOVER);
    const CRect splitter = col.Take(9);
    // The splitter's button is 44 px wide and centred in the 9 px strip.
    const CRect button = CTiGdiHelper::GetBoxFromRect(splitter, CSize(44, splitter.Height()),
                                                      TI_ALIGN_HCENTER | TI_ALIGN_VCENTER);
    m->DrawSplitterCtrl(pDC, splitter, FALSE, button, TI_DIRECTION_UP, TI_STATE_ENABLED, TRUE, TI_CLR_NONE);

    col.Heading(_T("Tool tip"));
    const CRect tip = col.Take(38);
    m->DrawToolTipBack(pDC, tip);
    // The first tip line is 16 px high, the separator is at top + 19, and the second line starts
    // just below it at top + 20.
    col.Text(CRect(tip.left + 6, tip.top + 2, tip.right - 6, tip.top + 18), _T("Visual manager"), m->GetTextColor(0),
             kLeft);
    m->DrawToolTipSeparator(pDC, tip.left + 6, tip.right - 6, tip.top + 19);
    col.Text(CRect(tip.left + 6, tip.top + 20, tip.right - 6, tip.bottom - 2), _T("paints every standard part"),
             m->GetTextColor(0), kLeft);

    col.Heading(_T("Caption bar and drop buttons"));
    const CRect caption = col.Take(20);
    m->DrawCaptionBarBack(pDC, caption, 1);
    col.Text(CRect(caption.left + 6, caption.top, caption.right - 20, caption.bottom), _T("Caption"),
             RGB(255, 255, 255), kLeft);
    // The caption rect is moved 6 px left before the 8 by 8 close mark is right-aligned in it, so
    // the mark sits 6 px from the right edge, inside the 20 px that the text leaves free.
    m->DrawCloseFlag(pDC, CTiGdiHelper::GetBoxFromRect(caption - CPoint(6, 0), CSize(8, 8), TI_ALIGN_RIGHT | TI_ALIGN_VCENTER),
                     TI_STATE_ENABLED);
    const CRect combo = col.Take(20);
    const int drop = 18;
    // The field leaves room for three drop buttons, each 18 px plus a 4 px gap: 3 * 22 = 66 px.
    const CRect field(combo.left, combo.top, combo.right - 3 * (drop + 4), combo.bottom);
    m->Rectangle(pDC, field, m->GetListPalette().GetBkColor(0), m->GetBkColor(5));
    // Subtracting (-5, 0) moves the text rect 5 px right, so the label starts inside the field's
    // border.
    col.Text(field - CPoint(-5, 0), _T("Choice"), m->GetTextColor(0), kLeft);
    for (int i = 0; i < 3; ++i) {
        const CRect r(field.right + 4 + i * (drop + 4), combo.top, field.right + 4 + i * (drop + 4) + drop, combo.bottom);
        m->DrawDropBtn(pDC, r, kButtonStates[i].state, TI_DIRECTION_DOWN, FALSE);
    }
}

// A header with a sort arrow, list rows with expand boxes and a drag mark,
// a flat tab strip and a menu.
void PaintLists(CDC* pDC, CTiVisualManager* m, Column& col)
{
    col.Heading(_T("Header and list"));
    const CRect header = col.Take(20, 0);
    // The Name column takes three fifths of the header; Size takes the rest and is painted hot.
    const int split = header.left + header.Width() * 3 / 5;
    const CRect name(header.left, header.top, split, header.bottom), size(split, header.top, header.right, header.bottom);
    m->DrawHeadBack(pDC, name, m->GetBkColor(0), TI_STATE_ENABLED);
    m->DrawHeadBack(pDC, size, m->GetBkColor(0), TI_STATE_ENABLED | TI_STATE_HOVER);
    col.Text(name - CPoint(-6, 0), _T("Name"), m->GetTextColor(0), kLeft);
    col.Text(size - CPoint(-6, 0), _T("Size"), m->GetTextColor(0), kLeft);
    // The sort arrow is an 8 by 8 box right-aligned 6 px inside the Name column.
    m->DrawSortArrow(pDC, CTiGdiHelper::GetBoxFromRect(name - CPoint(6, 0), CSize(8, 8), TI_ALIGN_RIGHT | TI_ALIGN_VCENTER),
                     TI_STATE_ENABLED, TI_DIRECTION_UP);
    const CRect rows = col.Take(54);
    const NamedState kRows[] = {{_T("Documents"), TI_STATE_ENABLED},
                                {_T("Pictures"), TI_STATE_ENABLED | TI_STATE_SELECTED},
                                {_T("Music"), TI_STATE_ENABLED | TI_STATE_HOVER}};
    for (int i = 0; i < 3; ++i) {
        // Three 18 px rows fill the 54 px band exactly.
        const CRect row(rows.left, rows.top + i * 18, rows.right, rows.top + i * 18 + 18);
        m->DrawListItemBk(pDC, row, kRows[i].state);
        const CRect box(row.left + 5, row.top + 4, row.left + 14, row.top + 13);
        // Only the first row passes TRUE to the expand box, so the three rows do not all look
        // alike.
        m->DrawExpandBox(pDC, box, i == 0, TI_STATE_ENABLED);
        col.Text(CRect(row.left + 20, row.top, row.right - 4, row.bottom), kRows[i].name,
                 m->GetListPalette().GetDrawTextColor(kRows[i].state), kLeft);
    }
    // Where a dragged row would land: between the last two rows.
    m->DrawDragFlag(pDC, CRect(rows.left + 2, rows.top + 37, rows.right - 2, rows.top + 40), FALSE, m->GetTextColor(5));

    col.Heading(_T("Flat tabs"));
    const CRect strip = col.Take(20);
    m->FillSolid(pDC, strip, m->GetBkColor(0));
    // The tab width is capped at 78 px; a 146 px strip gives (146 - 40) / 2 + 8 = 61.
    const int tab = std::min(78, (strip.Width() - 40) / 2 + 8);
    m->DrawFlatTabCtrlTab(pDC, CRect(strip.left, strip.top + 1, strip.left + tab, strip.bottom), FALSE, FALSE,
                          _T("Files"));
    // The second tab starts 14 px before the first one ends and is drawn after it, so the selected
    // tab (TRUE) overlaps its neighbour.
    m->DrawFlatTabCtrlTab(pDC, CRect(strip.left + tab - 14, strip.top + 1, strip.left + 2 * tab - 14, strip.bottom),
                          TRUE, FALSE, _T("Edit"));
    // Two 14 px buttons end 6 px from the right, and the gripper takes the last 4 px.
    const int buttons = strip.right - 34;
    m->DrawFlatTabCtrlButton(pDC, CRect(buttons, strip.top + 3, buttons + 14, strip.top + 17), TI_STATE_ENABLED,
                             TI_TABBUTTON_LEFT_END);
    m->DrawFlatTabCtrlButton(pDC, CRect(buttons + 14, strip.top + 3, buttons + 28, strip.top + 17),
                             TI_STATE_ENABLED | TI_STATE_DOWN, TI_TABBUTTON_RIGHT);
    m->DrawFlatTabCtrlGripper(pDC, CRect(strip.right - 4, strip.top + 2, strip.right, strip.bottom - 2));

    col.Heading(_T("Menu"));
    const int item = 18;
    // The band is four 18 px items plus 8 px, which is the 6 px separator and the 1 px border on
    // each side: inside, 4 * 18 + 6 = 78 px fills it exactly.
    const CRect menu = col.Take(4 * item + 8);
    const int gutter = 24;
    m->DrawBorder(pDC, menu, m->GetBkColor(5));
    CRect inside = menu;
    inside.DeflateRect(1, 1);
    // The 24 px gutter at the left is the strip behind check marks; item backgrounds start right
    // of it.
    m->DrawMenuLeftBack(pDC, CRect(inside.left, inside.top, inside.left + gutter, inside.bottom));
    int y = inside.top;
    const NamedState kItems[] = {{_T("Open"), TI_STATE_ENABLED},
                                 {_T("Save"), TI_STATE_ENABLED | TI_STATE_SELECTED},
                                 {_T("Word wrap"), TI_STATE_ENABLED | TI_STATE_CHECKED},
                                 {nullptr, 0},
                                 {_T("Exit"), TI_STATE_ENABLED}};
    for (const NamedState& entry : kItems) {
        if (!entry.name) {
            m->DrawMenuItemBack(pDC, CRect(inside.left + gutter, y, inside.right, y + 6), TI_STATE_ENABLED);
            m->DrawSeparatorLine(pDC, CRect(inside.left + gutter + 4, y + 2, inside.right - 4, y + 4), 2, 1);
            y += 6;
            continue;
        }
        const CRect row(inside.left, y, inside.right, y + item);
        // A selected item is highlighted across the whole width, gutter included; the other items
        // leave the gutter's own background showing.
        if (entry.state & TI_STATE_SELECTED) {
            m->DrawMenuItemBack(pDC, row, entry.state);
        } else {
            m->DrawMenuItemBack(pDC, CRect(row.left + gutter, row.top, row.right, row.bottom), TI_STATE_ENABLED);
            if (entry.state & TI_STATE_CHECKED) {
                // A checked item's mark is a box 3 px inside the gutter, painted in the item's
                // state, with a 10 by 10 hook centred in it.
                const CRect mark(row.left + 3, row.top + 1, row.left + gutter - 3, row.bottom - 1);
                m->DrawMenuItemBack(pDC, mark, entry.state);
                CTiGdiHelper::DrawHook(pDC, CTiGdiHelper::GetBoxFromRect(mark, CSize(10, 10), TI_ALIGN_HCENTER | TI_ALIGN_VCENTER),
                                       m->GetTextColor(0), 2);
            }
        }
        col.Text(CRect(row.left + gutter + 6, row.top, row.right - 4, row.bottom), entry.name,
                 m->GetDrawTextColor(entry.state), kLeft);
        y += item;
    }
}

} // namespace

void PaintVisualShowcase(CDC* pDC, const CRect& rect)
{
    CTiVisualManager* m = CTiVisualManager::GetInstance();
    // The whole rect is filled first, and clipping to rect afterwards keeps any part that runs
    // past it inside the rect.
    m->FillSolid(pDC, rect, m->GetListPalette().GetBkColor(0));
    CTiClipDC clip(pDC->GetSafeHdc());
    pDC->IntersectClipRect(&rect);
    CTiTextDC text(pDC->GetSafeHdc(), m->GetTextColor(0), TRANSPARENT,
                   static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    const int margin = 8, gap = 12;
    // Three equal columns with 8 px margins and 12 px gaps: a 480 px rect gives (480 - 16 - 24) /
    // 3 = 146 px, so the columns start at left + 8, left + 166 and left + 324.
    const int width = (rect.Width() - 2 * margin - 2 * gap) / 3;
    const int top = rect.top + 4;
    Column first(pDC, rect.left + margin, width, top), second(pDC, rect.left + margin + width + gap, width, top),
        third(pDC, rect.left + margin + 2 * (width + gap), width, top);
    // Each column stacks its groups from the same top, independently of the other two.
    PaintButtons(pDC, m, first);
    PaintBars(pDC, m, second);
    PaintLists(pDC, m, third);
}
