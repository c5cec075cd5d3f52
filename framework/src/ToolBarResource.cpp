// ToolBarResource.cpp - CToolBarResource, a reader of toolbar resources.
//
// The record holds the button width and height, the button count and one
// command id per button (0 for a separator). The bitmap strip has the same
// resource name.
#include <afxwin.h>
#include <afxstat.h>

#include <cstring>

CToolBarResource::~CToolBarResource() { Clear(); }

void CToolBarResource::Clear()
{
    if (m_hBitmap != nullptr)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_ids.clear();
    m_cx = m_cy = 0;
}

BOOL CToolBarResource::Parse(const void* pData, DWORD cbData)
{
    Clear();
    if (pData == nullptr)
        return FALSE;
    // The platform's resource compiler writes 16-bit fields after a version
    // word of 1; GNU windres writes 32-bit fields and no version. Both are read.
    const auto* pWords = static_cast<const WORD*>(pData);
    const DWORD nWords = cbData / sizeof(WORD);
    if (nWords >= 4 && pWords[0] == 1 && pWords[1] != 0 && pWords[2] != 0 && nWords - 4 >= pWords[3]) {
        m_cx = pWords[1];
        m_cy = pWords[2];
        m_ids.assign(pWords + 4, pWords + 4 + pWords[3]);
        return TRUE;
    }
    DWORD header[3];
    if (cbData < sizeof(header))
        return FALSE;
    std::memcpy(header, pData, sizeof(header));
    const DWORD nSlots = (cbData - sizeof(header)) / sizeof(DWORD);
    if (header[0] == 0 || header[0] > 0xFFFF || header[1] == 0 || header[1] > 0xFFFF || header[2] > nSlots)
        return FALSE;
    m_cx = static_cast<int>(header[0]);
    m_cy = static_cast<int>(header[1]);
    const BYTE* pIDs = static_cast<const BYTE*>(pData) + sizeof(header);
    for (DWORD i = 0; i < header[2]; ++i) {
        DWORD nID;
        std::memcpy(&nID, pIDs + i * sizeof(DWORD), sizeof(nID));
        m_ids.push_back(nID);
    }
    return TRUE;
}

int CToolBarResource::GetImageIndex(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetButtonCount() || m_ids[static_cast<size_t>(nIndex)] == 0)
        return -1;
    int nImage = 0;
    for (int i = 0; i < nIndex; ++i)
        nImage += m_ids[static_cast<size_t>(i)] != 0;
    return nImage;
}

BOOL CToolBarResource::Load(LPCTSTR lpszResourceName)
{
    Clear();
    const LPCTSTR kToolBarType = MAKEINTRESOURCE(241);   // RT_TOOLBAR
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, kToolBarType);
    HRSRC hResource = ::FindResourceW(hInst, lpszResourceName, kToolBarType);
    if (hResource == nullptr)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hResource);
    const void* pData = hGlobal ? ::LockResource(hGlobal) : nullptr;
    if (pData == nullptr || !Parse(pData, ::SizeofResource(hInst, hResource)))
        return FALSE;
    // The strip lives beside the record, in the same module.
    m_hBitmap = static_cast<HBITMAP>(::LoadImageW(hInst, lpszResourceName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP bm{};
    int nImages = 0;
    for (UINT nID : m_ids)
        nImages += nID != 0;
    if (m_hBitmap == nullptr || ::GetObjectW(m_hBitmap, sizeof(bm), &bm) != sizeof(bm) || bm.bmWidth / m_cx < nImages ||
        bm.bmHeight < m_cy) {
        Clear();
        return FALSE;
    }
    return TRUE;
}
