// TiBuffer.h - a growable byte buffer used as a FIFO queue.
//
// Classes: CTiBuffer.
#pragma once

#include <afx.h>

// Bytes appended at the back and taken from the front. The block comes from
// the system's virtual memory allocator; its capacity is always a multiple of
// 1024 bytes and at least the data length, and it grows geometrically so that
// appends cost amortised constant time. Pointers from GetBuffer stay valid
// until the next call that adds or removes data.
class AFX_EXT_CLASS CTiBuffer
{
public:
    CTiBuffer();
    virtual ~CTiBuffer();
    CTiBuffer(const CTiBuffer&) = delete;
    CTiBuffer& operator=(const CTiBuffer&) = delete;

// Attributes
    // Pointer to the data at offset (bytes from the front).
    BYTE* GetBuffer(UINT offset = 0) const { return m_pData + offset; }
    // Data length in bytes.
    UINT GetBufferLen() const { return UINT(m_pEnd - m_pData); }
    // Capacity of the block in bytes.
    UINT GetCapacity() const { return m_nCapacity; }

// Operations
    // Appends size bytes; returns the count.
    UINT Write(const void* data, UINT size);
    // Appends the narrow text without its terminator; returns the count.
    UINT Write(LPCSTR text);
    // Appends the UTF-16 text without its terminator; returns the byte count.
    UINT Write(LPCWSTR text);
    // Puts size bytes in front of the data; returns the count.
    UINT Insert(const void* data, UINT size);
    UINT Insert(LPCSTR text);
    UINT Insert(LPCWSTR text);
    // Copies up to size bytes from the front into out and removes them;
    // returns the count, 0 when size exceeds the capacity.
    UINT Read(void* out, UINT size);
    // Removes up to size bytes from the front; returns the count, 0 when size
    // exceeds the capacity.
    UINT Delete(UINT size);
    // Offset of the first occurrence of text at or after start; -1 when there
    // is none or start lies beyond the data.
    int Scan(LPCSTR text, int start) const;
    // Offset of the first byte equal to ch at or after start; -1 when there is
    // none or start is at or beyond the end.
    int Scan(BYTE ch, int start) const;
    // Empties the data and gives the block back.
    void ClearBuffer();
    // Replaces the data by a copy of other's.
    void Copy(const CTiBuffer& other);
    // Writes the data to the file, replacing it; non-zero on success.
    BOOL WriteFile(LPCTSTR path) const;

private:
    // Makes room for extra more bytes behind the data.
    void Reserve(UINT extra);

    BYTE* m_pBlock;      // the allocation
    BYTE* m_pData;       // the first byte of data, inside the block
    BYTE* m_pEnd;        // one past the last byte of data
    UINT m_nCapacity;    // bytes in the block
};
