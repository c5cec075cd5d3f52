// TiFile.cpp - CTiFile.
#include "TiFile.h"

#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// Copies as much of text as fits before the field's last character, which
// stays zero.
template <size_t N>
void CopyField(WCHAR (&field)[N], LPCWSTR text)
{
    // Zero-filling first makes the unused tail of each field zeros on disk, and the last character
    // stays zero because wcsncpy copies at most N - 1; a 25-character flag keeps its first 20
    // characters in szFlag[21].
    wmemset(field, 0, N);
    if (text != nullptr)
        wcsncpy(field, text, N - 1);
}

template <size_t N>
void TerminateField(WCHAR (&field)[N])
{
    // Bytes read from disk may hold no zero, so this keeps wcscmp and CString from reading past
    // the field.
    field[N - 1] = 0;
}

} // namespace

CTiFile::CTiFile()
{
    memset(&m_head, 0, sizeof(m_head));
}

CTiFile::CTiFile(const char* path, std::ios_base::openmode mode) : std::fstream(path, mode)
{
    memset(&m_head, 0, sizeof(m_head));
}

CTiFile::CTiFile(LPCWSTR path, std::ios_base::openmode mode) : std::fstream(path, mode)
{
    memset(&m_head, 0, sizeof(m_head));
}

void CTiFile::SetHeadInfo(LPCWSTR flag, DWORD version, DWORD holdSize, LPCWSTR text1, LPCWSTR text2)
{
    memset(&m_head, 0, sizeof(m_head));
    CopyField(m_head.szFlag, flag);
    CopyField(m_head.szText1, text1);
    CopyField(m_head.szText2, text2);
    m_head.dwVersion = version;
    m_head.dwHoldSize = holdSize;
}

BOOL CTiFile::CheckFlag(LPCWSTR flag) const
{
    return flag != nullptr && wcscmp(m_head.szFlag, flag) == 0;
}

BOOL CTiFile::ReadHeadInfo(LPCWSTR flag)
{
    // Reading into a local leaves m_head unchanged when fewer than 184 bytes arrive.
    _TIFILEHEAD head;
    read(reinterpret_cast<char*>(&head), HeadSize);
    if (gcount() != HeadSize)
        return FALSE;
    TerminateField(head.szFlag);
    TerminateField(head.szText1);
    TerminateField(head.szText2);
    m_head = head;
    // On a mismatch, m_head already holds the file's header, so GetFlag can still report it.
    if (flag != nullptr && !CheckFlag(flag)) {
        close();
        setstate(std::ios_base::failbit);
        return FALSE;
    }
    return TRUE;
}

BOOL CTiFile::WriteHeadInfo()
{
    write(reinterpret_cast<const char*>(&m_head), HeadSize);
    return !fail();
}

int CTiFile::ReadPro(CString& text, int count)
{
    text.Empty();
    if (count <= 0 || fail() || eof())
        return 0;
    // The two extra zero bytes end the text: for count 8, four characters are read, followed by a
    // zero character. The text also stops at its first zero character.
    std::vector<char> bytes(size_t(count) + sizeof(WCHAR), 0);
    read(bytes.data(), count);
    const int got = int(gcount());
    if (got == 0)
        return 0;
    // The buffer's zero tail terminates the text whatever was read.
    text = reinterpret_cast<LPCWSTR>(bytes.data());
    return got;
}

int CTiFile::WritePro(LPCWSTR text, int count)
{
    if (count <= 0 || fail())
        return 0;
    std::vector<WCHAR> chars(size_t(count), 0);
    if (text != nullptr)
        wcsncpy(chars.data(), text, size_t(count));
    // Each WCHAR is two bytes, so count 5 writes 10 bytes, with no terminator beyond them.
    write(reinterpret_cast<const char*>(chars.data()), std::streamsize(count) * 2);
    return fail() ? 0 : count * 2;
}

LONGLONG CTiFile::GetFileSize(LPCTSTR path)
{
    if (path == nullptr)
        return -1;
    std::ifstream file(path, std::ios_base::in | std::ios_base::binary);
    if (!file)
        return -1;
    // The end position is the length; tellg gives -1 when seeking fails.
    file.seekg(0, std::ios_base::end);
    return LONGLONG(file.tellg());
}
