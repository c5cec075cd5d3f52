// TiEtnMd5.h - the MD5 digest with a settable initial chaining state.
//
// Classes: CTiEtnMd5.
//
// The algorithm is RFC 1321's. Only the initial chaining state differs: by
// default it is the library's own, so default digests are not standard MD5
// digests; passing the RFC's four words as state gives standard digests.
#pragma once

#include <afx.h>

// CTiEtnMd5 hashes wide strings (as ANSI bytes), byte buffers and files.
// Digest lengths (outLen) count digest bytes, 1 to 16; the digest bytes are
// the chaining words A, B, C, D, each least significant byte first, and the
// first outLen of them are returned. state, where taken, points at four
// words that replace the default initial state; NULL keeps the default.
// One object serves one thread at a time; separate objects are independent.
class AFX_EXT_CLASS CTiEtnMd5
{
public:
    // The library's default initial chaining state A, B, C, D.
    static const DWORD DefaultState[4];
    // RFC 1321's initial chaining state: pass it as state for standard MD5.
    static const DWORD RfcState[4];

    // Starts with the default state.
    CTiEtnMd5();
    virtual ~CTiEtnMd5();

    // Clears the bit count and the pending input; takes the chaining state from state (NULL: default).
    void Init(const DWORD* state = NULL);

    // Digest of the text's ANSI bytes (without the terminator) into out; writes exactly outLen bytes and returns outLen.
    int GetMD5Data(BYTE* out, LPCTSTR text, int outLen = 16, const DWORD* state = NULL);
    // Digest of dataLen bytes into out; writes exactly outLen bytes and returns outLen.
    int GetMD5Data(BYTE* out, const BYTE* data, int dataLen, int outLen = 16, const DWORD* state = NULL);
    // The first outLen digest bytes of the text's ANSI bytes as lowercase hexadecimal text.
    CString GetMD5HexString(LPCTSTR text, int outLen = 16, const DWORD* state = NULL);
    // The first outLen digest bytes of dataLen bytes as lowercase hexadecimal text.
    CString GetMD5HexString(const BYTE* data, int dataLen, int outLen = 16, const DWORD* state = NULL);
    // TRUE when both texts have the same full digest under the default state; outLen and state are not used.
    BOOL CompareStringW(LPCTSTR first, LPCTSTR second, int outLen = 16, const DWORD* state = NULL);
    // Hexadecimal digest of a file's content; empty when the file cannot be opened or read.
    CString GoFile(LPCTSTR path, int outLen = 16, const DWORD* state = NULL);

protected:
    // Adds length bytes to the message.
    void Update(const BYTE* data, UINT length);
    // Pads, finishes and writes the first outLen digest bytes (clamped to 0..16) to out.
    void Final(BYTE* out, int outLen);
    // Runs the compression function over one 64-byte block.
    void Transform(const BYTE* block);
    // Two lowercase hexadecimal digits per byte; empty for a count below 1.
    static CString MD5Data2HexString(const BYTE* bytes, int count);
    // Words to bytes, least significant byte first; length counts bytes.
    static void DWordToByte(BYTE* out, const DWORD* in, UINT length);
    // Bytes to words, least significant byte first; length counts bytes.
    static void ByteToDWord(DWORD* out, const BYTE* in, UINT length);
    static DWORD RotateLeft(DWORD x, int n);
    // The four step functions of RFC 1321; each returns the new value of a.
    static DWORD FF(DWORD a, DWORD b, DWORD c, DWORD d, DWORD x, int s, DWORD ac);
    static DWORD GG(DWORD a, DWORD b, DWORD c, DWORD d, DWORD x, int s, DWORD ac);
    static DWORD HH(DWORD a, DWORD b, DWORD c, DWORD d, DWORD x, int s, DWORD ac);
    static DWORD II(DWORD a, DWORD b, DWORD c, DWORD d, DWORD x, int s, DWORD ac);

private:
    BYTE m_buffer[64];    // the not yet processed tail of the message
    DWORD m_count[2];     // message length in bits modulo 2^64, low word first
    DWORD m_state[4];     // chaining state A, B, C, D
};
