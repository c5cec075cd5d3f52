// TiEtnMd5.cpp - CTiEtnMd5: RFC 1321's compression function, the message
// buffering around it, and the string, buffer and file front ends.
//
// Sections: step functions and compression, buffering and padding, front ends.
#include "TiEtnMd5.h"

#include "ScopedHandle.h"
#include "frame/TiString.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Computes MD5 digests of byte buffers, strings and files, starting from a chaining state that
// defaults to DefaultState and can be swapped for RfcState or any caller-supplied four words. Init
// resets the state, Update buffers input and runs Transform on each full 64-byte block, and Final
// pads the message, appends the bit count and writes out the state. The GetMD5Data,
// GetMD5HexString and GoFile front ends each call Init first, so one object can be reused for one
// digest after another. MD5Data2HexString turns the digest bytes into text.
const DWORD CTiEtnMd5::DefaultState[4] = {0x5E2B9C41, 0xC7A0136D, 0x2F84D9B6, 0x91E6470A};
// The standard initial words; Init with this array makes every front end produce ordinary MD5
// digests.
const DWORD CTiEtnMd5::RfcState[4] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};

namespace {

// Only the first byte is 0x80 and the other 63 are zero, so padding starts with a single 1 bit
// followed by zero bits.
const BYTE kPadding[64] = {0x80};

// Every digest length is cut into 0..16 here; for example 20 gives 16 and -3 gives 0, so copying
// never reads past the 16-byte digest.
int ClampDigestLength(int outLen) { return std::clamp(outLen, 0, 16); }

} // namespace

// --- step functions and compression ------------------------------------------------------------

DWORD CTiEtnMd5::RotateLeft(DWORD x, int n) { return (x << n) | (x >> (32 - n)); }

// The round functions are written in the forms that shorten the dependency on
// b (the previous step's result): F and G as selections through one xor, I
// with the complement of d taken early. They equal RFC 1321's definitions.
DWORD CTiEtnMd5::FF(DWORD a, DWORD b, DWORD c, DWORD d, DWORD x, int s, DWORD ac)
{
    // d ^ (b & (c ^ d)) takes c's bit where b has a 1 and d's bit where b has a 0, the same as (b
    // & c) | (~b & d).
    a += (d ^ (b & (c ^ d))) + x + ac;
    return RotateLeft(a, s) + b;
}

DWORD CTiEtnMd5::GG(DWORD a, DWORD b, DWORD c, DWORD d, DWORD x, int s, DWORD ac)
{
    // The selection (b & d) | (c & ~d) is split over two additions; the terms share no set bits,
    // so adding them equals or-ing them.
    a += (c & ~d) + x + ac;
    a += b & d;
    return RotateLeft(a, s) + b;
}

DWORD CTiEtnMd5::HH(DWORD a, DWORD b, DWORD c, DWORD d, DWORD x, int s, DWORD ac)
{
    // Bitwise parity of b, c and d.
    a += (b ^ c ^ d) + x + ac;
    return RotateLeft(a, s) + b;
}

DWORD CTiEtnMd5::II(DWORD a, DWORD b, DWORD c, DWORD d, DWORD x, int s, DWORD ac)
{
    // The same value as RFC 1321's c ^ (b | ~d), needing b only at the last or.
    a += (c ^ (b | ~d)) + x + ac;
    return RotateLeft(a, s) + b;
}

// Runs four rounds of 16 steps. Each step updates one of a, d, c, b in turn with its own message
// word, shift and constant, and each round takes the 16 words in its own order.
void CTiEtnMd5::Transform(const BYTE* block)
{
    DWORD x[16];
    // Views the 64 bytes as 16 little-endian words x[0]..x[15].
    ByteToDWord(x, block, 64);
    DWORD a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];

    a = FF(a, b, c, d, x[0], 7, 0xd76aa478);
    d = FF(d, a, b, c, x[1], 12, 0xe8c7b756);
    c = FF(c, d, a, b, x[2], 17, 0x242070db);
    b = FF(b, c, d, a, x[3], 22, 0xc1bdceee);
    a = FF(a, b, c, d, x[4], 7, 0xf57c0faf);
    d = FF(d, a, b, c, x[5], 12, 0x4787c62a);
    c = FF(c, d, a, b, x[6], 17, 0xa8304613);
    b = FF(b, c, d, a, x[7], 22, 0xfd469501);
    a = FF(a, b, c, d, x[8], 7, 0x698098d8);
    d = FF(d, a, b, c, x[9], 12, 0x8b44f7af);
    c = FF(c, d, a, b, x[10], 17, 0xffff5bb1);
    b = FF(b, c, d, a, x[11], 22, 0x895cd7be);
    a = FF(a, b, c, d, x[12], 7, 0x6b901122);
    d = FF(d, a, b, c, x[13], 12, 0xfd987193);
    c = FF(c, d, a, b, x[14], 17, 0xa679438e);
    b = FF(b, c, d, a, x[15], 22, 0x49b40821);

    a = GG(a, b, c, d, x[1], 5, 0xf61e2562);
    d = GG(d, a, b, c, x[6], 9, 0xc040b340);
    c = GG(c, d, a, b, x[11], 14, 0x265e5a51);
    b = GG(b, c, d, a, x[0], 20, 0xe9b6c7aa);
    a = GG(a, b, c, d, x[5], 5, 0xd62f105d);
    d = GG(d, a, b, c, x[10], 9, 0x02441453);
    c = GG(c, d, a, b, x[15], 14, 0xd8a1e681);
    b = GG(b, c, d, a, x[4], 20, 0xe7d3fbc8);
    a = GG(a, b, c, d, x[9], 5, 0x21e1cde6);
    d = GG(d, a, b, c, x[14], 9, 0xc33707d6);
    c = GG(c, d, a, b, x[3], 14, 0xf4d50d87);
    b = GG(b, c, d, a, x[8], 20, 0x455a14ed);
    a = GG(a, b, c, d, x[13], 5, 0xa9e3e905);
    d = GG(d, a, b, c, x[2], 9, 0xfcefa3f8);
    c = GG(c, d, a, b, x[7], 14, 0x676f02d9);
    b = GG(b, c, d, a, x[12], 20, 0x8d2a4c8a);

    a = HH(a, b, c, d, x[5], 4, 0xfffa3942);
    d = HH(d, a, b, c, x[8], 11, 0x8771f681);
    c = HH(c, d, a, b, x[11], 16, 0x6d9d6122);
    b = HH(b, c, d, a, x[14], 23, 0xfde5380c);
    a = HH(a, b, c, d, x[1], 4, 0xa4beea44);
    d = HH(d, a, b, c, x[4], 11, 0x4bdecfa9);
    c = HH(c, d, a, b, x[7], 16, 0xf6bb4b60);
    b = HH(b, c, d, a, x[10], 23, 0xbebfbc70);
    a = HH(a, b, c, d, x[13], 4, 0x289b7ec6);
    d = HH(d, a, b, c, x[0], 11, 0xeaa127fa);
    c = HH(c, d, a, b, x[3], 16, 0xd4ef3085);
    b = HH(b, c, d, a, x[6], 23, 0x04881d05);
    a = HH(a, b, c, d, x[9], 4, 0xd9d4d039);
    d = HH(d, a, b, c, x[12], 11, 0xe6db99e5);
    c = HH(c, d, a, b, x[15], 16, 0x1fa27cf8);
    b = HH(b, c, d, a, x[2], 23, 0xc4ac5665);

    a = II(a, b, c, d, x[0], 6, 0xf4292244);
    d = II(d, a, b, c, x[7], 10, 0x432aff97);
    c = II(c, d, a, b, x[14], 15, 0xab9423a7);
    b = II(b, c, d, a, x[5], 21, 0xfc93a039);
    a = II(a, b, c, d, x[12], 6, 0x655b59c3);
    d = II(d, a, b, c, x[3], 10, 0x8f0ccc92);
    c = II(c, d, a, b, x[10], 15, 0xffeff47d);
    b = II(b, c, d, a, x[1], 21, 0x85845dd1);
    a = II(a, b, c, d, x[8], 6, 0x6fa87e4f);
    d = II(d, a, b, c, x[15], 10, 0xfe2ce6e0);
    c = II(c, d, a, b, x[6], 15, 0xa3014314);
    b = II(b, c, d, a, x[13], 21, 0x4e0811a1);
    a = II(a, b, c, d, x[4], 6, 0xf7537e82);
    d = II(d, a, b, c, x[11], 10, 0xbd3af235);
    c = II(c, d, a, b, x[2], 15, 0x2ad7d2bb);
    b = II(b, c, d, a, x[9], 21, 0xeb86d391);

    // The results are added into the chaining state, wrapping modulo 2^32, instead of replacing
    // it.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void CTiEtnMd5::DWordToByte(BYTE* out, const DWORD* in, UINT length)
{
    // length counts bytes, four per word; the callers pass 8 (the two count words) and 16 (the
    // four state words).
    for (UINT i = 0, j = 0; j < length; ++i, j += 4) {
        out[j] = static_cast<BYTE>(in[i]);
        out[j + 1] = static_cast<BYTE>(in[i] >> 8);
        out[j + 2] = static_cast<BYTE>(in[i] >> 16);
        out[j + 3] = static_cast<BYTE>(in[i] >> 24);
    }
}

void CTiEtnMd5::ByteToDWord(DWORD* out, const BYTE* in, UINT length)
{
    // The target is little-endian, so the words are the bytes as they lie.
    std::memcpy(out, in, length);
}

// --- buffering and padding -------------------------------------------------------------------------

CTiEtnMd5::CTiEtnMd5() { Init(); }

CTiEtnMd5::~CTiEtnMd5() = default;

void CTiEtnMd5::Init(const DWORD* state)
{
    // Each digest must start here; after Final the state is already padded, so further Update
    // calls without Init would not hash a fresh message.
    std::memset(m_buffer, 0, sizeof(m_buffer));
    m_count[0] = m_count[1] = 0;
    std::memcpy(m_state, state != NULL ? state : DefaultState, sizeof(m_state));
}

void CTiEtnMd5::Update(const BYTE* data, UINT length)
{
    // Bytes already waiting in m_buffer: for example, after 70 bytes m_count[0] is 560, 560 >> 3
    // is 70, and 70 & 63 is 6.
    UINT index = (m_count[0] >> 3) & 0x3F;
    // The bit count is a 64-bit number kept in two words. A wrap of the low word shows as a result
    // smaller than what was added and carries 1 into the high word, while length >> 29 adds the
    // three bits that length << 3 shifted out.
    const DWORD bits = static_cast<DWORD>(length) << 3;
    m_count[0] += bits;
    if (m_count[0] < bits)
        ++m_count[1];
    m_count[1] += length >> 29;

    // Bytes needed to fill the buffer. For example, with index 6 and length 100, the first 58
    // bytes complete a block, no further whole block fits, and the last 42 bytes are buffered from
    // offset 0.
    const UINT partLength = 64 - index;
    UINT i = 0;
    if (length >= partLength) {
        std::memcpy(m_buffer + index, data, partLength);
        Transform(m_buffer);
        for (i = partLength; i + 63 < length; i += 64)
            Transform(data + i);
        index = 0;
    }
    // When the input does not fill the buffer, i stays 0 and all of it is appended after the
    // waiting bytes.
    std::memcpy(m_buffer + index, data + i, length - i);
}

void CTiEtnMd5::Final(BYTE* out, int outLen)
{
    BYTE bits[8];
    // The count is taken before padding, because the Update calls below add to m_count.
    DWordToByte(bits, m_count, 8);
    const UINT index = (m_count[0] >> 3) & 0x3F;
    // Pads the message to 56 bytes modulo 64. For example, index 50 takes 6 bytes and index 60
    // takes 60 (120 - 60), so the 8 count bytes then end a block exactly.
    Update(kPadding, index < 56 ? 56 - index : 120 - index);
    Update(bits, 8);

    BYTE digest[16];
    // The padding and count Update calls leave m_buffer empty, so m_state is the finished digest.
    DWordToByte(digest, m_state, 16);
    std::memcpy(out, digest, static_cast<size_t>(ClampDigestLength(outLen)));
}

// Example: a byte of 0xA5 gives "a5". GetBuffer reserves count * 2 characters and ReleaseBuffer
// sets the length to exactly that.
CString CTiEtnMd5::MD5Data2HexString(const BYTE* bytes, int count)
{
    static const TCHAR kDigits[] = _T("0123456789abcdef");
    CString text;
    if (bytes == NULL || count < 1)
        return text;
    LPTSTR p = text.GetBuffer(count * 2);
    for (int i = 0; i < count; ++i) {
        *p++ = kDigits[bytes[i] >> 4];
        *p++ = kDigits[bytes[i] & 0x0F];
    }
    text.ReleaseBuffer(count * 2);
    return text;
}

// --- front ends ---------------------------------------------------------------------------------------

int CTiEtnMd5::GetMD5Data(BYTE* out, LPCTSTR text, int outLen, const DWORD* state)
{
    // A NULL text hashes as the empty message.
    const std::string narrow = tiMfcStringToStdString(CString(text != NULL ? text : _T("")));
    return GetMD5Data(out, reinterpret_cast<const BYTE*>(narrow.data()), static_cast<int>(narrow.size()), outLen,
                      state);
}

int CTiEtnMd5::GetMD5Data(BYTE* out, const BYTE* data, int dataLen, int outLen, const DWORD* state)
{
    // The length is clamped before use, so the return value always equals the number of bytes
    // copied. A NULL out copies nothing but still returns that length.
    outLen = ClampDigestLength(outLen);
    Init(state);
    if (data != NULL && dataLen > 0)
        Update(data, static_cast<UINT>(dataLen));
    BYTE digest[16];
    Final(digest, 16);
    if (out != NULL)
        std::memcpy(out, digest, static_cast<size_t>(outLen));
    return outLen;
}

CString CTiEtnMd5::GetMD5HexString(LPCTSTR text, int outLen, const DWORD* state)
{
    BYTE digest[16];
    // digest holds 16 bytes and the returned length is already clamped, so the hex conversion
    // stays inside it.
    outLen = GetMD5Data(digest, text, outLen, state);
    return MD5Data2HexString(digest, outLen);
}

CString CTiEtnMd5::GetMD5HexString(const BYTE* data, int dataLen, int outLen, const DWORD* state)
{
    BYTE digest[16];
    outLen = GetMD5Data(digest, data, dataLen, outLen, state);
    return MD5Data2HexString(digest, outLen);
}

BOOL CTiEtnMd5::CompareStringW(LPCTSTR first, LPCTSTR second, int outLen, const DWORD* state)
{
    BYTE a[16], b[16];
    // Both digests are the full 16 bytes under the default state, and each GetMD5Data call
    // re-initializes, so the order of the two calls does not matter.
    GetMD5Data(a, first, 16, NULL);
    GetMD5Data(b, second, 16, NULL);
    return std::memcmp(a, b, sizeof(a)) == 0;
}

CString CTiEtnMd5::GoFile(LPCTSTR path, int outLen, const DWORD* state)
{
    // The state is reset before the path checks, so a failed call still leaves the object ready
    // for a new digest.
    Init(state);
    if (path == NULL)
        return CString();
    ScopedHandle file(OpenForReading(path));
    if (!file.IsValid())
        return CString();

    // Reading 64 KiB at a time gives the same digest as a single Update over the whole file,
    // because Update carries partial blocks between calls.
    std::vector<BYTE> chunk(64 * 1024);
    for (;;) {
        DWORD got = 0;
        // A read error part way through discards the partial hash and returns an empty string.
        if (!ReadSome(file.Get(), chunk.data(), static_cast<DWORD>(chunk.size()), got))
            return CString();
        if (got == 0)
            break;
        Update(chunk.data(), got);
    }
    BYTE digest[16];
    Final(digest, 16);
    // An outLen of 0 or below gives an empty string even for a readable file.
    return MD5Data2HexString(digest, ClampDigestLength(outLen));
}
