// TiSortClass.h - typed sorting of a report list by one column.
//
// Classes: CTiSortClass. Enumerations: TiSortType.
//
// A CTiSortClass reads every item's data value and the text of its column
// once, with the key that the text gives for the sort type; Sort hands the
// comparison to the platform list's own sort. Items are told apart by their
// data values: an item whose value another item shares gets a stand-in value
// of the sorter's while it exists, and the destructor gives it its own back.
// (Setting an item's data is slow on some platforms, so the common case of
// distinct values leaves every item alone.)
#pragma once

#include <afxcmn.h>

#include <string>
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
    // What the sorter knows of one item.
    struct Record
    {
        DWORD_PTR dwData = 0;   // the item's own data value
        CString text;           // the sort column's text
        std::wstring folded;    // the text in lower case (text sorts)
        long long nKey = 0;     // integer key
        double dKey = 0;        // decimal or date key
        bool bKeyValid = false; // a date key was read
        bool bStandIn = false;  // the item carries a stand-in value while the sorter exists
    };

    // Reads every item of pList with the text of column nColumn.
    CTiSortClass(CListCtrl* pList, int nColumn);
    // Gives every item that carries a stand-in value its own value back.
    ~CTiSortClass();
    CTiSortClass(const CTiSortClass&) = delete;
    CTiSortClass& operator=(const CTiSortClass&) = delete;

    // Reads the keys for eType and sorts the list; FALSE when the list refused.
    BOOL Sort(bool bAscending, TiSortType eType);
    // Compares two records (addresses of Record): lParamSort is the type,
    // negated for a descending sort. Any other type compares equal.
    static int CALLBACK Compare(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

private:
    // The platform's callback: two items' data values and the sorter.
    static int CALLBACK CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSorter);
    void ReadKeys(TiSortType eType);
    // The record of an item's current data value, or null.
    const Record* Find(DWORD_PTR dwValue) const;
    void Index(DWORD_PTR dwValue, const Record* pRecord);

    CListCtrl* m_pList;
    int m_nColumn;
    LPARAM m_nSortParam = 0;
    bool m_bStandIns = false;
    std::vector<Record> m_records;
    // Open addressing from an item's data value to its record (a null record is an empty slot).
    std::vector<std::pair<DWORD_PTR, const Record*>> m_index;
    unsigned m_nShift = 0;
};
