// MainDialog.cpp - the main window: tab strip, pages and the gallery run.
#include "MainDialog.h"

#include "Screenshot.h"
#include "pages/MenuPage.h"
#include "pages/ResizePage.h"
#include "pages/ThemePage.h"
#include "pages/VisualPage.h"
#include "resource.h"

CMainDialog::CMainDialog() : CDialog(IDD_MAIN)
{
    m_pages.push_back(std::make_unique<CStringsPage>());
    m_pages.push_back(std::make_unique<CDocumentsPage>());
    m_pages.push_back(std::make_unique<CDrawingPage>());
    m_pages.push_back(std::make_unique<CSystemPage>());
    m_pages.push_back(std::make_unique<CThemePage>());
    m_pages.push_back(std::make_unique<CVisualPage>());
    m_pages.push_back(std::make_unique<CResizePage>());
    m_pages.push_back(std::make_unique<CMenuPage>());
}

CMainDialog::~CMainDialog() = default;

BEGIN_MESSAGE_MAP(CMainDialog, CDialog)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, &CMainDialog::OnTabChanged)
    ON_BN_CLICKED(IDC_DARK_VISUAL, &CMainDialog::OnDarkVisual)
END_MESSAGE_MAP()

void CMainDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TABS, m_tabs);
}

BOOL CMainDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(AfxGetApp()->LoadStandardIcon(IDI_APPLICATION), FALSE);

    for (size_t i = 0; i < m_pages.size(); ++i)
        m_tabs.InsertItem(static_cast<int>(i), m_pages[i]->GetTitle());

    // Each page fills the tab strip's display area, above the strip in the
    // z-order: the strip clips its siblings away.
    CRect area;
    m_tabs.GetClientRect(&area);
    m_tabs.AdjustRect(FALSE, &area);
    m_tabs.MapWindowPoints(this, &area);
    for (const auto& pPage : m_pages) {
        pPage->Create(pPage->GetTemplateId(), this);
        ::SetWindowPos(pPage->m_hWnd, HWND_TOP, area.left, area.top, area.Width(), area.Height(), SWP_NOACTIVATE);
    }
    ShowPage(0);
    return TRUE;
}

void CMainDialog::ShowPage(int nPage)
{
    m_tabs.SetCurSel(nPage);
    for (int i = 0; i < GetPageCount(); ++i)
        m_pages[static_cast<size_t>(i)]->ShowWindow(i == nPage ? SW_SHOW : SW_HIDE);
}

void CMainDialog::OnTabChanged(NMHDR*, LRESULT* pResult)
{
    ShowPage(m_tabs.GetCurSel());
    *pResult = 0;
}

void CMainDialog::SetDarkVisual(BOOL bDark)
{
    CheckDlgButton(IDC_DARK_VISUAL, bDark ? BST_CHECKED : BST_UNCHECKED);
    CTiVisualManager::SetVisual(bDark ? RUNTIME_CLASS(CTiVisualManagerDark) : RUNTIME_CLASS(CTiVisualManager));
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CMainDialog::OnDarkVisual() { SetDarkVisual(IsDlgButtonChecked(IDC_DARK_VISUAL) == BST_CHECKED); }

BOOL CMainDialog::WriteGallery(const CString& folder)
{
    if (!Create(IDD_MAIN))
        return FALSE;
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    ::CreateDirectoryW(folder, nullptr);
    BOOL bAllWritten = TRUE;
    for (LPCTSTR lpszLook : {_T(""), _T("-dark")}) {
        SetDarkVisual(*lpszLook != 0);
        for (int i = 0; i < GetPageCount(); ++i) {
            // Select the tab as a click would: the strip's notification shows the page.
            m_tabs.SetCurSel(i);
            NMHDR nmhdr{m_tabs.m_hWnd, IDC_TABS, static_cast<UINT>(TCN_SELCHANGE)};
            SendMessage(WM_NOTIFY, IDC_TABS, reinterpret_cast<LPARAM>(&nmhdr));
            CShowcasePage& page = *m_pages[static_cast<size_t>(i)];
            for (int nState = 0; nState < page.GetGalleryStates(); ++nState) {
                const CString suffix = page.ShowGalleryState(nState);
                RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
                PumpFor(300);
                CString path;
                path.Format(_T("%s\\%02d-%s%s%s.bmp"), (LPCTSTR)folder, i + 1, (LPCTSTR)page.GetSlug(),
                            (LPCTSTR)suffix, lpszLook);
                if (!page.WriteGalleryShot(m_hWnd, path))
                    bAllWritten = FALSE;
            }
        }
    }
    SetDarkVisual(FALSE);
    DestroyWindow();
    return bAllWritten;
}
