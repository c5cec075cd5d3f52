// TestFolder.h - a folder of its own for one test under the system's
// temporary folder, and whole-file helpers for what programs leave in it.
#pragma once

#include <windows.h>

#include <string>

class TestFolder
{
public:
    // Creates <temp>\<prefix>-<process id>-<count>.
    explicit TestFolder(const wchar_t* prefix);
    // Removes the folder with everything in it.
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::wstring& Path() const { return m_path; }
    // The full path of name inside the folder.
    std::wstring Path(const std::wstring& name) const { return m_path + L"\\" + name; }
    // "<process id>-<count>": unique among the folders of this run.
    const std::wstring& Suffix() const { return m_suffix; }

private:
    std::wstring m_suffix;
    std::wstring m_path;
};

// The whole file as bytes; empty when it cannot be read.
std::string ReadFileText(const std::wstring& path);
// Replaces the file with the bytes.
void WriteFileText(const std::wstring& path, const std::string& bytes);
bool PathExists(const std::wstring& path);
