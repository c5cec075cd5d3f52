// CString.cpp - the reference-counted UTF-16 string.
//
// Sections: buffer management, construction and assignment, concatenation,
// comparison, extraction, editing, trimming, searching, formatting, resources
// and OLE strings, direct buffer access.
#include "afx.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <new>

namespace {

// The empty string shares one buffer that is never freed; its count of -1
// keeps the reference counting away from it.
struct NilString
{
    // The count of -1 is the same mark LockBuffer sets, so every path that would share a buffer
    // copies instead. Both lengths stay 0.
    CStringData header{-1, 0, 0};
    // The terminator directly after the header lets NilChars return an empty C string.
    TCHAR terminator = 0;
};
NilString g_nil;

CStringData* NilData() { return &g_nil.header; }
LPTSTR NilChars() { return g_nil.header.data(); }

bool IsWhite(TCHAR ch) { return std::iswspace(ch) != 0; }

// Buffers of short strings come from blocks of a few fixed sizes kept on
// free lists, as the heap costs several times more per string under Wine and
// programs make and drop short strings by the million. Blocks are cut from
// chunks that stay with the process (a freed block returns to its list, never
// to the heap), so a block that one thread reads while another takes it from
// the list is still memory of the list. Each list is a lock-free stack whose
// head carries a counter that every change increments, so that a head popped
// and pushed back between one thread's read and its exchange fails the
// exchange.
class BlockPool
{
public:
    // Bytes of a block, header and terminator included; 0 for longer strings.
    static size_t BlockBytes(int nLen)
    {
        // Sizes 32, 64, 128, 256 and 512 are tried in turn. With a 12-byte header, a 10-character
        // string needs 12 + 11 * 2 = 34 bytes and gets a 64-byte block. Anything over 512 bytes
        // returns 0 and goes to the heap.
        const size_t bytes = sizeof(CStringData) + (static_cast<size_t>(nLen) + 1) * sizeof(TCHAR);
        for (size_t size = kSmallest; size <= kLargest; size *= 2)
            if (bytes <= size)
                return size;
        return 0;
    }
    // Pop never returns null, because an empty list is refilled and tried again.
    static void* Allocate(size_t blockBytes) { return ListOf(blockBytes).Pop(blockBytes); }
    // The size passed must be the one the block was taken with; FreeBuffer recomputes it from
    // nAllocLength.
    static void Free(void* block, size_t blockBytes) { ListOf(blockBytes).Push(static_cast<Block*>(block)); }

private:
    static constexpr size_t kSmallest = 32;
    static constexpr size_t kLargest = 512;
    static constexpr int kLists = 5;
    static constexpr size_t kChunkBytes = 64 * 1024;

    // While a block is free its first bytes hold the link to the next block; while it is in use
    // the same bytes hold the string header.
    struct Block
    {
        Block* pNext;
    };
    // Laying pointer and counter over one LONGLONG lets InterlockedCompareExchange64 compare and
    // replace both in a single step.
    union Head
    {
        struct
        {
            Block* pTop;
            LONG nChanges;
        } s;
        LONGLONG all;
    };
    class FreeList
    {
    public:
        void* Pop(size_t blockBytes)
        {
            for (;;) {
                Head seen = Read();
                while (seen.s.pTop != nullptr) {
                    Head next;
                    // If another thread has just taken this top, pNext may already be overwritten
                    // by a string header. The raised counter then makes the exchange below fail.
                    next.s.pTop = seen.s.pTop->pNext;
                    next.s.nChanges = seen.s.nChanges + 1;
                    const LONGLONG was = ::InterlockedCompareExchange64(&m_head.all, next.all, seen.all);
                    if (was == seen.all)
                        return seen.s.pTop;
                    // A failed exchange returns the current head, so the loop retries with it
                    // without reading again.
                    seen.all = was;
                }
                // Several threads that find the list empty may each add a chunk, so a list can
                // hold more blocks than needed.
                Refill(blockBytes);
            }
        }
        void Push(Block* block) { PushChain(block, block); }

    private:
        Head Read() const
        {
            // Two plain loads: a torn pair only makes the exchange fail.
            Head seen;
            seen.s.pTop = m_head.s.pTop;
            seen.s.nChanges = m_head.s.nChanges;
            return seen;
        }
        void PushChain(Block* first, Block* last)
        {
            Head seen = Read();
            for (;;) {
                // The link is written before the head is published, so a thread reading the new
                // head sees a whole chain.
                last->pNext = seen.s.pTop;
                Head next;
                next.s.pTop = first;
                next.s.nChanges = seen.s.nChanges + 1;
                const LONGLONG was = ::InterlockedCompareExchange64(&m_head.all, next.all, seen.all);
                if (was == seen.all)
                    return;
                seen.all = was;
            }
        }
        // Cuts a new chunk into blocks and pushes them as one chain.
        void Refill(size_t blockBytes)
        {
            auto* chunk = static_cast<char*>(::operator new(kChunkBytes));
            // For example, 2048 blocks of 32 bytes or 128 of 512. All but the last are linked
            // here, and PushChain links the last one to the old top.
            const size_t count = kChunkBytes / blockBytes;
            for (size_t i = 0; i + 1 < count; ++i)
                reinterpret_cast<Block*>(chunk + i * blockBytes)->pNext = reinterpret_cast<Block*>(chunk + (i + 1) * blockBytes);
            PushChain(reinterpret_cast<Block*>(chunk), reinterpret_cast<Block*>(chunk + (count - 1) * blockBytes));
        }

        // The 64-bit interlocked exchange needs an 8-byte-aligned operand.
        alignas(8) volatile Head m_head;
    };

    static FreeList& ListOf(size_t blockBytes)
    {
        int list = 0;
        // Maps block sizes 32, 64, 128, 256 and 512 to lists 0 through 4.
        for (size_t size = kSmallest; size < blockBytes; size *= 2)
            ++list;
        return s_lists[list];
    }

    static FreeList s_lists[kLists];
};

constinit BlockPool::FreeList BlockPool::s_lists[BlockPool::kLists]{};

// Returns a buffer to its block list or to the heap.
void FreeBuffer(CStringData* pData)
{
    // The block size is derived from nAllocLength, so nAllocLength must always equal the length
    // the buffer was allocated for.
    const size_t blockBytes = BlockPool::BlockBytes(pData->nAllocLength);
    if (blockBytes != 0)
        BlockPool::Free(pData, blockBytes);
    else
        ::operator delete(pData);
}

} // namespace

// --- buffer management ------------------------------------------------------

void CString::Init() { m_pchData = NilChars(); }

int CString::SafeStrlen(LPCTSTR lpsz) { return lpsz == nullptr ? 0 : static_cast<int>(std::wcslen(lpsz)); }

void CString::AllocBuffer(int nLen)
{
    // A zero length never allocates; the string points at the shared nil buffer.
    if (nLen == 0) {
        Init();
        return;
    }
    const size_t blockBytes = BlockPool::BlockBytes(nLen);
    void* raw = blockBytes != 0 ? BlockPool::Allocate(blockBytes)
                                : ::operator new(sizeof(CStringData) + (static_cast<size_t>(nLen) + 1) * sizeof(TCHAR));
    auto* pData = static_cast<CStringData*>(raw);
    pData->nRefs = 1;
    pData->nDataLength = nLen;
    // nAllocLength is the capacity in characters, not counting the terminator.
    pData->nAllocLength = nLen;
    pData->data()[nLen] = 0;
    m_pchData = pData->data();
}

void CString::Release(CStringData* pData)
{
    // Nil and locked buffers are never freed here. A counted buffer is freed only by the holder
    // that drops the last count.
    if (pData != NilData() && pData->nRefs >= 0 && ::InterlockedDecrement(&pData->nRefs) <= 0)
        FreeBuffer(pData);
}

void CString::Release()
{
    CStringData* pData = GetData();
    if (pData == NilData())
        return;
    // A locked buffer (count -1) belongs to this string alone, and so does
    // one counted once: no other string holds it to copy it meanwhile.
    if (pData->nRefs < 0 || pData->nRefs == 1 || ::InterlockedDecrement(&pData->nRefs) <= 0)
        FreeBuffer(pData);
    // Afterwards the string is empty on the nil buffer, ready for a fresh AllocBuffer.
    Init();
}

void CString::CopyBeforeWrite()
{
    CStringData* pData = GetData();
    // Only a buffer shared with other strings is copied, and the copy gives up one count on the
    // old buffer.
    if (pData->nRefs > 1) {
        AllocBuffer(pData->nDataLength);
        std::wmemcpy(m_pchData, pData->data(), pData->nDataLength + 1);
        // This calls Release(pData) rather than Release(), because m_pchData already points at the
        // new copy.
        Release(pData);
    }
}

void CString::AllocBeforeWrite(int nLen)
{
    CStringData* pData = GetData();
    // An unshared buffer that is big enough is reused and keeps its larger nAllocLength.
    if (pData->nRefs > 1 || pData == NilData() || nLen > pData->nAllocLength) {
        Release();
        AllocBuffer(nLen);
    }
}

void CString::AssignCopy(int nSrcLen, LPCTSTR lpszSrcData)
{
    AllocBeforeWrite(nSrcLen);
    if (nSrcLen == 0) {
        Empty();
        return;
    }
    // wmemmove is used because, when the buffer was kept, the source may lie inside it.
    std::wmemmove(m_pchData, lpszSrcData, nSrcLen);
    GetData()->nDataLength = nSrcLen;
    m_pchData[nSrcLen] = 0;
}

void CString::ConcatCopy(int nSrc1Len, LPCTSTR lpszSrc1Data, int nSrc2Len, LPCTSTR lpszSrc2Data)
{
    const int nNewLen = nSrc1Len + nSrc2Len;
    if (nNewLen == 0)
        return;
    // The old buffer is not released, so this string must be empty, as the fresh strings in
    // operator+ are.
    AllocBuffer(nNewLen);
    std::wmemcpy(m_pchData, lpszSrc1Data, nSrc1Len);
    std::wmemcpy(m_pchData + nSrc1Len, lpszSrc2Data, nSrc2Len);
}

void CString::ConcatInPlace(int nSrcLen, LPCTSTR lpszSrcData)
{
    if (nSrcLen == 0)
        return;
    CStringData* pData = GetData();
    if (pData->nRefs > 1 || pData == NilData() || pData->nDataLength + nSrcLen > pData->nAllocLength) {
        // Grow geometrically so that repeated appends cost amortised constant time.
        const int nOldLen = pData->nDataLength;
        const int nNewLen = nOldLen + nSrcLen;
        // Growth example: 10 characters plus 2 gives nNewLen 12 and a capacity of max(12, 15) =
        // 15.
        const int nAlloc = std::max(nNewLen, nOldLen + nOldLen / 2);
        CString grown;
        grown.AllocBuffer(nAlloc);
        std::wmemcpy(grown.m_pchData, m_pchData, nOldLen);
        std::wmemcpy(grown.m_pchData + nOldLen, lpszSrcData, nSrcLen);
        // AllocBuffer set the length to the full capacity, so it is corrected to the characters
        // written.
        grown.GetData()->nDataLength = nNewLen;
        grown.m_pchData[nNewLen] = 0;
        // After the swap, grown holds the old buffer and releases this string's share of it when
        // it goes out of scope.
        std::swap(m_pchData, grown.m_pchData);
        return;
    }
    // The source may lie inside this buffer, hence wmemmove.
    std::wmemmove(m_pchData + pData->nDataLength, lpszSrcData, nSrcLen);
    pData->nDataLength += nSrcLen;
    m_pchData[pData->nDataLength] = 0;
}

// --- construction and assignment ---------------------------------------------

CString::CString() { Init(); }

CString::CString(const CString& stringSrc)
{
    CStringData* pSrc = stringSrc.GetData();
    // A counted buffer is shared by raising its count. A locked buffer is copied so the lock stays
    // with its owner, and the nil buffer yields an empty string.
    if (pSrc->nRefs >= 0 && pSrc != NilData()) {
        ::InterlockedIncrement(&pSrc->nRefs);
        m_pchData = stringSrc.m_pchData;
    } else {
        Init();
        AssignCopy(pSrc->nDataLength, stringSrc.m_pchData);
    }
}

CString::CString(TCHAR ch, int nRepeat)
{
    Init();
    if (nRepeat >= 1) {
        AllocBuffer(nRepeat);
        std::wmemset(m_pchData, ch, nRepeat);
    }
}

CString::CString(LPCSTR lpsz)
{
    Init();
    const int nSrcLen = lpsz == nullptr ? 0 : static_cast<int>(std::strlen(lpsz));
    if (nSrcLen == 0)
        return;
    // The first call measures the converted length in UTF-16 units. The second call fills the
    // buffer, whose terminator AllocBuffer already wrote.
    const int nLen = ::MultiByteToWideChar(CP_ACP, 0, lpsz, nSrcLen, nullptr, 0);
    AllocBuffer(nLen);
    ::MultiByteToWideChar(CP_ACP, 0, lpsz, nSrcLen, m_pchData, nLen);
}

CString::CString(LPCWSTR lpsz)
{
    Init();
    // An integer resource ID passed as a pointer, such as MAKEINTRESOURCE(101), loads that string
    // resource instead.
    if (lpsz != nullptr && IS_INTRESOURCE(lpsz)) {
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(lpsz)));
        return;
    }
    const int nLen = SafeStrlen(lpsz);
    if (nLen != 0) {
        AllocBuffer(nLen);
        std::wmemcpy(m_pchData, lpsz, nLen);
    }
}

CString::CString(LPCTSTR lpch, int nLength)
{
    Init();
    // A null pointer or a length below 1 gives an empty string. Otherwise exactly nLength
    // characters are copied, embedded zeros included.
    if (lpch != nullptr && nLength > 0) {
        AllocBuffer(nLength);
        std::wmemcpy(m_pchData, lpch, nLength);
    }
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) {}

CString::~CString() { Release(); }

void CString::Empty()
{
    // An empty counted string is left alone. The nil buffer's count of -1 sends it on to Release,
    // which returns at once for it, and a locked empty buffer is freed.
    if (GetData()->nDataLength == 0 && GetData()->nRefs >= 0)
        return;
    Release();
}

void CString::SetAt(int nIndex, TCHAR ch)
{
    CopyBeforeWrite();
    // nIndex is not checked; it must lie from 0 to length - 1.
    m_pchData[nIndex] = ch;
}

const CString& CString::operator=(const CString& stringSrc)
{
    // This also covers self-assignment and two empty strings on the nil buffer.
    if (m_pchData == stringSrc.m_pchData)
        return *this;
    CStringData* pSrc = stringSrc.GetData();
    // If either side is locked, characters are copied. Otherwise the source count is raised before
    // this string releases its own buffer, so that buffer cannot be freed if both strings share
    // it.
    if ((GetData()->nRefs < 0 && GetData() != NilData()) || pSrc->nRefs < 0) {
        AssignCopy(pSrc->nDataLength, stringSrc.m_pchData);
    } else {
        ::InterlockedIncrement(&pSrc->nRefs);
        Release();
        m_pchData = stringSrc.m_pchData;
    }
    return *this;
}

const CString& CString::operator=(TCHAR ch)
{
    AssignCopy(1, &ch);
    return *this;
}

const CString& CString::operator=(LPCSTR lpsz)
{
    *this = CString(lpsz);
    return *this;
}

const CString& CString::operator=(LPCWSTR lpsz)
{
    AssignCopy(SafeStrlen(lpsz), lpsz);
    return *this;
}

const CString& CString::operator=(const unsigned char* psz)
{
    *this = CString(psz);
    return *this;
}

// --- concatenation -------------------------------------------------------------

const CString& CString::operator+=(const CString& string)
{
    ConcatInPlace(string.GetLength(), string.m_pchData);
    return *this;
}

const CString& CString::operator+=(TCHAR ch)
{
    ConcatInPlace(1, &ch);
    return *this;
}

const CString& CString::operator+=(LPCTSTR lpsz)
{
    ConcatInPlace(SafeStrlen(lpsz), lpsz);
    return *this;
}

void CString::Append(LPCTSTR lpszSrc) { ConcatInPlace(SafeStrlen(lpszSrc), lpszSrc); }

void CString::Append(LPCTSTR lpszSrc, int nLength)
{
    if (lpszSrc == nullptr || nLength <= 0)
        return;
    // Copies at most nLength characters and stops early at a zero.
    ConcatInPlace(static_cast<int>(::wcsnlen(lpszSrc, static_cast<size_t>(nLength))), lpszSrc);
}

void CString::Append(const CString& strSrc) { ConcatInPlace(strSrc.GetLength(), strSrc.m_pchData); }

void CString::AppendChar(TCHAR ch) { ConcatInPlace(1, &ch); }

CString AFXAPI operator+(const CString& string1, const CString& string2)
{
    CString s;
    // Each operator+ builds into a fresh empty string, as ConcatCopy requires.
    s.ConcatCopy(string1.GetLength(), string1.m_pchData, string2.GetLength(), string2.m_pchData);
    return s;
}

CString AFXAPI operator+(const CString& string, TCHAR ch)
{
    CString s;
    s.ConcatCopy(string.GetLength(), string.m_pchData, 1, &ch);
    return s;
}

CString AFXAPI operator+(TCHAR ch, const CString& string)
{
    CString s;
    s.ConcatCopy(1, &ch, string.GetLength(), string.m_pchData);
    return s;
}

CString AFXAPI operator+(const CString& string, LPCTSTR lpsz)
{
    CString s;
    s.ConcatCopy(string.GetLength(), string.m_pchData, CString::SafeStrlen(lpsz), lpsz);
    return s;
}

CString AFXAPI operator+(LPCTSTR lpsz, const CString& string)
{
    CString s;
    s.ConcatCopy(CString::SafeStrlen(lpsz), lpsz, string.GetLength(), string.m_pchData);
    return s;
}

// --- comparison --------------------------------------------------------------

int CString::Compare(LPCTSTR lpsz) const { return std::wcscmp(m_pchData, lpsz); }
// Every comparison stops at the first zero, so characters after an embedded zero are ignored.
int CString::CompareNoCase(LPCTSTR lpsz) const { return _wcsicmp(m_pchData, lpsz); }
int CString::Collate(LPCTSTR lpsz) const { return std::wcscoll(m_pchData, lpsz); }
int CString::CollateNoCase(LPCTSTR lpsz) const { return _wcsicoll(m_pchData, lpsz); }

bool AFXAPI operator==(const CString& s1, const CString& s2) { return s1.Compare(s2) == 0; }
bool AFXAPI operator==(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) == 0; }
bool AFXAPI operator==(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
bool AFXAPI operator!=(const CString& s1, const CString& s2) { return s1.Compare(s2) != 0; }
bool AFXAPI operator!=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) != 0; }
bool AFXAPI operator!=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
bool AFXAPI operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
bool AFXAPI operator<(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) < 0; }
// With the operands swapped, the sense of the test is reversed.
bool AFXAPI operator<(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) > 0; }
bool AFXAPI operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
bool AFXAPI operator>(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) > 0; }
bool AFXAPI operator>(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) < 0; }
bool AFXAPI operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
bool AFXAPI operator<=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) <= 0; }
bool AFXAPI operator<=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) >= 0; }
bool AFXAPI operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
bool AFXAPI operator>=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) >= 0; }
bool AFXAPI operator>=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) <= 0; }

// --- extraction ----------------------------------------------------------------

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - nFirst); }

CString CString::Mid(int nFirst, int nCount) const
{
    const int nLen = GetLength();
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst > nLen)
        nFirst = nLen;
    // "abcdef".Mid(4, 5) cuts the count to 2, giving "ef". Mid(-3, 2) starts at 0, giving "ab".
    if (nCount > nLen - nFirst)
        nCount = nLen - nFirst;
    // Asking for the whole string returns a copy that shares this buffer.
    if (nFirst == 0 && nCount == nLen)
        return *this;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    // A count at or past the length returns the whole string, sharing its buffer.
    if (nCount >= GetLength())
        return *this;
    return CString(m_pchData, nCount);
}

CString CString::Right(int nCount) const
{
    const int nLen = GetLength();
    if (nCount < 0)
        nCount = 0;
    if (nCount >= nLen)
        return *this;
    return CString(m_pchData + nLen - nCount, nCount);
}

CString CString::SpanIncluding(LPCTSTR lpszCharSet) const
{
    // With "0123456789", "123abc" gives "123", and a string starting with any other character
    // gives "".
    return Left(static_cast<int>(std::wcsspn(m_pchData, lpszCharSet)));
}

CString CString::SpanExcluding(LPCTSTR lpszCharSet) const
{
    return Left(static_cast<int>(std::wcscspn(m_pchData, lpszCharSet)));
}

// --- case and order -------------------------------------------------------------

void CString::MakeUpper()
{
    CopyBeforeWrite();
    _wcsupr(m_pchData);
}

void CString::MakeLower()
{
    CopyBeforeWrite();
    _wcslwr(m_pchData);
}

void CString::MakeReverse()
{
    CopyBeforeWrite();
    std::reverse(m_pchData, m_pchData + GetLength());
}

// --- editing ---------------------------------------------------------------------

int CString::Replace(TCHAR chOld, TCHAR chNew)
{
    if (chOld == chNew)
        return 0;
    int nCount = 0;
    for (int i = 0; i < GetLength(); ++i) {
        if (m_pchData[i] == chOld) {
            // The buffer is copied only on the first match, so a string without matches keeps
            // sharing its buffer.
            if (nCount++ == 0)
                CopyBeforeWrite();
            m_pchData[i] = chNew;
        }
    }
    return nCount;
}

int CString::Replace(LPCTSTR lpszOld, LPCTSTR lpszNew)
{
    const int nOldLen = SafeStrlen(lpszOld);
    if (nOldLen == 0)
        return 0;
    const int nNewLen = SafeStrlen(lpszNew);

    // Build the result in one pass; the replacement text is never searched.
    int nCount = 0;
    CString result;
    int nFrom = 0;
    // Searching resumes after each match, so overlapping matches count once: replacing "aa" in
    // "aaa" makes one change.
    for (LPCTSTR hit = std::wcsstr(m_pchData, lpszOld); hit != nullptr;
         hit = std::wcsstr(m_pchData + nFrom, lpszOld)) {
        const int nAt = static_cast<int>(hit - m_pchData);
        // For "aXbXc" with "X" replaced by "YY", result grows to "aYYbYYc" and 2 is returned.
        result.ConcatInPlace(nAt - nFrom, m_pchData + nFrom);
        result.ConcatInPlace(nNewLen, lpszNew);
        nFrom = nAt + nOldLen;
        ++nCount;
    }
    // With no match, the string and its buffer are left untouched.
    if (nCount > 0) {
        result.ConcatInPlace(GetLength() - nFrom, m_pchData + nFrom);
        *this = result;
    }
    return nCount;
}

int CString::Remove(TCHAR chRemove)
{
    CopyBeforeWrite();
    // std::remove moves the kept characters forward in order, so "a-b-c" without '-' becomes "abc"
    // and 2 is returned.
    TCHAR* pEnd = std::remove(m_pchData, m_pchData + GetLength(), chRemove);
    const int nNewLen = static_cast<int>(pEnd - m_pchData);
    const int nCount = GetLength() - nNewLen;
    if (nCount > 0) {
        *pEnd = 0;
        GetData()->nDataLength = nNewLen;
    }
    return nCount;
}

int CString::Insert(int nIndex, TCHAR ch)
{
    TCHAR text[2] = {ch, 0};
    return Insert(nIndex, text);
}

int CString::Insert(int nIndex, LPCTSTR pstr)
{
    const int nOldLen = GetLength();
    // The index is clamped, so inserting past the end appends and a negative index prepends.
    nIndex = std::clamp(nIndex, 0, nOldLen);
    const int nInsertLen = SafeStrlen(pstr);
    if (nInsertLen == 0)
        return nOldLen;
    // The result is built in a new buffer, and assigning it releases this string's old buffer.
    CString result;
    result.AllocBuffer(nOldLen + nInsertLen);
    std::wmemcpy(result.m_pchData, m_pchData, nIndex);
    std::wmemcpy(result.m_pchData + nIndex, pstr, nInsertLen);
    std::wmemcpy(result.m_pchData + nIndex + nInsertLen, m_pchData + nIndex, nOldLen - nIndex);
    *this = result;
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    const int nLen = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nCount > 0 && nIndex < nLen) {
        nCount = std::min(nCount, nLen - nIndex);
        CopyBeforeWrite();
        // The + 1 also moves the terminator. "abcdef".Delete(1, 2) gives "adef".
        std::wmemmove(m_pchData + nIndex, m_pchData + nIndex + nCount, nLen - nIndex - nCount + 1);
        GetData()->nDataLength = nLen - nCount;
    }
    return GetLength();
}

// --- trimming ----------------------------------------------------------------------

namespace {

template <typename Pred>
int TrailingRun(LPCTSTR text, int nLen, Pred match)
{
    // Returns the length left after dropping the trailing matches, so "ab  " with white space
    // gives 2.
    int nEnd = nLen;
    while (nEnd > 0 && match(text[nEnd - 1]))
        --nEnd;
    return nEnd;
}

template <typename Pred>
int LeadingRun(LPCTSTR text, int nLen, Pred match)
{
    int nStart = 0;
    while (nStart < nLen && match(text[nStart]))
        ++nStart;
    return nStart;
}

} // namespace

// Trimming works through Left and Mid, so a string with nothing to trim keeps sharing its buffer.
void CString::TrimRight() { *this = Left(TrailingRun(m_pchData, GetLength(), IsWhite)); }

void CString::TrimRight(TCHAR chTarget)
{
    *this = Left(TrailingRun(m_pchData, GetLength(), [=](TCHAR c) { return c == chTarget; }));
}

void CString::TrimRight(LPCTSTR lpszTargets)
{
    *this = Left(TrailingRun(m_pchData, GetLength(),
                             [=](TCHAR c) { return std::wcschr(lpszTargets, c) != nullptr && c != 0; }));
}

void CString::TrimLeft() { *this = Mid(LeadingRun(m_pchData, GetLength(), IsWhite)); }

void CString::TrimLeft(TCHAR chTarget)
{
    *this = Mid(LeadingRun(m_pchData, GetLength(), [=](TCHAR c) { return c == chTarget; }));
}

void CString::TrimLeft(LPCTSTR lpszTargets)
{
    *this = Mid(LeadingRun(m_pchData, GetLength(),
                           [=](TCHAR c) { return std::wcschr(lpszTargets, c) != nullptr && c != 0; }));
}

void CString::Trim()
{
    TrimRight();
    TrimLeft();
}

void CString::Trim(TCHAR chTarget)
{
    TrimRight(chTarget);
    TrimLeft(chTarget);
}

void CString::Trim(LPCTSTR lpszTargets)
{
    TrimRight(lpszTargets);
    TrimLeft(lpszTargets);
}

// --- searching -----------------------------------------------------------------------

int CString::Find(TCHAR ch) const { return Find(ch, 0); }

int CString::Find(TCHAR ch, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    if (nStart >= GetLength())
        return -1;
    LPCTSTR hit = std::wcschr(m_pchData + nStart, ch);
    // A search for 0 would find the terminator at the string's end, so it returns -1.
    return hit == nullptr || ch == 0 ? -1 : static_cast<int>(hit - m_pchData);
}

int CString::Find(LPCTSTR lpszSub) const { return Find(lpszSub, 0); }

int CString::Find(LPCTSTR lpszSub, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    // nStart may equal the length, so an empty pattern is found at the end.
    if (nStart > GetLength() || lpszSub == nullptr)
        return -1;
    LPCTSTR hit = std::wcsstr(m_pchData + nStart, lpszSub);
    return hit == nullptr ? -1 : static_cast<int>(hit - m_pchData);
}

int CString::ReverseFind(TCHAR ch) const
{
    // A search for 0 would find the terminator, so it returns -1 at once.
    if (ch == 0)
        return -1;
    LPCTSTR hit = std::wcsrchr(m_pchData, ch);
    return hit == nullptr ? -1 : static_cast<int>(hit - m_pchData);
}

int CString::FindOneOf(LPCTSTR lpszCharSet) const
{
    LPCTSTR hit = std::wcspbrk(m_pchData, lpszCharSet);
    return hit == nullptr ? -1 : static_cast<int>(hit - m_pchData);
}

// --- formatting ------------------------------------------------------------------------

void CString::FormatV(LPCTSTR lpszFormat, va_list argList)
{
    // msvcrt's own printf is called on purpose: its %s, %S and %e differ
    // from C99's, and callers rely on the platform's forms.
    va_list argCount;
    // The counting pass uses up its list, so it runs on a copy and leaves argList for the
    // formatting pass.
    va_copy(argCount, argList);
    const int nLen = _vscwprintf(lpszFormat, argCount);
    va_end(argCount);
    // A negative count means the format failed and zero means the output is empty; either way the
    // string becomes empty.
    if (nLen <= 0) {
        Empty();
        return;
    }
    CString result;
    result.AllocBuffer(nLen);
    // The buffer size passed includes room for the terminator.
    _vsnwprintf(result.m_pchData, nLen + 1, lpszFormat, argList);
    result.m_pchData[nLen] = 0;
    *this = result;
}

void CString::AppendFormatV(LPCTSTR lpszFormat, va_list argList)
{
    CString formatted;
    formatted.FormatV(lpszFormat, argList);
    Append(formatted);
}

void AFX_CDECL CString::AppendFormat(LPCTSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    AppendFormatV(lpszFormat, argList);
    va_end(argList);
}

void AFX_CDECL CString::Format(LPCTSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    FormatV(lpszFormat, argList);
    va_end(argList);
}

void AFX_CDECL CString::Format(UINT nFormatID, ...)
{
    CString strFormat;
    // A missing resource gives an empty format, so the string ends up empty.
    strFormat.LoadString(nFormatID);
    va_list argList;
    va_start(argList, nFormatID);
    FormatV(strFormat, argList);
    va_end(argList);
}

// --- resources and OLE strings ------------------------------------------------------------

BOOL CString::LoadString(UINT nID)
{
    HINSTANCE hInst = AfxFindStringResourceHandle(nID);
    LPCWSTR pText = nullptr;
    // With a zero buffer size LoadStringW hands out the resource text itself.
    const int nLen = hInst == nullptr ? 0 : ::LoadStringW(hInst, nID, reinterpret_cast<LPWSTR>(&pText), 0);
    // A missing module, a missing string or an empty string all empty this string and return
    // FALSE.
    if (nLen <= 0 || pText == nullptr) {
        Empty();
        return FALSE;
    }
    // Resource text need not end in a zero, so exactly nLen characters are copied.
    AssignCopy(nLen, pText);
    return TRUE;
}

// The BSTR takes the stored length, so embedded zeros are kept; the caller frees it.
BSTR CString::AllocSysString() const { return ::SysAllocStringLen(m_pchData, GetLength()); }

BSTR CString::SetSysString(BSTR* pbstr) const
{
    ::SysReAllocStringLen(pbstr, m_pchData, GetLength());
    return *pbstr;
}

// --- direct buffer access --------------------------------------------------------------------

LPTSTR CString::GetBuffer(int nMinBufLength)
{
    CStringData* pData = GetData();
    // GetBuffer(100) on a shared "abc" makes an unshared buffer with room for 100 characters that
    // still holds "abc" with length 3 until ReleaseBuffer.
    if (pData->nRefs > 1 || nMinBufLength > pData->nAllocLength || pData == NilData()) {
        const int nOldLen = pData->nDataLength;
        const int nAlloc = std::max(nMinBufLength, nOldLen);
        // Requesting 0 on an empty string allocates nothing and returns the nil buffer's
        // terminator.
        if (nAlloc == 0)
            return m_pchData;
        CString copy;
        copy.AllocBuffer(nAlloc);
        std::wmemcpy(copy.m_pchData, m_pchData, nOldLen + 1);
        copy.GetData()->nDataLength = nOldLen;
        std::swap(m_pchData, copy.m_pchData);
    }
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    // The buffer may have been shared again since GetBuffer, so it is unshared before its length
    // is changed.
    CopyBeforeWrite();
    if (GetData() == NilData())
        return;
    if (nNewLength == -1)
        nNewLength = static_cast<int>(::wcsnlen(m_pchData, GetData()->nAllocLength));
    // The length is kept from 0 to the capacity, so the terminator always lands inside the buffer.
    nNewLength = std::clamp(nNewLength, 0, GetData()->nAllocLength);
    GetData()->nDataLength = nNewLength;
    m_pchData[nNewLength] = 0;
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    GetBuffer(nNewLength);
    // If the length asked for is 0 on an empty string, the nil buffer is left as it is.
    if (GetData() != NilData()) {
        GetData()->nDataLength = nNewLength;
        m_pchData[nNewLength] = 0;
    }
    return m_pchData;
}

void CString::FreeExtra()
{
    // Only a buffer with spare capacity is replaced, by an exact-size copy that the assignment
    // then shares.
    if (GetData()->nDataLength != GetData()->nAllocLength) {
        CString exact(m_pchData, GetLength());
        *this = exact;
    }
}

LPTSTR CString::LockBuffer()
{
    // GetBuffer(0) makes the buffer unshared, and the count of -1 then keeps other strings from
    // sharing it until UnlockBuffer.
    LPTSTR lpsz = GetBuffer(0);
    if (GetData() != NilData())
        GetData()->nRefs = -1;
    return lpsz;
}

void CString::UnlockBuffer()
{
    // The buffer returns to a single count and may be shared again.
    if (GetData() != NilData())
        GetData()->nRefs = 1;
}
