// NetTestSupport.cpp - loopback servers, logs, scratch folders and recorders
// for the network tests.
#include "NetTestSupport.h"

#include <fstream>
#include <mutex>
#include <sstream>

namespace nettest {

namespace {

// WndProc compares each incoming message against these two ids; every other message goes to
// DefWindowProcW.
const UINT kWmNetStatus = WM_TI_NETSTATUS;
const UINT kWmNetFile = WM_TI_NETFILE;

// Splits the whole file at '\n'. A missing or unreadable file gives no lines, because
// ReadFileBytes returns an empty string. A '\r' before each newline stays on its line, which
// FtpCommands strips itself.
std::vector<std::string> ReadLines(const CString& path)
{
    std::vector<std::string> lines;
    std::string bytes = ReadFileBytes(path);
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Empty fields between two tabs are kept, but getline drops a trailing empty field. So "a\t\tb"
// gives three fields and "a\t" gives one.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}

// Observe reads g_optionRecorder from whichever thread sets an option, so every read and write
// takes this lock. Only the most recently constructed OptionRecorder is reachable.
std::mutex g_optionLock;
OptionRecorder* g_optionRecorder = nullptr;

} // namespace

// Returns empty both when the variable is unset and when its value has 1024 or more characters. In
// the second case GetEnvironmentVariableW returns the size it would need instead of the length it
// copied.
std::wstring Env(const wchar_t* name)
{
    wchar_t buffer[1024] = {};
    DWORD length = ::GetEnvironmentVariableW(name, buffer, 1024);
    return length > 0 && length < 1024 ? std::wstring(buffer, length) : std::wstring();
}

CString HttpUrl(const CString& path, bool second)
{
    CString url;
    url.Format(L"http://127.0.0.1:%s%s", Env(second ? L"ORBAL_HTTP2_PORT" : L"ORBAL_HTTP_PORT").c_str(),
               static_cast<LPCTSTR>(path));
    return url;
}

INTERNET_PORT FtpPort(bool slow)
{
    // _wtoi yields 0 for an unset or non-numeric variable, so a missing setting shows up as port
    // 0.
    return static_cast<INTERNET_PORT>(_wtoi(Env(slow ? L"ORBAL_FTP_SLOW_PORT" : L"ORBAL_FTP_PORT").c_str()));
}

CString ServerDir()
{
    return Env(L"ORBAL_NET_DIR").c_str();
}

CString FtpRoot(bool slow)
{
    // The result ends in a backslash, so callers append file names directly.
    return ServerDir() + (slow ? L"\\ftpslow\\" : L"\\ftproot\\");
}

// Byte i is (first + i) mod 251, so a range can be checked against Content(offset, length). For
// example, Content(250, 3) is the bytes 250, 0, 1.
std::string Content(size_t first, size_t count)
{
    std::string out(count, '\0');
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<char>((first + i) % 251);
    return out;
}

std::string ReadFileBytes(const CString& path)
{
    // All three share modes are requested so the file can be opened even while another handle has
    // it open for writing or deletion.
    HANDLE hFile = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return std::string();
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    // Reads 64 KiB chunks until ReadFile fails or reports 0 bytes at end of file. A failure midway
    // returns what was read so far.
    while (::ReadFile(hFile, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    ::CloseHandle(hFile);
    return bytes;
}

void WriteFileBytes(const CString& path, const std::string& bytes)
{
    // CREATE_ALWAYS truncates an existing file, so writing "" leaves a zero-length file. A path
    // that cannot be opened is skipped without any report.
    HANDLE hFile = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(hFile);
}

bool FileExists(const CString& path)
{
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

FILETIME LastWriteTime(const CString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return FILETIME{};
    return data.ftLastWriteTime;
}

::testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual)
{
    // at ends on the first differing index, or on the shorter length when one string is a prefix
    // of the other. "abc" against "abd" gives 2, and "ab" against "abc" also gives 2. The bytes
    // themselves stay out of the message.
    if (expected == actual)
        return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    return ::testing::AssertionFailure() << "expected " << expected.size() << " bytes, got " << actual.size()
                                         << ", first difference at " << at;
}

// Takes the highest id among the REQ lines, or 0 when the log is missing or empty. Passing it to
// Requests later selects only the requests logged after this point.
int RequestMark(bool second)
{
    int mark = 0;
    for (const std::string& line : ReadLines(ServerDir() + (second ? L"\\http2.log" : L"\\http.log"))) {
        if (line.rfind("REQ\t", 0) == 0)
            mark = std::max(mark, std::atoi(SplitTabs(line)[1].c_str()));
    }
    return mark;
}

// Rereads the whole log every 20 ms. REQ lines with at least 8 fields and an id above mark become
// Requests, and DONE lines then fill in status and sent for the matching id. It returns once each
// collected request has sent >= 0, or after about 5 seconds with unfinished ones still at sent -1
// and status 0. An empty list counts as done and returns at once.
std::vector<Request> Requests(int mark, bool second)
{
    CString log = ServerDir() + (second ? L"\\http2.log" : L"\\http.log");
    std::vector<Request> requests;
    DWORD start = ::GetTickCount();
    for (;;) {
        // The list is rebuilt on each pass because the log is read again in full, and a DONE line
        // can only update a request already seen on the same pass.
        requests.clear();
        for (const std::string& line : ReadLines(log)) {
            std::vector<std::string> f = SplitTabs(line);
            if (f.size() >= 8 && f[0] == "REQ" && std::atoi(f[1].c_str()) > mark) {
                Request r;
                r.id = std::atoi(f[1].c_str());
                r.clientPort = std::atoi(f[2].c_str());
                r.method = f[3];
                r.target = f[4];
                r.range = f[5];
                r.bodyLength = std::atoi(f[6].c_str());
                r.contentType = f[7];
                requests.push_back(r);
            } else if (f.size() >= 4 && f[0] == "DONE") {
                int id = std::atoi(f[1].c_str());
                for (Request& r : requests) {
                    if (r.id == id) {
                        r.status = std::atoi(f[2].c_str());
                        r.sent = std::atoll(f[3].c_str());
                    }
                }
            }
        }
        bool allDone = true;
        for (const Request& r : requests)
            allDone = allDone && r.sent >= 0;
        // The unsigned DWORD subtraction keeps the elapsed time correct even when GetTickCount
        // wraps around.
        if (allDone || ::GetTickCount() - start > 5000)
            return requests;
        ::Sleep(20);
    }
}

std::string RequestBody(int id)
{
    CString path;
    // Id 7 gives "<ServerDir>\http-body-7.bin". The result is empty when the server wrote no such
    // file.
    path.Format(L"%s\\http-body-%d.bin", static_cast<LPCTSTR>(ServerDir()), id);
    return ReadFileBytes(path);
}

// Unlike Requests, mark here counts log lines rather than ids. The trailing '\r' is removed from
// each line, and a mark at or past the end gives an empty list.
std::vector<std::string> FtpCommands(size_t mark, bool slow)
{
    std::vector<std::string> lines = ReadLines(ServerDir() + (slow ? L"\\ftpslow.log" : L"\\ftp.log"));
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    }
    if (mark >= lines.size())
        return {};
    return std::vector<std::string>(lines.begin() + static_cast<long>(mark), lines.end());
}

CString ScratchFolder(const wchar_t* name)
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    CString folder;
    // GetTempPathW's result already ends in a backslash. The process id keeps concurrent test
    // processes apart, and removing the folder first makes each call start empty.
    folder.Format(L"%sorbal-net-%lu-%s\\", temp, ::GetCurrentProcessId(), name);
    tiRemoveDirectory(folder, TRUE);
    tiCreateDirectory(folder);
    return folder;
}

// ---------------------------------------------------------------------------
// Recorder

Recorder::Recorder()
{
    // The function-local static registers the window class once per process; every later Recorder
    // reuses it.
    static ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Recorder::WndProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OrbalNetTestRecorder";
        return ::RegisterClassW(&wc);
    }();
    (void)atom;
    // HWND_MESSAGE makes a message-only window. this travels as the creation parameter and is
    // picked up by WndProc on WM_NCCREATE.
    m_hWnd = ::CreateWindowExW(0, L"OrbalNetTestRecorder", L"", WS_POPUP, 0, 0, 1, 1, HWND_MESSAGE, nullptr,
                               ::GetModuleHandleW(nullptr), this);
}

Recorder::~Recorder()
{
    ::DestroyWindow(m_hWnd);
}

LRESULT CALLBACK Recorder::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE is the first message that carries lpCreateParams. Storing the pointer in
    // GWLP_USERDATA lets every later message find the Recorder, and anything arriving earlier sees
    // null and goes to DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Recorder*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (self != nullptr && message == kWmNetStatus) {
        // wParam is read as a string pointer and copied into a CString, so the sender's text only
        // has to last until this call returns.
        self->statuses.push_back(reinterpret_cast<LPCTSTR>(wParam));
        return 0;
    }
    if (self != nullptr && message == kWmNetFile) {
        int index = static_cast<int>(wParam);
        int event = static_cast<int>(lParam);
        // onEvent runs before the event is appended, so inside the callback events does not yet
        // hold the current event. With no callback the answer is 0.
        LRESULT answer = self->onEvent ? self->onEvent(index, event) : 0;
        self->events.push_back({index, event});
        return answer;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// Progress events are skipped. Events (0,a), (0,progress), (1,b) give "0:a 1:b".
std::string Recorder::EventTrace() const
{
    std::string trace;
    for (const Event& e : events) {
        if (e.event == TIWEBGRAB_PROGRESS)
            continue;
        if (!trace.empty())
            trace += ' ';
        trace += std::to_string(e.index) + ":" + std::to_string(e.event);
    }
    return trace;
}

int Recorder::Count(int event) const
{
    int count = 0;
    for (const Event& e : events)
        count += e.event == event ? 1 : 0;
    return count;
}

std::string Recorder::StatusTrace() const
{
    std::string trace;
    for (const CString& s : statuses) {
        // The first call measures the text including its terminator. A result of 1 means an empty
        // status, which becomes an empty line.
        int length = ::WideCharToMultiByte(CP_UTF8, 0, s, -1, nullptr, 0, nullptr, nullptr);
        std::string line(length > 0 ? length - 1 : 0, '\0');
        if (length > 1)
            ::WideCharToMultiByte(CP_UTF8, 0, s, -1, line.data(), length, nullptr, nullptr);
        trace += line + "\n";
    }
    return trace;
}

bool Recorder::HasStatus(const wchar_t* text) const
{
    for (const CString& s : statuses) {
        if (s == text)
            return true;
    }
    return false;
}

// pred is checked first, so an already-true condition returns without pumping. Each round waits up
// to 20 ms for input and then dispatches every queued message. That dispatch is what reaches
// WndProc, so this must run on the thread that created the Recorder.
bool Recorder::PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    while (!pred()) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return true;
}

bool Recorder::WaitJobEnd(DWORD timeoutMs)
{
    // Any recorded job-end counts, including one from an earlier job on the same Recorder.
    return PumpUntil([this] { return Count(TIWEBGRAB_JOBEND) > 0; }, timeoutMs);
}

// ---------------------------------------------------------------------------
// OptionRecorder

OptionRecorder::OptionRecorder()
{
    // The global is set before the observer is installed, so the first Observe call already finds
    // this recorder. The previous observer is kept so the destructor can put it back.
    std::lock_guard<std::mutex> lock(g_optionLock);
    g_optionRecorder = this;
    m_previous = AfxSetInternetOptionObserver(&OptionRecorder::Observe);
}

OptionRecorder::~OptionRecorder()
{
    // The previous observer is restored before the global is cleared, so a call arriving in
    // between still finds this recorder rather than dereferencing null.
    AfxSetInternetOptionObserver(m_previous);
    std::lock_guard<std::mutex> lock(g_optionLock);
    g_optionRecorder = nullptr;
}

void CALLBACK OptionRecorder::Observe(AFX_INET_OPTION_TARGET target, HINTERNET hInternet, DWORD dwOption,
                                      LPCVOID lpBuffer, DWORD dwBufferLength)
{
    std::lock_guard<std::mutex> lock(g_optionLock);
    if (g_optionRecorder == nullptr)
        return;
    Option option;
    option.target = target;
    option.sessionHandle = hInternet != nullptr;
    option.option = dwOption;
    const BYTE* bytes = static_cast<const BYTE*>(lpBuffer);
    // value holds the raw buffer; a null buffer leaves it empty.
    if (bytes != nullptr)
        option.value.assign(bytes, bytes + dwBufferLength);
    // For a proxy option, the URLMON target carries lpszProxy as narrow text and every other
    // target carries it as UTF-16.
    if (dwOption == INTERNET_OPTION_PROXY && dwBufferLength >= sizeof(INTERNET_PROXY_INFO)) {
        const auto* info = static_cast<const INTERNET_PROXY_INFO*>(lpBuffer);
        option.accessType = info->dwAccessType;
        option.hasProxyText = info->lpszProxy != nullptr;
        if (info->lpszProxy != nullptr) {
            if (target == AFX_INET_OPTION_URLMON)
                option.narrowText = reinterpret_cast<const char*>(info->lpszProxy);
            else
                option.wideText = info->lpszProxy;
        }
    } else if (dwOption == INTERNET_OPTION_PROXY_USERNAME || dwOption == INTERNET_OPTION_PROXY_PASSWORD) {
        // For proxy user name and password, the buffer itself is the string and is read up to its
        // terminator.
        if (target == AFX_INET_OPTION_URLMON)
            option.narrowText = static_cast<const char*>(lpBuffer);
        else
            option.wideText = static_cast<const wchar_t*>(lpBuffer);
    }
    g_optionRecorder->options.push_back(option);
}

// Returns the earliest matching option, or nullptr when there is none. The pointer becomes invalid
// once options grows.
const OptionRecorder::Option* OptionRecorder::Find(AFX_INET_OPTION_TARGET target, DWORD option) const
{
    for (const Option& o : options) {
        if (o.target == target && o.option == option)
            return &o;
    }
    return nullptr;
}

} // namespace nettest
