// TiBuffer.cpp - CTiBuffer.
//
// Reads take bytes from the front by moving the start of the data forward;
// the data is moved back to the start of the block only when it needs the
// room behind it and at least as many bytes have been read past as it holds,
// so a long run of reads and writes copies each byte a bounded number of
// times.
#include "TiBuffer.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

const UINT kGranule = 1024;

UINT RoundUp(ULONGLONG size)
{
    return UINT((size + kGranule - 1) / kGranule * kGranule);
}

BYTE* AllocateBlock(UINT size)
{
    void* block = ::VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (block == nullptr)
        AfxThrowMemoryException();
    return static_cast<BYTE*>(block);
}

} // namespace

CTiBuffer::CTiBuffer() : m_pBlock(nullptr), m_pData(nullptr), m_pEnd(nullptr), m_nCapacity(0) {}

CTiBuffer::~CTiBuffer()
{
    ClearBuffer();
}

void CTiBuffer::Reserve(UINT extra)
{
    const UINT length = GetBufferLen();
    const ULONGLONG needed = ULONGLONG(length) + extra;
    if (needed > 0xFFFFFC00ULL)
        AfxThrowMemoryException();
    if (UINT(m_pEnd - m_pBlock) + ULONGLONG(extra) <= m_nCapacity)
        return;
    if (needed <= m_nCapacity && UINT(m_pData - m_pBlock) >= length) {
        // Room enough once the data is back at the start of the block, and
        // the bytes moved are no more than those already read past.
        memmove(m_pBlock, m_pData, length);
    } else {
        const UINT capacity = RoundUp(std::max<ULONGLONG>(needed, std::min<ULONGLONG>(2ULL * m_nCapacity, 0xFFFFFC00ULL)));
        BYTE* block = AllocateBlock(capacity);
        if (length != 0)
            memcpy(block, m_pData, length);
        if (m_pBlock != nullptr)
            ::VirtualFree(m_pBlock, 0, MEM_RELEASE);
        m_pBlock = block;
        m_nCapacity = capacity;
    }
    m_pData = m_pBlock;
    m_pEnd = m_pData + length;
}

UINT CTiBuffer::Write(const void* data, UINT size)
{
    if (size == 0 || data == nullptr)
        return 0;
    Reserve(size);
    memcpy(m_pEnd, data, size);
    m_pEnd += size;
    return size;
}

UINT CTiBuffer::Write(LPCSTR text)
{
    return text == nullptr ? 0 : Write(text, UINT(strlen(text)));
}

UINT CTiBuffer::Write(LPCWSTR text)
{
    return text == nullptr ? 0 : Write(text, UINT(wcslen(text) * sizeof(WCHAR)));
}

UINT CTiBuffer::Insert(const void* data, UINT size)
{
    if (size == 0 || data == nullptr)
        return 0;
    if (UINT(m_pData - m_pBlock) < size) {
        Reserve(size);
        memmove(m_pData + size, m_pData, GetBufferLen());
        m_pEnd += size;
    } else {
        m_pData -= size;
    }
    memcpy(m_pData, data, size);
    return size;
}

UINT CTiBuffer::Insert(LPCSTR text)
{
    return text == nullptr ? 0 : Insert(text, UINT(strlen(text)));
}

UINT CTiBuffer::Insert(LPCWSTR text)
{
    return text == nullptr ? 0 : Insert(text, UINT(wcslen(text) * sizeof(WCHAR)));
}

UINT CTiBuffer::Read(void* out, UINT size)
{
    if (size > m_nCapacity)
        return 0;
    const UINT count = std::min(size, GetBufferLen());
    if (count != 0)
        memcpy(out, m_pData, count);
    return Delete(count);
}

UINT CTiBuffer::Delete(UINT size)
{
    if (size > m_nCapacity)
        return 0;
    const UINT count = std::min(size, GetBufferLen());
    m_pData += count;
    if (m_pData == m_pEnd)
        m_pData = m_pEnd = m_pBlock;
    return count;
}

int CTiBuffer::Scan(LPCSTR text, int start) const
{
    const int length = int(GetBufferLen());
    if (text == nullptr || start < 0 || start > length)
        return -1;
    const size_t n = strlen(text);
    const BYTE* end = m_pEnd;
    const BYTE* found = std::search(static_cast<const BYTE*>(m_pData + start), end, text, text + n,
                                    [](BYTE a, char b) { return a == BYTE(b); });
    return found == end && n != 0 ? -1 : int(found - m_pData);
}

int CTiBuffer::Scan(BYTE ch, int start) const
{
    const int length = int(GetBufferLen());
    if (start < 0 || start >= length)
        return -1;
    const void* found = memchr(m_pData + start, ch, size_t(length - start));
    return found == nullptr ? -1 : int(static_cast<const BYTE*>(found) - m_pData);
}

void CTiBuffer::ClearBuffer()
{
    if (m_pBlock != nullptr)
        ::VirtualFree(m_pBlock, 0, MEM_RELEASE);
    m_pBlock = m_pData = m_pEnd = nullptr;
    m_nCapacity = 0;
}

void CTiBuffer::Copy(const CTiBuffer& other)
{
    if (&other == this)
        return;
    m_pData = m_pEnd = m_pBlock;
    Write(other.m_pData, other.GetBufferLen());
}

BOOL CTiBuffer::WriteFile(LPCTSTR path) const
{
    if (path == nullptr)
        return FALSE;
    std::ofstream file(path, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!file)
        return FALSE;
    file.write(reinterpret_cast<const char*>(m_pData), std::streamsize(GetBufferLen()));
    file.close();
    return !file.fail();
}
