// TiSortClass.h - typed sorting of a report list by one column.
//
// Classes: CTiSortClass. Enumerations: TiSortType.
//
// While a CTiSortClass exists, every item's data value of its list is replaced
// by a record holding the item's own value, the text of the sort column and
// the key read from that text; the destructor puts the items' own values back.
// Sort compares the keys with the platform list's sort.
#pragma once

#include <afxcmn.h>

#include <vector>

// How the cells of a column compare.
enum TiSortType
{
    TiSortInteger = 1,      // whole numbers (64-bit), compared three-way
    TiSortString = 2,       // text, case-insensitive
    TiSortDateTime = 3,     // local date-times in the user's locale; unreadable ones compare equal
    TiSortDecimal = 4,      // floating-point numbers read in the ANSI code page; never equal
};

// Sorts a report list by one column's cell texts.
class AFX_EXT_CLASS CTiSortClass
{
public:
    // Wraps every item's data value of pList with the text of column nColumn.
    CTiSortClass(CListCtrl* pList, int nColumn);
    // Gives every item its own data value back.
    ~CTiSortClass();
    CTiSortClass(const CTiSortClass&) = delete;
    CTiSortClass& operator=(const CTiSortClass&) = delete;

    // Reads the keys for eType and sorts the list; FALSE when the list refused.
    BOOL Sort(bool bAscending, TiSortType eType);
    // The comparison handed to the list: lParamSort is the type, negated for a descending sort.
    static int CALLBACK Compare(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

private:
    // What an item's data value points to during the sort.
    struct Record
    {
        DWORD_PTR dwData;       // the item's own data value
        CString text;           // the sort column's text
        long long nKey = 0;     // integer key
        double dKey = 0;        // decimal or date key
        bool bKeyValid = false; // a date key was read
    };
    void ReadKeys(TiSortType eType);

    CListCtrl* m_pList;
    int m_nColumn;
    std::vector<Record> m_records;
};
