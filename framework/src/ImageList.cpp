// ImageList.cpp - CImageList.
#include "ThreadState.h"

namespace {

// The calling thread's map from image-list handles to their objects.
CHandleMap<CImageList, HIMAGELIST>& ImageListMap() { return AfxThreadData().imageLists; }

} // namespace

// CImageList objects can be created from run-time class information, which lets FromHandle build
// temporary wrappers with new.
IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::~CImageList() { DeleteImageList(); }

// Looks up the calling thread's map. It returns the permanent object attached to the handle, else
// a temporary wrapper that is freed at idle time; a null handle gives null.
CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    return ImageListMap().FromHandle(hImageList);
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // A null handle is refused, so a failed ImageList_Create, LoadImage or Duplicate makes the
    // Create overloads return FALSE. An object that already holds a list is refused too, so the
    // object never owns two lists.
    if (hImageList == nullptr || m_hImageList != nullptr)
        return FALSE;
    m_hImageList = hImageList;
    ImageListMap().SetPermanent(hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    // RemovePermanent drops the entry only when it belongs to this object, so detaching a
    // temporary wrapper leaves another object's entry in place.
    ImageListMap().RemovePermanent(hImageList, this);
    m_hImageList = nullptr;
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    // Detach runs first, so the map never keeps a handle that has already been destroyed.
    return ::ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    // Finds the module that holds the bitmap resource. The image is then loaded as a DIB section,
    // split into images cx pixels wide and masked by crMask.
    HINSTANCE hInst = AfxFindResourceHandle(lpszBitmapID, RT_BITMAP);
    return Attach(::ImageList_LoadImageW(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::Create(CImageList* pImageList)
{
    HIMAGELIST hSource = pImageList->GetSafeHandle();
    // The source list is copied with ImageList_Duplicate, so the two objects own separate handles.
    if (hSource == nullptr || m_hImageList != nullptr)
        return FALSE;
    return Attach(::ImageList_Duplicate(hSource));
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ::ImageList_Add(m_hImageList, static_cast<HBITMAP>(pbmImage->GetSafeHandle()),
                           static_cast<HBITMAP>(pbmMask->GetSafeHandle()));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ::ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(pbmImage->GetSafeHandle()), crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ::ImageList_Replace(m_hImageList, nImage, static_cast<HBITMAP>(pbmImage->GetSafeHandle()),
                               static_cast<HBITMAP>(pbmMask->GetSafeHandle()));
}

CSize CImageList::GetImageSize() const
{
    int cx = 0;
    int cy = 0;
    if (m_hImageList != nullptr)
        ::ImageList_GetIconSize(m_hImageList, &cx, &cy);
    return CSize(cx, cy);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ::ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}
