// SoftButtonPage.cpp - soft buttons in their states: push buttons with an
// image, buttons without a back, a toolbar with separators and focus, flat
// buttons, check boxes, menu buttons, close and shrink marks, and caption
// buttons on a caption strip. Each is a real soft button painting itself.
// Below them, a strip of live buttons follows the mouse.
#include "SoftButtonPage.h"

#include "CaptionGlyphs.h"
#include "ShowcaseColumn.h"

namespace {

// The same one-line, ellipsis-cut format as the column headings.
const UINT kLeft = CShowcaseColumn::kLeft;

// States are bit sets: hot and pressed add a flag to enabled, and disabled is a state with no bit
// set.
const DWORD kNormal = TI_STATE_ENABLED;
const DWORD kHot = TI_STATE_ENABLED | TI_STATE_HOVER;
const DWORD kPressed = TI_STATE_ENABLED | TI_STATE_DOWN;
const DWORD kDisabled = 0;

// The live buttons' ids.
const UINT kCountId = 1, kToggleId = 2, kResetId = 3;
// Three columns with kMargin at the sides and kGap between them; kLiveHeight is the height of the
// live strip at the bottom.
const int kMargin = 8, kGap = 12, kLiveHeight = 30;

using Column = CShowcaseColumn;

HICON SystemIcon(LPCTSTR lpszName)
{
    // A 16 by 16 system icon loaded with LR_SHARED, so the system owns it and it is not destroyed
    // here.
    return static_cast<HICON>(::LoadImageW(nullptr, lpszName, IMAGE_ICON, 16, 16, LR_SHARED));
}

void Paint(CTiSoftButton& button, CDC* pDC, const CRect& rect, LPCTSTR lpszName, DWORD dwState)
{
    // One button object can paint many cells: each call gives it a new rectangle, name and state
    // and then draws it.
    button.SetRect(rect);
    button.SetName(lpszName);
    button.SetMwState(dwState);
    button.OnDraw(pDC, nullptr);
}

// Push buttons with an image in four states, buttons without a back, a toolbar.
void PaintPushButtons(CDC* pDC, Column& col)
{
    col.Heading(_T("Push buttons with an image"));
    // Two rows of 24 pixels, 28 apart, fit in 54.
    const CRect grid = col.Take(54);
    const struct { LPCTSTR name; DWORD state; } kStates[] = {
        {_T("Normal"), kNormal}, {_T("Hot"), kHot}, {_T("Pressed"), kPressed}, {_T("Disabled"), kDisabled}};
    CTiSoftButton push;
    push.GetImageAbet().tiSetIcon(SystemIcon(IDI_INFORMATION));
    push.SetLimit(CSize(5, 2));
    for (int i = 0; i < 4; ++i) {
        // i / 2 picks the row and i % 2 the column, so the four states form a 2 by 2 grid.
        const CRect row(grid.left, grid.top + (i / 2) * 28, grid.right, grid.top + (i / 2) * 28 + 24);
        Paint(push, pDC, Column::Cell(row, i % 2, 2), kStates[i].name, kStates[i].state);
    }

    col.Heading(_T("Without back: idle and hot"));
    const CRect bare = col.Take(24);
    CTiSoftButton without;
    without.SetWithoutBack(TRUE);
    without.GetImageAbet().tiSetIcon(SystemIcon(IDI_WARNING));
    without.SetLimit(CSize(5, 2));
    Paint(without, pDC, Column::Cell(bare, 0, 2), _T("Idle"), kNormal);
    Paint(without, pDC, Column::Cell(bare, 1, 2), _T("Hot"), kHot);

    col.Heading(_T("Toolbar: separators and focus"));
    const CRect bar = col.Take(26);
    // The bar's background goes down first; the tool buttons are drawn on it without a back.
    CTiVisualManager::GetInstance()->DrawCaptionBarBack(pDC, bar, 1);
    const LPCTSTR icons[] = {IDI_INFORMATION, IDI_WARNING, IDI_ERROR, IDI_QUESTION};
    // Line types and states are per button: the second is hot and the last is focused.
    const int nLines[] = {0, 1, 2, 1};
    const DWORD dwStates[] = {kNormal, kHot, kNormal, kNormal | TI_STATE_FOCUSED};
    for (int i = 0; i < 4; ++i) {
        // Each tool is a new object with id 10 + i and takes the visual manager's background
        // colour for each colour index.
        CTiSoftFlatButton tool(10 + i);
        for (int k = 0; k < TI_COLOR_INDEXES; ++k)
            tool.SetBkColor(CTiVisualManager::GetInstance()->GetBkColor(k), k);
        tool.SetWithoutBack(TRUE);
        tool.SetLineType(nLines[i]);
        tool.GetImageAbet().tiSetIcon(SystemIcon(icons[i]));
        tool.GetImageAbet().SetImageAlign(TI_ALIGN_HCENTER | TI_ALIGN_VCENTER);
        // Tools are 26 wide on a 32-pixel step, leaving 6 pixels between them, and inset 2 from
        // the top and bottom of the bar.
        const CRect r(bar.left + 4 + i * 32, bar.top + 2, bar.left + 4 + i * 32 + 26, bar.bottom - 2);
        Paint(tool, pDC, r, _T(""), dwStates[i]);
    }
}

// Flat buttons, check boxes and menu buttons.
void PaintFlatAndMenus(CDC* pDC, Column& col)
{
    col.Heading(_T("Flat buttons"));
    const CRect flat = col.Take(24);
    const struct { LPCTSTR name; DWORD state; } kFlat[] = {{_T("Flat"), kNormal}, {_T("Hot"), kHot},
                                                          {_T("Pressed"), kPressed}};
    CTiSoftFlatButton flatButton(1);
    // Faces in the visual manager's own colours, so that its text colours suit them.
    CTiVisualManager* m = CTiVisualManager::GetInstance();
    for (int i = 0; i < TI_COLOR_INDEXES; ++i)
        flatButton.SetBkColor(m->GetBkColor(i), i);
    for (int i = 0; i < 3; ++i)
        Paint(flatButton, pDC, Column::Cell(flat, i, 3, 4), kFlat[i].name, kFlat[i].state);

    col.Heading(_T("Check boxes: off, on, on + hot"));
    const CRect checks = col.Take(24);
    const DWORD kChecks[] = {kNormal, kNormal | TI_STATE_CHECKED, kHot | TI_STATE_CHECKED};
    const LPCTSTR kCheckNames[] = {_T("Off"), _T("On"), _T("On")};
    CTiSoftCheckBox box(2);
    for (int i = 0; i < 3; ++i)
        Paint(box, pDC, Column::Cell(checks, i, 3, 4), kCheckNames[i], kChecks[i]);

    col.Heading(_T("Menu buttons"));
    const CRect menus = col.Take(24, 6);
    CTiSoftButton side;
    side.GetImageAbet().tiSetIcon(SystemIcon(IDI_QUESTION));
    side.SetIsMenuButton(TRUE, TI_ALIGN_LEFT | TI_ALIGN_VCENTER);
    side.SetLimit(CSize(5, 2));
    Paint(side, pDC, Column::Cell(menus, 0, 2, 6), _T("Help"), kNormal);
    Paint(side, pDC, Column::Cell(menus, 1, 2, 6), _T("Help"), kHot);
    // In each third of the 44-pixel band, GetBoxFromRect places a 38 by 44 box centred at the top.
    const CRect tall = col.Take(44);
    CTiSoftButton top;
    top.GetImageAbet().tiSetIcon(SystemIcon(IDI_INFORMATION));
    top.SetIsMenuButton(TRUE, TI_ALIGN_TOP | TI_ALIGN_HCENTER);
    top.SetLimit(CSize(4, 5));
    for (int i = 0; i < 3; ++i) {
        const CRect r = CTiGdiHelper::GetBoxFromRect(Column::Cell(tall, i, 3, 6), CSize(38, 44),
                                                     TI_ALIGN_HCENTER | TI_ALIGN_TOP);
        Paint(top, pDC, r, _T(""), i == 0 ? kNormal : i == 1 ? kHot : kPressed);
    }
}

// Close and shrink marks, and caption buttons on a caption.
void PaintMarksAndCaption(CDC* pDC, Column& col)
{
    col.Heading(_T("Close and shrink"));
    const CRect card = col.Take(34);
    CTiVisualManager* m = CTiVisualManager::GetInstance();
    // The marks are drawn without a back, straight on the popup background.
    m->DrawPopupControlBack(pDC, card);
    const DWORD kMarkStates[] = {kNormal, kHot, kPressed};
    for (int i = 0; i < 3; ++i) {
        CTiSoftCloseButton close(1);
        close.SetWithoutBack(TRUE);
        Paint(close, pDC, CRect(card.left + 6 + i * 26, card.top + 6, card.left + 28 + i * 26, card.top + 28), _T(""),
              kMarkStates[i]);
    }
    for (int i = 0; i < 2; ++i) {
        CTiSoftShrinkButton shrink(2, i == 1);
        shrink.SetWithoutBack(TRUE);
        // The two shrink marks sit at the card's right end, 26 pixels apart.
        Paint(shrink, pDC, CRect(card.right - 54 + i * 26, card.top + 6, card.right - 32 + i * 26, card.top + 28),
              _T(""), i == 0 ? kNormal : kHot);
    }

    col.Heading(_T("Caption buttons"));
    // A dark caption colour under the dark visual manager, a blue one under any other.
    const COLORREF clrCaption = CTiVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CTiVisualManagerDark))
                                    ? RGB(34, 38, 46)
                                    : RGB(35, 88, 132);
    const CaptionGlyph glyphs[] = {CaptionGlyph::Theme, CaptionGlyph::Minimise, CaptionGlyph::Close};
    for (int row = 0; row < 3; ++row) {
        // Three caption strips, 28 tall with 4 pixels between them: normal, hot and pressed.
        const CRect strip = col.Take(28, 4);
        CTiGdiHelper::PaintGradientRect(pDC, strip, CTiGdiHelper::HLS_TRANSFORM(clrCaption, 20, 0), clrCaption,
                                        FALSE);
        int right = strip.right - 4;
        // Buttons go from right to left, close first, and right moves left by one button width
        // plus 2 after each.
        for (int g = 2; g >= 0; --g) {
            HBITMAP hStrip = MakeCaptionStrip(glyphs[g], clrCaption);
            CTiSoftButton button;
            button.EnableDrawBack(FALSE);
            button.GetImageAbet().SetImage(hStrip, kCaptionButtonSize.cx, kCaptionButtonSize.cy, RGB(255, 0, 255));
            ::DeleteObject(hStrip);
            const CRect r(right - kCaptionButtonSize.cx, strip.top + 4, right, strip.top + 4 + kCaptionButtonSize.cy);
            // Row 0 all normal; row 1 hovers the middle one; row 2 presses the close button.
            const DWORD dwState = (row == 1 && g == 1) ? kHot : (row == 2 && g == 2) ? kPressed : kNormal;
            Paint(button, pDC, r, _T(""), dwState);
            right -= kCaptionButtonSize.cx + 2;
        }
        CTiTextDC text(pDC->GetSafeHdc(), RGB(255, 255, 255));
        // The title fills the space from 8 pixels in to 4 pixels before the leftmost caption
        // button.
        CRect title(strip.left + 8, strip.top, right - 4, strip.bottom);
        pDC->DrawText(row == 0 ? _T("Normal") : row == 1 ? _T("Hot") : _T("Pressed"), -1, &title, kLeft);
    }
}

} // namespace

void PaintSoftButtonShowcase(CDC* pDC, const CRect& rect)
{
    CTiVisualManager* m = CTiVisualManager::GetInstance();
    m->FillSolid(pDC, rect, m->GetListPalette().GetBkColor(0));
    CTiClipDC clip(pDC->GetSafeHdc());
    // Drawing is clipped to rect, so nothing painted in the columns spills outside it.
    pDC->IntersectClipRect(&rect);
    CTiTextDC text(pDC->GetSafeHdc(), m->GetTextColor(0), TRANSPARENT,
                   static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    // Three equal columns: a rect 800 wide gives (800 - 16 - 24) / 3 = 253, with columns starting
    // 8, 273 and 538 pixels in.
    const int width = (rect.Width() - 2 * kMargin - 2 * kGap) / 3;
    const int top = rect.top + 4;
    Column first(pDC, rect.left + kMargin, width, top), second(pDC, rect.left + kMargin + width + kGap, width, top),
        third(pDC, rect.left + kMargin + 2 * (width + kGap), width, top);
    PaintPushButtons(pDC, first);
    PaintFlatAndMenus(pDC, second);
    PaintMarksAndCaption(pDC, third);
    const CRect live = LiveSoftButtonsRect(rect);
    // Only the heading is painted here, 18 pixels above the live strip; the strip itself is a
    // window of its own placed at the same rectangle.
    Column label(pDC, live.left, live.Width(), live.top - 18);
    label.Heading(_T("Live: hover, press and click"));
}

CRect LiveSoftButtonsRect(const CRect& rect)
{
    // The same column width as the painting, so the strip spans the first two columns: 2 * 253 +
    // 12 = 518 for an 800-wide rect, 30 tall and 8 above the bottom.
    const int width = (rect.Width() - 2 * kMargin - 2 * kGap) / 3;
    return CRect(rect.left + kMargin, rect.bottom - kLiveHeight - 8, rect.left + kMargin + 2 * width + kGap,
                 rect.bottom - 8);
}

// ---------------------------------------------------------------------------
// CLiveSoftButtons
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLiveSoftButtons, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CLiveSoftButtons::CLiveSoftButtons()
{
    auto* pCount = new CTiSoftButtonEx(kCountId);
    pCount->GetImageAbet().tiSetIcon(SystemIcon(IDI_INFORMATION));
    pCount->SetLimit(CSize(6, 2));
    pCount->SetButtonAlign(TI_ALIGN_LEFT);
    m_buttons.AddButton(pCount);
    auto* pToggle = new CTiSoftCheckBox(kToggleId);
    pToggle->SetName(_T("Toggle"));
    pToggle->SetDefaultSize(CSize(80, 0));
    pToggle->SetButtonAlign(TI_ALIGN_LEFT);
    pToggle->SetButtonOffset(CPoint(6, 0));
    m_buttons.AddButton(pToggle);
    auto* pReset = new CTiSoftCloseButton(kResetId);
    pReset->SetDefaultSize(CSize(26, 24));
    pReset->SetButtonAlign(TI_ALIGN_LEFT);
    pReset->SetButtonOffset(CPoint(6, 0));
    m_buttons.AddButton(pReset);
    // A null button matches no id, so this only sets the count's text to "Clicked 0 times"; no
    // layout happens yet because the window does not exist.
    OnClicked(nullptr);
}

BOOL CLiveSoftButtons::Make(CWnd* pParent, const CRect& rect)
{
    return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW)), _T(""), WS_CHILD | WS_VISIBLE,
                    rect, pParent, 0);
}

void CLiveSoftButtons::OnClicked(CTiSoftButtonEx* pButton)
{
    const UINT nID = pButton ? pButton->GetID() : 0;
    if (nID == kCountId)
        ++m_nClicks;
    else if (nID == kResetId)
        m_nClicks = 0;
    else if (nID == kToggleId)
        pButton->SetChecked(!pButton->IsChecked());
    CString name;
    name.Format(_T("Clicked %d times"), m_nClicks);
    m_buttons.GetButtonByID(kCountId)->SetName(name);
    // The count's text has changed width, so the row is laid out again, but only once the window
    // exists.
    if (m_hWnd) {
        CRect client;
        GetClientRect(&client);
        OnSize(SIZE_RESTORED, client.Width(), client.Height());
    }
}

void CLiveSoftButtons::OnSize(UINT, int cx, int cy)
{
    // The count's width follows its text: measure it again, then lay the row out.
    CTiSoftButtonEx* pCount = m_buttons.GetButtonByID(kCountId);
    // The height is cy - 4 and the rect is cleared before measuring; the measured width is then
    // written back as the default size.
    pCount->SetDefaultSize(CSize(0, cy - 4));
    pCount->SetRect(CRect(0, 0, 0, 0));
    const int nWidth = pCount->CalculateWidth(16);
    pCount->SetDefaultSize(CSize(nWidth, cy - 4));
    m_buttons.GetButtonByID(kToggleId)->SetDefaultSize(CSize(80, cy - 4));
    // AdjustButton lays the row out within the whole client rectangle.
    m_buttons.AdjustButton(CRect(0, 0, cx, cy));
    Invalidate();
}

BOOL CLiveSoftButtons::OnEraseBkgnd(CDC*) { return TRUE; }

void CLiveSoftButtons::OnPaint()
{
    PaintOffScreen(this, [this](CDC* pDC, const CRect& rect) {
        CTiVisualManager* m = CTiVisualManager::GetInstance();
        // The same list background as the panel beneath, so the strip blends into the page.
        m->FillSolid(pDC, rect, m->GetListPalette().GetBkColor(0));
        m_buttons.DrawButton(pDC, this);
    });
}

void CLiveSoftButtons::Feed(CPoint point, int nEvent)
{
    CTiSoftButtonEx* pClicked = nullptr;
    // CheckButtonState sets pClicked when the event finishes a click; that button is reset before
    // OnClicked changes the count or the toggle.
    m_buttons.CheckButtonState(point, nEvent, pClicked, this);
    if (pClicked) {
        pClicked->ResetButton(this);
        OnClicked(pClicked);
    }
}

void CLiveSoftButtons::OnMouseMove(UINT, CPoint point)
{
    if (!m_bTracking) {
        // Leave tracking is asked for once per entry; OnMouseLeave clears m_bTracking, so the next
        // move asks again.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&track) != FALSE;
    }
    Feed(point, TI_SOFTBTN_EVENT_MOVE);
}

void CLiveSoftButtons::OnLButtonDown(UINT, CPoint point)
{
    // With the mouse captured, the button-up still comes here when released outside the strip.
    SetCapture();
    Feed(point, TI_SOFTBTN_EVENT_DOWN);
}

void CLiveSoftButtons::OnLButtonUp(UINT, CPoint point)
{
    // Capture is released only if this window holds it.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Feed(point, TI_SOFTBTN_EVENT_UP);
}

void CLiveSoftButtons::OnMouseLeave()
{
    m_bTracking = false;
    // On leaving, every button is reset so none stays hot or pressed.
    for (int i = 0; i < m_buttons.GetButtonCount(); ++i)
        m_buttons.GetButton(i)->ResetButton(this);
}

// ---------------------------------------------------------------------------
// CSoftButtonPage
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSoftButtonPage, CPanelPage)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CSoftButtonPage::OnInitDialog()
{
    // The base creates the panel that fills the page; the live strip is made after it.
    CPanelPage::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    // Placed with the same function the painting uses, so the strip lines up under its painted
    // heading.
    m_live.Make(this, LiveSoftButtonsRect(client));
    // Above the panel, which fills the page.
    m_live.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

void CSoftButtonPage::OnSize(UINT nType, int cx, int cy)
{
    CPanelPage::OnSize(nType, cx, cy);
    // Skipped until OnInitDialog has made the strip; after that it follows the page's new size.
    if (m_live.GetSafeHwnd())
        m_live.MoveWindow(LiveSoftButtonsRect(CRect(0, 0, cx, cy)));
}
