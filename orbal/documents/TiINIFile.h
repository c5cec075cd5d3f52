// TiINIFile.h - CTiINIFile, an in-memory model of a classic INI file:
// section lines in square brackets, each followed by name=value lines.
//
// Classes: CTiINIFile.
#pragma once

#include <afx.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Sections and items keep the order in which they were created, and reading
// then writing a file gives back its sections and lines in order. An item is
// one whole line "name=value": its name is the text before the first "=", its
// value the text after it, and no white space is trimmed. A line with an
// empty name (a comment or continuation line without "=", or a line that
// starts with "=") is read as an item of its own, kept in its place; of two
// named items with the same name the last one read wins, in the first one's
// place. Names are compared without regard to case unless
// the file is read case-sensitively; sections and items are found through a
// hash of their names, so reading grows linearly with the file.
//
// Files are narrow text in the system's ANSI code page. Reading accepts CR,
// LF and CR LF line ends; writing uses CR LF. A line holds at most 1,023
// bytes: longer lines are cut there on reading, and GetCutLineCount says how
// many were. Lines before the first section line belong to the section with
// the empty name, which is written first and without a section line.
class AFX_EXT_CLASS CTiINIFile
{
public:
    // One section: its name and its item lines.
    struct _TiINIKey
    {
        CString name;
        bool created = false;             // the create flag of the SetValue call that made it
        std::vector<CString> items;       // whole "name=value" lines

        // Lookup of items by name, kept by CTiINIFile: the first item of each
        // name among the first indexed items. A section whose list was handed
        // out by GetItemList is searched line by line from then on, since its
        // lines may change behind the index.
        std::unordered_map<std::wstring, size_t> index;
        size_t indexed = 0;
        bool handedOut = false;
    };

// Construction
    CTiINIFile();
    explicit CTiINIFile(LPCTSTR path);
    CTiINIFile(const CTiINIFile& other);
    CTiINIFile& operator=(const CTiINIFile& other);
    virtual ~CTiINIFile();

// Files
    // Stores the case option and adds the file's sections and items to what is
    // in memory; false (memory unchanged) when the file cannot be opened.
    bool ReadFile(bool ignoreCase = true);
    // Lines that the last ReadFile cut at 1,023 bytes.
    int GetCutLineCount() const { return m_cutLines; }
    // Writes every section in order, each followed by an empty line, through
    // a temporary file that replaces the old one only when it is complete:
    // false, with the old file untouched, when any write fails.
    bool WriteFile();
    // Deletes all sections.
    void Reset();
    const CString& GetFilePath() const { return m_path; }
    void SetFilePath(LPCTSTR path) { m_path = path; }

// Sections and items
    // Number of sections.
    int GetKeySzie() const { return static_cast<int>(m_keys.size()); }
    // Name of the section at index (the caller keeps index below the count).
    CString GetKeyName(int index) const;
    // The section's item lines, for the caller to read or change; null when
    // the section does not exist.
    std::vector<CString>* GetItemList(LPCTSTR section);
    // Number of items; 0 when the section does not exist.
    int GetItemSize(LPCTSTR section);
    // Name of the item at index; empty when the section does not exist.
    CString GetItemName(LPCTSTR section, int index);
    // Splits a line at its first "=": returns the name and stores the value.
    static CString GetItemAndValue(const CString& line, CString& value);
    bool IsHaveItem(LPCTSTR section, LPCTSTR item);
    // Removes a whole section; false when absent.
    bool DeleteKey(LPCTSTR section);
    // Removes one item, later items moving up; false when absent.
    bool DeleteItem(LPCTSTR section, LPCTSTR item);

// Values
    // Sets item=text in section. A missing section or item is created when
    // create is true; otherwise the call fails and changes nothing.
    bool SetValue(LPCTSTR section, LPCTSTR item, LPCTSTR text, bool create = true);
    bool SetValue(LPCTSTR section, LPCTSTR item, int value, bool create = true);             // "%d"
    bool SetValue(LPCTSTR section, LPCTSTR item, double value, bool create = true);          // "%e"
    bool SetValue(LPCTSTR section, LPCTSTR item, unsigned long value, bool create = true);   // "%u"
    // The item's value, or defaultValue when the section or item is absent.
    CString GetValueS(LPCTSTR section, LPCTSTR item, LPCTSTR defaultValue = _T(""));
    // The value as a number; an absent or empty value gives defaultValue.
    int GetValueI(LPCTSTR section, LPCTSTR item, int defaultValue = 0);
    double GetValueF(LPCTSTR section, LPCTSTR item, double defaultValue = 0.0);
    unsigned long GetValueC(LPCTSTR section, LPCTSTR item, unsigned long defaultValue = 0);

protected:
// Overridables
    // Transforms a value as it is read (reading true: the value alone) or a
    // whole line as it is written (reading false). Returns text unchanged.
    virtual CString ReplaceValue(const CString& text, bool reading);

// Implementation
    // Name comparison under the case option.
    bool Compare(LPCTSTR a, LPCTSTR b) const;
    _TiINIKey* FindKey(LPCTSTR name);
    _TiINIKey* FindKey(int index);
    // Index of the item in the section; -1 when either is absent.
    int GetItemIndex(LPCTSTR section, LPCTSTR item);

private:
    CString m_path;
    bool m_ignoreCase = true;
    std::vector<std::unique_ptr<_TiINIKey>> m_keys;
    int m_cutLines = 0;
    // Lookup of sections by name: the first section of each name among the
    // first m_keysIndexed sections, folded as m_indexIgnoresCase says.
    std::unordered_map<std::wstring, size_t> m_keyIndex;
    size_t m_keysIndexed = 0;
    bool m_indexIgnoresCase = true;

    std::wstring IndexName(LPCTSTR name) const;
    void DropIndexes();
    _TiINIKey* AddKey(LPCTSTR name, bool created);
    int ItemIndex(_TiINIKey& key, LPCTSTR item);
    void ReadLine(const std::string& bytes, CString& section);
};
