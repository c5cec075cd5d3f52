// afxcoll.h - the framework's collections.
//
// Templates: CArray, CList, CMap (with HashKey). Classes: CStringArray,
// CPtrArray, CDWordArray, CWordArray, CByteArray, CUIntArray, CPtrList,
// CStringList, CMapStringToPtr, CMapStringToString, CMapPtrToPtr, CMapWordToPtr.
//
// Arrays keep their elements contiguous and grow geometrically; lists and
// maps hand out POSITION values that stay valid until their element is removed.
#pragma once

#include "afx.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

// POSITION is an opaque pointer type: lists hand out their node pointers and maps their entry
// pointers cast to it, so a POSITION must only go back to the container that produced it.
struct __POSITION {};
typedef __POSITION* POSITION;
// All bits set is never a real node address, so CMap uses this value to mean that iteration has
// started but has not yet reached its first entry.
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1))

// --- CArray ------------------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;
    // RemoveAll both destroys the elements and frees the buffer.
    ~CArray() override { RemoveAll(); }

// Attributes
    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    // The index of the last element, or -1 for an empty array.
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    // Resizes to nNewSize elements; new ones are value-initialised. nGrowBy is
    // kept for compatibility: growth is geometric whatever it says.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);

// Operations
    void FreeExtra();
    // SetSize(0) must run first: FreeStorage only releases raw memory and calls no destructors.
    void RemoveAll() { SetSize(0); FreeStorage(); }
    // No index is checked by these accessors; nIndex must lie in [0, GetSize()).
    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[nIndex]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[nIndex]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[nIndex] = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[nIndex]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[nIndex]; }
    const TYPE* GetData() const { return m_pData; }
    // Points at the contiguous elements; any call that grows the array may move them to a new
    // buffer and leave this pointer dangling.
    TYPE* GetData() { return m_pData; }
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement);
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);
    const TYPE& operator[](INT_PTR nIndex) const { return m_pData[nIndex]; }
    TYPE& operator[](INT_PTR nIndex) { return m_pData[nIndex]; }
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray);

protected:
    // m_pData holds m_nMaxSize raw slots, and only the first m_nSize hold constructed elements; 0
    // <= m_nSize <= m_nMaxSize always.
    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;

    void Reserve(INT_PTR nCapacity);
    // Raw release only; the elements must already be destroyed.
    void FreeStorage()
    {
        ::operator delete(m_pData);
        m_pData = nullptr;
        m_nMaxSize = 0;
    }
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reserve(INT_PTR nCapacity)
{
    // Never shrinks; a request within capacity changes nothing.
    if (nCapacity <= m_nMaxSize)
        return;
    // Grows to at least 1.5 times the old capacity plus 4, so the capacity runs 0 -> 4 -> 10 -> 19
    // as single elements are added, and appends cost amortised constant time.
    nCapacity = std::max(nCapacity, m_nMaxSize + m_nMaxSize / 2 + 4);
    // Raw memory: slots get a constructor only when they come into use.
    TYPE* pNew = static_cast<TYPE*>(::operator new(sizeof(TYPE) * nCapacity));
    // Each element is moved into the new buffer and its old copy destroyed before the old block is
    // freed.
    for (INT_PTR i = 0; i < m_nSize; ++i) {
        new (&pNew[i]) TYPE(std::move(m_pData[i]));
        m_pData[i].~TYPE();
    }
    ::operator delete(m_pData);
    m_pData = pNew;
    m_nMaxSize = nCapacity;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR)
{
    // A negative size is treated as 0.
    if (nNewSize < 0)
        nNewSize = 0;
    if (nNewSize > m_nSize) {
        // New slots are value-initialised after the reserve, so an int array grows with zeros.
        Reserve(nNewSize);
        for (INT_PTR i = m_nSize; i < nNewSize; ++i)
            new (&m_pData[i]) TYPE();
    } else {
        // Shrinking destroys the trailing elements but keeps the capacity; only FreeExtra or
        // RemoveAll give memory back.
        for (INT_PTR i = nNewSize; i < m_nSize; ++i)
            m_pData[i].~TYPE();
    }
    m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    // Nothing to do when the buffer is already full.
    if (m_nSize == m_nMaxSize)
        return;
    CArray shrunk;
    // Reserve's growth floor still applies: size 2 in a buffer of 10 ends with a buffer of 4, and
    // size 0 gets no buffer at all.
    shrunk.Reserve(m_nSize);
    for (INT_PTR i = 0; i < m_nSize; ++i)
        new (&shrunk.m_pData[i]) TYPE(std::move(m_pData[i]));
    // Gives the temporary the right count so its destructor destroys the moved-from elements.
    shrunk.m_nSize = m_nSize;
    // After the swap the temporary owns the old buffer and frees it on leaving scope; m_nSize
    // needs no swap because both counts are equal.
    std::swap(m_pData, shrunk.m_pData);
    std::swap(m_nMaxSize, shrunk.m_nMaxSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex >= m_nSize) {
        // The copy is needed because SetSize can move the buffer, which would leave a reference
        // into the array dangling.
        TYPE copy(newElement);   // newElement may live inside this array
        // Any slots between the old end and nIndex are value-initialised; SetAtGrow(5, x) on an
        // empty array leaves 6 elements with x at index 5.
        SetSize(nIndex + 1);
        m_pData[nIndex] = std::move(copy);
        return;
    }
    m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    // The element always lands at the end, and its index is returned.
    INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    INT_PTR nOldSize = m_nSize;
    INT_PTR nCount = src.m_nSize;   // src may be this array
    SetSize(m_nSize + nCount);
    // src.m_pData is read after SetSize, so when src is this array the loop reads from the new
    // buffer, not a freed one.
    for (INT_PTR i = 0; i < nCount; ++i)
        m_pData[nOldSize + i] = src.m_pData[i];
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    // Self-copy is a no-op; without this check the loop would assign each element to itself.
    if (this == &src)
        return;
    // Elements beyond src's size are destroyed, and the rest are overwritten by assignment.
    SetSize(src.m_nSize);
    for (INT_PTR i = 0; i < m_nSize; ++i)
        m_pData[i] = src.m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nCount <= 0)
        return;
    // The copy is taken before SetSize, which may move the buffer newElement points into.
    TYPE copy(newElement);
    if (nIndex >= m_nSize) {
        // Inserting past the end fills the gap with value-initialised elements: size 3,
        // InsertAt(5, x, 2) gives size 7, slots 3 and 4 default and slots 5 and 6 x.
        SetSize(nIndex + nCount);
    } else {
        INT_PTR nOldSize = m_nSize;
        SetSize(m_nSize + nCount);
        // Shifts the tail up by nCount: size 4, InsertAt(1, x, 2) moves elements 1..3 to 3..5,
        // then the loop below writes x to 1 and 2.
        std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
    }
    for (INT_PTR i = 0; i < nCount; ++i)
        m_pData[nIndex + i] = copy;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    // An out-of-range index or a non-positive count is ignored.
    if (nIndex < 0 || nCount <= 0 || nIndex >= m_nSize)
        return;
    // The count is clipped to the end: size 5, RemoveAt(3, 10) removes 2 elements.
    nCount = std::min(nCount, m_nSize - nIndex);
    std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
    // The shift leaves moved-from elements at the end, and SetSize destroys them.
    SetSize(m_nSize - nCount);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
{
    if (pNewArray == nullptr || pNewArray->GetSize() == 0)
        return;
    // The copy covers pNewArray being this array, whose contents shift during the insert.
    CArray copy;
    copy.Copy(*pNewArray);
    // Opens the whole gap by inserting the first element nCount times, then overwrites the rest in
    // order.
    InsertAt(nStartIndex, copy.GetAt(0), copy.GetSize());
    for (INT_PTR i = 1; i < copy.GetSize(); ++i)
        SetAt(nStartIndex + i, copy.GetAt(i));
}

// ARG_TYPE is LPCTSTR, so both Add overloads reach CArray::Add with a character pointer, a CString
// through its conversion, and the element is built anew from the characters.
class CStringArray : public CArray<CString, LPCTSTR>
{
public:
    INT_PTR Add(LPCTSTR newElement) { return CArray::Add(newElement); }
    INT_PTR Add(const CString& newElement) { return CArray::Add(newElement); }
};

class CPtrArray : public CArray<void*, void*> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CWordArray : public CArray<WORD, WORD> {};
class CByteArray : public CArray<BYTE, BYTE> {};
class CUIntArray : public CArray<UINT, UINT> {};

// --- CList ------------------------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
    // Doubly linked node; data is constructed together with the node and destroyed by its delete.
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    CList() = default;
    ~CList() override { RemoveAll(); }

// Attributes
    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    // The head and tail accessors check nothing: the list must not be empty.
    TYPE& GetHead() { return m_pNodeHead->data; }
    const TYPE& GetHead() const { return m_pNodeHead->data; }
    TYPE& GetTail() { return m_pNodeTail->data; }
    const TYPE& GetTail() const { return m_pNodeTail->data; }

// Operations
    TYPE RemoveHead();
    TYPE RemoveTail();
    // With a null head (empty list) InsertBefore still inserts at the head, so AddHead works on an
    // empty list too.
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(ToPos(m_pNodeHead), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(ToPos(m_pNodeTail), newElement); }
    // Appends a copy of each element of pNewList, in order.
    void AddTail(const CList* pNewList);
    void RemoveAll();

// Iteration
    POSITION GetHeadPosition() const { return ToPos(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPos(m_pNodeTail); }
    // Returns the element at rPosition and moves rPosition to the next node, to null after the
    // last, so for (pos = GetHeadPosition(); pos != nullptr;) GetNext(pos) visits each element
    // once.
    TYPE& GetNext(POSITION& rPosition);
    const TYPE& GetNext(POSITION& rPosition) const;
    TYPE& GetPrev(POSITION& rPosition);
    const TYPE& GetPrev(POSITION& rPosition) const;
    // position must be a live, non-null position from this list.
    TYPE& GetAt(POSITION position) { return ToNode(position)->data; }
    const TYPE& GetAt(POSITION position) const { return ToNode(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { ToNode(pos)->data = newElement; }
    // Only the removed element's position becomes invalid; the others stay usable.
    void RemoveAt(POSITION position);

// Insertion: a null position inserts at the head (before) or the tail (after)
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

// Searching: null when absent
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    // A linear walk from the head, so it costs O(nIndex).
    POSITION FindIndex(INT_PTR nIndex) const;

private:
    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;

    // A POSITION is just the node's address, which is why it stays valid until that node is
    // removed.
    static POSITION ToPos(CNode* p) { return reinterpret_cast<POSITION>(p); }
    static CNode* ToNode(POSITION p) { return reinterpret_cast<CNode*>(p); }
};

// A list with one node loses both head and tail here, through RemoveAt.
template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    TYPE value = std::move(m_pNodeHead->data);
    RemoveAt(ToPos(m_pNodeHead));
    return value;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    TYPE value = std::move(m_pNodeTail->data);
    RemoveAt(ToPos(m_pNodeTail));
    return value;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(const CList* pNewList)
{
    for (POSITION pos = pNewList->GetHeadPosition(); pos != nullptr;)
        AddTail(pNewList->GetNext(pos));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    // Each node is deleted front to back, saving its successor first because the delete destroys
    // pNext.
    while (m_pNodeHead != nullptr) {
        CNode* pNext = m_pNodeHead->pNext;
        delete m_pNodeHead;
        m_pNodeHead = pNext;
    }
    m_pNodeTail = nullptr;
    m_nCount = 0;
}

template <class TYPE, class ARG_TYPE>
TYPE& CList<TYPE, ARG_TYPE>::GetNext(POSITION& rPosition)
{
    CNode* pNode = ToNode(rPosition);
    rPosition = ToPos(pNode->pNext);
    return pNode->data;
}

template <class TYPE, class ARG_TYPE>
const TYPE& CList<TYPE, ARG_TYPE>::GetNext(POSITION& rPosition) const
{
    CNode* pNode = ToNode(rPosition);
    rPosition = ToPos(pNode->pNext);
    return pNode->data;
}

template <class TYPE, class ARG_TYPE>
TYPE& CList<TYPE, ARG_TYPE>::GetPrev(POSITION& rPosition)
{
    CNode* pNode = ToNode(rPosition);
    rPosition = ToPos(pNode->pPrev);
    return pNode->data;
}

template <class TYPE, class ARG_TYPE>
const TYPE& CList<TYPE, ARG_TYPE>::GetPrev(POSITION& rPosition) const
{
    CNode* pNode = ToNode(rPosition);
    rPosition = ToPos(pNode->pPrev);
    return pNode->data;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    // Links each neighbour past the node, or moves head or tail when it is at an end; removing the
    // only node sets both to null.
    CNode* pNode = ToNode(position);
    (pNode->pPrev != nullptr ? pNode->pPrev->pNext : m_pNodeHead) = pNode->pNext;
    (pNode->pNext != nullptr ? pNode->pNext->pPrev : m_pNodeTail) = pNode->pPrev;
    delete pNode;
    --m_nCount;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    // A null position means before the head, which is also where an element goes in an empty list.
    CNode* pOld = position == nullptr ? m_pNodeHead : ToNode(position);
    // The new node's prev is pOld's prev, or the tail when pOld is null; in an empty list both
    // links are null, and the two assignments below make it both head and tail.
    CNode* pNew = new CNode{pOld, pOld == nullptr ? m_pNodeTail : pOld->pPrev, TYPE(newElement)};
    (pNew->pPrev != nullptr ? pNew->pPrev->pNext : m_pNodeHead) = pNew;
    (pOld != nullptr ? pOld->pPrev : m_pNodeTail) = pNew;
    ++m_nCount;
    return ToPos(pNew);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    // The mirror of InsertBefore: a null position means after the tail.
    CNode* pOld = position == nullptr ? m_pNodeTail : ToNode(position);
    CNode* pNew = new CNode{pOld == nullptr ? m_pNodeHead : pOld->pNext, pOld, TYPE(newElement)};
    (pNew->pNext != nullptr ? pNew->pNext->pPrev : m_pNodeTail) = pNew;
    (pOld != nullptr ? pOld->pNext : m_pNodeHead) = pNew;
    ++m_nCount;
    return ToPos(pNew);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    // Searching resumes after startAfter, so passing the last match finds the next one; elements
    // are compared with TYPE's operator==.
    CNode* pNode = startAfter == nullptr ? m_pNodeHead : ToNode(startAfter)->pNext;
    for (; pNode != nullptr; pNode = pNode->pNext) {
        if (pNode->data == searchValue)
            return ToPos(pNode);
    }
    return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    // Out-of-range indices give null instead of walking off the list.
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    CNode* pNode = m_pNodeHead;
    while (nIndex-- > 0)
        pNode = pNode->pNext;
    return ToPos(pNode);
}

class CPtrList : public CList<void*, void*> {};
class CStringList : public CList<CString, LPCTSTR> {};

// --- CMap -------------------------------------------------------------------------------

template <class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key)
{
    // The key is widened to a pointer-sized integer and its low 4 bits dropped, which are often
    // zero for aligned pointers; small integer keys therefore share buckets, 5 hashing to 0 and 16
    // to 1.
    return static_cast<UINT>(reinterpret_cast<DWORD_PTR>((void*)(DWORD_PTR)key) >> 4);
}

template <>
inline UINT AFXAPI HashKey<LPCTSTR>(LPCTSTR key)
{
    UINT nHash = 0;
    // Computes h = h * 33 + c over the characters, wrapping on overflow: "ab" gives 97, then 97 *
    // 33 + 98 = 3299. An empty string hashes to 0.
    while (*key)
        nHash = (nHash << 5) + nHash + *key++;
    return nHash;
}

template <>
inline UINT AFXAPI HashKey<const CString&>(const CString& key)
{
    // Hashes the characters, so a CString and an LPCTSTR with the same text land in the same
    // bucket.
    return HashKey<LPCTSTR>(static_cast<LPCTSTR>(key));
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
    // A bucket-chain entry; nHashValue holds the bucket index, not the raw hash, which
    // GetNextAssoc uses to know where to continue.
    struct CAssoc
    {
        CAssoc* pNext;
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

public:
    // The block-size argument is ignored; entries are allocated one at a time.
    explicit CMap(INT_PTR = 10) {}
    ~CMap() override { RemoveAll(); }

// Attributes
    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    // Copies the value for key into rValue; FALSE when the key is absent.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;

// Operations
    VALUE& operator[](ARG_KEY key);
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

// Iteration, in no particular order
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

// Hash table
    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Discards every entry first, so it should be called before the map is filled.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

private:
    CAssoc** m_pHashTable = nullptr;
    // 17 buckets by default; the table itself is not allocated until it is needed.
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;

    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHash) const;
    void Grow();
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT hashSize, BOOL bAllocNow)
{
    RemoveAll();
    // At least one bucket, so the modulo in the hashing code never divides by zero.
    m_nHashTableSize = std::max(hashSize, 1u);
    // With bAllocNow FALSE the table is left for operator[] to allocate on the first insert.
    if (bAllocNow)
        m_pHashTable = new CAssoc*[m_nHashTableSize]();
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetAssocAt(ARG_KEY key, UINT& nHash) const
{
    // The bucket is computed even without a table, so operator[] can reuse nHash when it inserts.
    nHash = HashKey<ARG_KEY>(key) % m_nHashTableSize;
    if (m_pHashTable == nullptr)
        return nullptr;
    // Scans the bucket's chain comparing keys with ==.
    for (CAssoc* p = m_pHashTable[nHash]; p != nullptr; p = p->pNext) {
        if (p->key == key)
            return p;
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const
{
    UINT nHash;
    CAssoc* pAssoc = GetAssocAt(key, nHash);
    if (pAssoc == nullptr)
        return FALSE;
    rValue = pAssoc->value;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Grow()
{
    // The bucket count goes to twice plus one: 17, 35, 71 and so on.
    const UINT nNewSize = m_nHashTableSize * 2 + 1;
    CAssoc** pNewTable = new CAssoc*[nNewSize]();
    // Existing entries are relinked, not reallocated, so references to their values survive the
    // growth.
    for (UINT i = 0; i < m_nHashTableSize; ++i) {
        for (CAssoc* p = m_pHashTable[i]; p != nullptr;) {
            CAssoc* pNext = p->pNext;
            const UINT nBucket = HashKey<ARG_KEY>(p->key) % nNewSize;
            // The cached bucket index must follow the entry, or GetNextAssoc would continue from
            // the wrong bucket.
            p->nHashValue = nBucket;
            p->pNext = pNewTable[nBucket];
            pNewTable[nBucket] = p;
            p = pNext;
        }
    }
    delete[] m_pHashTable;
    m_pHashTable = pNewTable;
    m_nHashTableSize = nNewSize;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    UINT nHash;
    if (CAssoc* pAssoc = GetAssocAt(key, nHash))
        return pAssoc->value;
    // The first insert allocates the table.
    if (m_pHashTable == nullptr)
        m_pHashTable = new CAssoc*[m_nHashTableSize]();
    // Grows once the entry count reaches twice the bucket count: with 17 buckets, inserting a 35th
    // key (count 34) makes the table 35 buckets first.
    if (static_cast<UINT>(m_nCount) >= m_nHashTableSize * 2) {
        Grow();
        // The bucket from GetAssocAt was for the old table size and must be recomputed.
        nHash = HashKey<ARG_KEY>(key) % m_nHashTableSize;
    }
    // New entries go to the front of their bucket chain.
    CAssoc* pAssoc = new CAssoc{m_pHashTable[nHash], nHash, KEY(key), VALUE()};
    m_pHashTable[nHash] = pAssoc;
    ++m_nCount;
    // The returned reference stays valid until the key is removed or the map is cleared, since
    // growth never moves entries.
    return pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    // With no table the map is empty.
    if (m_pHashTable == nullptr)
        return FALSE;
    UINT nHash = HashKey<ARG_KEY>(key) % m_nHashTableSize;
    // Walking the address of each link lets one statement unlink the bucket's first entry and a
    // middle entry alike.
    for (CAssoc** ppLink = &m_pHashTable[nHash]; *ppLink != nullptr; ppLink = &(*ppLink)->pNext) {
        if ((*ppLink)->key == key) {
            CAssoc* pDead = *ppLink;
            *ppLink = pDead->pNext;
            delete pDead;
            --m_nCount;
            return TRUE;
        }
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    // Frees every entry and the table but keeps m_nHashTableSize, so the next insert builds a
    // table of the same size.
    if (m_pHashTable != nullptr) {
        for (UINT i = 0; i < m_nHashTableSize; ++i) {
            for (CAssoc* p = m_pHashTable[i]; p != nullptr;) {
                CAssoc* pNext = p->pNext;
                delete p;
                p = pNext;
            }
        }
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
    }
    m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    // rNextPosition must be non-null, from GetStartPosition or an earlier call.
    CAssoc* pAssoc = reinterpret_cast<CAssoc*>(rNextPosition);
    if (rNextPosition == BEFORE_START_POSITION) {
        pAssoc = nullptr;
        // At the start, finds the first occupied bucket.
        for (UINT i = 0; i < m_nHashTableSize && pAssoc == nullptr; ++i)
            pAssoc = m_pHashTable[i];
    }
    rKey = pAssoc->key;
    rValue = pAssoc->value;

    // The next entry is the rest of this chain, or else the head of the next occupied bucket; null
    // after the last entry ends the iteration.
    CAssoc* pNext = pAssoc->pNext;
    for (UINT i = pAssoc->nHashValue + 1; pNext == nullptr && i < m_nHashTableSize; ++i)
        pNext = m_pHashTable[i];
    rNextPosition = reinterpret_cast<POSITION>(pNext);
}

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {};
class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {};
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {};
