// TiImageAbet.cpp - the image holders.
//
// Sections:
//   1. CTiImageAbetBase
//   2. CTiImageListAbet
//   3. CTiBitmapAbet
#include "TiImageAbet.h"

#include "TiDCScope.h"
#include "TiGdiHelper.h"
#include "TiIcon.h"
#include "TiImageHelper.h"
#include "windows/TiWndBase.h"

// ===========================================================================
// 1. CTiImageAbetBase
// ===========================================================================

CTiImageAbetBase& CTiImageAbetBase::operator=(const CTiImageAbetBase& other)
{
    // Base assignment copies only the six placement and drawing values; the derived holders
    // override it so their image is copied too.
    Copy(other);
    return *this;
}

// Only placement and drawing values are copied; each derived Copy handles its own image and calls
// this first.
void CTiImageAbetBase::Copy(const CTiImageAbetBase& other)
{
    if (&other == this)
        return;
    m_nImageAlign = other.m_nImageAlign;
    m_nDrawStyle = other.m_nDrawStyle;
    m_nImageStyle = other.m_nImageStyle;
    m_sizeImage = other.m_sizeImage;
    m_ptImageOffset = other.m_ptImageOffset;
    m_clrTransparent = other.m_clrTransparent;
}

void CTiImageAbetBase::EnableImageTransparent(BOOL bOn, COLORREF clrTransparent)
{
    // Only the TI_IMAGE_TRANSPARENT bit changes; the cast turns the mask into a UINT with every
    // other bit set, so the owner's bits stay.
    if (bOn)
        m_nImageStyle |= TI_IMAGE_TRANSPARENT;
    else
        m_nImageStyle &= ~static_cast<UINT>(TI_IMAGE_TRANSPARENT);
    // The colour is stored even when transparency goes off, so GetTransparentColor reports the
    // last colour given.
    m_clrTransparent = clrTransparent;
}

// ===========================================================================
// 2. CTiImageListAbet
// ===========================================================================

namespace {

// Destroys the icons it was given when it goes out of scope.
class CIconSet
{
public:
    // Any entry may be null. A set owns the handles it was given from construction on.
    CIconSet(HICON a, HICON b, HICON c) : m_icons{a, b, c} {}
    // Destroys every non-null icon on scope exit, so loaded icons are released on every return
    // path, failures included.
    ~CIconSet()
    {
        for (HICON hIcon : m_icons)
            if (hIcon)
                ::DestroyIcon(hIcon);
    }
    // Copying is disabled so that no two sets destroy the same handles.
    CIconSet(const CIconSet&) = delete;
    CIconSet& operator=(const CIconSet&) = delete;
    // No bounds check: i must be 0, 1 or 2.
    HICON operator[](int i) const { return m_icons[i]; }

private:
    HICON m_icons[3];
};

} // namespace

// Starts from the defaults (no list, owned), so Copy's shared-list shortcut cannot fire and
// FreeResources has nothing to free.
CTiImageListAbet::CTiImageListAbet(const CTiImageListAbet& other) : CTiImageAbetBase() { Copy(other); }

// Deletes only a list the holder owns; a borrowed list stays the lender's.
CTiImageListAbet::~CTiImageListAbet() { FreeResources(); }

CTiImageListAbet& CTiImageListAbet::operator=(const CTiImageAbetBase& other)
{
    // A full list holder gets a full copy; any other holder gives only its placement values, and
    // the held list stays.
    if (const auto* pList = dynamic_cast<const CTiImageListAbet*>(&other))
        Copy(*pList);
    else
        CTiImageAbetBase::Copy(other);
    return *this;
}

CTiImageListAbet& CTiImageListAbet::operator=(const CTiImageListAbet& other)
{
    Copy(other);
    return *this;
}

void CTiImageListAbet::Copy(const CTiImageListAbet& other)
{
    if (&other == this)
        return;
    CTiImageAbetBase::Copy(other);
    m_nNormalImage = other.m_nNormalImage;
    m_nHotImage = other.m_nHotImage;
    m_nPressedImage = other.m_nPressedImage;
    // Both already borrow the same list: nothing to free or rebuild.
    if (other.m_pImageList == m_pImageList && !m_bOwnList && !other.m_bOwnList)
        return;   // already borrowing the same list
    // The current list goes first; an owned one is deleted here.
    FreeResources();
    // An owned source list is duplicated so that each holder deletes only its own copy.
    if (other.m_bOwnList && other.m_pImageList) {
        // A list of our own with the same images.
        m_pImageList = new CImageList;
        m_bOwnList = TRUE;
        // A source list without a handle leaves an owned but empty CImageList.
        if (other.m_pImageList->GetSafeHandle())
            m_pImageList->Create(other.m_pImageList);
    } else {
        // A borrowed list is shared by pointer; a null source list copies its own flag too.
        m_pImageList = other.m_pImageList;
        m_bOwnList = other.m_bOwnList;
    }
}

BOOL CTiImageListAbet::ValidImageList() const
{
    // A list that exists but holds no images counts as invalid.
    return m_pImageList && m_pImageList->GetSafeHandle() && m_pImageList->GetImageCount() > 0;
}

void CTiImageListAbet::SetStateImage(int nIndex, int nImage)
{
    // Indexes other than the three states are ignored.
    switch (nIndex) {
    case TI_INDEX_NORMAL: m_nNormalImage = nImage; break;
    case TI_INDEX_HOT: m_nHotImage = nImage; break;
    case TI_INDEX_PRESSED: m_nPressedImage = nImage; break;
    default: break;
    }
}

int CTiImageListAbet::GetStateImage(int nIndex) const
{
    // Any unknown index reads the normal image.
    switch (nIndex) {
    case TI_INDEX_HOT: return m_nHotImage;
    case TI_INDEX_PRESSED: return m_nPressedImage;
    default: return m_nNormalImage;
    }
}

int CTiImageListAbet::GetDrawImages(DWORD dwState) const
{
    // Pressed is tested before hover, so a state word of 48 (32 | 16) shows the pressed image.
    if (dwState & TI_STATE_DOWN)
        return m_nPressedImage;
    if (dwState & TI_STATE_HOVER)
        return m_nHotImage;
    return m_nNormalImage;
}

BOOL CTiImageListAbet::CreateImageList(int cx, int cy, UINT nFlags, BOOL bRecreate)
{
    // No list yet: the holder makes one and owns it.
    if (!m_pImageList) {
        m_pImageList = new CImageList;
        m_bOwnList = TRUE;
    } else if (bRecreate && !m_bOwnList) {
        // A borrowed list is never emptied: the holder takes a list of its own.
        m_pImageList = new CImageList;
        // The borrowed pointer is replaced without FreeResources, so the lender's list is left as
        // it was.
        m_bOwnList = TRUE;
    }
    // Deleting the list's handle makes the Create below build it anew with the new size and flags.
    if (bRecreate)
        m_pImageList->DeleteImageList();
    // An existing handle is kept as it is: cx, cy and nFlags take effect only when a list is
    // created.
    if (m_pImageList->GetSafeHandle())
        return TRUE;
    // The list starts with no images and a grow count of 0.
    return m_pImageList->Create(cx, cy, nFlags, 0, 0);
}

BOOL CTiImageListAbet::SetImage(HBITMAP hBitmap, int cx, int cy, COLORREF clrTransparent, BOOL bRecreate,
                                int nNormal, int nHot, int nPressed)
{
    BITMAP bm = {};
    // A null or unreadable bitmap returns FALSE before anything changes.
    if (!hBitmap || !::GetObjectW(hBitmap, sizeof(bm), &bm))
        return FALSE;
    // A size of 0 or less takes the bitmap's own; for a 48 by 16 strip with cx 16 and cy 0, each
    // image is 16 by 16.
    const int width = cx > 0 ? cx : bm.bmWidth, height = cy > 0 ? cy : bm.bmHeight;
    // TI_CLR_NONE gives a list without a mask, so no colour is made transparent.
    const UINT flags = clrTransparent == TI_CLR_NONE ? ILC_COLOR32 : (ILC_COLOR32 | ILC_MASK);
    const BOOL created = CreateImageList(width, height, flags, bRecreate);
    if (!created)
        return created;
    // The helper's result is not checked; success is judged at the end by ValidImageList.
    CTiImageHelper::ImageListFromBit(m_pImageList, hBitmap, width, height, clrTransparent);
    m_clrTransparent = clrTransparent;
    // The image size is read back from image 0 of the list rather than taken from width and
    // height.
    m_sizeImage = CTiImageHelper::GetImageListSize(m_pImageList, 0);
    m_nNormalImage = nNormal;
    m_nHotImage = nHot;
    m_nPressedImage = nPressed;
    // Called only after every field is set, so an override sees the new image and indexes.
    ImageEnding();
    return ValidImageList();
}

BOOL CTiImageListAbet::SetImage(UINT nIDBitmap, int cx, int cy, COLORREF clrTransparent, BOOL bRecreate,
                                int nNormal, int nHot, int nPressed)
{
    if (!nIDBitmap)
        return FALSE;
    // The loaded bitmap belongs to this call; it is deleted once SetImage has copied it into the
    // list.
    HBITMAP hBitmap = CTiImageHelper::LoadBitmapW(nIDBitmap);
    const BOOL result = SetImage(hBitmap, cx, cy, clrTransparent, bRecreate, nNormal, nHot, nPressed);
    if (hBitmap)
        ::DeleteObject(hBitmap);
    return result;
}

BOOL CTiImageListAbet::SetImage(LPCTSTR lpszFileName, int cx, int cy, COLORREF clrTransparent, BOOL bRecreate,
                                int nNormal, int nHot, int nPressed)
{
    CTiBitmap bitmap;
    // The transparent colour goes to the file loader as well as to the list.
    if (!bitmap.LoadImageEx(lpszFileName, clrTransparent))
        return FALSE;
    return SetImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()), cx, cy, clrTransparent, bRecreate, nNormal, nHot,
                    nPressed);
}

BOOL CTiImageListAbet::SetImage(CImageList* pImageList, int nNormal, int nHotOffset, int nPressedOffset)
{
    // All checks come before any change, so a rejected list leaves the holder as it was.
    if (!pImageList || !pImageList->GetSafeHandle() || pImageList->GetImageCount() <= 0)
        return FALSE;
    // Adopting the list already held must not free it first.
    if (pImageList != m_pImageList) {
        // Frees only when the list changes, so an owned list held now is deleted before the
        // borrowed one replaces it.
        FreeResources();
        m_pImageList = pImageList;
        m_bOwnList = FALSE;
    }
    m_sizeImage = CTiImageHelper::GetImageListSize(m_pImageList, 0);
    m_nNormalImage = nNormal;
    // With nNormal 3 and the default offsets, the images are 3, 4 and 5; they are not checked
    // against the image count.
    m_nHotImage = nNormal + nHotOffset;
    m_nPressedImage = nNormal + nPressedOffset;
    ImageEnding();
    return TRUE;
}

BOOL CTiImageListAbet::tiSetIcon(HICON hNormal, HICON hHot, HICON hPressed)
{
    if (!hNormal)
        return FALSE;
    // The normal icon's extent sets the list size; hot and pressed icons are added to a list of
    // that size.
    m_sizeImage = CTiIcon::GetExtent(hNormal);
    // bRecreate drops the earlier images, and a borrowed list is swapped for an owned one.
    const BOOL created = CreateImageList(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR32 | ILC_MASK, TRUE);
    if (!created)
        return created;
    // The three icons become images 0, 1 and 2, but the state indexes are not reset; they show
    // these only while they are 0, 1 and 2.
    m_pImageList->Add(hNormal);
    m_pImageList->Add(hHot ? hHot : hNormal);
    m_pImageList->Add(hPressed ? hPressed : hNormal);
    ImageEnding();
    return TRUE;
}

BOOL CTiImageListAbet::tiSetIcon(LPCTSTR lpszNormal, LPCTSTR lpszHot, LPCTSTR lpszPressed)
{
    auto load = [](LPCTSTR name) {
        // A null or empty name loads no icon, so a missing hot or pressed file falls back to the
        // normal icon.
        return name && *name ? CTiImageHelper::LoadIconW(name, 0, 0, LR_LOADFROMFILE) : nullptr;
    };
    // The set destroys the loaded icons after tiSetIcon has copied them; a null normal icon makes
    // the call return FALSE.
    const CIconSet icons(load(lpszNormal), load(lpszHot), load(lpszPressed));
    return tiSetIcon(icons[0], icons[1], icons[2]);
}

BOOL CTiImageListAbet::tiSetIcon(UINT nIDNormal, UINT nIDHot, UINT nIDPressed)
{
    auto load = [](UINT nID) { return nID ? CTiImageHelper::LoadIconW(nID) : nullptr; };
    const CIconSet icons(load(nIDNormal), load(nIDHot), load(nIDPressed));
    return tiSetIcon(icons[0], icons[1], icons[2]);
}

BOOL CTiImageListAbet::AddIcon(HICON hIcon)
{
    if (!hIcon)
        return FALSE;
    // The image size becomes this icon's extent even when the list already exists at another size.
    m_sizeImage = CTiIcon::GetExtent(hIcon);
    // Without bRecreate an existing list is kept and the icon is appended.
    const BOOL created = CreateImageList(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR32 | ILC_MASK, FALSE);
    if (!created)
        return created;
    m_pImageList->Add(hIcon);
    ImageEnding();
    return TRUE;
}

BOOL CTiImageListAbet::AddIcon(UINT nIDIcon, int cx, int cy)
{
    if (!nIDIcon)
        return FALSE;
    // The resource icon is loaded at cx by cy and destroyed once AddIcon has copied it.
    const CIconSet icons(CTiImageHelper::LoadIconW(nIDIcon, cx, cy), nullptr, nullptr);
    return AddIcon(icons[0]);
}

void CTiImageListAbet::FreeResources()
{
    if (m_pImageList && m_bOwnList) {
        m_pImageList->DeleteImageList();
        delete m_pImageList;
    }
    m_pImageList = nullptr;
    // Resetting the flag to TRUE restores the default, so a freed holder never looks like a
    // borrower in Copy's shortcut.
    m_bOwnList = TRUE;
}

// ===========================================================================
// 3. CTiBitmapAbet
// ===========================================================================

CTiBitmapAbet::CTiBitmapAbet(const CTiBitmapAbet& other) : CTiImageAbetBase() { Copy(other); }

CTiBitmapAbet& CTiBitmapAbet::operator=(const CTiImageAbetBase& other)
{
    // The same split as in the list holder: only another bitmap holder gives its bitmap.
    if (const auto* pBitmap = dynamic_cast<const CTiBitmapAbet*>(&other))
        Copy(*pBitmap);
    else
        CTiImageAbetBase::Copy(other);
    return *this;
}

CTiBitmapAbet& CTiBitmapAbet::operator=(const CTiBitmapAbet& other)
{
    Copy(other);
    return *this;
}

void CTiBitmapAbet::Copy(const CTiBitmapAbet& other)
{
    if (&other == this)
        return;
    CTiImageAbetBase::Copy(other);
    // The held bitmap is deleted before the copy, so a source without a bitmap leaves this holder
    // empty.
    FreeResources();
    // CopyImage makes an independent DIB section, so the two holders never share a handle.
    if (HGDIOBJ hOther = other.m_bitmap.GetSafeHandle())
        m_bitmap.Attach(::CopyImage(hOther, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

BOOL CTiBitmapAbet::tiSetBitmap(HBITMAP hBitmap, COLORREF clrTransparent)
{
    if (!hBitmap)
        return FALSE;
    // Freed first, so a failed copy leaves the holder with no bitmap.
    FreeResources();
    const BOOL attached = m_bitmap.Attach(::CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    m_sizeImage = m_bitmap.GetSize();
    // Transparency is turned on exactly when the colour is not TI_CLR_NONE.
    EnableImageTransparent(clrTransparent != TI_CLR_NONE, clrTransparent);
    ImageEnding();
    // ImageEnding runs even when the copy failed; the return value reports whether a bitmap is now
    // held.
    return attached;
}

BOOL CTiBitmapAbet::tiSetBitmap(UINT nIDBitmap, COLORREF clrTransparent)
{
    if (!nIDBitmap)
        return FALSE;
    // The loaded bitmap is this call's; tiSetBitmap copies it, so it is deleted here.
    HBITMAP hBitmap = CTiImageHelper::LoadBitmapW(nIDBitmap);
    const BOOL result = tiSetBitmap(hBitmap, clrTransparent);
    if (hBitmap)
        ::DeleteObject(hBitmap);
    return result;
}

BOOL CTiBitmapAbet::tiSetBitmap(LPCTSTR lpszFileName, COLORREF clrTransparent)
{
    CTiBitmap bitmap;
    if (!bitmap.LoadImageEx(lpszFileName, clrTransparent))
        return FALSE;
    return tiSetBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()), clrTransparent);
}

BOOL CTiBitmapAbet::tiSetIcon(HICON hIcon, COLORREF clrBack, int cx, int cy)
{
    if (!hIcon)
        return FALSE;
    // The icon is drawn on clrBack into a bitmap of its own size or cx by cy.
    HBITMAP hBitmap = CTiImageHelper::IconToBitmap(hIcon, clrBack, cx, cy);
    // clrBack becomes the transparent colour, so the background around the icon is left out when
    // drawn.
    const BOOL result = tiSetBitmap(hBitmap, clrBack);
    if (hBitmap)
        ::DeleteObject(hBitmap);
    return result;
}

BOOL CTiBitmapAbet::tiSetIcon(UINT nIDIcon, COLORREF clrBack, int cx, int cy)
{
    // Id 0 loads nothing, and the null icon makes tiSetIcon return FALSE.
    const CIconSet icons(nIDIcon ? CTiImageHelper::LoadIconW(nIDIcon, cx, cy) : nullptr, nullptr, nullptr);
    return tiSetIcon(icons[0], clrBack, cx, cy);
}

BOOL CTiBitmapAbet::tiSetIcon(LPCTSTR lpszFileName, COLORREF clrBack, int cx, int cy)
{
    // An empty or null file name gives a null icon and FALSE.
    const CIconSet icons(lpszFileName && *lpszFileName ? CTiImageHelper::LoadIconW(lpszFileName, 0, 0, LR_LOADFROMFILE)
                                                       : nullptr,
                         nullptr, nullptr);
    return tiSetIcon(icons[0], clrBack, cx, cy);
}

void CTiBitmapAbet::DrawBitmap(CDC* pDC, const CRect& rect)
{
    // Nothing is drawn without a bitmap, a device context or a non-empty rectangle.
    if (!ValidBitmap() || !pDC->GetSafeHdc() || rect.IsRectEmpty())
        return;
    // The offset moves the whole target, including the area the draw style fits into.
    const CRect target = rect + m_ptImageOffset;
    CDC source;
    source.CreateCompatibleDC(pDC);
    // The bitmap must be selected into a memory DC to serve as the blit source.
    CBitmap* pOld = source.SelectObject(&m_bitmap);
    if (!IsImageTransparent()) {
        CTiGdiHelper::DrawStyleDC(pDC, target, &source, m_sizeImage.cx, m_sizeImage.cy, m_nDrawStyle);
    } else {
        // Fitted on a surface of the transparent colour, then copied without it.
        CTiMemDC surface(pDC->GetSafeHdc(), target.Width(), target.Height());
        // If the memory surface could not be made, nothing is drawn.
        if (surface.IsValid()) {
            const CRect local(0, 0, target.Width(), target.Height());
            // Filling first with the transparent colour means that any part the draw style leaves
            // uncovered is also left out.
            surface.FillSolidRect(&local, m_clrTransparent);
            CTiGdiHelper::DrawStyleDC(&surface, local, &source, m_sizeImage.cx, m_sizeImage.cy, m_nDrawStyle);
            // The surface is copied from its origin with every pixel of the transparent colour
            // skipped, including any inside the picture.
            CTiGdiHelper::DrawTransparentDC(pDC, target.left, target.top, target.Width(), target.Height(), &surface,
                                            0, 0, m_clrTransparent);
        }
    }
    // Restores the earlier bitmap so that m_bitmap is not left selected when the memory DC is
    // destroyed.
    source.SelectObject(pOld);
}
