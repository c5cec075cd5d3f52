// TiEncryption.h - the base of the library's 8-byte block ciphers and the file
// cipher built on it.
//
// Classes: CTiEncryption.
#pragma once

#include <afx.h>

// CTiEncryption declares the block operation and transforms whole files with it.
// A file keeps its length: after an optional plain prefix every whole 8-byte
// block is transformed and the last (size - prefix) mod 8 bytes stay plain, so
// decryption is the same call with decrypt TRUE and the same prefix.
class AFX_EXT_CLASS CTiEncryption
{
public:
    virtual ~CTiEncryption();

    // Transforms length bytes from in to out (decrypt FALSE encrypts); non-zero on success.
    // GoFile passes a multiple of 8 bytes, in and out not overlapping.
    virtual long Startup(BYTE* out, const BYTE* in, long length, const BYTE* key, int keyLength,
                         BOOL decrypt) = 0;

    // Writes the transformed source file to target; 1 on success, 0 when a file cannot be
    // opened, read or written, or when both names are the same file.
    BOOL GoFile(LPCTSTR source, LPCTSTR target, const BYTE* key, int keyLength, BOOL decrypt,
                DWORD plainPrefix = 0);
    // Transforms the file in place through path + ".tmp"; the original is replaced only on success.
    BOOL GoFile(LPCTSTR path, const BYTE* key, int keyLength, BOOL decrypt, DWORD plainPrefix = 0);
};
