// InternetSessionTest.cpp - the session's English texts, its status window,
// the proxy and time-out options (observed through the framework's option
// seam: WinINet under Wine does not implement proxies), and the connection
// check.
#include "NetTestSupport.h"

#include <gtest/gtest.h>

using namespace nettest;

namespace {

// Each code goes through the static GetErrorMessage and is compared whole. The texts keep their
// exact spacing, such as the space after "state." and the double space in "session  handle", so a
// trimmed or reworded text fails. Codes 12034, 12035, 0 and 12112 must give an empty string.
TEST(InternetSession, ErrorMessagesAreTheEnglishTexts)
{
    struct Case
    {
        DWORD code;
        const wchar_t* text;
    } cases[] = {
        {12001, L"No more handles could be generated at this time."},
        {12002, L"The request has timed out."},
        {12003, L"An internal error has occurred."},
        {12004, L"An internal error has occurred."},
        {12019, L"The requested operation cannot be carried out because the handle supplied is not in the correct "
                L"state. "},
        {12029, L"The attempt to connect to the server failed."},
        {12036, L"The request failed because the handle already exists."},
        {12110, L"The requested operation cannot be made on the FTP session  handle because an operation is "
                L"already in progress."},
        {12111, L"The FTP operation was not completed because the session was aborted."},
        {12034, L""},
        {12035, L""},
        {0, L""},
        {12112, L""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, CTiInternetSession::GetErrorMessage(c.code)) << c.code;
}

// OnStatusCallback is called directly with a handle of 1, a status code and its info buffer. The
// recorder is cleared before each case, so each call must send exactly one text to the window, or
// none.
TEST(InternetSession, StatusCallbacksBecomeTexts)
{
    Recorder rec;
    CTiInternetSession session(L"OrbalTest", rec.Wnd());
    // The host is given once as narrow bytes and once as wide bytes under the same status 10. Both
    // come out in the same sentence, so the callback turns either form of the buffer into the host
    // name.
    char host[] = "example.test";
    wchar_t wideHost[] = L"wide.test";
    // These are two DWORDs, 8 bytes in all: a result of 1 and an error of 12002, each printed as
    // eight hex digits. 12002 is 0x2EE2, hence dwError=00002EE2. Status 100 without a buffer gives
    // "Request Complete." instead.
    DWORD failed[2] = {1, 12002};
    struct Case
    {
        DWORD status;
        void* info;
        DWORD length;
        // A null text means the status passes without any text; statuses 30, 31, 40, 41, 60, 70
        // and 200 are such. A status the table does not know, like 999, falls to "Unknown Status
        // 999!".
        const wchar_t* text;   // null: no text
    } cases[] = {
        {10, host, sizeof(host), L"Resolving name for example.test."},
        {10, wideHost, sizeof(wideHost), L"Resolving name for wide.test."},
        {11, host, sizeof(host), L"Resolved name for example.test."},
        {20, nullptr, 0, L"Connecting to Server..."},
        {21, nullptr, 0, L"Connected to Server."},
        {42, nullptr, 0, L"Response Received."},
        {50, nullptr, 0, L"Closing Connection."},
        {51, nullptr, 0, L"Connection Closed."},
        {100, failed, 8, L"Request Failed.[dwResult=00000001,dwError=00002EE2]"},
        {100, nullptr, 0, L"Request Complete."},
        {110, nullptr, 0, L"Redirect."},
        {30, nullptr, 0, nullptr},
        {31, nullptr, 0, nullptr},
        {40, nullptr, 0, nullptr},
        {41, nullptr, 0, nullptr},
        {60, nullptr, 0, nullptr},
        {70, nullptr, 0, nullptr},
        {200, nullptr, 0, nullptr},
        {999, nullptr, 0, L"Unknown Status 999!"},
    };
    for (const Case& c : cases) {
        rec.statuses.clear();
        session.OnStatusCallback(1, c.status, c.info, c.length);
        if (c.text == nullptr) {
            EXPECT_TRUE(rec.statuses.empty()) << c.status;
        } else {
            ASSERT_EQ(1u, rec.statuses.size()) << c.status;
            EXPECT_STREQ(c.text, rec.statuses[0]) << c.status;
        }
    }
}

// SetStatus formats printf-style and sends only to the current status window. It sends nothing for
// an empty text. After SetStatusWnd(nullptr), "three" reaches neither recorder.
TEST(InternetSession, StatusTextsGoToTheCurrentWindowOnly)
{
    Recorder first, second;
    CTiInternetSession session(L"OrbalTest", first.Wnd());
    session.SetStatus(L"one %d", 1);
    session.SetStatus(L"");
    session.SetStatusWnd(second.Wnd());
    session.SetStatus(L"two");
    session.SetStatusWnd(nullptr);
    session.SetStatus(L"three");
    ASSERT_EQ(1u, first.statuses.size());
    EXPECT_STREQ(L"one 1", first.statuses[0]);
    ASSERT_EQ(1u, second.statuses.size());
    EXPECT_STREQ(L"two", second.statuses[0]);

    // 600 characters given through "%s" arrive cut to 512, which is the length cap of a status
    // text.
    std::wstring longText(600, L'x');
    session.SetStatusWnd(first.Wnd());
    session.SetStatus(L"%s", longText.c_str());
    EXPECT_EQ(512, first.statuses.back().GetLength());
}

// Exposes the engine's status path, which must treat texts as data.
class StatusProbe : public CTiHttpClient
{
public:
    using CTiHttpClient::SendStatusMessage;
};

// StatusProbe lifts SendStatusMessage to public. A text full of format specifiers, %n among them,
// must arrive unchanged, which holds only if the text is passed as data and not as the format.
TEST(InternetSession, EngineStatusTextsAreDataNotFormats)
{
    Recorder rec;
    StatusProbe probe;
    ASSERT_TRUE(probe.Logon(rec.Wnd(), L"OrbalTest"));
    probe.SendStatusMessage(L"100% done %s %n %d");
    ASSERT_FALSE(rec.statuses.empty());
    EXPECT_STREQ(L"100% done %s %n %d", rec.statuses.back());
}

TEST(InternetSession, RealRequestsReportTheirSteps)
{
    // A port nobody listens on: the platform cannot hand out a pooled
    // connection, so it reports its steps. (Wine sends resolving and
    // connecting statuses, but never 42, 50, 51 or 100.)
    Recorder rec;
    CTiHttpClient client;
    ASSERT_TRUE(client.Logon(rec.Wnd(), L"OrbalTest"));
    CString answer;
    EXPECT_FALSE(client.SendGetRequest(answer, L"http://127.0.0.1:1/echo", L""));
    EXPECT_TRUE(rec.HasStatus(L"Connecting to Server...")) << rec.StatusTrace();
}

// Each block holds its own OptionRecorder around one SetProxyServer call. A default TiProxyInfo
// gives direct access on the session handle, with no proxy text and no user name option.
TEST(InternetSession, ProxyOptionsAsTheLibrarySetsThem)
{
    CTiInternetSession session(L"OrbalTest", nullptr);
    TiProxyInfo proxy;
    {
        OptionRecorder options;
        session.SetProxyServer(proxy);
        const OptionRecorder::Option* o = options.Find(AFX_INET_OPTION_WININET, INTERNET_OPTION_PROXY);
        ASSERT_NE(nullptr, o);
        EXPECT_TRUE(o->sessionHandle);
        EXPECT_EQ(static_cast<DWORD>(INTERNET_OPEN_TYPE_DIRECT), o->accessType);
        EXPECT_FALSE(o->hasProxyText);
        EXPECT_EQ(nullptr, options.Find(AFX_INET_OPTION_WININET, INTERNET_OPTION_PROXY_USERNAME));
    }
    // Once the proxy is enabled with a server and port, the proxy option carries the wide text
    // "server:port", here "proxy.test:3128". The user is set as an option of its own.
    proxy.bEnabled = TRUE;
    proxy.nPort = 3128;
    lstrcpyW(proxy.szServer, L"proxy.test");
    lstrcpyW(proxy.szUser, L"alice");
    {
        OptionRecorder options;
        session.SetProxyServer(proxy);
        const OptionRecorder::Option* o = options.Find(AFX_INET_OPTION_WININET, INTERNET_OPTION_PROXY);
        ASSERT_NE(nullptr, o);
        EXPECT_EQ(static_cast<DWORD>(INTERNET_OPEN_TYPE_PROXY), o->accessType);
        EXPECT_EQ(L"proxy.test:3128", o->wideText);
        const OptionRecorder::Option* user = options.Find(AFX_INET_OPTION_WININET, INTERNET_OPTION_PROXY_USERNAME);
        ASSERT_NE(nullptr, user);
        EXPECT_EQ(L"alice", user->wideText);
        // An empty password is not set at all.
        EXPECT_EQ(nullptr, options.Find(AFX_INET_OPTION_WININET, INTERNET_OPTION_PROXY_PASSWORD));
    }
}

// tiSetProxyServer sets the option on the URL moniker layer, without a session handle. Server,
// user and password are set as narrow text. Disabling the proxy still sets the option, now as
// direct access with no proxy text.
TEST(InternetSession, ProcessProxyGoesToTheUrlMonikerSessionAsNarrowText)
{
    TiProxyInfo proxy;
    proxy.bEnabled = TRUE;
    proxy.nPort = 8081;
    lstrcpyW(proxy.szServer, L"gate.test");
    lstrcpyW(proxy.szUser, L"bob");
    lstrcpyW(proxy.szPassword, L"pw");
    {
        OptionRecorder options;
        tiSetProxyServer(proxy);
        const OptionRecorder::Option* o = options.Find(AFX_INET_OPTION_URLMON, INTERNET_OPTION_PROXY);
        ASSERT_NE(nullptr, o);
        EXPECT_FALSE(o->sessionHandle);
        EXPECT_EQ(static_cast<DWORD>(INTERNET_OPEN_TYPE_PROXY), o->accessType);
        EXPECT_EQ("gate.test:8081", o->narrowText);
        const OptionRecorder::Option* user = options.Find(AFX_INET_OPTION_URLMON, INTERNET_OPTION_PROXY_USERNAME);
        const OptionRecorder::Option* password =
            options.Find(AFX_INET_OPTION_URLMON, INTERNET_OPTION_PROXY_PASSWORD);
        ASSERT_NE(nullptr, user);
        ASSERT_NE(nullptr, password);
        EXPECT_EQ("bob", user->narrowText);
        EXPECT_EQ("pw", password->narrowText);
    }
    proxy.bEnabled = FALSE;
    OptionRecorder options;
    tiSetProxyServer(proxy);
    const OptionRecorder::Option* o = options.Find(AFX_INET_OPTION_URLMON, INTERNET_OPTION_PROXY);
    ASSERT_NE(nullptr, o);
    EXPECT_EQ(static_cast<DWORD>(INTERNET_OPEN_TYPE_DIRECT), o->accessType);
    EXPECT_FALSE(o->hasProxyText);
}

// SetTimeOut and SetProxy are called before the OptionRecorder exists, yet it still sees their
// options. So both settings are applied when Logon opens the session.
TEST(InternetSession, EngineSessionsGetTheTimeOutsAndTheProxy)
{
    Recorder rec;
    CTiHttpClient client;
    // Per the checks below, the first field is the connect time-out and the third is the send
    // time-out.
    client.SetTimeOut(TiTimeout{1000, 0, 3000});
    TiProxyInfo proxy;
    proxy.bEnabled = TRUE;
    // No port is set here, and the proxy text comes out as "p.test:8080".
    lstrcpyW(proxy.szServer, L"p.test");
    client.SetProxy(proxy);
    OptionRecorder options;
    ASSERT_TRUE(client.Logon(rec.Wnd(), L"OrbalTest"));

    // Reads an option's bytes as a DWORD only when exactly four bytes were recorded; a missing
    // option, or one of another size, yields 0.
    auto value = [](const OptionRecorder::Option* o) {
        DWORD v = 0;
        if (o != nullptr && o->value.size() == sizeof(DWORD))
            memcpy(&v, o->value.data(), sizeof(v));
        return v;
    };
    EXPECT_EQ(1000u, value(options.Find(AFX_INET_OPTION_WININET, INTERNET_OPTION_CONNECT_TIMEOUT)));
    EXPECT_EQ(3000u, value(options.Find(AFX_INET_OPTION_WININET, INTERNET_OPTION_SEND_TIMEOUT)));
    // 0 leaves the platform's default alone.
    EXPECT_EQ(nullptr, options.Find(AFX_INET_OPTION_WININET, INTERNET_OPTION_RECEIVE_TIMEOUT));
    const OptionRecorder::Option* o = options.Find(AFX_INET_OPTION_WININET, INTERNET_OPTION_PROXY);
    ASSERT_NE(nullptr, o);
    EXPECT_EQ(L"p.test:8080", o->wideText);
}

TEST(InternetSession, ConnectionCheck)
{
    // Flags start at all ones, so a call that never wrote them would not match the platform's
    // flags.
    DWORD flags = 0xFFFFFFFF;
    BOOL online = tiCheckNetConnect(TRUE, &flags, nullptr);
    DWORD platformFlags = 0;
    BOOL platform = ::InternetGetConnectedState(&platformFlags, 0);
    EXPECT_EQ(platformFlags, flags);
    // Online is reported only when InternetGetConnectedState succeeds and the offline bit is
    // clear. For example, success with the offline flag set must give FALSE.
    EXPECT_EQ(platform && (platformFlags & INTERNET_CONNECTION_OFFLINE) == 0, online != FALSE);
    // With FALSE, no flags pointer and an address on the scripted server, the check must return
    // true.
    EXPECT_TRUE(tiCheckNetConnect(FALSE, nullptr, HttpUrl(L"/echo")));
}

} // namespace
