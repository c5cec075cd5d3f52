// TiEtnDes.h - DES and two-key triple DES in electronic-codebook order, with the
// library's own bit numbering.
//
// Classes: CTiEtnDes.
//
// Bit n of a block or key (the standard's numbering, 1 to 64) is bit (n - 1) % 8
// of byte (n - 1) / 8, least significant first; the S-box outputs are read
// least significant bit first as well, and the halves are not exchanged after
// the sixteenth round. Cipher texts are therefore this library's own: what it
// encrypts, only it decrypts. The bits of value 0x80 of the key bytes are the
// parity bits that the key schedule drops.
#pragma once

#include "TiEncryption.h"

// CTiEtnDes: single DES for keys of up to 8 bytes; two-key triple DES
// (encrypt-decrypt-encrypt) for keys of 9 to 16 bytes, the first 8 forming
// key 1 and the next 8 key 2. Shorter keys are padded with zero bytes; bytes
// past the sixteenth are ignored. Keys are raw bytes, not text. The key
// schedule is computed when the key changes, not per call or per block.
// One object serves one thread at a time; separate objects are independent.
class AFX_EXT_CLASS CTiEtnDes : public CTiEncryption
{
public:
    // Starts with no key prepared and the triple flag cleared.
    CTiEtnDes();
    ~CTiEtnDes() override;

    // Block mode: transforms length rounded up to a multiple of 8 (L) bytes and returns L;
    // 0 when out, in or key is NULL or length is not positive. The last partial block is
    // taken with zero bytes after length; out receives L bytes and may equal in.
    long Startup(BYTE* out, const BYTE* in, long length, const BYTE* key, int keyLength,
                 BOOL decrypt) override;
    // Exact-length mode: whole blocks as Startup, each remaining byte xored with the
    // first key byte; returns length (0 when out, in or key is NULL).
    virtual long StartupEx(BYTE* out, const BYTE* in, long length, const BYTE* key, int keyLength,
                           BOOL decrypt);

protected:
    // One block under one schedule; direction FALSE encrypts.
    void DES(BYTE* out, const BYTE* in, const BYTE (*schedule)[8], bool decrypt) const;
    // Prepares key 1, key 2 and the triple flag from the key bytes (reused when unchanged).
    void SetKey(const BYTE* key, int keyLength);
    // The 16 round keys of an 8-byte key, each as eight 6-bit S-box inputs.
    static void SetSubKey(BYTE (*schedule)[8], const BYTE* key8);

private:
    void Run(BYTE* out, const BYTE* in, long blocks, bool decrypt) const;

    BYTE m_subKey[2][16][8];   // round keys of key 1 and key 2, 6 bits per byte
    bool m_triple;             // the last key was longer than 8 bytes
    bool m_keyReady;           // m_key and m_subKey hold a prepared key
    BYTE m_key[16];            // the prepared key bytes, zero-padded
};
