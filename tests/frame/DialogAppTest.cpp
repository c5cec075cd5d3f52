// DialogAppTest.cpp - CTiWinApp_Dialog across real processes. Each test starts
// dialog_app.exe (a small program on the frame, see
// dialog_app/DialogAppProtocol.h) under Wine and looks at what it leaves: its
// event log, its windows, the settings file, its temporary folder, the
// machine-wide start-up key and the browser's "SyncMode5" setting of the test
// prefix. A few members are also called directly on a frame object made in
// this process.
#include <Orbal.h>

#include "ChildProcess.h"
#include "TestFolder.h"
#include "dialog_app/DialogAppProtocol.h"

#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace {

const wchar_t kRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kInternetSettingsKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
const wchar_t kProfileKey[] = L"Software\\Vantorel Software\\dialog_app";
const DWORD kWaitMs = 15000;

// --- registry values the tests change, put back as they were ---------------------------------------------

std::optional<std::wstring> ReadString(HKEY root, const wchar_t* key, const wchar_t* name)
{
    wchar_t text[1024] = {};
    DWORD bytes = sizeof(text);
    if (::RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, text, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(text);
}

std::optional<DWORD> ReadDword(HKEY root, const wchar_t* key, const wchar_t* name)
{
    DWORD value = 0;
    DWORD bytes = sizeof(value);
    if (::RegGetValueW(root, key, name, RRF_RT_REG_DWORD, nullptr, &value, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void WriteString(HKEY root, const wchar_t* key, const wchar_t* name, const std::wstring& text)
{
    ::RegSetKeyValueW(root, key, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void WriteDword(HKEY root, const wchar_t* key, const wchar_t* name, DWORD value)
{
    ::RegSetKeyValueW(root, key, name, REG_DWORD, &value, sizeof(value));
}

void DeleteValue(HKEY root, const wchar_t* key, const wchar_t* name) { ::RegDeleteKeyValueW(root, key, name); }

// Keeps one registry value for the lifetime of the object and puts it back.
class SavedValue
{
public:
    SavedValue(HKEY root, const wchar_t* key, const wchar_t* name) : m_root(root), m_key(key), m_name(name)
    {
        DWORD bytes = 0;
        if (::RegGetValueW(root, key, name, RRF_RT_ANY, &m_type, nullptr, &bytes) == ERROR_SUCCESS) {
            m_data.resize(bytes);
            m_exists = ::RegGetValueW(root, key, name, RRF_RT_ANY | RRF_NOEXPAND, &m_type, m_data.data(), &bytes) ==
                       ERROR_SUCCESS;
        }
    }
    ~SavedValue()
    {
        if (m_exists)
            ::RegSetKeyValueW(m_root, m_key, m_name, m_type, m_data.data(), static_cast<DWORD>(m_data.size()));
        else
            DeleteValue(m_root, m_key, m_name);
    }

private:
    HKEY m_root;
    const wchar_t* m_key;
    const wchar_t* m_name;
    DWORD m_type = 0;
    std::vector<BYTE> m_data;
    bool m_exists = false;
};

std::optional<DWORD> SyncMode() { return ReadDword(HKEY_CURRENT_USER, kInternetSettingsKey, L"SyncMode5"); }

// One event of an instance's log line "<pid> <event> <details>".
struct Event
{
    std::string name;
    std::vector<std::string> details;
};

HWND ToWindow(const std::string& text) { return reinterpret_cast<HWND>(std::stoul(text, nullptr, 16)); }

// --- the fixture: a private folder, application name and log per test ------------------------------------

class DialogApp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PathExists(m_folder.Path()));
        // Start from a known state of the two machine-wide values; both come back afterwards.
        DeleteValue(HKEY_LOCAL_MACHINE, kRunKey, L"dialog_app");
        DeleteValue(HKEY_CURRENT_USER, kInternetSettingsKey, L"SyncMode5");
    }

    void TearDown() override
    {
        m_apps.clear();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kProfileKey);
    }

    // Starts an instance on this test's folder, name and log, with more switches.
    ChildProcess& Start(const std::wstring& switches = L"")
    {
        const std::wstring arguments = L"--data \"" + DataFolder() + L"\" --name " + m_name + L" --log \"" + LogPath() +
                                       L"\" " + switches;
        m_apps.push_back(std::make_unique<ChildProcess>(BesideTestProgram(L"dialog_app.exe"), arguments));
        return *m_apps.back();
    }

    std::wstring DataFolder() const { return m_folder.Path(L"data"); }
    std::wstring LogPath() const { return m_folder.Path(L"log.txt"); }
    std::wstring SettingsFile() const { return DataFolder() + L"\\" + m_name + L".xml"; }
    std::wstring TempFile() const { return DataFolder() + L"\\Temp\\" + kTempFileName; }

    // The events the instance has logged so far.
    std::vector<Event> Events(const ChildProcess& app) const
    {
        std::vector<Event> events;
        std::istringstream lines(ReadFileText(LogPath()));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            DWORD pid = 0;
            Event event;
            if (!(words >> pid >> event.name) || pid != app.Id())
                continue;
            for (std::string word; words >> word;)
                event.details.push_back(word);
            events.push_back(event);
        }
        return events;
    }

    std::optional<Event> Find(const ChildProcess& app, const std::string& name) const
    {
        for (const Event& event : Events(app))
            if (event.name == name)
                return event;
        return std::nullopt;
    }

    // Waits until the instance logs the event (or ends, or the time is up).
    std::optional<Event> WaitFor(const ChildProcess& app, const std::string& name) const
    {
        const DWORD start = ::GetTickCount();
        for (;;) {
            if (auto event = Find(app, name))
                return event;
            if (!app.Running() || ::GetTickCount() - start > kWaitMs)
                return Find(app, name);
            ::Sleep(20);
        }
    }

    // Waits for the main dialog to be up; its window handle.
    HWND WaitReady(const ChildProcess& app) const
    {
        auto ready = WaitFor(app, "ready");
        return ready ? ToWindow(ready->details.at(0)) : nullptr;
    }

    // Closes the main dialog as the user would and waits for the end of the program.
    ::testing::AssertionResult CloseAndWait(const ChildProcess& app, HWND dialog) const
    {
        ::PostMessageW(dialog, WM_CLOSE, 0, 0);
        if (!app.WaitForExit(kWaitMs))
            return ::testing::AssertionFailure() << "the program did not end";
        return ::testing::AssertionSuccess();
    }

    TestFolder m_folder{L"orbal-dialogapp"};
    std::wstring m_name = L"OrbalDialogApp-" + m_folder.Suffix();
    std::vector<std::unique_ptr<ChildProcess>> m_apps;

private:
    SavedValue m_run{HKEY_LOCAL_MACHINE, kRunKey, L"dialog_app"};
    SavedValue m_syncMode{HKEY_CURRENT_USER, kInternetSettingsKey, L"SyncMode5"};
};

// --- one instance from start to end ----------------------------------------------------------------------

TEST_F(DialogApp, RunsItsDialogAndShutsDownInOrder)
{
    struct Case
    {
        std::optional<DWORD> syncModeBefore;
        DWORD syncModeAfter;
    };
    // A missing setting reads as 4, and 4 is what exit writes back.
    const Case cases[] = {{std::nullopt, 4}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.syncModeBefore ? "SyncMode5 present" : "SyncMode5 absent");
        if (c.syncModeBefore)
            WriteDword(HKEY_CURRENT_USER, kInternetSettingsKey, L"SyncMode5", *c.syncModeBefore);
        else
            DeleteValue(HKEY_CURRENT_USER, kInternetSettingsKey, L"SyncMode5");
        ::DeleteFileW(SettingsFile().c_str());

        ChildProcess& app = Start(L"--mark first --proxy 127.0.0.1:3128");
        ASSERT_TRUE(app.Started());
        HWND dialog = WaitReady(app);
        ASSERT_NE(nullptr, dialog);

        // While it runs: the browser checks every visit, the proxy is the
        // options', the profile lives under the registry root, and the
        // temporary folder holds the program's file.
        EXPECT_EQ(3u, SyncMode().value_or(0));
        auto proxy = Find(app, "proxy");
        ASSERT_TRUE(proxy.has_value());
        EXPECT_EQ("127.0.0.1:3128", proxy->details.at(0));
        EXPECT_EQ(app.Id(), ReadDword(HKEY_CURRENT_USER, (std::wstring(kProfileKey) + L"\\Frame").c_str(), L"Pid")
                                .value_or(0));
        EXPECT_TRUE(PathExists(TempFile()));
        EXPECT_TRUE(::IsWindowVisible(dialog));

        ASSERT_TRUE(CloseAndWait(app, dialog));
        EXPECT_TRUE(Find(app, "exit").has_value());
        EXPECT_NE(std::string::npos, ReadFileText(SettingsFile()).find("<Mark>first</Mark>"));
        EXPECT_EQ(c.syncModeAfter, SyncMode().value_or(0));
        // The folder's contents go; the folder stays for the next run.
        EXPECT_FALSE(PathExists(TempFile()));
        EXPECT_TRUE(PathExists(DataFolder() + L"\\Temp"));
    }
}

TEST_F(DialogApp, KeepsWorkingWithTheClassicLocale)
{
    // The runtime cannot make the user's default locale here; the frame
    // carries on with the classic one.
    ChildProcess& app = Start();
    auto ready = WaitFor(app, "ready");
    ASSERT_TRUE(ready.has_value());
    EXPECT_EQ("C", ready->details.at(2));
    ASSERT_TRUE(CloseAndWait(app, ToWindow(ready->details.at(0))));
    EXPECT_TRUE(Find(app, "exit").has_value());
}

TEST_F(DialogApp, StartupEntryFollowsTheAutoRunOption)
{
    const std::wstring quoted = L"\"" + BesideTestProgram(L"dialog_app.exe") + L"\"";
    struct Case
    {
        const char* what;
        std::optional<std::wstring> before;
        const wchar_t* autorun;
        std::optional<std::wstring> after;
    };
    const Case cases[] = {
        {"written, quoted", std::nullopt, L"1", quoted},
        {"an existing entry kept", std::wstring(L"C:\\elsewhere\\other.exe"), L"1", std::wstring(L"C:\\elsewhere\\other.exe")},
        {"removed", quoted, L"0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            WriteString(HKEY_LOCAL_MACHINE, kRunKey, L"dialog_app", *c.before);
        else
            DeleteValue(HKEY_LOCAL_MACHINE, kRunKey, L"dialog_app");
        ChildProcess& app = Start(std::wstring(L"--autorun ") + c.autorun);
        HWND dialog = WaitReady(app);
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(c.after, ReadString(HKEY_LOCAL_MACHINE, kRunKey, L"dialog_app"));
        ASSERT_TRUE(CloseAndWait(app, dialog));
    }
}

TEST_F(DialogApp, ForceCloseEndsTheProcessWithTheOptionsSaved)
{
    ChildProcess& app = Start(L"--mark forced --force-close 0");
    DWORD exitCode = 1;
    ASSERT_TRUE(app.WaitForExit(kWaitMs, &exitCode));
    EXPECT_EQ(0u, exitCode);
    EXPECT_TRUE(Find(app, "ready").has_value());
    EXPECT_NE(std::string::npos, ReadFileText(SettingsFile()).find("<Mark>forced</Mark>"));
    // Nothing else of the shut-down ran.
    EXPECT_FALSE(Find(app, "exit").has_value());
    EXPECT_TRUE(PathExists(TempFile()));
    EXPECT_EQ(3u, SyncMode().value_or(0));
}

TEST_F(DialogApp, HidingOwnerIsAToolWindowThatClosesAHiddenDialog)
{
    ChildProcess& app = Start(L"--hide");
    auto ready = WaitFor(app, "ready");
    ASSERT_TRUE(ready.has_value());
    HWND dialog = ToWindow(ready->details.at(0));
    HWND owner = ToWindow(ready->details.at(1));
    ASSERT_NE(nullptr, owner);
    EXPECT_EQ(owner, ::GetWindow(dialog, GW_OWNER));
    EXPECT_FALSE(::IsWindowVisible(owner));
    const LONG exStyle = ::GetWindowLongW(owner, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
    // A close request to the owner passes to the dialog only while the dialog is hidden.
    ::SendMessageW(owner, WM_CLOSE, 0, 0);
    EXPECT_TRUE(app.Running());
    EXPECT_TRUE(::IsWindow(owner));
    ::ShowWindow(dialog, SW_HIDE);
    ::SendMessageW(owner, WM_CLOSE, 0, 0);
    ASSERT_TRUE(app.WaitForExit(kWaitMs));
    EXPECT_TRUE(Find(app, "exit").has_value());
}

// --- several instances -----------------------------------------------------------------------------------

TEST_F(DialogApp, SecondInstanceWakesTheFirstAndEnds)
{
    struct Case
    {
        const char* what;
        const wchar_t* firstSwitches;
        const wchar_t* secondSwitches;   // the wake-up message is the starting instance's
        bool woken;                      // the first instance received it (and showed itself)
        bool visible;
    };
    const Case cases[] = {
        {"hidden, woken", L"--show hidden", L"--single --wake", true, true},
        {"hidden, no wake-up message", L"--show hidden", L"--single", false, false},
        // Visible, so not woken; restored from the task bar.
        {"minimised", L"--show minimized", L"--single --wake", false, true},
        // The message reaches the dialog, not the invisible owner above it.
        {"hidden with its owner, woken", L"--show hidden --hide", L"--single --wake", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChildProcess& first = Start(std::wstring(L"--single --mark first ") + c.firstSwitches);
        HWND dialog = WaitReady(first);
        ASSERT_NE(nullptr, dialog);
        // A value of the user's own while the first runs, to see whether the second restores anything.
        WriteDword(HKEY_CURRENT_USER, kInternetSettingsKey, L"SyncMode5", 7);

        ChildProcess& second = Start(std::wstring(c.secondSwitches) + L" --mark second");
        ASSERT_TRUE(second.WaitForExit(kWaitMs));
        EXPECT_FALSE(Find(second, "ready").has_value()) << "the second instance showed a window";

        EXPECT_EQ(c.woken, Find(first, "woken").has_value());
        EXPECT_EQ(c.visible, ::IsWindowVisible(dialog) != FALSE);
        EXPECT_FALSE(::IsIconic(dialog));
        if (::IsWindowVisible(dialog)) {
            EXPECT_EQ(dialog, ::GetForegroundWindow());
        }

        // The refused instance ran no shut-down under the running one.
        EXPECT_EQ(std::string::npos, ReadFileText(SettingsFile()).find("<Mark>second</Mark>"));
        EXPECT_EQ(7u, SyncMode().value_or(0));
        EXPECT_TRUE(PathExists(TempFile()));

        ASSERT_TRUE(CloseAndWait(first, dialog));
        EXPECT_NE(std::string::npos, ReadFileText(SettingsFile()).find("<Mark>first</Mark>"));
    }
}

TEST_F(DialogApp, WithoutTheSwitchInstancesShareTheTemporaryFolderUntilTheLastEnds)
{
    WriteDword(HKEY_CURRENT_USER, kInternetSettingsKey, L"SyncMode5", 1);
    ChildProcess& first = Start(L"--mark first");
    HWND firstDialog = WaitReady(first);
    ASSERT_NE(nullptr, firstDialog);
    ChildProcess& second = Start(L"--mark second");
    HWND secondDialog = WaitReady(second);
    ASSERT_NE(nullptr, secondDialog);
    EXPECT_TRUE(first.Running());

    ASSERT_TRUE(CloseAndWait(first, firstDialog));
    // The second still runs: its files stay, and the user's setting is back.
    EXPECT_TRUE(PathExists(TempFile()));
    EXPECT_EQ(1u, SyncMode().value_or(0));

    ASSERT_TRUE(CloseAndWait(second, secondDialog));
    EXPECT_FALSE(PathExists(TempFile()));
    EXPECT_EQ(1u, SyncMode().value_or(0));
    EXPECT_NE(std::string::npos, ReadFileText(SettingsFile()).find("<Mark>second</Mark>"));
}

// --- members called on a frame object of this process ----------------------------------------------------

class CFrameUnderTest : public CTiWinApp_Dialog
{
public:
    CFrameUnderTest() : CTiWinApp_Dialog(nullptr) {}
    CDialog* CreateMainDialog(CWnd*) override { return nullptr; }
};

TEST(DialogFrame, AutoRunWritesKeepsOverwritesAndRemovesTheEntry)
{
    SavedValue saved(HKEY_LOCAL_MACHINE, kRunKey, L"frame_tests");
    CFrameUnderTest frame;
    const std::wstring quoted = L"\"" + BesideTestProgram(L"frame_tests.exe") + L"\"";
    const std::wstring other = L"C:\\elsewhere\\other.exe";
    struct Case
    {
        std::optional<std::wstring> before;
        int enable, force;
        std::optional<std::wstring> after;
    };
    const Case cases[] = {
        {std::nullopt, 1, 0, quoted}, {other, 1, 0, other},       {other, 1, 1, quoted},
        {other, 0, 0, std::nullopt},  {std::nullopt, 0, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "enable " << c.enable << " force " << c.force);
        if (c.before)
            WriteString(HKEY_LOCAL_MACHINE, kRunKey, L"frame_tests", *c.before);
        else
            DeleteValue(HKEY_LOCAL_MACHINE, kRunKey, L"frame_tests");
        frame.AutoRun(c.enable, c.force);
        EXPECT_EQ(c.after, ReadString(HKEY_LOCAL_MACHINE, kRunKey, L"frame_tests"));
    }
}

// Marks a global locale of the test's own.
struct MarkerFacet : std::locale::facet
{
    static std::locale::id id;
};
std::locale::id MarkerFacet::id;

TEST(DialogFrame, SwitchesTheGlobalLocaleAndBack)
{
    struct Case
    {
        const wchar_t* environment;
        bool userLocaleExists;
    };
    // The runtime knows only the "C" locale by name: other user locales throw.
    const Case cases[] = {{L"LC_ALL=C.UTF-8", false}, {L"LC_ALL=C", true}};
    const wchar_t* inherited = ::_wgetenv(L"LC_ALL");
    const std::wstring restore = std::wstring(L"LC_ALL=") + (inherited != nullptr ? inherited : L"");
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new MarkerFacet));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.environment);
        ::_wputenv(c.environment);
        bool made = true;
        try {
            std::locale user("");
        } catch (const std::runtime_error&) {
            made = false;
        }
        EXPECT_EQ(c.userLocaleExists, made);
        {
            CFrameUnderTest frame;
            EXPECT_FALSE(std::has_facet<MarkerFacet>(std::locale()));
            EXPECT_EQ("C", std::locale().name());
        }
        EXPECT_TRUE(std::has_facet<MarkerFacet>(std::locale()));
    }
    ::_wputenv(restore.c_str());
    std::locale::global(previous);
}

} // namespace
