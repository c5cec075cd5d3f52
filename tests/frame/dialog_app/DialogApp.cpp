// DialogApp.cpp - dialog_app.exe: a small program built on CTiWinApp_Dialog
// that the frame tests start as separate processes (see DialogAppProtocol.h).
#include <Orbal.h>

#include "DialogAppProtocol.h"
#include "resource.h"

#include <shellapi.h>

#include <locale>
#include <string>

namespace {

// The switches of the command line.
struct Switches
{
    // name defaults to OrbalDialogApp when --name is absent. For the other strings, empty means
    // the switch was not given.
    CString data, name = _T("OrbalDialogApp"), log, mark, proxy, show;
    bool single = false, wake = false, hide = false;
    int autorun = 0;
    // -1 means no --force-close; OnArranged acts only on values of 0 or more.
    int forceClose = -1;
};

// Reads the process's own command line, skipping argv[0]. A switch that takes a value matches only
// when another argument follows, and ++i consumes that value. So a trailing --data with nothing
// after it is ignored, as is any unknown argument. _wtoi turns a non-numeric value into 0.
Switches ReadSwitches()
{
    Switches s;
    int count = 0;
    LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    for (int i = 1; i < count; ++i) {
        const CString arg = args[i];
        const bool hasValue = i + 1 < count;
        if (arg == _T("--single"))
            s.single = true;
        else if (arg == _T("--wake"))
            s.wake = true;
        else if (arg == _T("--hide"))
            s.hide = true;
        else if (hasValue && arg == _T("--data"))
            s.data = args[++i];
        else if (hasValue && arg == _T("--name"))
            s.name = args[++i];
        else if (hasValue && arg == _T("--log"))
            s.log = args[++i];
        else if (hasValue && arg == _T("--mark"))
            s.mark = args[++i];
        else if (hasValue && arg == _T("--proxy"))
            s.proxy = args[++i];
        else if (hasValue && arg == _T("--show"))
            s.show = args[++i];
        else if (hasValue && arg == _T("--autorun"))
            s.autorun = _wtoi(args[++i]);
        else if (hasValue && arg == _T("--force-close"))
            s.forceClose = _wtoi(args[++i]);
    }
    ::LocalFree(args);
    return s;
}

// Filled once at the start of InitInstance and read afterwards by Log, OnArranged and the options
// set-up; before that it holds only the defaults.
Switches g_switches;

// Appends "<pid> <text>" to the log file.
void Log(const CString& text)
{
    // Without --log, nothing is written.
    if (g_switches.log.IsEmpty())
        return;
    CString line;
    line.Format(_T("%lu %s\n"), ::GetCurrentProcessId(), static_cast<LPCTSTR>(text));
    // Two passes: the first measures the UTF-8 byte count, and the second fills a string of
    // exactly that size.
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, line, line.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, line, line.GetLength(), utf8.data(), bytes, nullptr, nullptr);
    // The file is reopened for each line with append access only, so every write lands at the end.
    // Shared read and write let several instances append to one log at once. OPEN_ALWAYS creates
    // the file on the first line.
    HANDLE file = ::CreateFileW(g_switches.log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A log that cannot be opened drops the line silently.
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    ::CloseHandle(file);
}

// What the frame hands the process's URL moniker session as its proxy.
void CALLBACK ObserveProxy(AFX_INET_OPTION_TARGET target, HINTERNET, DWORD option, LPCVOID buffer, DWORD)
{
    // Only the proxy option on the URL moniker target is logged; every other option passes
    // unrecorded.
    if (target != AFX_INET_OPTION_URLMON || option != INTERNET_OPTION_PROXY)
        return;
    const INTERNET_PROXY_INFO* info = static_cast<const INTERNET_PROXY_INFO*>(buffer);
    // A named proxy logs its text; any other access type, or a null proxy string, logs direct.
    if (info->dwAccessType == INTERNET_OPEN_TYPE_PROXY && info->lpszProxy != nullptr)
        Log(_T("proxy ") + CString(reinterpret_cast<const char*>(info->lpszProxy)));
    else
        Log(_T("proxy direct"));
}

// Options with one extra value, the mark, kept under an App element beside the frame's own
// settings.
class CAppOptions : public CTiOptionBase
{
public:
    CString m_strMark;

protected:
    // Writes the mark as App/Mark.
    void SaveHook(CTiXmlDocEx& xml) override
    {
        xml.AddElem(_T("App"));
        xml.AddChildElem(_T("Mark"), TiXmlStr(m_strMark));
    }
    void LoadHook(CTiXmlDocEx& xml) override
    {
        // A settings file without App leaves m_strMark as it was; a missing Mark gives an empty
        // string.
        if (xml.FindElem(_T("App")))
            xml.GetChildElem(_T("Mark"), m_strMark, _T(""));
    }
};

class CAppDialog : public CDialog
{
public:
    explicit CAppDialog(CWnd* parent) : CDialog(IDD_APP_MAIN, parent) {}

    BOOL OnInitDialog() override;

protected:
    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnWake(WPARAM, LPARAM);
    LRESULT OnArranged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // Set on the first show, so the arrange message is posted only once.
    bool m_bShown = false;
};

// Posted to itself when the modal loop first shows the dialog, so that it
// then shows itself as asked.
const UINT kArranged = WM_APP + 8;

BEGIN_MESSAGE_MAP(CAppDialog, CDialog)
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(kWakeMessage, &CAppDialog::OnWake)
    ON_MESSAGE(kArranged, &CAppDialog::OnArranged)
END_MESSAGE_MAP()

BOOL CAppDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString title;
    // The title carries the process id, so windows of several instances can be told apart.
    title.Format(_T("Orbal dialog app %lu"), ::GetCurrentProcessId());
    SetWindowText(title);
    // The same id goes into the application's profile under Frame, Pid.
    AfxGetApp()->WriteProfileInt(_T("Frame"), _T("Pid"), static_cast<int>(::GetCurrentProcessId()));
    // TRUE lets the dialog manager set the default focus.
    return TRUE;
}

void CAppDialog::OnShowWindow(BOOL show, UINT status)
{
    CDialog::OnShowWindow(show, status);
    // Only the first show posts; later shows, such as after a wake, do not rearrange.
    if (show && !m_bShown) {
        m_bShown = true;
        // Posted rather than handled here, so it runs after the show under way has completed.
        PostMessage(kArranged, 0, 0);
    }
}

LRESULT CAppDialog::OnArranged(WPARAM, LPARAM)
{
    if (g_switches.show == _T("hidden"))
        ShowWindow(SW_HIDE);
    else if (g_switches.show == _T("minimized"))
        ShowWindow(SW_MINIMIZE);
    CString ready;
    // Gives the dialog handle, its owner handle and the name of the C++ global locale, the last
    // passed as narrow text through %S.
    ready.Format(_T("ready %p %p %S"), static_cast<void*>(m_hWnd), static_cast<void*>(::GetWindow(m_hWnd, GW_OWNER)),
                 std::locale().name().c_str());
    Log(ready);
    // Any value of 0 or more is passed to the frame's ForceClose.
    if (g_switches.forceClose >= 0)
        static_cast<CTiWinApp_Dialog*>(AfxGetApp())->ForceClose(g_switches.forceClose);
    return 0;
}

LRESULT CAppDialog::OnWake(WPARAM, LPARAM)
{
    Log(_T("woken"));
    // A wake always shows the dialog, even one that --show hid.
    ShowWindow(SW_SHOW);
    return 0;
}

class CDialogApp : public CTiWinApp_Dialog
{
public:
    CDialogApp() : CTiWinApp_Dialog(&m_options) {}

    BOOL InitInstance() override
    {
        // Switches are read first because every step below uses them.
        g_switches = ReadSwitches();
        m_options.m_nUseAppPath = 1;
        m_options.InitData(g_switches.data, g_switches.name);
        // Saved settings load first and the switches then override them, so each run's command
        // line wins. The mark is overwritten even when --mark was absent.
        m_options.Load();
        m_options.m_strMark = g_switches.mark;
        m_options.m_nAutoRun = g_switches.autorun;
        m_options.m_nHideTaskbarIcon = g_switches.hide ? 1 : 0;
        // Any non-empty --proxy enables the proxy, even one without a port.
        m_options.m_proxy.bEnabled = !g_switches.proxy.IsEmpty();
        // The last colon splits host from port: host:8080 gives colon 4, server host and port
        // 8080. No colon, or a leading one, leaves server and port untouched.
        const int colon = g_switches.proxy.ReverseFind(_T(':'));
        if (colon > 0) {
            // Copies at most 259 characters plus the terminator.
            lstrcpynW(m_options.m_proxy.szServer, g_switches.proxy.Left(colon), 260);
            m_options.m_proxy.nPort = static_cast<UINT>(_wtoi(g_switches.proxy.Mid(colon + 1)));
        }
        m_nSingleInstance = g_switches.single ? 1 : 0;
        // 0 leaves the wake-up message off.
        m_nWakeupMessage = g_switches.wake ? kWakeMessage : 0;
        // Installed before the base InitInstance runs the rest of start-up.
        AfxSetInternetOptionObserver(ObserveProxy);
        return CTiWinApp_Dialog::InitInstance();
    }

    int ExitInstance() override
    {
        // The base runs first, so exit is the last line logged.
        const int code = CTiWinApp_Dialog::ExitInstance();
        Log(_T("exit"));
        return code;
    }

    CDialog* CreateMainDialog(CWnd* parent) override
    {
        // Something of the running instance in its temporary folder, as a download would leave.
        HANDLE file = ::CreateFileW(m_options.m_strTempPath + kTempFileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        // CREATE_ALWAYS leaves an empty file, replacing any earlier one; the handle is closed at
        // once, so only the file remains.
        if (file != INVALID_HANDLE_VALUE)
            ::CloseHandle(file);
        return new CAppDialog(parent);
    }

private:
    // Passed to the base by pointer in the constructor.
    CAppOptions m_options;
};

// The single global application object the framework runs.
CDialogApp theApp;

} // namespace
