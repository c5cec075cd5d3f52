// TiINIFile.cpp - CTiINIFile.
//
// Sections: construction, files, sections and items, values, implementation.
//
// Files are converted between wide and narrow text through the ANSI code page
// explicitly, never by switching the process-wide locale, so reading and
// writing is safe next to other threads.
#include "TiINIFile.h"

#include "frame/AnsiText.h"
#include "frame/TiAtomicSave.h"
#include "frame/TiString.h"

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

// Lines longer than this many bytes are cut there; the rest of the line is
// skipped and reading goes on with the next line.
constexpr size_t kMaxLineBytes = 1023;

// Names compare without regard to case by folding each unit alone, the same
// folding for comparisons and for the hash.
wchar_t FoldUnit(wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); }

bool SameFolded(LPCTSTR a, LPCTSTR b)
{
    for (; *a != 0 && *b != 0; ++a, ++b) {
        if (FoldUnit(*a) != FoldUnit(*b))
            return false;
    }
    return *a == *b;
}

// The name of an item line: the text before its first "=", or all of it.
std::wstring LineName(const CString& line)
{
    const int equals = line.Find(_T('='));
    return std::wstring(static_cast<LPCTSTR>(line), equals < 0 ? 0 : static_cast<size_t>(equals));
}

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
    m_cutLines = other.m_cutLines;
    m_keys.clear();
    for (const auto& key : other.m_keys)
        m_keys.push_back(std::make_unique<_TiINIKey>(*key));
    DropIndexes();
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
    m_cutLines = 0;

    // CR, LF and CR LF each end a line (the empty line between CR and LF is
    // skipped like every empty line); a line that grows past the limit is cut
    // at a character boundary and the rest of it skipped.
    CString section;
    std::string line;
    bool cut = false;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file.get())) > 0) {
        for (size_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c == '\r' || c == '\n') {
                ReadLine(line, section);
                line.clear();
                cut = false;
                continue;
            }
            if (cut)
                continue;
            line.push_back(c);
            if (line.size() > kMaxLineBytes) {
                line.resize(AnsiCutPoint(line, kMaxLineBytes));
                cut = true;
                ++m_cutLines;
            }
        }
    }
    if (!line.empty())
        ReadLine(line, section);
    return true;
}

void CTiINIFile::ReadLine(const std::string& bytes, CString& section)
{
    if (bytes.empty())
        return;
    const CString text(bytes.c_str());
    if (text[0] == _T('[') && text[text.GetLength() - 1] == _T(']')) {
        section = text;
        section.TrimLeft(_T('['));
        section.TrimRight(_T(']'));
        if (FindKey(section) == nullptr)
            AddKey(section, true);
        return;
    }
    CString value;
    const CString name = GetItemAndValue(text, value);
    if (!name.IsEmpty()) {
        SetValue(section, name, ReplaceValue(value, true), true);
        return;
    }
    // Lines without a name are never merged: each stays where it stood.
    _TiINIKey* key = FindKey(section);
    if (key == nullptr)
        key = AddKey(section, true);
    const CString line = text.Find(_T('=')) < 0 ? ReplaceValue(text, true) : _T("=") + ReplaceValue(value, true);
    key->items.push_back(line);
}

bool CTiINIFile::WriteFile()
{
    std::string out;
    auto writeItems = [&](const _TiINIKey& key) {
        for (const CString& item : key.items) {
            out += tiMfcStringToStdString(ReplaceValue(item, false));
            out += "\r\n";
        }
        out += "\r\n";
    };
    // Items before the first section line need no line of their own: the
    // section with the empty name goes first, where reading puts them back.
    for (const auto& key : m_keys) {
        if (key->name.IsEmpty() && !key->items.empty())
            writeItems(*key);
    }
    for (const auto& key : m_keys) {
        if (key->name.IsEmpty())
            continue;
        out += tiMfcStringToStdString(_T("[") + key->name + _T("]"));
        out += "\r\n";
        writeItems(*key);
    }
    return CTiAtomicSave::SaveFile(m_path, out.data(), static_cast<DWORD>(out.size()));
}

void CTiINIFile::Reset()
{
    m_keys.clear();
    DropIndexes();
}

// --- sections and items ---------------------------------------------------------------------

CString CTiINIFile::GetKeyName(int index) const { return m_keys[static_cast<size_t>(index)]->name; }

std::vector<CString>* CTiINIFile::GetItemList(LPCTSTR section)
{
    _TiINIKey* key = FindKey(section);
    if (key == nullptr)
        return nullptr;
    key->handedOut = true;
    key->index.clear();
    key->indexed = 0;
    return &key->items;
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
    const _TiINIKey* key = FindKey(section);
    if (key == nullptr)
        return false;
    for (auto it = m_keys.begin(); it != m_keys.end(); ++it) {
        if (it->get() == key) {
            m_keys.erase(it);
            break;
        }
    }
    m_keyIndex.clear();
    m_keysIndexed = 0;
    return true;
}

bool CTiINIFile::DeleteItem(LPCTSTR section, LPCTSTR item)
{
    _TiINIKey* key = FindKey(section);
    const int index = key == nullptr ? -1 : ItemIndex(*key, item);
    if (index < 0)
        return false;
    key->items.erase(key->items.begin() + index);
    key->index.clear();
    key->indexed = 0;
    return true;
}

// --- values -------------------------------------------------------------------------------------

bool CTiINIFile::SetValue(LPCTSTR section, LPCTSTR item, LPCTSTR text, bool create)
{
    _TiINIKey* key = FindKey(section);
    const int index = key == nullptr ? -1 : ItemIndex(*key, item);
    if (index < 0 && !create)
        return false;
    if (key == nullptr)
        key = AddKey(section, create);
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
    return m_ignoreCase ? SameFolded(a, b) : std::wcscmp(a, b) == 0;
}

std::wstring CTiINIFile::IndexName(LPCTSTR name) const
{
    std::wstring result(name != nullptr ? name : L"");
    if (m_ignoreCase) {
        for (wchar_t& c : result)
            c = FoldUnit(c);
    }
    return result;
}

void CTiINIFile::DropIndexes()
{
    m_keyIndex.clear();
    m_keysIndexed = 0;
    m_indexIgnoresCase = m_ignoreCase;
    for (const auto& key : m_keys) {
        key->index.clear();
        key->indexed = 0;
    }
}

CTiINIFile::_TiINIKey* CTiINIFile::FindKey(LPCTSTR name)
{
    if (name == nullptr)
        name = _T("");
    if (m_indexIgnoresCase != m_ignoreCase)
        DropIndexes();
    // Sections added since the index was built are indexed first; the first
    // section of a name keeps its entry.
    for (; m_keysIndexed < m_keys.size(); ++m_keysIndexed)
        m_keyIndex.emplace(IndexName(m_keys[m_keysIndexed]->name), m_keysIndexed);
    const auto hit = m_keyIndex.find(IndexName(name));
    if (hit == m_keyIndex.end())
        return nullptr;
    _TiINIKey* key = m_keys[hit->second].get();
    return Compare(key->name, name) ? key : nullptr;
}

CTiINIFile::_TiINIKey* CTiINIFile::FindKey(int index)
{
    return index >= 0 && index < GetKeySzie() ? m_keys[static_cast<size_t>(index)].get() : nullptr;
}

CTiINIFile::_TiINIKey* CTiINIFile::AddKey(LPCTSTR name, bool created)
{
    m_keys.push_back(std::make_unique<_TiINIKey>());
    _TiINIKey* key = m_keys.back().get();
    key->name = name;
    key->created = created;
    return key;
}

int CTiINIFile::GetItemIndex(LPCTSTR section, LPCTSTR item)
{
    _TiINIKey* key = FindKey(section);
    return key == nullptr ? -1 : ItemIndex(*key, item);
}

int CTiINIFile::ItemIndex(_TiINIKey& key, LPCTSTR item)
{
    if (item == nullptr)
        item = _T("");
    if (key.handedOut) {
        for (size_t i = 0; i < key.items.size(); ++i) {
            if (Compare(LineName(key.items[i]).c_str(), item))
                return static_cast<int>(i);
        }
        return -1;
    }
    if (m_indexIgnoresCase != m_ignoreCase)
        DropIndexes();
    for (; key.indexed < key.items.size(); ++key.indexed)
        key.index.emplace(IndexName(LineName(key.items[key.indexed]).c_str()), key.indexed);
    const auto hit = key.index.find(IndexName(item));
    return hit == key.index.end() ? -1 : static_cast<int>(hit->second);
}
