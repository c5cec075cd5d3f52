// TipsPage.cpp - tooltips, hyperlinks and the work indicator.
#include "TipsPage.h"

#include "PanelPage.h"

#include <cwchar>

namespace {

// The page's own messages and control ids.
const UINT WM_PLACE_TIPS = WM_APP + 40;
// The ids count up from 2000; the links take IDC_TIPS_LINK to IDC_TIPS_LINK + 3, so no id may
// follow IDC_TIPS_LINK.
enum : UINT
{
    IDC_TIPS_DOWNLOADS = 2000,
    IDC_TIPS_CAPTURE,
    IDC_TIPS_PLAY,
    IDC_TIPS_JOB,
    IDC_TIPS_BLOCKS,
    IDC_TIPS_LINK,   // four of them
};

// Texts and addresses pair by index with m_links.
const LPCTSTR kLinkTexts[4] = {_T("A centred link: only its text is hot"), _T("Release notes (visited)"),
                               _T("Download the latest version"), _T("Orbal on the web")};
const LPCTSTR kLinkAddresses[4] = {_T("https://www.example.com/orbal/links"),
                                   _T("https://www.example.com/orbal/releases"),
                                   _T("https://www.example.com/orbal/download"), _T("https://www.example.com/orbal")};

// True when "--gallery" appears anywhere in the command line; such a run shows the tips even when
// the window is not active and also puts the mouse over a link.
bool IsGalleryRun() { return std::wcsstr(::GetCommandLineW(), L"--gallery") != nullptr; }

// A small icon of the system's.
HICON SystemIcon(LPCTSTR lpszIcon)
{
    // LR_SHARED loads the system's shared 16 by 16 icon, which is not destroyed by the caller.
    return static_cast<HICON>(::LoadImageW(nullptr, lpszIcon, IMAGE_ICON, 16, 16, LR_SHARED));
}

} // namespace

// Tells the page when the main window moves or the program turns active or inactive.
class CTipsPage::CFollowHook : public CTiWndHook
{
public:
    explicit CFollowHook(CTipsPage* pPage) : m_pPage(pPage) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The base procedure runs first, so the window has finished its move or activation change
        // before the page is told.
        const LRESULT lResult = CTiWndHook::WindowProc(message, wParam, lParam);
        if (message == WM_WINDOWPOSCHANGED || message == WM_ACTIVATEAPP || message == WM_ACTIVATE)
            m_pPage->PostMessage(WM_PLACE_TIPS);
        return lResult;
    }

private:
    CTipsPage* m_pPage;
};

CTipsPage::CTipsPage() = default;

CTipsPage::~CTipsPage() = default;

// The template id is ignored: the page is an empty child window whose controls OnInitDialog
// creates.
BOOL CTipsPage::Create(UINT, CWnd* pParentWnd) { return CreateEmptyChildPage(this, pParentWnd); }

BEGIN_MESSAGE_MAP(CTipsPage, CShowcasePage)
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_PLACE_TIPS, &CTipsPage::OnPlaceTips)
    ON_BN_CLICKED(IDC_TIPS_CAPTURE, &CTipsPage::OnCaptureTip)
    ON_BN_CLICKED(IDC_TIPS_PLAY, &CTipsPage::OnPlayStop)
END_MESSAGE_MAP()

BOOL CTipsPage::OnInitDialog()
{
    CShowcasePage::OnInitDialog();
    // Group boxes leave their inside to the page, so the page's face must be
    // painted under them too: without this, what an earlier page left on the
    // screen stays inside the boxes.
    ModifyStyle(WS_CLIPCHILDREN, 0);
    CopyParentFont(this, m_font);

    // Every control starts with an empty rectangle; Layout places them all.
    const CRect none(0, 0, 0, 0);
    const DWORD dwChild = WS_CHILD | WS_VISIBLE;
    // The group boxes share the id 0xFFFF, as no code looks them up.
    m_groupTips.Create(_T("Tooltips"), dwChild | BS_GROUPBOX, none, this, 0xFFFF);
    m_groupJobs.Create(_T("Work indicator"), dwChild | BS_GROUPBOX, none, this, 0xFFFF);
    m_groupLinks.Create(_T("Hyperlinks"), dwChild | BS_GROUPBOX, none, this, 0xFFFF);
    m_tipsNote.Create(_T("A label, a separator and an image, painted by the visual manager."), dwChild, none,
                      this);
    m_linksNote.Create(_T("A click opens the address through the shell; the tip shows where it leads."), dwChild,
                       none, this);
    m_downloads.Create(_T("Downloads"), dwChild | WS_TABSTOP | BS_PUSHBUTTON, none, this, IDC_TIPS_DOWNLOADS);
    m_captureButton.Create(_T("Capture-mode tip"), dwChild | WS_TABSTOP | BS_PUSHBUTTON, none, this, IDC_TIPS_CAPTURE);
    m_playButton.Create(_T("Stop"), dwChild | WS_TABSTOP | BS_PUSHBUTTON, none, this, IDC_TIPS_PLAY);
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_groupTips), static_cast<CWnd*>(&m_groupJobs),
                       static_cast<CWnd*>(&m_groupLinks), static_cast<CWnd*>(&m_tipsNote),
                       static_cast<CWnd*>(&m_linksNote), static_cast<CWnd*>(&m_downloads),
                       static_cast<CWnd*>(&m_captureButton), static_cast<CWnd*>(&m_playButton)})
        pWnd->SetFont(&m_font, FALSE);

    for (int i = 0; i < 4; ++i) {
        m_links[i].SetURL(kLinkAddresses[i]);
        m_links[i].EnableToolTips(TRUE);
        // The font comes before Create: the link underlines the window base's font.
        m_links[i].tiSetFont(m_font);
        m_links[i].Create(kLinkTexts[i], dwChild | (i == 0 ? SS_CENTER : SS_LEFT), none, this, IDC_TIPS_LINK + i);
    }
    m_links[0].SetSunken(TRUE);
    m_links[1].SetVisited(TRUE);
    // This label is also the title PlaceTips gives the link's tip.
    m_links[3].GetToolTipCtrl().SetLabelText(_T("Opens in your browser"));

    m_job.Create(_T(""), dwChild, none, this, IDC_TIPS_JOB);
    m_blocks.SetBlockInfo(5, 6);
    m_blocks.SetBlockRound(3);
    m_blocks.SetRate(160);
    m_blocks.SetActiveColor(RGB(46, 160, 92));
    m_blocks.SetNormalColor(RGB(206, 224, 212));
    m_blocks.Create(_T(""), dwChild, none, this, IDC_TIPS_BLOCKS);
    // Both indicators start running, which the "Stop" caption of the play button matches;
    // OnPlayStop switches them together.
    m_job.Play(TRUE);
    m_blocks.Play(TRUE);

    CTiToolTipCtrl::EnableShadow(TRUE);
    m_downloadsTip.CreateEx(this);
    m_downloadsTip.GetImageAbet().AddIcon(SystemIcon(IDI_INFORMATION));
    m_downloadsTip.GetImageAbet().AddIcon(SystemIcon(IDI_WARNING));
    m_captureTip.CreateEx(this);
    m_captureTip.GetImageAbet().AddIcon(SystemIcon(IDI_WARNING));
    m_captureTip.EnableCaptureMode(TRUE);

    m_pFollow = std::make_unique<CFollowHook>(this);
    // Hooked on the top-level window, whose moves and activation changes decide where the tips
    // belong and whether they show.
    m_pFollow->HookWindow(GetTopLevelParent());
    return TRUE;
}

void CTipsPage::OnSize(UINT nType, int cx, int cy)
{
    CShowcasePage::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before OnInitDialog has created the controls; the play button's window
    // tells them apart.
    if (m_playButton.GetSafeHwnd())
        Layout(cx, cy);
}

void CTipsPage::Layout(int cx, int cy)
{
    const int margin = 6, gap = 10;
    // Worked example for 640 by 420: half = (640 - 12 - 10) / 2 = 309, the right column starts at
    // 325 and the tooltip group ends at 231.
    const int half = (cx - 2 * margin - gap) / 2;
    const int left = margin, right = margin + half + gap;
    const int tipsBottom = cy * 11 / 20;
    m_groupTips.MoveWindow(left, 2, half, tipsBottom - 2);
    m_tipsNote.MoveWindow(left + 12, 22, half - 24, 30);
    m_downloads.MoveWindow(left + 12, 58, 96, 25);
    m_captureButton.MoveWindow(left + 118, 58, half - 130, 25);

    m_groupJobs.MoveWindow(left, tipsBottom + 4, half, cy - tipsBottom - 6);
    const int jobTop = tipsBottom + 26;
    m_job.MoveWindow(left + 12, jobTop, half - 24, 14);
    m_blocks.MoveWindow(left + 12, jobTop + 26, half - 24, 18);
    m_playButton.MoveWindow(left + 12, cy - 36, 80, 25);

    m_groupLinks.MoveWindow(right, 2, half, cy - 4);
    m_linksNote.MoveWindow(right + 12, 22, half - 24, 30);
    // The first link is 22 pixels tall and the rest 18, each followed by 14 pixels, so they start
    // at 62, 98, 130 and 162.
    int y = 62;
    for (int i = 0; i < 4; ++i) {
        const int height = i == 0 ? 22 : 18;
        m_links[i].MoveWindow(right + 12, y, half - 24, height);
        y += height + 14;
    }
    // The open tips follow their anchors whenever the controls move.
    PlaceTips();
}

void CTipsPage::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CShowcasePage::OnShowWindow(bShow, nStatus);
    // After the page has painted: the tips' shadows show what lies under them.
    PostMessage(WM_PLACE_TIPS);
}

LRESULT CTipsPage::OnPlaceTips(WPARAM, LPARAM)
{
    PlaceTips();
    return 0;
}

void CTipsPage::PlaceTips()
{
    CWnd* pTop = GetTopLevelParent();
    // Tips show only while the page is visible and the top-level window is the active one, or in a
    // gallery run.
    const BOOL bShow = IsWindowVisible() && pTop && (::GetActiveWindow() == pTop->m_hWnd || IsGalleryRun());
    CTiToolTipCtrl& linkTip = m_links[3].GetToolTipCtrl();
    if (!bShow) {
        m_downloadsTip.HideToolTip();
        linkTip.HideToolTip();
        return;
    }
    // The page paints before the tips open, so their shadows pick up painted content.
    UpdateWindow();
    CRect rect;
    m_downloads.GetWindowRect(&rect);
    m_downloadsTip.ShowToolTip(_T("Three files are waiting.\nClick to open the folder."),
                               CPoint(rect.left + 10, rect.bottom + 6), _T("Downloads"), 0);
    m_links[3].GetWindowRect(&rect);
    // The link's tip shows its address under the label set in OnInitDialog.
    linkTip.ShowToolTip(m_links[3].GetURL(), CPoint(rect.left + 24, rect.bottom + 6),
                        linkTip.GetLabelText());
    if (IsGalleryRun())
        HoverForGallery();
}

void CTipsPage::HoverForGallery()
{
    CRect rect;
    m_links[2].GetWindowRect(&rect);
    ::SetCursorPos(rect.left + 12, rect.top + rect.Height() / 2);
    // The mouse move carries the same point in the link's client coordinates, so the link shows
    // its hot state as if hovered.
    m_links[2].SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(12, rect.Height() / 2));
}

void CTipsPage::OnCaptureTip()
{
    CRect rect;
    m_captureButton.GetWindowRect(&rect);
    m_captureTip.ShowToolTip(_T("This tip holds the mouse: click anywhere or press a key to close it."),
                             CPoint(rect.left + 10, rect.bottom + 6), _T("Capture mode"), 0);
}

void CTipsPage::OnPlayStop()
{
    m_bPlaying = !m_bPlaying;
    for (CTiJobTransacting* pJob : {&m_job, &m_blocks}) {
        if (m_bPlaying)
            pJob->Play();
        else
            pJob->Stop();
    }
    m_playButton.SetWindowText(m_bPlaying ? _T("Stop") : _T("Play"));
}

void CTipsPage::OnDestroy()
{
    // Unhooked before the window goes, so the top-level window stops posting to this page.
    if (m_pFollow)
        m_pFollow->HookWindow(static_cast<HWND>(nullptr));
    CShowcasePage::OnDestroy();
}
