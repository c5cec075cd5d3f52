// SaveSafetyTest.cpp - settings saves leave the old file or the new one:
// a child saving in a loop is killed at random moments, and saves run on a
// small disk that fills up.
#include "SaveContent.h"

#include <FileBytes.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Names of the temporary files that saves left in folder.
std::vector<CString> Leftovers(const CString& folder)
{
    std::vector<CString> names;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(folder + L"\\*.tmp", &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        names.push_back(folder + L"\\" + data.cFileName);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return names;
}

CString Variable(LPCTSTR name)
{
    TCHAR value[MAX_PATH] = {};
    const DWORD n = ::GetEnvironmentVariableW(name, value, MAX_PATH);
    return n > 0 && n < MAX_PATH ? CString(value) : CString();
}

// A fresh folder in the temporary folder, removed with its contents.
class ScratchFolder
{
public:
    explicit ScratchFolder(LPCTSTR name)
    {
        TCHAR temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        m_path.Format(L"%sorbal-%s-%lu", temp, name, ::GetCurrentProcessId());
        tiRemoveDirectory(m_path, TRUE);
        ::CreateDirectoryW(m_path, nullptr);
    }
    ~ScratchFolder() { tiRemoveDirectory(m_path, TRUE); }
    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

// The bytes each generation's save writes, made in this process with the
// same code the child runs.
std::string ReferenceBytes(bool ini, int generation)
{
    ScratchFolder folder(ini ? L"reference-ini" : L"reference-options");
    if (ini) {
        CTiINIFile file(folder.Path() + L"\\settings.ini");
        savetest::FillIni(file, generation, 300);
        EXPECT_TRUE(file.WriteFile());
        return ReadFileBytes(folder.Path() + L"\\settings.ini");
    }
    savetest::CBulkOptions options;
    savetest::InitOptions(options, folder.Path(), generation, 1500);
    EXPECT_TRUE(options.Save());
    return ReadFileBytes(options.m_strSettingFile);
}

// Starts the child saving into folder, waits for its first complete save,
// kills it after a random delay and checks what is left, kills times.
void KillDuringSaves(bool ini, int kills)
{
    const std::string generations[2] = {ReferenceBytes(ini, 1), ReferenceBytes(ini, 2)};
    ASSERT_NE(generations[0], generations[1]);
    ASSERT_GT(generations[0].size(), 100000u);

    TCHAR program[MAX_PATH];
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    const CString child = CTiSplitPath::GetFullPath(program) + savetest::kChildProgram;
    ScratchFolder folder(ini ? L"kill-ini" : L"kill-options");
    const CString target = folder.Path() + (ini ? L"\\settings.ini" : L"\\Bulk.xml");

    const unsigned seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "random seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, 60);
    int leftovers = 0;
    for (int kill = 0; kill < kills; ++kill) {
        CString eventName;
        eventName.Format(L"orbal-save-ready-%lu-%d", ::GetCurrentProcessId(), kill);
        HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, eventName);
        ASSERT_NE(nullptr, ready);
        CString command;
        command.Format(L"\"%s\" %s \"%s\" %s", static_cast<LPCTSTR>(child), ini ? L"ini" : L"options",
                       static_cast<LPCTSTR>(folder.Path()), static_cast<LPCTSTR>(eventName));
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process = {};
        ASSERT_TRUE(::CreateProcessW(nullptr, command.GetBuffer(command.GetLength()), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                     &startup, &process))
            << LPCTSTR(child);
        command.ReleaseBuffer();
        HANDLE waits[2] = {ready, process.hProcess};
        const DWORD started = ::WaitForMultipleObjects(2, waits, FALSE, 60000);
        const int ms = delay(random);
        if (started == WAIT_OBJECT_0)
            ::Sleep(ms);
        ::TerminateProcess(process.hProcess, 9);
        ::WaitForSingleObject(process.hProcess, INFINITE);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(ready);
        ASSERT_EQ(WAIT_OBJECT_0, started) << "the child never finished its first save";

        const std::string bytes = ReadFileBytes(target);
        EXPECT_TRUE(bytes == generations[0] || bytes == generations[1])
            << "kill " << kill << " after " << ms << " ms left " << bytes.size() << " bytes";
        // The next save clears what a killed one left: never more than one.
        const size_t left = Leftovers(folder.Path()).size();
        EXPECT_LE(left, 1u) << "kill " << kill;
        leftovers += static_cast<int>(left);
    }
    std::printf("[          ] %d kills, %d of them left a temporary file for the next save to delete\n", kills,
                leftovers);

    if (!ini) {
        // The next start reads the saved settings, not the defaults.
        savetest::CBulkOptions options;
        savetest::InitOptions(options, folder.Path(), 0, 0);
        EXPECT_TRUE(options.Load()) << LPCTSTR(options.GetLoadReport());
        EXPECT_TRUE(options.m_generation == 1 || options.m_generation == 2) << options.m_generation;
        EXPECT_EQ(1000 * options.m_generation, options.m_nDelay);
    }
}

TEST(InterruptedSave, IniFileIsAlwaysTheOldOrTheNew) { KillDuringSaves(true, 30); }

TEST(InterruptedSave, OptionsFileIsAlwaysTheOldOrTheNew) { KillDuringSaves(false, 30); }

// --- full disk --------------------------------------------------------------------------

// Fills the disk that holds folder until only free bytes are left; the
// filler goes with the object.
class Filler
{
public:
    Filler(const CString& folder, DWORD free) : m_path(folder + L"\\filler.bin")
    {
        HANDLE file = ::CreateFileW(m_path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        static const char block[4096] = {};
        DWORD written = 0;
        LONGLONG size = 0;
        while (::WriteFile(file, block, sizeof block, &written, nullptr) && written > 0)
            size += written;
        m_full = ::GetLastError() == ERROR_DISK_FULL;
        LARGE_INTEGER end;
        end.QuadPart = size > free ? size - free : 0;
        ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
        ::SetEndOfFile(file);
        ::CloseHandle(file);
    }
    ~Filler() { ::DeleteFileW(m_path); }
    bool Full() const { return m_full; }

private:
    CString m_path;
    bool m_full = false;
};

// One kind of settings save, at a small and at a larger size.
struct SaveKind
{
    LPCTSTR name;
    LPCTSTR file;
    bool (*save)(const CString& folder, int generation, int size);
};

bool SaveIni(const CString& folder, int generation, int size)
{
    CTiINIFile ini(folder + L"\\settings.ini");
    savetest::FillIni(ini, generation, size);
    return ini.WriteFile();
}

bool SaveOptions(const CString& folder, int generation, int size)
{
    savetest::CBulkOptions options;
    savetest::InitOptions(options, folder, generation, size * 12);
    return options.Save();
}

bool SaveXml(const CString& folder, int generation, int size)
{
    CTiXmlDoc doc;
    doc.AddElem(L"Rows");
    for (int r = 0; r < size * 12; ++r) {
        CString row;
        row.Format(L"generation %d, row %d: the quick brown fox jumps over the lazy dog", generation, r);
        doc.AddChildElem(L"Row", TiXmlStr(row));
    }
    const bool saved = doc.Save(folder + L"\\rows.xml");
    if (!saved) {
        EXPECT_FALSE(doc.GetError().IsEmpty());   // the reason is reported
    }
    return saved;
}

// On a disk with no room, or too little room, for the new file a save
// reports failure and the old file stays as it was; with room it succeeds.
TEST(FullDisk, SavesKeepTheOldFileAndReportFailure)
{
    const CString disk = Variable(L"ORBAL_SMALL_DISK");
    if (disk.IsEmpty())
        GTEST_SKIP() << "no small disk in this prefix (tools/run-tests.sh mounts one where it runs as root)";
    const CString folder = disk + L"\\settings";
    ASSERT_TRUE(::CreateDirectoryW(folder, nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);

    const SaveKind kinds[] = {
        {L"INI", L"settings.ini", SaveIni},
        {L"options", L"Bulk.xml", SaveOptions},
        {L"XML", L"rows.xml", SaveXml},
    };
    for (const SaveKind& kind : kinds) {
        for (DWORD free : {0ul, 8192ul}) {
            SCOPED_TRACE(testing::Message() << LPCTSTR(kind.name) << " with " << free << " bytes free");
            const CString path = folder + L"\\" + kind.file;
            ASSERT_TRUE(kind.save(folder, 1, 10));
            const std::string old = ReadFileBytes(path);
            {
                Filler filler(folder, free);
                ASSERT_TRUE(filler.Full());
                EXPECT_FALSE(kind.save(folder, 2, 14));   // about twice the old size
                EXPECT_EQ(old, ReadFileBytes(path));
                EXPECT_TRUE(Leftovers(folder).empty());
            }
            EXPECT_TRUE(kind.save(folder, 2, 14));
            EXPECT_NE(old, ReadFileBytes(path));
        }
    }
    tiRemoveDirectory(folder, TRUE);
}

} // namespace
