// PropertySheetTest.cpp - property sheets and pages: attaching the sheet and
// its pages, switching pages with data exchange, the modal run through the
// framework's pump (OK, Cancel, a page that refuses to go), and wizards.
#include "MessagePump.h"
#include "TestWindows.h"
#include "resource.h"

#include <afxdlgs.h>

#include <string>
#include <vector>

namespace {

// Distinct from the modal loop's timer ID; a page arms it only under a modal sheet.
constexpr UINT_PTR kSafetyTimer = 98;

// A page that logs its notifications and exchanges one text.
class CLogPage : public CPropertyPage
{
public:
    // Every page writes into the same log string, so the tests can read one combined order of
    // events across pages.
    CLogPage(UINT nIDTemplate, std::string* pLog, const char* pszName)
        : CPropertyPage(nIDTemplate), m_pLog(pLog), m_name(pszName)
    {
    }

    CString m_text;
    BOOL m_bRefuseToGo = FALSE;
    std::vector<UINT> m_keysToPost;          // posted to the edit when the page starts
    std::vector<WPARAM> m_buttonsToPress;    // PSBTN_... posted to the sheet when the page shows

    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_PAGE_EDIT, m_text); }
    BOOL OnInitDialog() override
    {
        Log("init");
        CPropertyPage::OnInitDialog();
        EXPECT_EQ(this, CWnd::FromHandlePermanent(m_hWnd));
        // The safety timer is armed only while a modal sheet runs, so a stuck modal test ends with
        // -2 after five seconds.
        if (CPropertySheet* pSheet = GetParentSheet(); pSheet != nullptr && pSheet->ContinueModal())
            SetTimer(kSafetyTimer, 5000);
        // Keys are posted rather than sent, so they arrive only once the sheet's message loop
        // runs.
        for (UINT nKey : m_keysToPost)
            PostKey(::GetDlgItem(m_hWnd, IDC_PAGE_EDIT), nKey);
        return TRUE;
    }
    BOOL OnSetActive() override
    {
        Log("set");
        for (WPARAM button : m_buttonsToPress) {
            // Finish is enabled before the press is posted so the press has a button to act on.
            if (button == PSBTN_FINISH)
                GetParentSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
            ::PostMessageW(::GetParent(m_hWnd), PSM_PRESSBUTTON, button, 0);
        }
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        Log("kill");
        // Refusing short-circuits, so the base kill-active and its data save do not run and the
        // sheet keeps this page.
        return !m_bRefuseToGo && CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        Log("apply");
        return CPropertyPage::OnApply();
    }
    void OnReset() override { Log("reset"); }
    LRESULT OnWizardNext() override
    {
        Log("next");
        return CPropertyPage::OnWizardNext();
    }
    BOOL OnWizardFinish() override
    {
        Log("finish");
        return CPropertyPage::OnWizardFinish();
    }

protected:
    void OnTimer(UINT_PTR nIDEvent)
    {
        // Only the safety timer ends the sheet, with -2, which no test expects as a result.
        if (nIDEvent == kSafetyTimer)
            GetParentSheet()->EndDialog(-2);
    }
    DECLARE_MESSAGE_MAP()

private:
    // Appends "name:event " so that whole sequences compare as one string.
    void Log(const char* what) { *m_pLog += m_name + ":" + what + " "; }
    std::string* m_pLog;
    std::string m_name;
};

BEGIN_MESSAGE_MAP(CLogPage, CPropertyPage)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// A sheet that notes what it saw when its OnInitDialog ran.
class CLogSheet : public CPropertySheet
{
public:
    using CPropertySheet::CPropertySheet;
    bool m_bAttachedAtInit = false;
    CPropertyPage* m_pActiveAtInit = nullptr;

    BOOL OnInitDialog() override
    {
        // True only if the sheet object was attached to its window before its own OnInitDialog
        // ran.
        m_bAttachedAtInit = CWnd::FromHandlePermanent(m_hWnd) == this;
        m_pActiveAtInit = GetActivePage();
        return CPropertySheet::OnInitDialog();
    }
};

class PropertySheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateTestPopup(m_owner));
        m_first.m_text = _T("one");
        m_second.m_text = _T("two");
        m_sheet.AddPage(&m_first);
        m_sheet.AddPage(&m_second);
    }
    void TearDown() override { m_owner.DestroyWindow(); }

    std::string m_log;
    CWnd m_owner;
    // Created without a parent; Create and DoModal supply the owner later.
    CLogSheet m_sheet{_T("Sheet"), nullptr};
    CLogPage m_first{IDD_PAGE_A, &m_log, "A"};
    CLogPage m_second{IDD_PAGE_B, &m_log, "B"};
};

TEST_F(PropertySheetTest, SheetAndPagesAreAttachedAndPagesAreMadeWhenShown)
{
    EXPECT_EQ(2, m_sheet.GetPageCount());
    EXPECT_EQ(&m_second, m_sheet.GetPage(1));
    EXPECT_EQ(nullptr, m_sheet.GetPage(2));
    EXPECT_EQ(-1, m_sheet.GetPageIndex(nullptr));
    // Created modeless, so the test can inspect the sheet and its pages without a loop.
    ASSERT_TRUE(m_sheet.Create(&m_owner));
    EXPECT_TRUE(m_sheet.m_bAttachedAtInit);
    EXPECT_EQ(&m_first, m_sheet.m_pActiveAtInit);
    EXPECT_EQ(m_owner.m_hWnd, ::GetWindow(m_sheet.m_hWnd, GW_OWNER));
    CString title;
    m_sheet.GetWindowText(title);
    EXPECT_NE(-1, title.Find(_T("Sheet")));

    EXPECT_EQ(2, m_sheet.GetTabControl()->GetItemCount());
    EXPECT_EQ(0, m_sheet.GetActiveIndex());
    EXPECT_EQ(&m_sheet, m_first.GetParentSheet());
    // The second page has not been shown yet, so its window does not exist.
    EXPECT_EQ(nullptr, m_second.m_hWnd);
    CString text;
    m_first.GetDlgItemText(IDC_PAGE_EDIT, text);
    EXPECT_STREQ(_T("one"), text);

    // Switching saves the page it leaves and fills the one it shows.
    m_first.SetDlgItemText(IDC_PAGE_EDIT, _T("uno"));
    m_log.clear();
    ASSERT_TRUE(m_sheet.SetActivePage(&m_second));
    EXPECT_EQ(1, m_sheet.GetActiveIndex());
    EXPECT_EQ(&m_second, m_sheet.GetActivePage());
    EXPECT_STREQ(_T("uno"), m_first.m_text);
    ASSERT_NE(nullptr, m_second.m_hWnd);
    m_second.GetDlgItemText(IDC_PAGE_EDIT, text);
    EXPECT_STREQ(_T("two"), text);
    // Leaving A runs its kill-active before B is created and activated.
    EXPECT_EQ("A:kill B:init B:set ", m_log);

    // A page that refuses to go stays.
    m_second.m_bRefuseToGo = TRUE;
    // B refuses to go, so the sheet stays on index 1.
    m_sheet.SetActivePage(0);
    EXPECT_EQ(1, m_sheet.GetActiveIndex());
    // Index 5 is beyond the two pages, so the call fails.
    EXPECT_FALSE(m_sheet.SetActivePage(5));
    m_sheet.DestroyWindow();
    EXPECT_EQ(nullptr, m_first.m_hWnd);
}

TEST_F(PropertySheetTest, ModalSheetsEndWithOkOrCancelThroughTheFrameworksPump)
{
    struct Case
    {
        UINT nKey;
        INT_PTR nExpected;
        const char* log;
    };
    // Enter presses OK, which runs kill-active and then apply; Escape cancels, which only runs
    // reset.
    for (const Case& c : {Case{VK_RETURN, IDOK, "A:init A:set A:kill A:apply "},
                          Case{VK_ESCAPE, IDCANCEL, "A:init A:set A:reset "}}) {
        m_log.clear();
        m_first.m_keysToPost = {c.nKey};
        m_first.m_text = _T("before");
        CLogSheet sheet(_T("Modal"), &m_owner);
        sheet.AddPage(&m_first);
        EXPECT_EQ(c.nExpected, sheet.DoModal()) << c.nKey;
        EXPECT_EQ(c.log, m_log);
        // The owner, disabled while the modal sheet ran, must be enabled again afterwards.
        EXPECT_TRUE(m_owner.IsWindowEnabled());
        EXPECT_EQ(nullptr, sheet.m_hWnd);
        EXPECT_EQ(nullptr, m_first.m_hWnd);
    }
}

TEST_F(PropertySheetTest, AWizardGoesNextAndFinishes)
{
    m_sheet.SetWizardMode();
    EXPECT_TRUE(m_sheet.IsWizard());
    // Page A presses Next as soon as it is shown; page B enables and presses Finish, ending the
    // wizard with IDOK.
    m_first.m_buttonsToPress = {PSBTN_NEXT};
    m_second.m_buttonsToPress = {PSBTN_FINISH};
    EXPECT_EQ(IDOK, m_sheet.DoModal());
    EXPECT_EQ("A:init A:set A:next A:kill B:init B:set B:finish ", m_log);
}

} // namespace
