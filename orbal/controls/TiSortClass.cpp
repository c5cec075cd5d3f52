// TiSortClass.cpp - CTiSortClass.
#include "TiSortClass.h"

#include <oleauto.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>

CTiSortClass::CTiSortClass(CListCtrl* pList, int nColumn) : m_pList(pList), m_nColumn(nColumn)
{
    const int nCount = m_pList->GetItemCount();
    // Sized once: the items point into the vector while it lives.
    m_records.resize(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        Record& record = m_records[static_cast<size_t>(i)];
        record.dwData = m_pList->GetItemData(i);
        record.text = m_pList->GetItemText(i, m_nColumn);
        m_pList->SetItemData(i, reinterpret_cast<DWORD_PTR>(&record));
    }
}

CTiSortClass::~CTiSortClass()
{
    const int nCount = m_pList->GetItemCount();
    for (int i = 0; i < nCount; ++i) {
        const auto* pRecord = reinterpret_cast<const Record*>(m_pList->GetItemData(i));
        if (pRecord >= m_records.data() && pRecord < m_records.data() + m_records.size())
            m_pList->SetItemData(i, pRecord->dwData);
    }
}

void CTiSortClass::ReadKeys(TiSortType eType)
{
    for (Record& record : m_records) {
        switch (eType) {
        case TiSortInteger:
            record.nKey = _wtoi64(record.text);
            break;
        case TiSortDecimal: {
            // A bounded, terminated copy: a longer text is cut to what fits, never overrun.
            char narrow[256];
            const int nRoom = static_cast<int>(sizeof(narrow)) - 1;
            int nBytes = 0;
            for (int nChars = std::min(record.text.GetLength(), nRoom); nChars > 0 && nBytes == 0; --nChars)
                nBytes = ::WideCharToMultiByte(CP_ACP, 0, record.text, nChars, narrow, nRoom, nullptr, nullptr);
            narrow[nBytes] = '\0';
            record.dKey = std::atof(narrow);
            break;
        }
        case TiSortDateTime: {
            DATE date = 0;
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
    return m_pList->SortItems(&CTiSortClass::Compare, bAscending ? eType : -static_cast<int>(eType));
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
    case TiSortString:
        return _wcsicmp(a->text, b->text) * nSign;
    case TiSortDateTime:
        if (!a->bKeyValid || !b->bKeyValid)
            return 0;
        return (a->dKey < b->dKey ? -1 : 1) * nSign;
    case TiSortDecimal:
        return a->dKey > b->dKey ? nSign : -nSign;
    default:
        return 0;
    }
}
