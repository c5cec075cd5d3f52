// TiINIFile.cpp - CTiINIFile.
//
// Sections: construction, files, sections and items, values, implementation.
//
// Files are converted between wide and narrow text through the ANSI code page
// explicitly, never by switching the process-wide locale, so reading and
// writing is safe next to other threads.
#include "TiINIFile.h"

#include "frame/AnsiText.h"
#include "frame/TiString.h"

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// Lines longer than this many bytes are cut there; the rest of the line is
// skipped and reading goes on with the next line.
constexpr size_t kMaxLineBytes = 1023;

// Closes a C runtime file however the function using it ends.
struct FileCloser
{
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

} // namespace

// --- construction ----------------------------------------------------------------------

CTiINIFile::CTiINIFile() = default;

CTiINIFile::CTiINIFile(LPCTSTR path) : m_path(path) {}

CTiINIFile::CTiINIFile(const CTiINIFile& other) { *this = other; }

CTiINIFile& CTiINIFile::operator=(const CTiINIFile& other)
{
    if (this == &other)
        return *this;
    m_path = other.m_path;
    m_ignoreCase = other.m_ignoreCase;
    m_keys.clear();
    for (const auto& key : other.m_keys)
        m_keys.push_back(std::make_unique<_TiINIKey>(*key));
    return *this;
}

CTiINIFile::~CTiINIFile() = default;

// --- files -------------------------------------------------------------------------------

bool CTiINIFile::ReadFile(bool ignoreCase)
{
    m_ignoreCase = ignoreCase;
    FilePtr file(_wfopen(m_path, L"rb"));
    if (!file)
        return false;

    CString section;
    std::string line;
    bool cut = false;
    auto finishLine = [&] {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const CString text = CString(line.c_str());
        line.clear();
        cut = false;
        if (text.IsEmpty())
            return;
        if (text[0] == _T('[') && text[text.GetLength() - 1] == _T(']')) {
            section = text;
            section.TrimLeft(_T('['));
            section.TrimRight(_T(']'));
            return;
        }
        CString value;
        const CString name = GetItemAndValue(text, value);
        SetValue(section, name, ReplaceValue(value, true), true);
    };

    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file.get())) > 0) {
        for (size_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c == '\n') {
                finishLine();
            } else if (!cut) {
                line.push_back(c);
                if (line.size() > kMaxLineBytes + 1) {   // one byte of slack for a CR
                    line.resize(AnsiCutPoint(line, kMaxLineBytes));
                    cut = true;
                }
            }
        }
    }
    if (!line.empty())
        finishLine();
    return true;
}

bool CTiINIFile::WriteFile()
{
    FilePtr file(_wfopen(m_path, L"wb"));
    if (!file)
        return false;
    std::string out;
    for (const auto& key : m_keys) {
        out += tiMfcStringToStdString(_T("[") + key->name + _T("]"));
        out += "\r\n";
        for (const CString& item : key->items) {
            out += tiMfcStringToStdString(ReplaceValue(item, false));
            out += "\r\n";
        }
        out += "\r\n";
    }
    return std::fwrite(out.data(), 1, out.size(), file.get()) == out.size();
}

void CTiINIFile::Reset() { m_keys.clear(); }

// --- sections and items ---------------------------------------------------------------------

CString CTiINIFile::GetKeyName(int index) const { return m_keys[static_cast<size_t>(index)]->name; }

std::vector<CString>* CTiINIFile::GetItemList(LPCTSTR section)
{
    _TiINIKey* key = FindKey(section);
    return key == nullptr ? nullptr : &key->items;
}

int CTiINIFile::GetItemSize(LPCTSTR section)
{
    _TiINIKey* key = FindKey(section);
    return key == nullptr ? 0 : static_cast<int>(key->items.size());
}

CString CTiINIFile::GetItemName(LPCTSTR section, int index)
{
    _TiINIKey* key = FindKey(section);
    if (key == nullptr)
        return CString();
    CString value;
    return GetItemAndValue(key->items[static_cast<size_t>(index)], value);
}

CString CTiINIFile::GetItemAndValue(const CString& line, CString& value)
{
    const int equals = line.Find(_T('='));
    if (equals < 0) {
        value = line;
        return CString();
    }
    value = line.Mid(equals + 1);
    return line.Left(equals);
}

bool CTiINIFile::IsHaveItem(LPCTSTR section, LPCTSTR item) { return GetItemIndex(section, item) >= 0; }

bool CTiINIFile::DeleteKey(LPCTSTR section)
{
    for (auto it = m_keys.begin(); it != m_keys.end(); ++it) {
        if (Compare((*it)->name, section)) {
            m_keys.erase(it);
            return true;
        }
    }
    return false;
}

bool CTiINIFile::DeleteItem(LPCTSTR section, LPCTSTR item)
{
    _TiINIKey* key = FindKey(section);
    const int index = key == nullptr ? -1 : ItemIndex(*key, item);
    if (index < 0)
        return false;
    key->items.erase(key->items.begin() + index);
    return true;
}

// --- values -------------------------------------------------------------------------------------

bool CTiINIFile::SetValue(LPCTSTR section, LPCTSTR item, LPCTSTR text, bool create)
{
    _TiINIKey* key = FindKey(section);
    const int index = key == nullptr ? -1 : ItemIndex(*key, item);
    if (index < 0 && !create)
        return false;
    if (key == nullptr) {
        m_keys.push_back(std::make_unique<_TiINIKey>());
        key = m_keys.back().get();
        key->name = section;
        key->created = create;
    }
    const CString line = CString(item) + _T("=") + text;
    if (index >= 0)
        key->items[static_cast<size_t>(index)] = line;
    else
        key->items.push_back(line);
    return true;
}

bool CTiINIFile::SetValue(LPCTSTR section, LPCTSTR item, int value, bool create)
{
    CString text;
    text.Format(_T("%d"), value);
    return SetValue(section, item, static_cast<LPCTSTR>(text), create);
}

bool CTiINIFile::SetValue(LPCTSTR section, LPCTSTR item, double value, bool create)
{
    CString text;
    text.Format(_T("%e"), value);
    return SetValue(section, item, static_cast<LPCTSTR>(text), create);
}

bool CTiINIFile::SetValue(LPCTSTR section, LPCTSTR item, unsigned long value, bool create)
{
    CString text;
    text.Format(_T("%lu"), value);
    return SetValue(section, item, static_cast<LPCTSTR>(text), create);
}

CString CTiINIFile::GetValueS(LPCTSTR section, LPCTSTR item, LPCTSTR defaultValue)
{
    _TiINIKey* key = FindKey(section);
    const int index = key == nullptr ? -1 : ItemIndex(*key, item);
    if (index < 0)
        return defaultValue;
    CString value;
    GetItemAndValue(key->items[static_cast<size_t>(index)], value);
    return value;
}

int CTiINIFile::GetValueI(LPCTSTR section, LPCTSTR item, int defaultValue)
{
    const CString value = GetValueS(section, item);
    return value.IsEmpty() ? defaultValue : _wtoi(value);
}

double CTiINIFile::GetValueF(LPCTSTR section, LPCTSTR item, double defaultValue)
{
    const CString value = GetValueS(section, item);
    return value.IsEmpty() ? defaultValue : std::wcstod(value, nullptr);
}

unsigned long CTiINIFile::GetValueC(LPCTSTR section, LPCTSTR item, unsigned long defaultValue)
{
    const CString value = GetValueS(section, item);
    return value.IsEmpty() ? defaultValue : std::wcstoul(value, nullptr, 10);
}

// --- implementation ---------------------------------------------------------------------------------

CString CTiINIFile::ReplaceValue(const CString& text, bool) { return text; }

bool CTiINIFile::Compare(LPCTSTR a, LPCTSTR b) const
{
    return (m_ignoreCase ? _wcsicmp(a, b) : std::wcscmp(a, b)) == 0;
}

CTiINIFile::_TiINIKey* CTiINIFile::FindKey(LPCTSTR name)
{
    for (const auto& key : m_keys) {
        if (Compare(key->name, name))
            return key.get();
    }
    return nullptr;
}

CTiINIFile::_TiINIKey* CTiINIFile::FindKey(int index)
{
    return index >= 0 && index < GetKeySzie() ? m_keys[static_cast<size_t>(index)].get() : nullptr;
}

int CTiINIFile::GetItemIndex(LPCTSTR section, LPCTSTR item)
{
    _TiINIKey* key = FindKey(section);
    return key == nullptr ? -1 : ItemIndex(*key, item);
}

int CTiINIFile::ItemIndex(const _TiINIKey& key, LPCTSTR item) const
{
    for (size_t i = 0; i < key.items.size(); ++i) {
        CString value;
        if (Compare(GetItemAndValue(key.items[i], value), item))
            return static_cast<int>(i);
    }
    return -1;
}
