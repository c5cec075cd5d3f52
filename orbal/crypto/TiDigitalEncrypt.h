// TiDigitalEncrypt.h - a reversible substitution of decimal digits keyed by a text.
//
// Classes: CTiDigitalEncrypt.
//
// This is obfuscation, not encryption: every key selects one of ten tables (the
// sum of its characters modulo 10), so there are only ten effective keys, and
// each table maps digit to digit one for one.
#pragma once

#include <afx.h>

// CTiDigitalEncrypt holds ten digit tables, each the digits 0 to 9 in an order
// derived from a seed text through CTiString::EtnString.
class AFX_EXT_CLASS CTiDigitalEncrypt
{
public:
    // Builds the tables from the default seed (see SetDefaultSeed).
    CTiDigitalEncrypt();
    virtual ~CTiDigitalEncrypt();

    // Replaces the seed that new objects build their tables from; NULL or an empty
    // text restores the built-in seed. Objects already built keep their tables.
    static void SetDefaultSeed(LPCTSTR seed);
    // The seed that new objects build their tables from.
    static CString GetDefaultSeed();

    // Rebuilds the ten tables from seed.
    void InitHashtable(LPCTSTR seed);
    // One output digit per input character; a character that is not a digit counts as 0.
    CString Startup(LPCTSTR digits, LPCTSTR key, BOOL decrypt);

protected:
    // Fills table index with the digits of code in order of first appearance, completed by "7531902468".
    void WriteHashtable(LPCTSTR code, int index);
    // The table a key selects: the sum of its UTF-16 units modulo 10 (0 for NULL or empty).
    static int CreateHashtableIndex(LPCTSTR key);
    // The position of digit in table index; 0 when it is not there.
    int FindValueFromHashtable(int index, int digit) const;

private:
    BYTE m_table[10][10];   // table k lists the digits 0 to 9, each once
};
