// TiGIFStream.cpp - the GIF block walk and the cut-out of single frames.
//
// Layout of the data, as far as the walk reads it:
//   0   "GIF87a" or "GIF89a"
//   6   logical screen: width, height (16-bit little-endian), packed byte,
//       background index, aspect byte
//   13  global colour table, 3 * 2^((packed & 7) + 1) bytes when packed bit 7 is set
//   ... blocks: 0x21 label sub-blocks (extensions), 0x2C image descriptor, 0x3B trailer
#include "TiGIFStream.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes of a colour table whose packed byte has bit 7 set and the given size field.
DWORD ColorTableLength(BYTE packed)
{
    return (packed & 0x80) ? 3u << ((packed & 7) + 1) : 0u;
}

// The image descriptor: separator, left, top, width, height, packed byte.
const size_t kImageDescriptor = 10;

void PutWord(BYTE* p, int value)
{
    p[0] = static_cast<BYTE>(value & 0xFF);
    p[1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

} // namespace

BOOL CTiGIFStream::IsGIF(const BYTE* pData, size_t nLength)
{
    return pData != nullptr && nLength >= 6 &&
           (std::memcmp(pData, "GIF87a", 6) == 0 || std::memcmp(pData, "GIF89a", 6) == 0);
}

TiGIFStatus CTiGIFStream::Open(const BYTE* pData, size_t nLength, BOOL bAnyVersion)
{
    *this = CTiGIFStream();
    if (pData == nullptr || nLength == 0)
        return TIGIF_NO_DATA;
    const BOOL signature = bAnyVersion ? nLength >= 3 && std::memcmp(pData, "GIF", 3) == 0 : IsGIF(pData, nLength);
    if (!signature)
        return TIGIF_NOT_GIF;
    if (nLength < 13)
        return TIGIF_TRUNCATED;
    m_pData = pData;
    m_nLength = nLength;
    m_nWidth = Word(6);
    m_nHeight = Word(8);
    if (m_nWidth == 0 || m_nHeight == 0)
        return TIGIF_BAD_SIZE;
    if (static_cast<unsigned long long>(m_nWidth) * m_nHeight > MAX_PIXELS)
        return TIGIF_TOO_LARGE;
    const BYTE packed = pData[10];
    m_nGlobalTable = ColorTableLength(packed);
    if (13 + static_cast<size_t>(m_nGlobalTable) > nLength)
        return TIGIF_TRUNCATED;
    const DWORD index = pData[11];
    if (m_nGlobalTable != 0 && index < m_nGlobalTable / 3) {
        const BYTE* rgb = pData + 13 + 3 * index;
        m_clrBk = RGB(rgb[0], rgb[1], rgb[2]);
    }
    m_nPos = PrefixLength();
    return TIGIF_OK;
}

CTiGIFStream::GIFBlockTypes CTiGIFStream::GetBlockType(size_t pos) const
{
    if (pos >= m_nLength)
        return BLOCK_UNKNOWN;
    switch (m_pData[pos]) {
    case 0x2C:
        return BLOCK_IMAGE;
    case 0x3B:
        return BLOCK_TRAILER;
    case 0x21:
        if (pos + 1 >= m_nLength)
            return BLOCK_UNKNOWN;
        switch (m_pData[pos + 1]) {
        case 0x01: return BLOCK_PLAINTEXT;
        case 0xF9: return BLOCK_CONTROLEXT;
        case 0xFE: return BLOCK_COMMEXT;
        case 0xFF: return BLOCK_APPEXT;
        default: return BLOCK_UNKNOWN;
        }
    default:
        return BLOCK_UNKNOWN;
    }
}

size_t CTiGIFStream::GetSubBlocksLength(size_t pos) const
{
    size_t p = pos;
    while (p < m_nLength) {
        const BYTE size = m_pData[p];
        if (size == 0)
            return p + 1 - pos;
        p += 1 + static_cast<size_t>(size);
    }
    return 0;
}

size_t CTiGIFStream::GetBlockLength(size_t pos) const
{
    switch (GetBlockType(pos)) {
    case BLOCK_TRAILER:
        return 1;
    case BLOCK_APPEXT:
    case BLOCK_COMMEXT:
    case BLOCK_CONTROLEXT:
    case BLOCK_PLAINTEXT: {
        // The label, then sub-blocks; the fixed part of an application (11 bytes),
        // plain-text (12) or control (4) extension is itself the first sub-block,
        // so well-formed blocks come to 14, 15 and 8 bytes before their data.
        const size_t subs = GetSubBlocksLength(pos + 2);
        return subs != 0 ? 2 + subs : 0;
    }
    case BLOCK_IMAGE: {
        if (pos + kImageDescriptor >= m_nLength)
            return 0;
        const size_t table = ColorTableLength(m_pData[pos + 9]);
        const size_t codeSize = pos + kImageDescriptor + table;   // the LZW minimum code size byte
        if (codeSize >= m_nLength)
            return 0;
        const size_t subs = GetSubBlocksLength(codeSize + 1);
        return subs != 0 ? kImageDescriptor + table + 1 + subs : 0;
    }
    default:
        return 0;
    }
}

BOOL CTiGIFStream::GetNextGraphicBlock(TiGIFFrameBlock& frame)
{
    if (m_pData == nullptr || m_end != WALK_RUNNING)
        return FALSE;
    TiGIFFrameBlock found;
    for (;;) {
        if (m_nPos >= m_nLength || (m_pData[m_nPos] == 0x21 && m_nPos + 1 >= m_nLength)) {
            m_end = WALK_PAST_END;
            return FALSE;
        }
        const GIFBlockTypes type = GetBlockType(m_nPos);
        if (type == BLOCK_UNKNOWN || type == BLOCK_TRAILER) {
            m_end = type == BLOCK_TRAILER ? WALK_TRAILER : WALK_UNKNOWN_BLOCK;
            return FALSE;
        }
        const size_t length = GetBlockLength(m_nPos);
        if (length == 0) {
            m_end = WALK_PAST_END;
            return FALSE;
        }
        const size_t pos = m_nPos;
        m_nPos += length;
        switch (type) {
        case BLOCK_CONTROLEXT:
            // The latest control extension applies to the next image; one whose
            // fixed part is shorter than 4 bytes carries no values.
            if (m_pData[pos + 2] >= 4) {
                found.nControlPos = pos;
                found.nControlLength = length;
                found.nDisposal = (m_pData[pos + 3] >> 2) & 7;
                found.dwDelay = Word(pos + 4);
            }
            break;
        case BLOCK_PLAINTEXT:
            // Text is not drawn; the control extension before it was meant for it.
            found = TiGIFFrameBlock();
            break;
        case BLOCK_IMAGE:
            found.nLeft = Word(pos + 1);
            found.nTop = Word(pos + 3);
            found.nWidth = Word(pos + 5);
            found.nHeight = Word(pos + 7);
            found.nLocalTable = ColorTableLength(m_pData[pos + 9]);
            found.nImagePos = pos;
            found.nImageLength = length;
            frame = found;
            return TRUE;
        default:
            break;
        }
    }
}

size_t CTiGIFStream::GetFrameDataLength(const TiGIFFrameBlock& frame) const
{
    return PrefixLength() + frame.nControlLength + frame.nImageLength + 1;
}

void CTiGIFStream::CopyFrameData(const TiGIFFrameBlock& frame, BYTE* pOut) const
{
    const size_t prefix = PrefixLength();
    std::memcpy(pOut, m_pData, prefix);
    // The stand-alone image is exactly the frame: its screen is the frame's size
    // and the image sits at its origin, so a decoder gives a picture of the frame alone.
    PutWord(pOut + 6, frame.nWidth);
    PutWord(pOut + 8, frame.nHeight);
    BYTE* p = pOut + prefix;
    if (frame.nControlLength != 0) {
        std::memcpy(p, m_pData + frame.nControlPos, frame.nControlLength);
        p += frame.nControlLength;
    }
    std::memcpy(p, m_pData + frame.nImagePos, frame.nImageLength);
    PutWord(p + 1, 0);
    PutWord(p + 3, 0);
    p[frame.nImageLength] = 0x3B;
}

DWORD CTiGIFStream::GetFrameWait(DWORD dwDelay)
{
    if (dwDelay == TIGIF_NO_DELAY || dwDelay < 5)
        return 100;
    // A file holds at most 65535; larger values cannot overflow the product.
    return std::min<DWORD>(dwDelay, 0xFFFF) * 10;
}
