// DialogTest.cpp - dialogs from templates: creation order, the resource
// chain, the modal loop with PreTranslateMessage and IsDialogMessage, and
// dialog data exchange.
#include "MessageBoxCapture.h"
#include "MessagePump.h"
#include "TestWindows.h"
#include "resource.h"

#include <vector>

namespace {

// Private message whose handler ends the dialog with wParam as the DoModal result, letting code
// outside the key handling pick the result.
constexpr UINT WM_APP_END = WM_APP + 20;
// Timer id checked in OnTimer. Only this id ends the dialog.
constexpr UINT_PTR kSafetyTimer = 99;

// The data dialog: logs its creation messages and exchanges three values.
class CDataDialog : public CDialog
{
public:
    // The tests use IDC_NAME, IDC_COUNT and IDC_FLAG from the IDD_DATA template.
    explicit CDataDialog(CWnd* pParent = nullptr) : CDialog(IDD_DATA, pParent) {}

    CString m_strName = _T("Ada");
    int m_nCount = 42;
    int m_nFlag = 1;
    CEdit m_nameEdit;
    std::vector<CString> m_log;
    // Starts TRUE and changes only when the dialog has an owner, so the modal tests can see
    // whether the owner was disabled while the dialog ran.
    BOOL m_bOwnerEnabledDuringRun = TRUE;
    // Each key is posted to the name edit, in order, once OnInitDialog runs.
    std::vector<UINT> m_keysToPost;

    void DoDataExchange(CDataExchange* pDX) override
    {
        // DDX_Control comes before DDX_Text, so m_nameEdit is attached to the edit before its text
        // is exchanged.
        DDX_Control(pDX, IDC_NAME, m_nameEdit);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Text(pDX, IDC_COUNT, m_nCount);
        // m_nFlag 1 loads as BST_CHECKED, and an unchecked box saves 0.
        DDX_Check(pDX, IDC_FLAG, m_nFlag);
    }
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
    {
        // Logging these lets the first test compare their order with OnInitDialog.
        m_log.push_back(_T("OnNcCalcSize"));
        CDialog::OnNcCalcSize(bCalcValidRects, lpncsp);
    }
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        m_log.push_back(_T("OnCreate"));
        return CDialog::OnCreate(lpcs);
    }
    BOOL OnInitDialog() override
    {
        m_log.push_back(_T("OnInitDialog"));
        CDialog::OnInitDialog();
        // OnInitDialog runs after a modal run has disabled the owner, so this reads the owner's
        // state during the run.
        if (CWnd* pOwner = GetWindow(GW_OWNER))
            m_bOwnerEnabledDuringRun = pOwner->IsWindowEnabled();
        // A modal run that goes wrong ends with -2 instead of hanging the suite.
        SetTimer(kSafetyTimer, 5000);
        for (UINT nKey : m_keysToPost)
            PostKey(::GetDlgItem(m_hWnd, IDC_NAME), nKey);
        return TRUE;
    }
    void OnTimer(UINT_PTR nIDEvent)
    {
        if (nIDEvent == kSafetyTimer)
            EndDialog(-2);
    }
    LRESULT OnEnd(WPARAM wParam, LPARAM)
    {
        // wParam becomes DoModal's return value.
        EndDialog(static_cast<int>(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDataDialog, CDialog)
    ON_WM_NCCALCSIZE()
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_APP_END, &CDataDialog::OnEnd)
END_MESSAGE_MAP()

// Keeps Escape and Enter from closing it, as many dialogs of the library do.
class CFilteringDialog : public CDataDialog
{
public:
    using CDataDialog::CDataDialog;
    int m_nFiltered = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Both keys are swallowed here, before IsDialogMessage can turn them into IDOK or
        // IDCANCEL.
        if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) {
            ++m_nFiltered;
            // The result 7 appears only after the second filtered key, proving both reached this
            // filter.
            if (m_nFiltered == 2)
                PostMessage(WM_APP_END, 7);
            return TRUE;
        }
        return CDataDialog::PreTranslateMessage(pMsg);
    }
};

TEST(Dialog, ModelessDialogGetsCreationMessagesBeforeInitDialog)
{
    CDataDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_DATA));
    EXPECT_EQ(&dlg, CWnd::FromHandlePermanent(dlg.m_hWnd));
    // Index of the first log entry with that name, or -1 when there is none.
    const auto at = [&](LPCTSTR name) {
        for (size_t i = 0; i < dlg.m_log.size(); ++i) {
            if (dlg.m_log[i] == name)
                return static_cast<int>(i);
        }
        return -1;
    };
    ASSERT_GE(at(_T("OnNcCalcSize")), 0);
    ASSERT_GE(at(_T("OnCreate")), 0);
    EXPECT_LT(at(_T("OnNcCalcSize")), at(_T("OnInitDialog")));
    EXPECT_LT(at(_T("OnCreate")), at(_T("OnInitDialog")));
    dlg.DestroyWindow();
}

TEST(Dialog, TemplatesAreFoundThroughTheResourceChain)
{
    HMODULE hChain = ::LoadLibraryW(L"WindowTestChain.dll");
    ASSERT_NE(nullptr, hChain);
    // Starts zeroed. AfxInitExtensionModule fills the fields from hChain.
    AFX_EXTENSION_MODULE module = {FALSE, nullptr, nullptr, nullptr, nullptr};
    ASSERT_TRUE(AfxInitExtensionModule(module, hChain));
    // The CDynLinkLibrary puts the module's resources in the search chain. After
    // AfxTermExtensionModule, the checks below expect IDD_CHAIN to be missing.
    new CDynLinkLibrary(module);

    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_CHAIN));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_STREQ(_T("From the chain"), caption);
    EXPECT_NE(nullptr, dlg.GetDlgItem(IDC_CHAIN_TEXT));
    dlg.DestroyWindow();

    AfxTermExtensionModule(module);
    CDialog missing;
    EXPECT_FALSE(missing.Create(IDD_CHAIN));
    // A template that cannot be found makes DoModal return -1.
    EXPECT_EQ(-1, CDialog(IDD_CHAIN).DoModal());
    ::FreeLibrary(hChain);
}

class ModalDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CreateTestPopup(m_owner)); }
    void TearDown() override { m_owner.DestroyWindow(); }

    CWnd m_owner;
};

TEST_F(ModalDialogTest, EscapeAndEnterEndTheDialogThroughIsDialogMessage)
{
    struct Case
    {
        UINT nKey;
        INT_PTR nExpected;
    };
    // Escape must end with IDCANCEL and Enter with IDOK, both through IsDialogMessage's default
    // handling.
    for (const Case& c : {Case{VK_ESCAPE, IDCANCEL}, Case{VK_RETURN, IDOK}}) {
        CDataDialog dlg(&m_owner);
        dlg.m_keysToPost = {c.nKey};
        EXPECT_EQ(c.nExpected, dlg.DoModal()) << c.nKey;
        // The owner is disabled during the run and enabled again after it, and the wrapper's
        // handle is cleared.
        EXPECT_FALSE(dlg.m_bOwnerEnabledDuringRun);
        EXPECT_TRUE(m_owner.IsWindowEnabled());
        EXPECT_EQ(nullptr, dlg.m_hWnd);
    }
}

TEST_F(ModalDialogTest, PreTranslateMessageCanKeepKeysFromTheDialog)
{
    CFilteringDialog dlg(&m_owner);
    dlg.m_keysToPost = {VK_ESCAPE, VK_RETURN};
    // 7 comes from WM_APP_END rather than from IDOK or IDCANCEL.
    EXPECT_EQ(7, dlg.DoModal());
    EXPECT_EQ(2, dlg.m_nFiltered);
}

TEST_F(ModalDialogTest, OkSavesTheDataBeforeEnding)
{
    CDataDialog dlg(&m_owner);
    dlg.m_strName = _T("Grace");
    dlg.m_nCount = 3;
    dlg.m_keysToPost = {VK_RETURN};
    // Enter ends with IDOK after the data is saved, so values loaded from the members come back
    // unchanged from the controls.
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_STREQ(_T("Grace"), dlg.m_strName);
    EXPECT_EQ(3, dlg.m_nCount);
}

// An application that counts the keys its pump sees before the windows do.
class CCountingApp : public CWinApp
{
public:
    CCountingApp() : CWinApp(_T("DialogApp")) {}
    int m_nKeys = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            ++m_nKeys;
        return CWinApp::PreTranslateMessage(pMsg);
    }
};

TEST_F(ModalDialogTest, TheModalLoopPumpsThroughTheApplication)
{
    CCountingApp app;
    CDataDialog dlg(&m_owner);
    dlg.m_keysToPost = {VK_ESCAPE};
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // Exactly one key is counted: the modal loop passes the Escape through the application's
    // PreTranslateMessage.
    EXPECT_EQ(1, app.m_nKeys);
}

class DataExchangeTest : public ::testing::Test
{
protected:
    // Modeless creation. The controls are loaded from the members' initial values.
    void SetUp() override { ASSERT_TRUE(m_dlg.Create(IDD_DATA)); }
    void TearDown() override { m_dlg.DestroyWindow(); }

    CString ItemText(int nID)
    {
        CString text;
        m_dlg.GetDlgItemText(nID, text);
        return text;
    }

    CDataDialog m_dlg;
};

TEST_F(DataExchangeTest, InitDialogFillsTheControlsAndSubclassesTheEdit)
{
    EXPECT_STREQ(_T("Ada"), ItemText(IDC_NAME));
    EXPECT_STREQ(_T("42"), ItemText(IDC_COUNT));
    EXPECT_EQ(BST_CHECKED, m_dlg.IsDlgButtonChecked(IDC_FLAG));
    EXPECT_EQ(&m_dlg.m_nameEdit, CWnd::FromHandlePermanent(::GetDlgItem(m_dlg.m_hWnd, IDC_NAME)));
}

TEST_F(DataExchangeTest, SaveReadsTheControls)
{
    m_dlg.SetDlgItemText(IDC_NAME, _T("Linus"));
    // Spaces before and after the number are accepted, and -17 is parsed as a negative int.
    m_dlg.SetDlgItemText(IDC_COUNT, _T("  -17 "));
    m_dlg.CheckDlgButton(IDC_FLAG, BST_UNCHECKED);
    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_STREQ(_T("Linus"), m_dlg.m_strName);
    EXPECT_EQ(-17, m_dlg.m_nCount);
    EXPECT_EQ(0, m_dlg.m_nFlag);
}

TEST_F(DataExchangeTest, TextThatIsNotAnIntegerFailsWithAMessage)
{
    // The cases are trailing letters, empty text, a value too large for int, and two numbers split
    // by a space. Each must fail.
    for (LPCTSTR lpszText : {_T("12x"), _T(""), _T("99999999999"), _T("1 2")}) {
        // A new capture per case keeps the box count per case.
        CMessageBoxCapture capture;
        m_dlg.m_nCount = 5;
        m_dlg.SetDlgItemText(IDC_COUNT, lpszText);
        EXPECT_FALSE(m_dlg.UpdateData(TRUE)) << lpszText;
        ASSERT_EQ(1u, capture.Boxes().size()) << lpszText;
        EXPECT_STREQ(_T("Please enter an integer."), capture.Boxes()[0].text);
        // A failed save leaves the member unchanged and moves the focus to the bad control.
        EXPECT_EQ(5, m_dlg.m_nCount);
        EXPECT_EQ(::GetDlgItem(m_dlg.m_hWnd, IDC_COUNT), ::GetFocus());
    }
}

TEST(DataExchange, MissingControlFailsTheExchange)
{
    // IDD_CONTROLS has no IDC_NAME control, so the exchange must fail. The capture stops any
    // message box from blocking.
    class CBrokenDialog : public CDialog
    {
    public:
        CBrokenDialog() : CDialog(IDD_CONTROLS) {}
        CString m_value;
        void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_value); }
    };
    CMessageBoxCapture capture;
    CBrokenDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    dlg.DestroyWindow();
}

TEST(DataExchange, SubclassDlgItemWrapsATemplateControl)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
    CButton button;
    ASSERT_TRUE(button.SubclassDlgItem(IDC_BUTTON, &dlg));
    EXPECT_EQ(&button, dlg.GetDlgItem(IDC_BUTTON));
    CButton missing;
    // No control has id 9999, so subclassing fails.
    EXPECT_FALSE(missing.SubclassDlgItem(9999, &dlg));
    dlg.DestroyWindow();
    // Destroying the dialog destroys the subclassed child, which must clear the wrapper's handle.
    EXPECT_EQ(nullptr, button.m_hWnd);
}

} // namespace
