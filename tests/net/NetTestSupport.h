// NetTestSupport.h - what the network tests share: the loopback servers'
// addresses and logs, scratch folders, a window that records the engine's
// status texts and file events, and the option seam recorder.
#pragma once

#include <Orbal.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nettest {

// An environment variable of the test runner; empty when unset.
std::wstring Env(const wchar_t* name);

// "http://127.0.0.1:<port>" + path for the first (or second) HTTP server.
CString HttpUrl(const CString& path, bool second = false);
// The FTP servers' port: the plain one, or the throttled one.
INTERNET_PORT FtpPort(bool slow = false);
// The folder the servers share with the tests (logs, bodies, FTP roots).
CString ServerDir();
// The FTP root on disk: "ftproot" or "ftpslow" inside ServerDir.
CString FtpRoot(bool slow = false);

// The bytes the HTTP server serves for /files/...: byte i is i % 251.
std::string Content(size_t first, size_t count);
// The whole file; empty when it cannot be read.
std::string ReadFileBytes(const CString& path);
void WriteFileBytes(const CString& path, const std::string& bytes);
bool FileExists(const CString& path);
// The last-write time of a file, zero when it cannot be read.
FILETIME LastWriteTime(const CString& path);

// One request in the HTTP server's log.
struct Request
{
    int id = 0;
    int clientPort = 0;
    std::string method;
    std::string target;
    std::string range;        // "-" without a Range header
    int bodyLength = 0;
    std::string contentType;  // "-" without one
    int status = 0;           // from the DONE line; 0 while not done
    long long sent = -1;      // body bytes the server sent; -1 while not done
};

// Equal byte strings; on a difference, says where and how long, not what.
::testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual);

// Reads the server's log; requests after mark only. Waits up to a few
// seconds for each of them to be done.
std::vector<Request> Requests(int mark = 0, bool second = false);
// The number of requests logged so far: a mark for Requests.
int RequestMark(bool second = false);
// The body of request id as the server received it.
std::string RequestBody(int id);
// The FTP server's command lines after line mark.
std::vector<std::string> FtpCommands(size_t mark = 0, bool slow = false);

// A fresh empty folder under the temporary folder, with its trailing "\".
CString ScratchFolder(const wchar_t* name);

// A hidden window that records what the engine reports.
class Recorder
{
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    HWND Wnd() const { return m_hWnd; }

    struct Event
    {
        int index;
        int event;
    };
    std::vector<CString> statuses;
    std::vector<Event> events;
    // Called for every event before it is recorded; its result is the answer.
    std::function<LRESULT(int index, int event)> onEvent;

    // Events other than progress, in order, as "index:event" words joined by spaces.
    std::string EventTrace() const;
    int Count(int event) const;
    // The status texts, one per line, for failure messages.
    std::string StatusTrace() const;
    bool HasStatus(const wchar_t* text) const;
    // Pumps messages until the job-end event arrived or the time is up.
    bool WaitJobEnd(DWORD timeoutMs = 20000);
    // Pumps messages until pred holds or the time is up.
    bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs);

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_hWnd = nullptr;
};

// Records every option set through the framework's seam while it lives.
class OptionRecorder
{
public:
    struct Option
    {
        AFX_INET_OPTION_TARGET target;
        bool sessionHandle;   // set on a handle rather than process-wide
        DWORD option;
        std::vector<BYTE> value;
        std::wstring wideText;     // for string options, read as UTF-16
        std::string narrowText;    // for string options, read as narrow text
        DWORD accessType = 0;      // for INTERNET_OPTION_PROXY
        bool hasProxyText = false;
    };

    OptionRecorder();
    ~OptionRecorder();
    std::vector<Option> options;
    const Option* Find(AFX_INET_OPTION_TARGET target, DWORD option) const;

private:
    static void CALLBACK Observe(AFX_INET_OPTION_TARGET target, HINTERNET hInternet, DWORD dwOption,
                                 LPCVOID lpBuffer, DWORD dwBufferLength);
    AFX_INET_OPTION_OBSERVER m_previous;
};

} // namespace nettest
