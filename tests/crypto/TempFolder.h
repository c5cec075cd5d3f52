// TempFolder.h - a private folder under the system's temporary folder for the
// file tests, removed with everything in it when the test ends.
#pragma once

#include <Orbal.h>

#include <string>
#include <vector>

class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Whether the host can store a file of this name (Wine maps names through the
    // host's locale, and a missing host locale loses the characters outside ASCII).
    bool CanStore(const std::wstring& name) const;
    // The full path of name inside the folder.
    std::wstring Path(const std::wstring& name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

// Whole-file helpers; ReadFileBytes gives an empty vector for a missing file.
void WriteFileBytes(const std::wstring& path, const std::vector<BYTE>& bytes);
std::vector<BYTE> ReadFileBytes(const std::wstring& path);
bool FileExists(const std::wstring& path);
// Bytes 0, 1, 2, ... of a fixed pseudo-random sequence.
std::vector<BYTE> PatternBytes(size_t count, unsigned seed = 1);
