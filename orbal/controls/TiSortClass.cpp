// TiSortClass.cpp - CTiSortClass.
#include "TiSortClass.h"

#include <oleauto.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <unordered_map>

namespace {

// Fibonacci hashing into a table of 2^(32 - shift) slots.
size_t Slot(DWORD_PTR dwValue, unsigned nShift)
{
    // Only the low 32 bits of the value take part; the product's top bits choose the slot, so
    // nShift 28 gives slots 0 to 15.
    return static_cast<size_t>((static_cast<unsigned>(dwValue) * 2654435769u) >> nShift);
}

} // namespace

CTiSortClass::CTiSortClass(CListCtrl* pList, int nColumn) : m_pList(pList), m_nColumn(nColumn)
{
    // A negative count is treated as zero, and the record vector is sized once, so the record
    // addresses kept in the index stay valid.
    const int nCount = m_pList->GetItemCount();
    m_records.resize(static_cast<size_t>(std::max(nCount, 0)));
    // cchTextMax is one less than the buffer, and a longer cell text arrives cut to what fits.
    wchar_t text[1025];
    std::unordered_map<DWORD_PTR, int> uses;
    uses.reserve(m_records.size());
    for (int i = 0; i < nCount; ++i) {
        Record& record = m_records[static_cast<size_t>(i)];
        LVITEMW item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = i;
        item.iSubItem = m_nColumn;
        item.pszText = text;
        item.cchTextMax = 1024;
        // An item the list does not fill reads as an empty text.
        text[0] = 0;
        m_pList->SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // A list that answers with a text of its own (LPSTR_TEXTCALLBACK) points elsewhere.
        record.text = item.pszText ? item.pszText : L"";
        // The item's value: a column other than 0 reports no data, so ask for it.
        record.dwData = m_nColumn == 0 ? static_cast<DWORD_PTR>(item.lParam) : m_pList->GetItemData(i);
        ++uses[record.dwData];
    }

    // The smallest power of two at least twice the item count, and 16 at least: 20 items need 40,
    // so 64 slots and nShift 26. The table is never more than half full, so a probe always finds a
    // free slot.
    unsigned nBits = 4;
    while ((size_t{1} << nBits) < m_records.size() * 2)
        ++nBits;
    m_nShift = 32 - nBits;
    // A null record marks an empty slot.
    m_index.assign(size_t{1} << nBits, {0, nullptr});
    for (int i = 0; i < nCount; ++i) {
        Record& record = m_records[static_cast<size_t>(i)];
        DWORD_PTR dwKey = record.dwData;
        if (uses[record.dwData] > 1) {
            // Shared values cannot tell the items apart: a value no item has stands in.
            dwKey = reinterpret_cast<DWORD_PTR>(&record);
            while (uses.count(dwKey))
                ++dwKey;
            record.bStandIn = true;
            m_bStandIns = true;
            m_pList->SetItemData(i, dwKey);
        }
        Index(dwKey, &record);
    }
}

CTiSortClass::~CTiSortClass()
{
    // Items that had distinct values were never changed, so there is nothing to restore.
    if (!m_bStandIns)
        return;
    const int nCount = m_pList->GetItemCount();
    for (int i = 0; i < nCount; ++i) {
        const Record* pRecord = Find(m_pList->GetItemData(i));
        if (pRecord && pRecord->bStandIn)
            m_pList->SetItemData(i, pRecord->dwData);
    }
}

void CTiSortClass::Index(DWORD_PTR dwValue, const Record* pRecord)
{
    // The table size is a power of two, so masking wraps a probe back to slot 0.
    const size_t nMask = m_index.size() - 1;
    for (size_t n = Slot(dwValue, m_nShift);; n = (n + 1) & nMask) {
        if (!m_index[n].second) {
            m_index[n] = {dwValue, pRecord};
            return;
        }
    }
}

const CTiSortClass::Record* CTiSortClass::Find(DWORD_PTR dwValue) const
{
    if (m_index.empty())
        return nullptr;
    const size_t nMask = m_index.size() - 1;
    for (size_t n = Slot(dwValue, m_nShift);; n = (n + 1) & nMask) {
        // Nothing is ever removed, so an empty slot ends every chain: the value is not indexed.
        if (!m_index[n].second)
            return nullptr;
        if (m_index[n].first == dwValue)
            return m_index[n].second;
    }
}

void CTiSortClass::ReadKeys(TiSortType eType)
{
    for (Record& record : m_records) {
        // Only the key for eType is read; the keys of other types are left as they were.
        switch (eType) {
        case TiSortInteger:
            // Reads a leading integer; a text that does not start with a number gives 0.
            record.nKey = _wtoi64(record.text);
            break;
        case TiSortString:
            // Folded once, so that each comparison is a plain one.
            record.folded.assign(static_cast<LPCWSTR>(record.text), static_cast<size_t>(record.text.GetLength()));
            for (wchar_t& c : record.folded)
                c = static_cast<wchar_t>(std::towlower(c));
            break;
        case TiSortDecimal: {
            // A bounded, terminated copy: a longer text is cut to what fits, never overrun.
            char narrow[256];
            const int nRoom = static_cast<int>(sizeof(narrow)) - 1;
            int nBytes = 0;
            // The conversion fails when the bytes do not fit, so fewer characters are tried until
            // they do: 200 characters of two bytes each fit once cut to 127, which is 254 bytes.
            // An empty text skips the loop and reads as 0.
            for (int nChars = std::min(record.text.GetLength(), nRoom); nChars > 0 && nBytes == 0; --nChars)
                nBytes = ::WideCharToMultiByte(CP_ACP, 0, record.text, nChars, narrow, nRoom, nullptr, nullptr);
            narrow[nBytes] = '\0';
            record.dKey = std::atof(narrow);
            break;
        }
        case TiSortDateTime: {
            DATE date = 0;
            // On failure bKeyValid stays false and the key is 0.
            record.bKeyValid = SUCCEEDED(::VarDateFromStr(const_cast<LPOLESTR>(static_cast<LPCWSTR>(record.text)),
                                                          LOCALE_USER_DEFAULT, 0, &date));
            record.dKey = date;
            break;
        }
        default:
            break;
        }
    }
}

BOOL CTiSortClass::Sort(bool bAscending, TiSortType eType)
{
    ReadKeys(eType);
    // The sign carries the direction: a descending text sort gives -2.
    m_nSortParam = bAscending ? eType : -static_cast<int>(eType);
    // The sorter itself travels as the callback's parameter, and the platform passes each item's
    // data value.
    return m_pList->SortItems(&CTiSortClass::CompareItems, reinterpret_cast<DWORD_PTR>(this));
}

int CALLBACK CTiSortClass::CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSorter)
{
    const auto* pSorter = reinterpret_cast<const CTiSortClass*>(lParamSorter);
    const Record* a = pSorter->Find(static_cast<DWORD_PTR>(lParam1));
    const Record* b = pSorter->Find(static_cast<DWORD_PTR>(lParam2));
    // An item whose value is not indexed compares equal to any other.
    if (!a || !b)
        return 0;
    // Records are passed by address, which is the form Compare takes.
    return Compare(reinterpret_cast<LPARAM>(a), reinterpret_cast<LPARAM>(b), pSorter->m_nSortParam);
}

int CALLBACK CTiSortClass::Compare(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    const auto* a = reinterpret_cast<const Record*>(lParam1);
    const auto* b = reinterpret_cast<const Record*>(lParam2);
    const int nSign = lParamSort < 0 ? -1 : 1;
    switch (lParamSort < 0 ? -lParamSort : lParamSort) {
    case TiSortInteger:
        // Three-way: a difference of two large values of opposite sign overflows.
        return (a->nKey < b->nKey ? -1 : a->nKey > b->nKey ? 1 : 0) * nSign;
    case TiSortString: {
        const int n = a->folded.compare(b->folded);
        return (n < 0 ? -1 : n > 0 ? 1 : 0) * nSign;
    }
    case TiSortDateTime:
        // An unreadable date on either side compares equal.
        if (!a->bKeyValid || !b->bKeyValid)
            return 0;
        return (a->dKey < b->dKey ? -1 : 1) * nSign;
    case TiSortDecimal:
        return a->dKey > b->dKey ? nSign : -nSign;
    default:
        return 0;
    }
}
