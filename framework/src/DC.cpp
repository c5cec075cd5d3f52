// DC.cpp - CDC, the window contexts CPaintDC, CClientDC and CWindowDC, and the
// scoped helpers CSelectObjectScope, CSaveDCScope and CMemDC.
#include "HandleMap.h"

IMPLEMENT_DYNCREATE(CDC, CObject)

CDC::~CDC() { DeleteDC(); }

// The lookup goes through AfxDCMap; what comes back for a handle that no CDC has attached is
// decided by that map.
CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    return AfxDCMap().FromHandle(hDC);
}

// A DC with no window behind it, such as a memory DC, makes WindowFromDC return null, and that
// null is what reaches CWnd::FromHandle.
CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

BOOL CDC::Attach(HDC hDC)
{
    // Refusing an object that already holds a DC keeps a second Attach from silently dropping the
    // first handle.
    if (hDC == nullptr || m_hDC != nullptr)
        return FALSE;
    // The drawing handle and the attribute handle start out as the same DC, so the getters that
    // read m_hAttribDC see what the setters wrote through m_hDC.
    m_hDC = m_hAttribDC = hDC;
    AfxMapPermanent(this, hDC);
    return TRUE;
}

// Detach gives the handle back without deleting it, so from here on the caller owns the DC. It
// also works on an empty object and then returns null.
HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    AfxUnmapPermanent(this, hDC);
    m_hDC = m_hAttribDC = nullptr;
    return hDC;
}

// A failed CreateCompatibleDC yields a null handle, which Attach turns into FALSE.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC->GetSafeHdc())); }

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    // The untyped init data is handed to the system as a DEVMODEW.
    return Attach(::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEW*>(lpInitData)));
}

// ~CDC runs this. The window-DC classes below Detach in their own destructors, so this finds no
// handle and does not delete a DC it does not own.
BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // Detach runs first, so the object and its map entry are cleared before the handle becomes
    // invalid.
    return ::DeleteDC(Detach());
}

// Each typed overload routes through the HGDIOBJ overload. A null object selects nothing and
// yields null. Because the system returns the previous object of the same kind, the downcast of
// the wrapped result matches it.
CPen* CDC::SelectObject(CPen* pPen) { return static_cast<CPen*>(CGdiObject::FromHandle(SelectObject(pPen->GetSafeHandle()))); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return static_cast<CBrush*>(CGdiObject::FromHandle(SelectObject(pBrush->GetSafeHandle()))); }
CFont* CDC::SelectObject(CFont* pFont) { return static_cast<CFont*>(CGdiObject::FromHandle(SelectObject(pFont->GetSafeHandle()))); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(SelectObject(pBitmap->GetSafeHandle()))); }

// For a region the system returns a region type or an error value rather than a previous object,
// hence the plain int.
int CDC::SelectObject(CRgn* pRgn)
{
    return (int)(INT_PTR)::SelectObject(m_hDC, pRgn->GetSafeHandle());
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return nullptr;
    return ::SelectObject(m_hDC, hObject);
}

CGdiObject* CDC::SelectStockObject(int nIndex) { return CGdiObject::FromHandle(SelectObject(::GetStockObject(nIndex))); }

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const { return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH))); }
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
CBitmap* CDC::GetCurrentBitmap() const { return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP))); }

// The zeroed point is what comes back when the call fails; otherwise it holds the previous origin,
// as in every origin setter below.
CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT pt{};
    ::SetBrushOrgEx(m_hDC, x, y, &pt);
    return pt;
}

// The getters read m_hAttribDC while the setters write m_hDC; after Attach both refer to the same
// handle.
CPoint CDC::GetViewportOrg() const
{
    POINT pt{};
    ::GetViewportOrgEx(m_hAttribDC, &pt);
    return pt;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT pt{};
    ::SetViewportOrgEx(m_hDC, x, y, &pt);
    return pt;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT pt{};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &pt);
    return pt;
}

CPoint CDC::GetWindowOrg() const
{
    POINT pt{};
    ::GetWindowOrgEx(m_hAttribDC, &pt);
    return pt;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT pt{};
    ::SetWindowOrgEx(m_hDC, x, y, &pt);
    return pt;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT pt{};
    ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &pt);
    return pt;
}

CPoint CDC::GetCurrentPosition() const
{
    POINT pt{};
    ::GetCurrentPositionEx(m_hAttribDC, &pt);
    return pt;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT pt{};
    ::MoveToEx(m_hDC, x, y, &pt);
    return pt;
}

// The rectangle is filled with an opaque text-out that draws no text. The DC's background colour
// is left set to clr afterwards.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // cx and cy are extents, so x=10 and cx=5 give a right edge of 15, exclusive.
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

// Trace for x=0, y=0, cx=10, cy=6. The top strip covers columns 0 to 8 and the left strip rows 0
// to 4, in the top-left colour. The negative extents give a right rectangle from 10 back to 9 and
// a bottom one from 6 back to 5, that is column 9 and row 5. The top-right and bottom-left corners
// therefore take the bottom-right colour.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

// The handle travels in the LPARAM; the DST_ type flag is added to the caller's flags, and no
// output callback is used.
BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y, size.cx, size.cy,
                        nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y, size.cx, size.cy,
                        nFlags | DST_BITMAP);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    // clrTransparent is the colour key: source pixels of that colour are not copied.
    return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth,
                            nSrcHeight, clrTransparent);
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth,
                        nSrcHeight, blend);
}

BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode)
{
    return ::GradientFill(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode);
}

// Measuring uses the attribute DC. The size stays zero if the call fails.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size{};
    ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

int CDC::GetTextFace(CString& rString) const
{
    // The buffer is reserved for LF_FACESIZE characters. ReleaseBuffer then trims the string at
    // the terminator the system wrote.
    const int nResult = ::GetTextFaceW(m_hAttribDC, LF_FACESIZE, rString.GetBuffer(LF_FACESIZE));
    rString.ReleaseBuffer();
    return nResult;
}

// ---------------------------------------------------------------------------
// CPaintDC, CClientDC, CWindowDC

IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{}, m_hWnd(pWnd->GetSafeHwnd())
{
    // A paint handler that threw here would fail again with every repaint.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

// EndPaint pairs only with a BeginPaint that produced a DC.
CPaintDC::~CPaintDC()
{
    if (m_hDC != nullptr)
        ::EndPaint(m_hWnd, &m_ps);
    // Detaching leaves ~CDC nothing to delete; a paint DC must be released by EndPaint, not
    // DeleteDC.
    Detach();
}

// Unlike CPaintDC, a failure to get the DC throws a resource exception.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    if (!Attach(::GetDC(m_hWnd)))
        AfxThrowResourceException();
}

// Detach both hands the handle to ReleaseDC and empties the object before ~CDC runs.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    if (!Attach(::GetWindowDC(m_hWnd)))
        AfxThrowResourceException();
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

// ---------------------------------------------------------------------------
// CSelectObjectScope, CSaveDCScope, CMemDC

CSelectObjectScope::CSelectObjectScope(HDC hDC, HGDIOBJ hObject, BOOL bDeleteObject)
    : m_hDC(hDC), m_hOld(hDC != nullptr && hObject != nullptr ? ::SelectObject(hDC, hObject) : nullptr),
      m_hOwned(bDeleteObject ? hObject : nullptr)
{
}

// This wrapper never takes ownership of the object.
CSelectObjectScope::CSelectObjectScope(CDC* pDC, CGdiObject* pObject)
    : CSelectObjectScope(pDC->GetSafeHdc(), pObject->GetSafeHandle(), FALSE)
{
}

CSelectObjectScope::~CSelectObjectScope()
{
    // The previous object goes back first so that the owned object is no longer selected when it
    // is deleted.
    if (m_hOld != nullptr)
        ::SelectObject(m_hDC, m_hOld);
    // Ownership does not depend on the selection having happened: with a null DC an owned object
    // is still deleted here.
    if (m_hOwned != nullptr)
        ::DeleteObject(m_hOwned);
}

// SaveDC returns 0 on failure, and 0 marks that there is nothing to restore.
CSaveDCScope::CSaveDCScope(HDC hDC) : m_hDC(hDC), m_nSavedDC(hDC != nullptr ? ::SaveDC(hDC) : 0) {}

CSaveDCScope::CSaveDCScope(CDC* pDC) : CSaveDCScope(pDC->GetSafeHdc()) {}

// Restoring to this saved level also drops any later saves made on the DC.
CSaveDCScope::~CSaveDCScope()
{
    if (m_nSavedDC != 0)
        ::RestoreDC(m_hDC, m_nSavedDC);
}

// The rectangle is in the target's logical coordinates.
CMemDC::CMemDC(CDC& dc, const CRect& rect) : m_dcTarget(dc), m_rect(rect)
{
    Init();
}

// The client rectangle starts at 0,0, so the bitmap covers the whole client area.
CMemDC::CMemDC(CDC& dc, CWnd* pWnd) : m_dcTarget(dc)
{
    pWnd->GetClientRect(&m_rect);
    Init();
}

void CMemDC::Init()
{
    // Normalising lets an inverted rectangle through; an empty one, or a target without a DC,
    // leaves buffering off.
    m_rect.NormalizeRect();
    if (m_rect.IsRectEmpty() || m_dcTarget.GetSafeHdc() == nullptr)
        return;
    // If either creation fails, the memory DC is removed and m_bMemDC stays unset, so the
    // destructor copies nothing.
    if (!m_dcMem.CreateCompatibleDC(&m_dcTarget) ||
        !m_bitmap.CreateCompatibleBitmap(&m_dcTarget, m_rect.Width(), m_rect.Height())) {
        m_dcMem.DeleteDC();
        return;
    }
    // The previous bitmap and font are kept so that the destructor can put them back.
    m_hOldBitmap = ::SelectObject(m_dcMem, m_bitmap);
    // Text drawn into the buffer uses the target's current font.
    m_hOldFont = ::SelectObject(m_dcMem, ::GetCurrentObject(m_dcTarget, OBJ_FONT));
    // The target's coordinates: its rectangle's top-left is the bitmap's origin.
    ::SetWindowOrgEx(m_dcMem, m_rect.left, m_rect.top, nullptr);
    // Set only once every step has succeeded; this is the destructor's cue to copy back.
    m_bMemDC = TRUE;
}

// Trace for a rectangle of (50,20)-(150,70): the bitmap is 100x50, and logical (50,20) in the
// memory DC is bitmap pixel 0,0. The copy therefore lands at (50,20) on the target. The font and
// bitmap are restored after the copy.
CMemDC::~CMemDC()
{
    if (!m_bMemDC)
        return;
    ::BitBlt(m_dcTarget, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_dcMem, m_rect.left, m_rect.top,
             SRCCOPY);
    ::SelectObject(m_dcMem, m_hOldFont);
    ::SelectObject(m_dcMem, m_hOldBitmap);
}
