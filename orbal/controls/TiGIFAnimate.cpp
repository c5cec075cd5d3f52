// TiGIFAnimate.cpp - CTiGIFAnimate: loading through the player, painting from
// its surface, and the window's end.
#include "TiGIFAnimate.h"

#include "draw/TiVisualManager.h"

IMPLEMENT_DYNAMIC(CTiGIFAnimate, CTiStatic)

CTiGIFAnimate::CTiGIFAnimate()
{
    m_nDrawStyle = 3;   // stretched
}

CTiGIFAnimate::~CTiGIFAnimate()
{
    // The framework's window destructor would destroy the window without this class's handlers:
    // destroy it here, so that OnDestroy stops the thread while everything it uses still exists.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
    m_player.UnLoad();
}

void CTiGIFAnimate::FreeResources()
{
    CTiWndBase::FreeResources();
    CTiBitmapAbet::FreeResources();
    ImageEnding();
}

BOOL CTiGIFAnimate::Load(LPCTSTR lpszFileName)
{
    m_player.SetFillColor(GetBkColor(0));
    return AfterLoad(m_player.Load(lpszFileName));
}

BOOL CTiGIFAnimate::Load(LPCTSTR lpszResourceName, LPCTSTR lpszResourceType)
{
    m_player.SetFillColor(GetBkColor(0));
    return AfterLoad(m_player.Load(lpszResourceName, lpszResourceType));
}

BOOL CTiGIFAnimate::Load(HGLOBAL hGlobal, DWORD dwSize)
{
    m_player.SetFillColor(GetBkColor(0));
    return AfterLoad(m_player.Load(hGlobal, dwSize));
}

void CTiGIFAnimate::UnLoad()
{
    m_player.UnLoad();
    AfterLoad(FALSE);
}

BOOL CTiGIFAnimate::AfterLoad(BOOL bLoaded)
{
    // The image size is the loaded picture's, or else the held bitmap's, which DrawBitmap fits by it.
    m_sizeImage = m_player.GetFrameCount() > 0 ? m_player.GetImageSize() : m_bitmap.GetSize();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return bLoaded;
}

void CTiGIFAnimate::OnDraw(CDC* pDC, const CRect& rect)
{
    const COLORREF clrGIF = m_player.GetBkColor();
    if (IsBkTransparent())
        CTiVisualManager::GetInstance()->DrawParentBackground(this, pDC, &rect);
    else
        pDC->FillSolidRect(&rect, GetBkColor(0));
    if (m_player.GetFrameCount() == 0) {
        if (ValidBitmap())
            DrawBitmap(pDC, rect);
        return;
    }
    // Over the parent's background the margins around the picture are left out as well.
    const COLORREF clrFill = IsBkTransparent() && clrGIF != TI_CLR_NONE ? clrGIF : GetBkColor(0);
    m_player.Draw(pDC, rect, static_cast<int>(m_nDrawStyle), clrFill);
}

void CTiGIFAnimate::ImageEnding()
{
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

BEGIN_MESSAGE_MAP(CTiGIFAnimate, CTiStatic)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CTiGIFAnimate::PreSubclassWindow()
{
    CTiStatic::PreSubclassWindow();
    m_player.SetNotifyWindow(m_hWnd);
}

void CTiGIFAnimate::OnDestroy()
{
    m_player.UnLoad();
    m_player.SetNotifyWindow(nullptr);
    m_sizeImage = m_bitmap.GetSize();
    CTiStatic::OnDestroy();
}
