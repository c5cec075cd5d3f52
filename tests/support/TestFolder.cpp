// TestFolder.cpp - TestFolder and the whole-file helpers.
#include "TestFolder.h"

#include <Orbal.h>

#include <fstream>
#include <iterator>

TestFolder::TestFolder(const wchar_t* prefix)
{
    // The counter is shared by every folder of the process and incremented atomically, so the
    // second folder of process 1234 gets "1234-2".
    static LONG counter = 0;
    m_suffix = std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(::InterlockedIncrement(&counter));
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    // GetTempPathW returns a path ending in a backslash, so the prefix follows it directly.
    m_path = std::wstring(temp) + prefix + L"-" + m_suffix;
    tiCreateDirectory(m_path.c_str());
}

TestFolder::~TestFolder() { tiRemoveDirectory(m_path.c_str(), TRUE); }

std::string ReadFileText(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    // Reads in binary mode so bytes come back unchanged; a file that cannot be opened yields an
    // empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileText(const std::wstring& path, const std::string& bytes)
{
    // trunc drops any earlier contents before the bytes are written.
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Holds for folders as well as files.
bool PathExists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
