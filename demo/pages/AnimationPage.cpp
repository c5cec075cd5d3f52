// AnimationPage.cpp - animated GIF images and the three pixel effects.
//
// Sections:
//   1. Pictures the effects run over
//   2. CEffectView
//   3. CAnimationPage: layout, painting, playing and pausing, gallery states
#include "AnimationPage.h"

#include "PanelPage.h"

#include <cstdlib>

namespace {

// A 40 ms timer gives each effect view about 25 frames a second.
const UINT kTimerId = 1, kFrameMs = 40;
// The two GIF controls take IDC_ANIM_GIF + i, that is 2101 and 2102.
const UINT IDC_ANIM_PLAY = 2100, IDC_ANIM_GIF = 2101;
// Margins, the gap between cards and the height of the heading strip above each card, in pixels;
// GetLayout and OnEraseBkgnd share them.
const int kMargin = 8, kGap = 12, kHeading = 16;

// Entry i of each array belongs to GIF i; the three headings follow the water, fire, plasma order
// of the views.
const LPCTSTR kGifFiles[2] = {_T("orbit.gif"), _T("spinner.gif")};
const LPCTSTR kGifCaptions[2] = {_T("orbit.gif, 12 frames"), _T("spinner.gif, 8 frames")};
const LPCTSTR kEffectHeadings[3] = {_T("Water: CTiBitmapEffect, follows the mouse"), _T("Fire: CTiBitmapEffect"),
                                    _T("Plasma: CTiBitmapEffect")};

// A file beside the program.
CString Beside(LPCTSTR lpszName)
{
    wchar_t path[MAX_PATH];
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString folder(path);
    // Left keeps the path up to and including the last backslash: C:\Demo\showcase.exe with
    // orbit.gif gives C:\Demo\orbit.gif.
    return folder.Left(folder.ReverseFind('\\') + 1) + lpszName;
}

BOOL IsDark()
{
    // The dark look is told apart by the class of the current visual manager.
    return CTiVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CTiVisualManagerDark));
}

// ---------------------------------------------------------------------------
// 1. Pictures the effects run over

// A pool floor: deep tiles with light joints, lighter toward the top.
void PaintPool(CDC* pDC, const CRect& rect)
{
    CTiGdiHelper::PaintGradientRect(pDC, rect, RGB(70, 170, 200), RGB(10, 70, 120), FALSE);
    CTiPenDC pen(pDC->GetSafeHdc(), RGB(150, 215, 230));
    // Joint lines run every 18 px each way, offset 7 and 5 px from the edges, over the gradient.
    for (int x = rect.left + 7; x < rect.right; x += 18) {
        pDC->MoveTo(x, rect.top);
        pDC->LineTo(x, rect.bottom);
    }
    for (int y = rect.top + 5; y < rect.bottom; y += 18) {
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right, y);
    }
}

// A dark hearth that glows at the bottom.
void PaintHearth(CDC* pDC, const CRect& rect)
{
    CTiGdiHelper::PaintGradientRect(pDC, rect, RGB(22, 20, 30), RGB(70, 24, 12), FALSE);
}

// A soft light field for the plasma to colour.
void PaintField(CDC* pDC, const CRect& rect)
{
    CTiGdiHelper::PaintGradientRect(pDC, rect, RGB(235, 225, 250), RGB(160, 190, 235), TRUE);
}

} // namespace

// ---------------------------------------------------------------------------
// 2. CEffectView

BEGIN_MESSAGE_MAP(CEffectView, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CEffectView::Make(CWnd* pParent, const CRect& rect)
{
    return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW)), _T(""),
                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect, pParent, 0);
}

void CEffectView::MakePicture(int cx, int cy)
{
    // The old effect is dropped first, so a view too small for a picture (2 px or less either way)
    // or a failed bitmap leaves no effect rather than a stale one.
    m_effect.DeleteObject();
    if (cx <= 2 || cy <= 2)
        return;
    CTiMemDC picture(cx, cy);
    if (!picture.IsValid())
        return;
    const CRect rect(0, 0, cx, cy);
    if (m_kind == Water)
        PaintPool(&picture, rect);
    else if (m_kind == Fire)
        PaintHearth(&picture, rect);
    else
        PaintField(&picture, rect);
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    ::ReleaseDC(nullptr, hScreen);
    if (hBitmap == nullptr)
        return;
    {
        // The block puts the old bitmap back and deletes the copy DC before Attach, so hBitmap is
        // no longer selected into any DC when the effect takes it over.
        CDC copy;
        copy.CreateCompatibleDC(&picture);
        const HGDIOBJ hOld = ::SelectObject(copy, hBitmap);
        copy.BitBlt(0, 0, cx, cy, &picture, 0, 0, SRCCOPY);
        ::SelectObject(copy, hOld);
    }
    m_effect.Attach(hBitmap);
    // A warm blaze: deep red, orange and pale yellow over the black.
    m_effect.GetFire().SetColors(RGB(0, 0, 0), RGB(215, 40, 0), RGB(255, 165, 20), RGB(255, 245, 190));
    // Of the three flags only the one for this view's kind is true.
    m_effect.InitEffect(m_kind == Water, m_kind == Fire, m_kind == Plasma);
    m_effect.GetFire().SetBlend(235);
    m_effect.GetPlasma().SetBlend(150);
    m_effect.GetWater().SetDensity(4);
}

void CEffectView::Step()
{
    const CSize size = m_effect.GetPictureSize();
    // Every ninth tick on water drops a random ripple at least 10 px inside each edge: for a 100
    // px wide picture x is 10 plus 0 to 79. The size checks keep the modulus above zero.
    if (m_kind == Water && size.cx > 20 && size.cy > 20 && ++m_nTick % 9 == 0) {
        const CPoint drop(10 + std::rand() % (size.cx - 20), 10 + std::rand() % (size.cy - 20));
        m_effect.OnClick(drop, 0, 4, 420);
    }
    m_effect.OnRender();
}

void CEffectView::Run(BOOL bRun)
{
    // Repeated calls with the same state, and calls before the window exists, do nothing, so the
    // timer is set or killed once per change.
    if (bRun == m_bRunning || !m_hWnd)
        return;
    m_bRunning = bRun;
    if (bRun)
        SetTimer(kTimerId, kFrameMs, nullptr);
    else
        KillTimer(kTimerId);
}

void CEffectView::Restart(int nFrames)
{
    // Seeding with the kind makes the drops of the steps run below follow the same sequence on
    // each Restart, so gallery shots repeat.
    std::srand(17 + static_cast<unsigned>(m_kind));
    CRect client;
    GetClientRect(&client);
    MakePicture(client.Width(), client.Height());
    m_nTick = 0;
    // These frames run at once without painting; the single invalidate then shows where they
    // ended.
    for (int i = 0; i < nFrames; ++i)
        Step();
    Invalidate(FALSE);
}

void CEffectView::OnSize(UINT, int cx, int cy)
{
    // A new size needs a picture of that size, so the effect is built again through MakePicture.
    MakePicture(cx, cy);
    Invalidate(FALSE);
}

void CEffectView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerId) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    Step();
    Invalidate(FALSE);
}

void CEffectView::OnMouseMove(UINT, CPoint point)
{
    // Mouse moves add ripples only on the water view and only while it runs, with other arguments
    // than the timed drops.
    if (m_kind == Water && m_bRunning)
        m_effect.OnClick(point, 0, 3, 260);
}

// Nothing is erased: OnPaint fills the whole client itself off screen, which keeps the view from
// flickering.
BOOL CEffectView::OnEraseBkgnd(CDC*) { return TRUE; }

void CEffectView::OnPaint()
{
    PaintOffScreen(this, [this](CDC* pDC, const CRect& rect) {
        pDC->FillSolidRect(&rect, RGB(0, 0, 0));
        m_effect.ShowEffect(pDC, rect);
    });
}

void CEffectView::OnDestroy()
{
    // Stopping through Run kills the timer while the window still exists and keeps m_bRunning in
    // step.
    Run(FALSE);
    CWnd::OnDestroy();
}

// ---------------------------------------------------------------------------
// 3. CAnimationPage

CAnimationPage::CAnimationPage() : m_water(CEffectView::Water), m_fire(CEffectView::Fire), m_plasma(CEffectView::Plasma)
{
}

// The template id is ignored: the page builds its children itself in OnInitDialog.
BOOL CAnimationPage::Create(UINT, CWnd* pParentWnd) { return CreateEmptyChildPage(this, pParentWnd); }

BEGIN_MESSAGE_MAP(CAnimationPage, CShowcasePage)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_BN_CLICKED(IDC_ANIM_PLAY, &CAnimationPage::OnPlayPause)
END_MESSAGE_MAP()

CAnimationPage::Layout CAnimationPage::GetLayout(int cx, int cy) const
{
    Layout layout;
    // Two by two cards. For a 600 by 400 client w is (600-16-12)/2 = 286 and h is
    // (400-6-32-12-8)/2 = 171, so card 0 is (8,22)-(294,193) and card 3 is (306,221)-(592,392), 8
    // px above the bottom edge.
    const int w = (cx - 2 * kMargin - kGap) / 2;
    const int h = (cy - 6 - 2 * kHeading - kGap - kMargin) / 2;
    CRect cards[4];
    for (int i = 0; i < 4; ++i) {
        const int x = kMargin + (i % 2) * (w + kGap);
        const int y = 6 + kHeading + (i / 2) * (h + kHeading + kGap);
        cards[i] = CRect(x, y, x + w, y + h);
    }
    layout.gifCard = cards[0];
    // The GIF card keeps 52 px at its bottom for the captions and the button row; the two pictures
    // split the rest at the centre, 8 px apart.
    const CRect inner(cards[0].left + 8, cards[0].top + 8, cards[0].right - 8, cards[0].bottom - 52);
    layout.gifs[0] = CRect(inner.left, inner.top, inner.CenterPoint().x - 4, inner.bottom);
    layout.gifs[1] = CRect(inner.CenterPoint().x + 4, inner.top, inner.right, inner.bottom);
    layout.playButton = CRect(cards[0].right - 84, cards[0].bottom - 30, cards[0].right - 8, cards[0].bottom - 7);
    for (int i = 0; i < 3; ++i) {
        layout.effectCards[i] = cards[i + 1];
        // Each effect view sits 1 px inside its card, so the border painted around the card stays
        // visible.
        layout.effects[i] = cards[i + 1];
        layout.effects[i].DeflateRect(1, 1);
    }
    return layout;
}

BOOL CAnimationPage::OnInitDialog()
{
    CShowcasePage::OnInitDialog();
    CopyParentFont(this, m_font);

    CRect client;
    GetClientRect(&client);
    const Layout layout = GetLayout(client.Width(), client.Height());
    for (int i = 0; i < 2; ++i) {
        CTiGIFAnimate& gif = m_gifs[i];
        gif.Create(_T(""), WS_CHILD | WS_VISIBLE, layout.gifs[i], this, IDC_ANIM_GIF + i);
        gif.SetDrawStyle(2);
        // The page's card shows through around the picture and through its background colour.
        gif.SetBkTransparent(TRUE);
        gif.Load(Beside(kGifFiles[i]));
    }
    m_playButton.Create(_T("Pause"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, layout.playButton, this,
                        IDC_ANIM_PLAY);
    m_playButton.SetFont(&m_font);
    CEffectView* views[3] = {&m_water, &m_fire, &m_plasma};
    for (int i = 0; i < 3; ++i)
        views[i]->Make(this, layout.effects[i]);
    return TRUE;
}

void CAnimationPage::OnSize(UINT nType, int cx, int cy)
{
    CShowcasePage::OnSize(nType, cx, cy);
    // Sizes that arrive before OnInitDialog has made the children are skipped.
    if (!m_playButton.GetSafeHwnd())
        return;
    const Layout layout = GetLayout(cx, cy);
    for (int i = 0; i < 2; ++i)
        m_gifs[i].MoveWindow(layout.gifs[i]);
    m_playButton.MoveWindow(layout.playButton);
    CEffectView* views[3] = {&m_water, &m_fire, &m_plasma};
    for (int i = 0; i < 3; ++i)
        views[i]->MoveWindow(layout.effects[i]);
    // The whole page is invalidated because headings and borders are painted in OnEraseBkgnd.
    Invalidate();
}

BOOL CAnimationPage::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CTiVisualManager* m = CTiVisualManager::GetInstance();
    const COLORREF clrBack = m->GetListPalette().GetBkColor(0);
    // The border is shifted from the background by 30 in the dark look and by -22 in the classic
    // one.
    const COLORREF clrBorder = CTiGdiHelper::HLS_TRANSFORM(clrBack, IsDark() ? 30 : -22, 0);
    m->FillSolid(pDC, client, clrBack);
    const Layout layout = GetLayout(client.Width(), client.Height());
    CTiTextDC text(pDC->GetSafeHdc(), m->GetTextColor(5), TRANSPARENT, static_cast<HFONT>(m_font.GetSafeHandle()));
    const UINT kLine = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    auto heading = [&](const CRect& card, LPCTSTR lpszText) {
        // The heading strip ends 2 px above its card: for a card top of 22 it runs from 6 to 20,
        // which is why GetLayout starts the cards 6 + kHeading down.
        CRect rect(card.left, card.top - kHeading, card.right, card.top - 2);
        pDC->DrawText(lpszText, -1, &rect, kLine);
    };

    heading(layout.gifCard, _T("Animated GIF: CTiGIFAnimate"));
    m->DrawBorder(pDC, layout.gifCard, clrBorder);
    {
        // This second text context lives only for the captions and the note; the closing brace
        // ends it before the effect headings are drawn.
        CTiTextDC caption(pDC->GetSafeHdc(), m->GetTextColor(0));
        for (int i = 0; i < 2; ++i) {
            CRect rect(layout.gifs[i].left, layout.gifs[i].bottom + 4, layout.gifs[i].right, layout.gifs[i].bottom + 20);
            pDC->DrawText(kGifCaptions[i], -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        }
        CRect note(layout.gifCard.left + 10, layout.playButton.top, layout.playButton.left - 8,
                   layout.playButton.bottom);
        pDC->DrawText(_T("One thread per picture"), -1, &note, kLine);
    }
    for (int i = 0; i < 3; ++i) {
        heading(layout.effectCards[i], kEffectHeadings[i]);
        m->DrawBorder(pDC, layout.effectCards[i], clrBorder);
    }
    return TRUE;
}

void CAnimationPage::Animate(BOOL bRun)
{
    for (CTiGIFAnimate& gif : m_gifs) {
        if (bRun)
            gif.Play();
        else
            gif.Pause();
    }
    for (CEffectView* pView : {&m_water, &m_fire, &m_plasma})
        pView->Run(bRun);
}

void CAnimationPage::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CShowcasePage::OnShowWindow(bShow, nStatus);
    // Hidden pages stop, and a shown page runs unless the button has paused it.
    Animate(bShow && !m_bPaused);
}

void CAnimationPage::OnPlayPause()
{
    // The flag keeps the choice across tab switches, which OnShowWindow reads.
    m_bPaused = !m_bPaused;
    Animate(!m_bPaused);
    m_playButton.SetWindowText(m_bPaused ? _T("Play") : _T("Pause"));
}

CString CAnimationPage::ShowGalleryState(int nState)
{
    // Everything stands still at a chosen moment, so that the shot shows that moment.
    Animate(FALSE);
    for (CTiGIFAnimate& gif : m_gifs) {
        gif.Stop(TRUE);
        // After the stop, state n advances 3n + 1 frames: 1 for state 0, 4 for state 1.
        for (int i = 0; i <= nState * 3; ++i)
            gif.NextFrame();
    }
    // Each view restarts from its seed and runs a fixed number of frames, different for the two
    // states.
    m_water.Restart(nState == 0 ? 36 : 50);
    m_fire.Restart(nState == 0 ? 60 : 75);
    m_plasma.Restart(nState == 0 ? 10 : 70);
    return nState == 0 ? _T("-frame1") : _T("-frame2");
}
