// TiINIFile.h - CTiINIFile, an in-memory model of a classic INI file:
// section lines in square brackets, each followed by name=value lines.
#pragma once

#include <afx.h>

#include <memory>
#include <vector>

// Sections and items keep the order in which they were created. An item is one
// whole line "name=value": its name is the text before the first "=", its value
// the text after it, and no white space is trimmed. Names are compared without
// regard to case unless the file is read case-sensitively. Files are narrow
// text in the system's ANSI code page with CR LF line ends.
class AFX_EXT_CLASS CTiINIFile
{
public:
    // One section: its name and its item lines.
    struct _TiINIKey
    {
        CString name;
        bool created = false;             // the create flag of the SetValue call that made it
        std::vector<CString> items;       // whole "name=value" lines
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
    // Writes every section in order, each followed by an empty line; false
    // when the file cannot be created.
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
    // The section's item lines; null when the section does not exist.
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

    int ItemIndex(const _TiINIKey& key, LPCTSTR item) const;
};
