// TiEtnDes.cpp - CTiEtnDes: the standard's tables, the lookup tables built from
// them for the library's bit numbering, the key schedule and the block modes.
//
// Sections: standard tables, lookup tables, key schedule, block operation,
// block modes.
//
// The rounds work on two 32-bit halves in which the standard's bit 1 is the
// most significant bit. Three kinds of lookup tables, built once from the
// standard tables, do the bit shuffling: the initial permutation per input
// byte, the final permutation per byte of the pre-output, and the S-boxes
// merged with the permutation P. The expansion E needs no table: its eight
// 6-bit groups are rotations of the right half.
#include "TiEtnDes.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// --- standard tables --------------------------------------------------------------------------------

const BYTE kIP[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

const BYTE kFP[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};

const BYTE kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                     2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

const BYTE kPC1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                       10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                       63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                       14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

const BYTE kPC2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10,
                       23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
                       41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
                       44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

const BYTE kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

const BYTE kS[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

// --- lookup tables ------------------------------------------------------------------------------------

// Bit i (0-based) of a bit string stored one byte per bit comes from bit i % 8
// of byte i / 8: the library's numbering.
void ByteToBit(BYTE* bits, const BYTE* bytes, int bitCount)
{
    for (int i = 0; i < bitCount; ++i)
        bits[i] = (bytes[i >> 3] >> (i & 7)) & 1;
}

void BitToByte(BYTE* bytes, const BYTE* bits, int bitCount)
{
    std::memset(bytes, 0, static_cast<size_t>((bitCount + 7) / 8));
    for (int i = 0; i < bitCount; ++i)
        bytes[i >> 3] |= static_cast<BYTE>(bits[i] << (i & 7));
}

// out[i] = in[table[i] - 1]; out may equal in.
void TransForm(BYTE* out, const BYTE* in, const BYTE* table, int count)
{
    BYTE copy[64];
    const BYTE used = *std::max_element(table, table + count);
    std::memcpy(copy, in, used);
    for (int i = 0; i < count; ++i)
        out[i] = copy[table[i] - 1];
}

void RotateL(BYTE* bits, int count, int shift)
{
    std::rotate(bits, bits + shift, bits + count);
}

// Bits 0 to 31 of a bit string as a word whose most significant bit is bit 0.
DWORD PackHalf(const BYTE* bits)
{
    DWORD word = 0;
    for (int i = 0; i < 32; ++i)
        word = (word << 1) | bits[i];
    return word;
}

struct Tables
{
    DWORD ip[8][256][2];   // halves L and R after IP, per input byte position and value
    DWORD fp[8][256][2];   // output bytes 0-3 and 4-7 (little-endian), per pre-output byte
    DWORD sp[8][64];       // P applied to S-box k's output, per 6-bit input
};

Tables BuildTables()
{
    Tables t{};
    BYTE bytes[8], bits[64];
    for (int p = 0; p < 8; ++p) {
        for (int v = 0; v < 256; ++v) {
            std::memset(bytes, 0, sizeof(bytes));
            bytes[p] = static_cast<BYTE>(v);
            ByteToBit(bits, bytes, 64);
            TransForm(bits, bits, kIP, 64);
            t.ip[p][v][0] = PackHalf(bits);
            t.ip[p][v][1] = PackHalf(bits + 32);

            // Pre-output byte p holds bits 8p to 8p + 7, most significant first.
            std::memset(bits, 0, sizeof(bits));
            for (int j = 0; j < 8; ++j)
                bits[8 * p + j] = (v >> (7 - j)) & 1;
            TransForm(bits, bits, kFP, 64);
            BitToByte(bytes, bits, 64);
            std::memcpy(t.fp[p][v], bytes, 8);
        }
    }
    for (int k = 0; k < 8; ++k) {
        for (int v = 0; v < 64; ++v) {
            const int row = ((v >> 4) & 2) | (v & 1);
            const int column = (v >> 1) & 15;
            const int s = kS[k][row][column];
            std::memset(bits, 0, sizeof(bits));
            for (int j = 0; j < 4; ++j)
                bits[4 * k + j] = (s >> j) & 1;
            TransForm(bits, bits, kP, 32);
            t.sp[k][v] = PackHalf(bits);
        }
    }
    return t;
}

const Tables& GetTables()
{
    static const Tables tables = BuildTables();
    return tables;
}

// --- block operation ------------------------------------------------------------------------------------

inline DWORD RotR(DWORD x, int n) { return (x >> n) | (x << ((32 - n) & 31)); }

// f(R, K): E as rotations of R, the key, then S and P in one lookup per group.
inline DWORD Feistel(const DWORD (*sp)[64], DWORD r, const BYTE* k)
{
    return sp[0][(RotR(r, 27) ^ k[0]) & 63] ^ sp[1][(RotR(r, 23) ^ k[1]) & 63] ^
           sp[2][(RotR(r, 19) ^ k[2]) & 63] ^ sp[3][(RotR(r, 15) ^ k[3]) & 63] ^
           sp[4][(RotR(r, 11) ^ k[4]) & 63] ^ sp[5][(RotR(r, 7) ^ k[5]) & 63] ^
           sp[6][(RotR(r, 3) ^ k[6]) & 63] ^ sp[7][(RotR(r, 31) ^ k[7]) & 63];
}

// Sixteen rounds on the halves, two per step so that no swap is needed.
// Encryption: new L = R, new R = L ^ f(R, Ki), for K1 to K16.
// Decryption: new R = L, new L = R ^ f(L, Ki), for K16 down to K1.
inline void Rounds(const DWORD (*sp)[64], DWORD& l, DWORD& r, const BYTE (*schedule)[8], bool decrypt)
{
    if (!decrypt) {
        for (int i = 0; i < 16; i += 2) {
            l ^= Feistel(sp, r, schedule[i]);
            r ^= Feistel(sp, l, schedule[i + 1]);
        }
    } else {
        for (int i = 15; i > 0; i -= 2) {
            r ^= Feistel(sp, l, schedule[i]);
            l ^= Feistel(sp, r, schedule[i - 1]);
        }
    }
}

inline void InitialPermutation(const Tables& t, const BYTE* in, DWORD& l, DWORD& r)
{
    l = r = 0;
    for (int p = 0; p < 8; ++p) {
        l |= t.ip[p][in[p]][0];
        r |= t.ip[p][in[p]][1];
    }
}

// IP⁻¹ of L followed by R: no exchange of the halves after the last round.
inline void FinalPermutation(const Tables& t, DWORD l, DWORD r, BYTE* out)
{
    const BYTE pre[8] = {static_cast<BYTE>(l >> 24), static_cast<BYTE>(l >> 16), static_cast<BYTE>(l >> 8),
                         static_cast<BYTE>(l),       static_cast<BYTE>(r >> 24), static_cast<BYTE>(r >> 16),
                         static_cast<BYTE>(r >> 8),  static_cast<BYTE>(r)};
    DWORD words[2] = {0, 0};
    for (int p = 0; p < 8; ++p) {
        words[0] |= t.fp[p][pre[p]][0];
        words[1] |= t.fp[p][pre[p]][1];
    }
    std::memcpy(out, words, 8);
}

} // namespace

// --- key schedule -------------------------------------------------------------------------------------------

CTiEtnDes::CTiEtnDes() : m_subKey{}, m_triple(false), m_keyReady(false), m_key{} {}

CTiEtnDes::~CTiEtnDes() = default;

void CTiEtnDes::SetSubKey(BYTE (*schedule)[8], const BYTE* key8)
{
    BYTE bits[64], halves[56], roundKey[48];
    ByteToBit(bits, key8, 64);
    TransForm(halves, bits, kPC1, 56);
    for (int i = 0; i < 16; ++i) {
        RotateL(halves, 28, kShifts[i]);
        RotateL(halves + 28, 28, kShifts[i]);
        TransForm(roundKey, halves, kPC2, 48);
        for (int g = 0; g < 8; ++g) {
            BYTE group = 0;
            for (int j = 0; j < 6; ++j)
                group = static_cast<BYTE>((group << 1) | roundKey[6 * g + j]);
            schedule[i][g] = group;
        }
    }
}

void CTiEtnDes::SetKey(const BYTE* key, int keyLength)
{
    BYTE prepared[16] = {};
    std::memcpy(prepared, key, static_cast<size_t>(std::clamp(keyLength, 0, 16)));
    const bool triple = keyLength >= 9;
    if (m_keyReady && triple == m_triple && std::memcmp(prepared, m_key, sizeof(m_key)) == 0)
        return;
    std::memcpy(m_key, prepared, sizeof(m_key));
    m_triple = triple;
    SetSubKey(m_subKey[0], m_key);
    if (triple)
        SetSubKey(m_subKey[1], m_key + 8);
    m_keyReady = true;
}

// --- block operation ----------------------------------------------------------------------------------------

void CTiEtnDes::DES(BYTE* out, const BYTE* in, const BYTE (*schedule)[8], bool decrypt) const
{
    const Tables& t = GetTables();
    DWORD l, r;
    InitialPermutation(t, in, l, r);
    Rounds(t.sp, l, r, schedule, decrypt);
    FinalPermutation(t, l, r, out);
}

// Triple DES keeps the halves between its three passes: the final permutation
// of one pass and the initial permutation of the next cancel out.
void CTiEtnDes::Run(BYTE* out, const BYTE* in, long blocks, bool decrypt) const
{
    const Tables& t = GetTables();
    for (long b = 0; b < blocks; ++b, in += 8, out += 8) {
        DWORD l, r;
        InitialPermutation(t, in, l, r);
        Rounds(t.sp, l, r, m_subKey[0], decrypt);
        if (m_triple) {
            Rounds(t.sp, l, r, m_subKey[1], !decrypt);
            Rounds(t.sp, l, r, m_subKey[0], decrypt);
        }
        FinalPermutation(t, l, r, out);
    }
}

// --- block modes ----------------------------------------------------------------------------------------------

long CTiEtnDes::Startup(BYTE* out, const BYTE* in, long length, const BYTE* key, int keyLength, BOOL decrypt)
{
    if (out == NULL || in == NULL || key == NULL || length <= 0 || length > LONG_MAX - 7)
        return 0;
    SetKey(key, keyLength);
    const long whole = length / 8;
    Run(out, in, whole, decrypt != FALSE);
    const long rest = length % 8;
    if (rest == 0)
        return length;
    // The partial block ends in zero bytes; nothing past length is read.
    BYTE block[8] = {};
    std::memcpy(block, in + whole * 8, static_cast<size_t>(rest));
    Run(block, block, 1, decrypt != FALSE);
    std::memcpy(out + whole * 8, block, 8);
    return (whole + 1) * 8;
}

long CTiEtnDes::StartupEx(BYTE* out, const BYTE* in, long length, const BYTE* key, int keyLength, BOOL decrypt)
{
    if (out == NULL || in == NULL || key == NULL || length < 0)
        return 0;
    const long whole = length - length % 8;
    for (long i = 0; i < whole; i += 8)
        Startup(out + i, in + i, 8, key, keyLength, decrypt);
    // A key of length 0 counts as zero bytes, like the key schedule takes it.
    const BYTE mask = keyLength > 0 ? key[0] : 0;
    for (long i = whole; i < length; ++i)
        out[i] = in[i] ^ mask;
    return length;
}
