// TiBitmap.cpp - CTiBitmap: picture files through the platform's picture
// loader (OleLoadPicture).
#include "TiBitmap.h"

#include "DibInfo.h"
#include "TiGdiHelper.h"
#include "TiIcon.h"

#include <objbase.h>
#include <olectl.h>

#include <memory>

// Loads a picture file into this bitmap as a 32-bit top-down DIB section of the picture's pixel
// size. LoadImageEx reads the whole file into a memory stream, decodes it with OleLoadPicture
// while a COM scope is open, measures the result, fills a new DIB with the back colour and renders
// the picture over it before attaching the handle. GetSize reads the dimensions back from whatever
// GDI object is attached.
IMPLEMENT_DYNAMIC(CTiBitmap, CBitmap)

namespace {

// COM for the calling thread while the loader needs it: the picture loader
// reaches the platform's image decoders through COM. Undone only when this
// object did it.
class CComScope
{
public:
    // S_FALSE, meaning COM was already up on this thread, still counts as success and is balanced
    // by the destructor; a thread already in another apartment mode gets a failure and is left
    // untouched.
    CComScope() : m_hr(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~CComScope()
    {
        if (SUCCEEDED(m_hr))
            ::CoUninitialize();
    }
    CComScope(const CComScope&) = delete;
    CComScope& operator=(const CComScope&) = delete;

private:
    HRESULT m_hr;
};

// Deleter that lets unique_ptr hold COM pointers, so every early return in LoadImageEx releases
// them.
struct ReleaseUnknown
{
    void operator()(IUnknown* p) const { p->Release(); }
};

// The whole file in a stream on movable global memory; null when it cannot be read.
IStream* StreamFromFile(LPCTSTR lpszFileName, LONG& nSize)
{
    HANDLE hFile = ::CreateFileW(lpszFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return nullptr;
    LARGE_INTEGER size = {};
    HGLOBAL hGlobal = nullptr;
    // Empty files and files of 2 GB or more get no memory, which keeps the size within the DWORD
    // read and the LONG handed to the loader.
    if (::GetFileSizeEx(hFile, &size) && size.QuadPart > 0 && size.QuadPart < 0x7FFFFFFF)
        hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size.QuadPart));
    bool read = false;
    if (void* pData = hGlobal ? ::GlobalLock(hGlobal) : nullptr) {
        DWORD got = 0;
        read = ::ReadFile(hFile, pData, static_cast<DWORD>(size.QuadPart), &got, nullptr) &&
               got == static_cast<DWORD>(size.QuadPart);
        ::GlobalUnlock(hGlobal);
    }
    ::CloseHandle(hFile);
    IStream* pStream = nullptr;
    // With TRUE the stream owns the memory and frees it on its final release, so this function
    // frees it only when no stream was made.
    if (read && SUCCEEDED(::CreateStreamOnHGlobal(hGlobal, TRUE, &pStream))) {
        nSize = static_cast<LONG>(size.QuadPart);
        return pStream;
    }
    if (hGlobal)
        ::GlobalFree(hGlobal);
    return nullptr;
}

// The picture's size in pixels: a bitmap's or an icon's own, else its
// HIMETRIC extent at the screen's resolution.
CSize PictureSize(IPicture* pPicture)
{
    SHORT type = PICTYPE_UNINITIALIZED;
    OLE_HANDLE handle = 0;
    pPicture->get_Type(&type);
    pPicture->get_Handle(&handle);
    if (type == PICTYPE_BITMAP) {
        BITMAP bm = {};
        if (::GetObjectW(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), sizeof(bm), &bm))
            return CSize(bm.bmWidth, bm.bmHeight);
    } else if (type == PICTYPE_ICON) {
        return CTiIcon::GetExtent(reinterpret_cast<HICON>(static_cast<UINT_PTR>(handle)));
    }
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    pPicture->get_Width(&hmWidth);
    pPicture->get_Height(&hmHeight);
    HDC hScreen = ::GetDC(nullptr);
    // HIMETRIC is hundredths of a millimetre, 2540 to the inch: 5080 units at 96 dpi give 192
    // pixels.
    const CSize size(::MulDiv(hmWidth, ::GetDeviceCaps(hScreen, LOGPIXELSX), 2540),
                     ::MulDiv(hmHeight, ::GetDeviceCaps(hScreen, LOGPIXELSY), 2540));
    ::ReleaseDC(nullptr, hScreen);
    return size;
}

} // namespace

BOOL CTiBitmap::LoadImageEx(LPCTSTR lpszFileName, COLORREF clrBack)
{
    // The old bitmap goes before any check, so every failing call leaves this object empty.
    DeleteObject();
    if (!lpszFileName || !*lpszFileName)
        return FALSE;
    CComScope com;
    LONG nSize = 0;
    std::unique_ptr<IStream, ReleaseUnknown> stream(StreamFromFile(lpszFileName, nSize));
    IPicture* pRaw = nullptr;
    if (!stream ||
        FAILED(::OleLoadPicture(stream.get(), nSize, FALSE, IID_IPicture, reinterpret_cast<void**>(&pRaw))) || !pRaw)
        return FALSE;
    std::unique_ptr<IPicture, ReleaseUnknown> picture(pRaw);
    const CSize size = PictureSize(picture.get());
    if (size.cx <= 0 || size.cy <= 0)
        return FALSE;

    BITMAPINFO bmi = TiTopDownDibInfo(size.cx, size.cy);
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hBitmap)
        return FALSE;
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    const RECT all = {0, 0, size.cx, size.cy};
    // The fill shows through transparent parts of the picture; TI_CLR_NONE falls back to white.
    HBRUSH hBack = ::CreateSolidBrush(clrBack == TI_CLR_NONE ? RGB(255, 255, 255) : clrBack);
    ::FillRect(hDC, &all, hBack);
    ::DeleteObject(hBack);
    // Render takes its source rectangle in HIMETRIC, not pixels, so the full extent is read again
    // here.
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    picture->get_Width(&hmWidth);
    picture->get_Height(&hmHeight);
    // The picture's source rectangle runs upward in HIMETRIC.
    const HRESULT hr = picture->Render(hDC, 0, 0, size.cx, size.cy, 0, hmHeight, hmWidth, -hmHeight, nullptr);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    // A failed render drops the new DIB so nothing leaks and the object stays empty.
    if (FAILED(hr)) {
        ::DeleteObject(hBitmap);
        return FALSE;
    }
    return Attach(hBitmap);
}

CSize CTiBitmap::GetSize() const
{
    BITMAP bm = {};
    // No attached bitmap, or a failed query, reads as a size of zero by zero.
    if (!m_hObject || !GetObject(sizeof(bm), &bm))
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}
