// MainDialog.cpp - the main window: skinned caption, tab control, pages and
// the gallery run.
#include "MainDialog.h"

#include "CaptionGlyphs.h"
#include "Screenshot.h"
#include "pages/AnimationPage.h"
#include "pages/CommandsPage.h"
#include "pages/EditTrayPage.h"
#include "pages/ListsPage.h"
#include "pages/MenuPage.h"
#include "pages/ResizePage.h"
#include "pages/SoftButtonPage.h"
#include "pages/TabsPage.h"
#include "pages/ThemePage.h"
#include "pages/TipsPage.h"
#include "pages/VisualPage.h"
#include "resource.h"

namespace {

// Caption colours for the two looks; SetCaptionLook also draws each caption button strip in the
// chosen one, so the buttons sit on the same colour as the bar.
const COLORREF kClassicCaption = RGB(35, 88, 132);
const COLORREF kDarkCaption = RGB(34, 38, 46);

} // namespace

CMainDialog::CMainDialog(CWnd* pParent) : CTiSkinDialog(IDD_MAIN, pParent)
{
    UseSkinDialog(28, TRUE);
    SetRoundMax(7);
    // The dialog starts with the classic caption; SetDarkVisual calls SetCaptionLook again on
    // every switch of look.
    SetCaptionLook(FALSE);
    // The order of these pushes is the order of the tabs and gives the two-digit number in the
    // gallery's file names, i + 1: the strings page is 01 and the animation page, the fifteenth,
    // is 15.
    m_pages.push_back(std::make_unique<CStringsPage>());
    m_pages.push_back(std::make_unique<CDocumentsPage>());
    m_pages.push_back(std::make_unique<CDrawingPage>());
    m_pages.push_back(std::make_unique<CSystemPage>());
    m_pages.push_back(std::make_unique<CThemePage>());
    m_pages.push_back(std::make_unique<CVisualPage>());
    m_pages.push_back(std::make_unique<CResizePage>());
    m_pages.push_back(std::make_unique<CTabsPage>());
    m_pages.push_back(std::make_unique<CTipsPage>());
    m_pages.push_back(std::make_unique<CEditTrayPage>());
    m_pages.push_back(std::make_unique<CCommandsPage>());
    m_pages.push_back(std::make_unique<CSoftButtonPage>());
    m_pages.push_back(std::make_unique<CMenuPage>());
    m_pages.push_back(std::make_unique<CListsPage>());
    m_pages.push_back(std::make_unique<CAnimationPage>());
}

void CMainDialog::SetCaptionLook(BOOL bDark)
{
    const COLORREF clrCaption = bDark ? kDarkCaption : kClassicCaption;
    SetCaptionColor(clrCaption);
    // SetCaptionLook runs on every switch of look, so the buttons of the old look are cleared
    // before the three are added again in the new caption colour.
    GetButtons().RemoveAllButton();
    // Added right to left: close at the edge, then minimise, then the theme switch.
    const struct { UINT nID; CaptionGlyph glyph; } kButtons[] = {{TI_SKINBTN_CLOSE, CaptionGlyph::Close},
                                                               {TI_SKINBTN_MINIMIZE, CaptionGlyph::Minimise},
                                                               {TI_SKINBTN_EXTRA2, CaptionGlyph::Theme}};
    for (const auto& b : kButtons) {
        HBITMAP hStrip = MakeCaptionStrip(b.glyph, clrCaption);
        CTiSoftButtonEx* pButton = AddButton(b.nID, hStrip, kCaptionButtonSize.cx, TI_ALIGN_RIGHT,
                                             RGB(255, 0, 255), CPoint(b.nID == TI_SKINBTN_CLOSE ? 3 : 2, 0));
        ::DeleteObject(hStrip);
        // The strip carries the hot and pressed faces itself.
        if (pButton)
            pButton->EnableDrawBack(FALSE);
    }
}

// The theme button flips the look: it asks for dark when the dark check box is not checked, and
// SetDarkVisual then sets the box to match.
void CMainDialog::OnBtnExtra2() { SetDarkVisual(IsDlgButtonChecked(IDC_DARK_VISUAL) != BST_CHECKED); }

void CMainDialog::OnAttachShadow() { CTiShadowWndManager::GetInstance()->SetShadow(this); }

CMainDialog::~CMainDialog() = default;

BEGIN_MESSAGE_MAP(CMainDialog, CTiSkinDialog)
    ON_BN_CLICKED(IDC_DARK_VISUAL, &CMainDialog::OnDarkVisual)
END_MESSAGE_MAP()

BOOL CMainDialog::OnInitDialog()
{
    CTiSkinDialog::OnInitDialog();
    SetIcon(AfxGetApp()->LoadStandardIcon(IDI_APPLICATION), FALSE);
    // With LR_SHARED the system hands out its shared copy of the icon, which the caller does not
    // destroy; the 16 by 16 size is the caption's small icon.
    m_hSmallIcon = static_cast<HICON>(::LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, 16, 16, LR_SHARED));
    SetCaptionIcon(m_hSmallIcon);

    // The template marks where the tab control goes; each page is a child of
    // the control, which shows the selected one over its page area.
    CreateTabsInPlaceOf(m_tabs, this, IDC_TABS, 0);
    for (const auto& pPage : m_pages) {
        // Pages are created in m_pages order, so tab index i matches m_pages[i], which ShowPage
        // and WriteGallery both rely on.
        pPage->Create(pPage->GetTemplateId(), &m_tabs);
        m_tabs.InsertItem(-1, pPage->GetTitle(), pPage->m_hWnd);
    }
    ShowPage(0);
    return TRUE;
}

void CMainDialog::ShowPage(int nPage) { m_tabs.SetCurSel(nPage); }

void CMainDialog::SetDarkVisual(BOOL bDark)
{
    CheckDlgButton(IDC_DARK_VISUAL, bDark ? BST_CHECKED : BST_UNCHECKED);
    CTiVisualManager::SetVisual(bDark ? RUNTIME_CLASS(CTiVisualManagerDark) : RUNTIME_CLASS(CTiVisualManager));
    SetCaptionLook(bDark);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Here the check box's own state is the new look, unlike OnBtnExtra2, which asks for the opposite
// of it.
void CMainDialog::OnDarkVisual() { SetDarkVisual(IsDlgButtonChecked(IDC_DARK_VISUAL) == BST_CHECKED); }

BOOL CMainDialog::WriteGallery(const CString& folder)
{
    // A failed Create returns FALSE before any folder or file is touched.
    if (!Create(IDD_MAIN))
        return FALSE;
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    ::CreateDirectoryW(folder, nullptr);
    // A failed shot only clears this flag; the loops go on, so every other file is still
    // attempted.
    BOOL bAllWritten = TRUE;
    for (LPCTSTR lpszLook : {_T(""), _T("-dark")}) {
        // Only the "-dark" suffix has a first character, so the first pass is classic and the
        // second dark.
        SetDarkVisual(*lpszLook != 0);
        for (int i = 0; i < GetPageCount(); ++i) {
            ShowPage(i);
            CShowcasePage& page = *m_pages[static_cast<size_t>(i)];
            for (int nState = 0; nState < page.GetGalleryStates(); ++nState) {
                const CString suffix = page.ShowGalleryState(nState);
                // Each state change is repainted and pumped for 300 ms before the shot, so the
                // pixels written are those of the new state.
                RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
                PumpFor(300);
                CString path;
                // For example folder C:\shots, the first page with slug strings, no state suffix
                // and the dark pass give C:\shots\01-strings-dark.bmp.
                path.Format(_T("%s\\%02d-%s%s%s.bmp"), (LPCTSTR)folder, i + 1, (LPCTSTR)page.GetSlug(),
                            (LPCTSTR)suffix, lpszLook);
                if (!page.WriteGalleryShot(m_hWnd, path))
                    bAllWritten = FALSE;
            }
        }
    }
    // The classic look is restored before the window goes, since SetVisual is a static call and
    // not tied to this dialog.
    SetDarkVisual(FALSE);
    DestroyWindow();
    return bAllWritten;
}
