// TiImageHelper.cpp - CTiImageHelper's cursor and icon loaders.
#include "TiImageHelper.h"

namespace {

HANDLE LoadImageAlongChain(LPCTSTR lpszName, LPCTSTR lpszGroupType, UINT type, int cx, int cy, UINT fuLoad)
{
    if (!lpszName || (!IS_INTRESOURCE(lpszName) && !*lpszName))
        return nullptr;
    // Never shared: the caller destroys what it gets.
    fuLoad &= ~static_cast<UINT>(LR_SHARED);
    if (fuLoad & LR_LOADFROMFILE)
        return ::LoadImageW(nullptr, lpszName, type, cx, cy, fuLoad);
    HINSTANCE hInst = AfxFindResourceHandle(lpszName, lpszGroupType);
    return hInst ? ::LoadImageW(hInst, lpszName, type, cx, cy, fuLoad) : nullptr;
}

} // namespace

HCURSOR CTiImageHelper::LoadCursorW(LPCTSTR lpszName, int cx, int cy, UINT fuLoad)
{
    return static_cast<HCURSOR>(LoadImageAlongChain(lpszName, RT_GROUP_CURSOR, IMAGE_CURSOR, cx, cy, fuLoad));
}

HCURSOR CTiImageHelper::LoadCursorW(UINT nID, int cx, int cy, UINT fuLoad)
{
    return nID ? LoadCursorW(MAKEINTRESOURCE(nID), cx, cy, fuLoad) : nullptr;
}

HCURSOR CTiImageHelper::LoadAniCursor(UINT nID)
{
    if (!nID)
        return nullptr;
    LPCTSTR name = MAKEINTRESOURCE(nID);
    HINSTANCE hInst = AfxFindResourceHandle(name, RT_ANICURSOR);
    HRSRC hRes = hInst ? ::FindResourceW(hInst, name, RT_ANICURSOR) : nullptr;
    HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    auto* bits = hData ? static_cast<BYTE*>(::LockResource(hData)) : nullptr;
    if (!bits)
        return nullptr;
    return reinterpret_cast<HCURSOR>(
        ::CreateIconFromResourceEx(bits, ::SizeofResource(hInst, hRes), FALSE, 0x00030000, 0, 0, LR_DEFAULTCOLOR));
}

HICON CTiImageHelper::LoadIconW(LPCTSTR lpszName, int cx, int cy, UINT fuLoad)
{
    return static_cast<HICON>(LoadImageAlongChain(lpszName, RT_GROUP_ICON, IMAGE_ICON, cx, cy, fuLoad));
}

HICON CTiImageHelper::LoadIconW(UINT nID, int cx, int cy, UINT fuLoad)
{
    return nID ? LoadIconW(MAKEINTRESOURCE(nID), cx, cy, fuLoad) : nullptr;
}
