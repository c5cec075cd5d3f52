// TiBitmapEffect.h - a bitmap that shows the water, fire and plasma effects
// over its own picture.
//
// Classes: CTiBitmapEffect.
#pragma once

#include "TiGdiEffect.h"
#include "TiImageAbet.h"

#include <vector>

// The bitmap object itself holds the source picture (LoadImageEx, or attach one first); InitEffect
// takes its pixels, and each OnRender draws one frame of the enabled effects into a work picture that
// ShowEffect paints. The owner drives it: OnRender from a timer, OnClick and OnMove from the
// mouse, ShowEffect from painting. Pixel arrays here are bottom-up (row 0 is the picture's
// bottom row), so the fire rises. The image base gives the draw style that ShowEffect fits the
// picture with, and the picture's size (GetImageSize) once InitEffect has taken it.
class AFX_EXT_CLASS CTiBitmapEffect : public CTiBitmap, public CTiImageAbetBase
{
public:
    CTiBitmapEffect() = default;
    ~CTiBitmapEffect() override = default;
    CTiBitmapEffect(const CTiBitmapEffect&) = delete;
    CTiBitmapEffect& operator=(const CTiBitmapEffect&) = delete;

// Attributes
    // Width and height of the picture taken by InitEffect (0 by 0 before).
    CSize GetPictureSize() const { return CSize(m_nWidth, m_nHeight); }
    BOOL IsWaterEnabled() const { return m_bWater; }
    BOOL IsFireEnabled() const { return m_bFire; }
    BOOL IsPlasmaEnabled() const { return m_bPlasma; }
    // The picture shown, a 32-bit DIB section; null before InitEffect.
    HBITMAP GetWorkBitmap() const { return static_cast<HBITMAP>(m_work.m_hObject); }
    // The effects, for their own settings (density, blend, lighting).
    TiGdiEffect::CTiWaterEffect& GetWater() { return m_water; }
    TiGdiEffect::CTiFireEffect& GetFire() { return m_fire; }
    TiGdiEffect::CTiPlasmaEffect& GetPlasma() { return m_plasma; }

// Operations
    // Takes the size and 32-bit pixels of the held picture, makes the work picture a copy of it,
    // then enables the effects as EnableEffect does; FALSE without a picture (or one too large).
    BOOL InitEffect(BOOL bWater, BOOL bFire, BOOL bPlasma);
    // Stores the three switches and creates each enabled effect at the picture's size.
    void EnableEffect(BOOL bWater, BOOL bFire, BOOL bPlasma);
    // Paints the work picture into rect, fitted by the draw style (SetDrawStyle of the image base).
    void ShowEffect(CDC* pDC, const CRect& rect);

// Overridables
    // One frame of every enabled effect into the work picture; nothing without a picture.
    virtual void OnRender();
    // OnClick, then one frame.
    virtual void OnMove(CPoint point, int nKind, int nRadius, int nHeight);
    // Disturbs the water at point (picture coordinates, y downward): 0 height blob, 1 sine blob,
    // 2 warp blob, 3 height box; other kinds and disabled water do nothing.
    virtual void OnClick(CPoint point, int nKind, int nRadius, int nHeight);

// Implementation
private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    BOOL m_bFire = TRUE;
    BOOL m_bWater = FALSE;
    BOOL m_bPlasma = FALSE;
    std::vector<DWORD> m_source;    // the picture's pixels, bottom-up
    CTiBitmap m_work;               // the picture shown
    DWORD* m_pWorkBits = nullptr;   // the work picture's pixels, bottom-up
    TiGdiEffect::CTiFireEffect m_fire;
    TiGdiEffect::CTiWaterEffect m_water;
    TiGdiEffect::CTiPlasmaEffect m_plasma;
};
