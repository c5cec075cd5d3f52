// WinApp.cpp - threads, the application object, the message pump, the
// program's life (AfxWinMain), profile settings and message boxes.
//
// Index:
//   1. CWinThread and the pump
//   2. CWinApp
//   3. Profile settings
//   4. AfxWinMain and global helpers
#include "ThreadState.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// ===========================================================================
// 1. CWinThread and the pump
// ===========================================================================

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() = default;
CWinThread::~CWinThread() = default;

// A set active window takes precedence over the main window.
CWnd* CWinThread::GetMainWnd() { return m_pActiveWnd != nullptr ? m_pActiveWnd : m_pMainWnd; }

// A plain thread fails initialisation, so AfxWinMain calls ExitInstance instead of Run.
BOOL CWinThread::InitInstance() { return FALSE; }

namespace {

// What a thread without a CWinThread does before dispatching: the walk from
// the message's window up to the main window.
BOOL PreTranslateForThread(MSG* pMsg)
{
    // With no main window, GetSafeHwnd yields null for the walk's root.
    CWnd* pMainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(pMainWnd->GetSafeHwnd(), pMsg))
        return TRUE;
    // A modeless window outside the main window's tree still offers the
    // message to the main window, for its accelerators.
    if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMsg->hwnd != nullptr) {
        // FromHandle may hand back a temporary object; only its top-level parent is compared with
        // the main window.
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

// Marks the message the pump is pre-translating, for the message filter.
class PumpMessageScope
{
public:
    // The previous pointer is saved because a handler can run a nested pump, such as a modal loop.
    // The destructor restores the outer message when the inner pump returns.
    explicit PumpMessageScope(const MSG* pMsg) : m_data(AfxThreadData()), m_pSaved(m_data.pPumpMsg)
    {
        m_data.pPumpMsg = pMsg;
    }
    ~PumpMessageScope() { m_data.pPumpMsg = m_pSaved; }
    PumpMessageScope(const PumpMessageScope&) = delete;
    PumpMessageScope& operator=(const PumpMessageScope&) = delete;

private:
    AFX_THREAD_DATA& m_data;
    const MSG* m_pSaved;
};

BOOL PumpOneMessage(CWinThread* pThread)
{
    // The message lands in the thread state's m_msgCur. GetMessageW returns 0 for WM_QUIT and -1
    // on error, and both end the pump with FALSE.
    MSG& msg = AfxGetThreadState()->m_msgCur;
    if (::GetMessageW(&msg, nullptr, 0, 0) <= 0)
        return FALSE;
    if (pThread != nullptr)
        pThread->m_msgCur = msg;
    BOOL bHandled = FALSE;
    {
        // The scope covers only pre-translation, so the message filter recognises just this
        // message as already pre-translated.
        PumpMessageScope scope(&msg);
        bHandled = pThread != nullptr ? pThread->PreTranslateMessage(&msg) : PreTranslateForThread(&msg);
    }
    if (!bHandled) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // Outside every procedure the message went through.
    AfxReleaseToolTipText();
    // Runs between messages, outside any handler, so a queued exception report is shown with no
    // window procedure on the stack.
    AfxDeliverExceptionReport();
    return TRUE;
}

} // namespace

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) { return PreTranslateForThread(pMsg); }

BOOL CWinThread::PumpMessage() { return PumpOneMessage(this); }

BOOL AFXAPI AfxPumpMessage() { return PumpOneMessage(AfxGetThread()); }

// The excluded messages do not restart idle processing. Otherwise a cursor resting over a window,
// with its stream of mouse moves and repaints, would run OnIdle again and again.
BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118 && pMsg->message != WM_MOUSEMOVE &&
           pMsg->message != WM_NCMOUSEMOVE;
}

// Temporary objects are deleted only when no window procedure is running and nothing holds the
// temp map. The result is TRUE only for count 0, so an idle period runs this base version at most
// twice: counts 0 and 1.
BOOL CWinThread::OnIdle(LONG lCount)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_nWndProcDepth == 0 && pState->m_nTempMapLock == 0)
        AfxDeleteTempMap();
    return lCount < 1;
}

// Idles until a message is waiting or OnIdle asks to stop, then drains every waiting message. A
// message that IsIdleMessage accepts re-arms idling with the count reset to 0.
int CWinThread::Run()
{
    bool bIdle = true;
    LONG lIdleCount = 0;
    MSG& msg = AfxGetThreadState()->m_msgCur;
    for (;;) {
        while (bIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = false;
        }
        do {
            // PumpMessage fails on WM_QUIT, and ExitInstance turns that message into the exit
            // code.
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&msg)) {
                bIdle = true;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// After the pump ends on WM_QUIT, m_msgCur holds that message, whose wParam is the code given to
// PostQuitMessage.
int CWinThread::ExitInstance() { return static_cast<int>(AfxGetThreadState()->m_msgCur.wParam); }

BOOL CWinThread::ProcessMessageFilter(int, LPMSG lpMsg) { return AfxPreTranslateInLoop(lpMsg); }

void CWinThread::ReportHandlerException(const MSG& msg, LPCTSTR lpszError, int nMore)
{
    AfxShowHandlerException(msg, lpszError, nMore);
}

// With nMore 2, the text ends "2 more errors followed."; with 0 that sentence is left out.
void AfxShowHandlerException(const MSG& msg, LPCTSTR lpszError, int nMore)
{
    CString text;
    text.Format(_T("An error ended the handling of a window message (0x%04X):\n\n%s"), msg.message, lpszError);
    if (nMore > 0) {
        CString more;
        more.Format(_T("\n\n%d more errors followed."), nMore);
        text += more;
    }
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

// ===========================================================================
// 2. CWinApp
// ===========================================================================

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

// _wcsdup allocates with malloc, so Replace and the destructor release these copies with
// std::free.
LPTSTR Duplicate(LPCTSTR lpsz) { return lpsz != nullptr ? ::_wcsdup(lpsz) : nullptr; }

// The old copy is freed before the new value is duplicated in its place.
void Replace(LPCTSTR& lpszField, LPCTSTR lpszValue)
{
    std::free(const_cast<LPTSTR>(lpszField));
    lpszField = Duplicate(lpszValue);
}

// The executable's file name without folder and extension.
CString ExecutableBaseName(HINSTANCE hInstance)
{
    // For C:\Tools\Editor.exe the result is "Editor". With no backslash, ReverseFind gives -1 and
    // Mid(0) keeps the whole name; with no dot, nothing is cut.
    WCHAR szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(hInstance, szPath, MAX_PATH);
    CString name = szPath;
    name = name.Mid(name.ReverseFind(_T('\\')) + 1);
    const int nDot = name.ReverseFind(_T('.'));
    return nDot >= 0 ? name.Left(nDot) : name;
}

} // namespace

// Registers this object as the module's application and the constructing thread's current thread.
// SetCurrentHandles runs before AfxWinInit has set m_hInstance.
CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    m_pszAppName = Duplicate(lpszAppName);
    AfxGetModuleState()->m_pCurrentWinApp = this;
    AfxGetThreadState()->m_pCurrentWinThread = this;
    // GetCurrentThread gives a pseudo-handle that stands for whichever thread uses it.
    m_hThread = ::GetCurrentThread();
    m_nThreadID = ::GetCurrentThreadId();
    SetCurrentHandles();
}

// Module and thread pointers are cleared only when they still name this object.
CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (pState->m_pCurrentWinApp == this) {
        pState->m_pCurrentWinApp = nullptr;
        pState->m_lpszCurrentAppName = nullptr;
    }
    if (AfxGetThreadState()->m_pCurrentWinThread == this)
        AfxGetThreadState()->m_pCurrentWinThread = nullptr;
    for (LPCTSTR* ppsz : {&m_pszAppName, &m_pszRegistryKey, &m_pszExeName, &m_pszHelpFilePath, &m_pszProfileName}) {
        std::free(const_cast<LPTSTR>(*ppsz));
        *ppsz = nullptr;
    }
}

// Runs from the constructor and again from AfxWinInit. Each name is filled only while null, so
// only the instance handle and the published app name change on the second run. The app name comes
// from AFX_IDS_APP_TITLE, else the exe name; the profile name becomes e.g. "Editor.INI".
void CWinApp::SetCurrentHandles()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (m_hInstance != nullptr)
        pState->m_hCurrentInstanceHandle = m_hInstance;
    if (m_pszExeName == nullptr)
        m_pszExeName = Duplicate(ExecutableBaseName(m_hInstance));
    if (m_pszAppName == nullptr) {
        CString title;
        if (!title.LoadString(AFX_IDS_APP_TITLE))
            title = m_pszExeName;
        m_pszAppName = Duplicate(title);
    }
    pState->m_lpszCurrentAppName = m_pszAppName;
    if (m_pszProfileName == nullptr)
        m_pszProfileName = Duplicate(CString(m_pszExeName) + _T(".INI"));
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIconW(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    return ::LoadCursorW(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }

// Without a main window nothing could post WM_QUIT, so one is posted now and the loop ends at its
// first message.
int CWinApp::Run()
{
    // Without a main window nothing could ever end the loop.
    if (m_pMainWnd == nullptr)
        AfxPostQuitMessage(0);
    return CWinThread::Run();
}

int CWinApp::ExitInstance() { return CWinThread::ExitInstance(); }

// Without an explicit icon, OK and OK/Cancel boxes get the exclamation icon and Yes/No boxes the
// question icon; other button sets keep none. The caption is the application name.
int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    HWND hWndOwner = CWnd::GetSafeOwner_(nullptr, nullptr);
    return ::MessageBoxW(hWndOwner, lpszPrompt, m_pszAppName, nType);
}

// ===========================================================================
// 3. Profile settings
// ===========================================================================

namespace {

// Closes a registry key when it goes out of scope.
class CRegKeyHolder
{
public:
    // Holds a key that may be null, and converts to HKEY so it can be passed straight to the next
    // CreateSubKey.
    explicit CRegKeyHolder(HKEY hKey) : m_hKey(hKey) {}
    ~CRegKeyHolder()
    {
        if (m_hKey != nullptr)
            ::RegCloseKey(m_hKey);
    }
    CRegKeyHolder(const CRegKeyHolder&) = delete;
    CRegKeyHolder& operator=(const CRegKeyHolder&) = delete;

    operator HKEY() const { return m_hKey; }

private:
    HKEY m_hKey;
};

// Opens the key, or creates it when missing, for reading and writing. A null parent gives null, so
// one failed step makes every later step in the chain fail too.
HKEY CreateSubKey(HKEY hParent, LPCTSTR lpszName)
{
    HKEY hKey = nullptr;
    if (hParent == nullptr ||
        ::RegCreateKeyExW(hParent, lpszName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                          &hKey, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

// Binary values in an INI file: two letters per byte, 'A' plus the low
// nibble then 'A' plus the high nibble.
CString EncodeBinary(const BYTE* pData, UINT nBytes)
{
    // Byte 0x3C gives 'A'+12 then 'A'+3, i.e. "MD"; zero bytes give an empty string.
    CString text;
    LPTSTR psz = text.GetBufferSetLength(static_cast<int>(nBytes * 2));
    for (UINT i = 0; i < nBytes; ++i) {
        psz[i * 2] = static_cast<TCHAR>((pData[i] & 0x0F) + 'A');
        psz[i * 2 + 1] = static_cast<TCHAR>(((pData[i] >> 4) & 0x0F) + 'A');
    }
    text.ReleaseBuffer(static_cast<int>(nBytes * 2));
    return text;
}

// Odd length, or a letter outside 'A'..'P', fails. "MD" decodes to 0x3C, and empty text gives
// empty data with true.
bool DecodeBinary(const CString& text, std::vector<BYTE>& data)
{
    if (text.GetLength() % 2 != 0)
        return false;
    data.resize(static_cast<size_t>(text.GetLength() / 2));
    for (size_t i = 0; i < data.size(); ++i) {
        const int lo = text[static_cast<int>(i * 2)] - 'A';
        const int hi = text[static_cast<int>(i * 2 + 1)] - 'A';
        if (lo < 0 || lo > 15 || hi < 0 || hi > 15)
            return false;
        data[i] = static_cast<BYTE>(lo | (hi << 4));
    }
    return true;
}

// GetPrivateProfileStringW returns size-1 or size-2 when it truncates, so only a shorter result is
// complete. A 1023-character result in a 1024 buffer counts as truncated, and the buffer grows
// fourfold: 1024, 4096, and so on.
CString ReadIniString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault, LPCTSTR lpszFile)
{
    std::vector<WCHAR> buffer(1024);
    for (;;) {
        const DWORD nLen = ::GetPrivateProfileStringW(lpszSection, lpszEntry, lpszDefault != nullptr ? lpszDefault : L"",
                                                      buffer.data(), static_cast<DWORD>(buffer.size()), lpszFile);
        if (nLen + 1 < buffer.size())
            return CString(buffer.data(), static_cast<int>(nLen));
        buffer.resize(buffer.size() * 4);
    }
}

} // namespace

// From then on settings live under HKEY_CURRENT_USER\Software\<key>\<application name>\<section>.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    Replace(m_pszRegistryKey, lpszRegistryKey);
    // Under a registry key the profile is named after the application.
    Replace(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

// The Software and company keys are closed when their holders go out of scope. The returned key
// belongs to the caller, and it is null when any step fails.
HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    CRegKeyHolder hSoftKey(CreateSubKey(HKEY_CURRENT_USER, _T("Software")));
    CRegKeyHolder hCompanyKey(CreateSubKey(hSoftKey, m_pszRegistryKey));
    return CreateSubKey(hCompanyKey, m_pszProfileName);
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    CRegKeyHolder hAppKey(GetAppRegistryKey());
    return CreateSubKey(hAppKey, lpszSection);
}

// In the registry only a REG_DWORD value counts; anything else gives the default. The result is
// unsigned, so a default of -1 comes back as 0xFFFFFFFF.
UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == nullptr)
        return ::GetPrivateProfileIntW(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    CRegKeyHolder hSecKey(GetSectionKey(lpszSection));
    DWORD dwValue = 0;
    DWORD dwType = 0;
    DWORD dwCount = sizeof(DWORD);
    if (hSecKey == nullptr ||
        ::RegQueryValueExW(hSecKey, lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(&dwValue), &dwCount) != ERROR_SUCCESS ||
        dwType != REG_DWORD)
        return static_cast<UINT>(nDefault);
    return dwValue;
}

// The INI file holds the decimal text. The registry holds the bit pattern, so -1 is stored as
// 0xFFFFFFFF.
BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == nullptr) {
        CString text;
        text.Format(_T("%d"), nValue);
        return ::WritePrivateProfileStringW(lpszSection, lpszEntry, text, m_pszProfileName);
    }
    CRegKeyHolder hSecKey(GetSectionKey(lpszSection));
    const DWORD dwValue = static_cast<DWORD>(nValue);
    return hSecKey != nullptr &&
           ::RegSetValueExW(hSecKey, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue)) == ERROR_SUCCESS;
}

// The first query only asks for the size, and the second fills a buffer of that size. Only REG_SZ
// values are accepted.
CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (m_pszRegistryKey == nullptr)
        return ReadIniString(lpszSection, lpszEntry, lpszDefault, m_pszProfileName);
    const CString strDefault = lpszDefault;
    CRegKeyHolder hSecKey(GetSectionKey(lpszSection));
    DWORD dwType = 0;
    DWORD dwCount = 0;
    if (hSecKey == nullptr || ::RegQueryValueExW(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount) != ERROR_SUCCESS ||
        dwType != REG_SZ)
        return strDefault;
    CString value;
    const int nChars = static_cast<int>(dwCount / sizeof(WCHAR));
    LPTSTR psz = value.GetBufferSetLength(nChars);
    if (::RegQueryValueExW(hSecKey, lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(psz), &dwCount) != ERROR_SUCCESS) {
        value.ReleaseBuffer(0);
        return strDefault;
    }
    // The stored size may or may not count a terminator.
    const int nStored = static_cast<int>(dwCount / sizeof(WCHAR));
    // "abc" stored with its terminator reports 8 bytes: nStored is 4, psz[3] is 0, and the length
    // becomes 3.
    value.ReleaseBuffer(nStored > 0 && psz[nStored - 1] == 0 ? nStored - 1 : nStored);
    return value;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey == nullptr)
        return ::WritePrivateProfileStringW(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    // A null entry deletes the whole section key, and a null value deletes just that value.
    if (lpszEntry == nullptr) {
        CRegKeyHolder hAppKey(GetAppRegistryKey());
        return hAppKey != nullptr && ::RegDeleteKeyW(hAppKey, lpszSection) == ERROR_SUCCESS;
    }
    CRegKeyHolder hSecKey(GetSectionKey(lpszSection));
    if (hSecKey == nullptr)
        return FALSE;
    if (lpszValue == nullptr)
        return ::RegDeleteValueW(hSecKey, lpszEntry) == ERROR_SUCCESS;
    // The byte count includes the terminator: "abc" gives 8.
    const DWORD cb = static_cast<DWORD>((::lstrlenW(lpszValue) + 1) * sizeof(WCHAR));
    return ::RegSetValueExW(hSecKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue), cb) == ERROR_SUCCESS;
}

// The outputs are reset first, so a failure leaves null and 0. On success the caller owns *ppData
// and frees it with delete[].
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    std::vector<BYTE> data;
    if (m_pszRegistryKey == nullptr) {
        // An empty INI value counts as failure.
        if (!DecodeBinary(ReadIniString(lpszSection, lpszEntry, nullptr, m_pszProfileName), data) || data.empty())
            return FALSE;
    } else {
        CRegKeyHolder hSecKey(GetSectionKey(lpszSection));
        DWORD dwType = 0;
        DWORD dwCount = 0;
        if (hSecKey == nullptr || ::RegQueryValueExW(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount) != ERROR_SUCCESS ||
            dwType != REG_BINARY)
            return FALSE;
        data.resize(dwCount);
        if (dwCount != 0 &&
            ::RegQueryValueExW(hSecKey, lpszEntry, nullptr, &dwType, data.data(), &dwCount) != ERROR_SUCCESS)
            return FALSE;
        // Shrinks to the size the second query actually wrote.
        data.resize(dwCount);
    }
    *ppData = new BYTE[data.empty() ? 1 : data.size()];
    std::copy(data.begin(), data.end(), *ppData);
    *pBytes = static_cast<UINT>(data.size());
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (m_pszRegistryKey == nullptr)
        return ::WritePrivateProfileStringW(lpszSection, lpszEntry, EncodeBinary(pData, nBytes), m_pszProfileName);
    CRegKeyHolder hSecKey(GetSectionKey(lpszSection));
    return hSecKey != nullptr && ::RegSetValueExW(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS;
}

// ===========================================================================
// 4. AfxWinMain and global helpers
// ===========================================================================

CWinApp* AFXAPI AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

CWinThread* AFXAPI AfxGetThread() { return AfxGetThreadState()->m_pCurrentWinThread; }

// Null on a thread that has no framework thread object.
CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}

LPCTSTR AFXAPI AfxGetAppName() { return AfxGetModuleState()->m_lpszCurrentAppName; }

void AFXAPI AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

// Registers the common-control classes. It then stores the launch parameters in the application
// and re-runs SetCurrentHandles, now that the real instance handle is known.
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    AfxGetModuleState()->m_hCurrentInstanceHandle = hInstance;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    if (CWinApp* pApp = AfxGetApp()) {
        pApp->m_hInstance = hInstance;
        pApp->m_hPrevInstance = hPrevInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        pApp->SetCurrentHandles();
    }
    return TRUE;
}

void AFXAPI AfxWinTerm() { AfxDeleteTempMap(); }

// Fails with -1 when there is no thread object or initialisation fails. InitApplication runs only
// for an application object. A failed InitInstance destroys any main window it made and returns
// ExitInstance's code; otherwise Run's code is returned. Both paths end in AfxWinTerm, which
// deletes the temporary map.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    int nReturnCode = -1;
    CWinThread* pThread = AfxGetThread();
    CWinApp* pApp = AfxGetApp();
    if (pThread == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return nReturnCode;
    if (pApp != nullptr && !pApp->InitApplication()) {
        AfxWinTerm();
        return nReturnCode;
    }
    if (!pThread->InitInstance()) {
        if (pThread->m_pMainWnd != nullptr)
            pThread->m_pMainWnd->DestroyWindow();
        nReturnCode = pThread->ExitInstance();
    } else {
        nReturnCode = pThread->Run();
    }
    AfxWinTerm();
    return nReturnCode;
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    // Without an application object, the box goes straight to the platform with the module's
    // recorded application name as caption.
    return ::MessageBoxW(CWnd::GetSafeOwner_(nullptr, nullptr), lpszText, AfxGetAppName(), nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString prompt;
    prompt.LoadString(nIDPrompt);
    // A help id of (UINT)-1 means the prompt's own id is used as the help id.
    return AfxMessageBox(prompt, nType, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}
