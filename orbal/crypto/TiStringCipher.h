// TiStringCipher.h - the character classes of CTiString::EtnString's codes and
// the key text it pads short texts with.
//
// Free functions: tiSetEtnStringKey, tiGetEtnStringKey. The cipher members
// themselves (AverageString, both EtnString forms) belong to CTiString.
#pragma once

#include "frame/TiString.h"

// The character class of an EtnString code; any other value gives printable characters.
enum TiCharType
{
    TI_CHARTYPE_DIGIT = 0,       // "0" to "9"
    TI_CHARTYPE_UPPER = 1,       // "A" to "Z"
    TI_CHARTYPE_ALNUM = 2,       // small and capital letters and digits
    TI_CHARTYPE_PRINTABLE = 3,   // character codes 33 and above
};

// Replaces the key text that EtnString uses when given an empty key; NULL or an
// empty text restores the built-in one. Codes made under one key text differ
// from codes made under another, so change it before making any.
AFX_EXT_API void WINAPI tiSetEtnStringKey(LPCTSTR key);
// The key text EtnString uses when given an empty key.
AFX_EXT_API CString WINAPI tiGetEtnStringKey();
