// TiBitmapEffect.cpp - the effects applied to a bitmap: reading its 32-bit
// pixels, the work picture they are drawn into, and painting it.
#include "TiBitmapEffect.h"

#include "TiGdiHelper.h"

#include <cstring>

namespace {

// A 32-bit bottom-up DIB of cx by cy pixels: row 0 of the bits is the picture's bottom row.
BITMAPINFO BottomUpDibInfo(int cx, int cy)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    return bmi;
}

// A memory context with a bitmap selected into it for as long as it lives.
class CBitmapDC : public CDC
{
public:
    CBitmapDC(CDC* pCompatible, HBITMAP hBitmap)
    {
        if (CreateCompatibleDC(pCompatible))
            m_hOld = ::SelectObject(m_hDC, hBitmap);
    }
    ~CBitmapDC() override
    {
        if (m_hOld != nullptr)
            ::SelectObject(m_hDC, m_hOld);
    }

private:
    HGDIOBJ m_hOld = nullptr;
};

} // namespace

BOOL CTiBitmapEffect::InitEffect(BOOL bWater, BOOL bFire, BOOL bPlasma)
{
    m_work.DeleteObject();
    m_pWorkBits = nullptr;
    m_source.clear();
    m_nWidth = m_nHeight = 0;
    m_sizeImage = CSize(0, 0);
    BITMAP bm = {};
    if (m_hObject == nullptr || GetBitmap(&bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight == 0)
        return FALSE;
    const int cx = bm.bmWidth, cy = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    if (static_cast<long long>(cx) * cy > TiGdiEffect::CTiGdiEffectBase::MAX_PIXELS)
        return FALSE;

    BITMAPINFO bmi = BottomUpDibInfo(cx, cy);
    m_source.resize(static_cast<size_t>(cx) * cy);
    HDC hScreen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(hScreen, static_cast<HBITMAP>(m_hObject), 0, cy, m_source.data(), &bmi,
                                 DIB_RGB_COLORS);
    void* bits = nullptr;
    HBITMAP hWork = rows == cy ? ::CreateDIBSection(hScreen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    ::ReleaseDC(nullptr, hScreen);
    if (hWork == nullptr) {
        m_source.clear();
        return FALSE;
    }
    m_work.Attach(hWork);
    m_pWorkBits = static_cast<DWORD*>(bits);
    std::memcpy(m_pWorkBits, m_source.data(), m_source.size() * sizeof(DWORD));
    m_nWidth = cx;
    m_nHeight = cy;
    m_sizeImage = CSize(cx, cy);
    EnableEffect(bWater, bFire, bPlasma);
    return TRUE;
}

void CTiBitmapEffect::EnableEffect(BOOL bWater, BOOL bFire, BOOL bPlasma)
{
    m_bWater = bWater;
    m_bFire = bFire;
    m_bPlasma = bPlasma;
    if (bWater)
        m_water.Create(m_nWidth, m_nHeight);
    if (bFire)
        m_fire.Create(m_nWidth, m_nHeight);
    if (bPlasma)
        m_plasma.Create(m_nWidth, m_nHeight);
}

void CTiBitmapEffect::OnRender()
{
    if (m_pWorkBits == nullptr)
        return;
    // Drawing may still be queued on the work picture: finish it before touching its bits.
    ::GdiFlush();
    DWORD* target = m_pWorkBits;
    if (!m_bWater)
        m_water.FlattenWater();
    m_water.Render(m_source.data(), target);
    // Without water the frame starts from the picture itself, once, so that fire and plasma both show.
    if (!m_bWater && (m_bFire || m_bPlasma))
        std::memcpy(target, m_source.data(), m_source.size() * sizeof(DWORD));
    if (m_bFire)
        m_fire.Render(target, m_nWidth, m_nHeight);
    if (m_bPlasma)
        m_plasma.Render(target, m_nWidth, m_nHeight);
}

void CTiBitmapEffect::OnClick(CPoint point, int nKind, int nRadius, int nHeight)
{
    if (!m_bWater)
        return;
    const int x = point.x, y = m_nHeight - point.y;
    const int page = m_water.GetPage();
    switch (nKind) {
    case 0: m_water.HeightBlob(x, y, nRadius, nHeight, page); break;
    case 1: m_water.SineBlob(x, y, nRadius, nHeight, page); break;
    case 2: m_water.WarpBlob(x, y, nRadius, nHeight, page); break;
    case 3: m_water.HeightBox(x, y, nRadius, nHeight, page); break;
    default: break;
    }
}

void CTiBitmapEffect::OnMove(CPoint point, int nKind, int nRadius, int nHeight)
{
    OnClick(point, nKind, nRadius, nHeight);
    OnRender();
}

void CTiBitmapEffect::ShowEffect(CDC* pDC, const CRect& rect)
{
    if (m_pWorkBits == nullptr || pDC->GetSafeHdc() == nullptr)
        return;
    CBitmapDC work(pDC, GetWorkBitmap());
    CTiGdiHelper::DrawStyleDC(pDC, rect, &work, m_nWidth, m_nHeight, static_cast<int>(m_nDrawStyle));
}
