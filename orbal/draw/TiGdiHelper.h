// TiGdiHelper.h - colour arithmetic and the static drawing helpers that every
// owner-drawn window of the library paints with.
//
// Classes: CTiGdiHelper.
//
// Sections of CTiGdiHelper:
//   1. Colour arithmetic       RGB2HLS, HLS2RGB, HLS_TRANSFORM, GetSectionColor, BlendColor, MixColor, LightColor
//   2. Gradients               PaintGradientRect, PaintGradientRgn, DrawSplitGradientRect, SplitRect
//   3. Rectangle placement     GetBoxFromRect, SubtractRect, UnionRect, GetRectFromConsultAndLimit, RuleTriangle,
//                              TiDtFormatConversion
//   4. Regions                 CreateRoundRgn, Create2003Rgn, ExcludeCorners
//   5. Shadows, blends, copies DrawShadowRect, AlphaBlendDC, DrawTransparentDC, DrawStyleDC, BlurPoints
//   6. Animations              DrawWireRects, DrawAnimationDC
//   7. Glyphs and frames       DrawRect ... ShowTipData
//   8. Fonts and screen        GetDialogSize, fonts, work areas, IsLowResolution
//
// Colours are 0x00BBGGRR. TI_CLR_NONE (0xFFFFFFFF) means "no colour": a helper
// that receives it for a fill or a frame skips that fill or frame. Side flags:
// TI_ALIGN_TOP 1, TI_ALIGN_BOTTOM 2, TI_ALIGN_LEFT 4, TI_ALIGN_RIGHT 8,
// TI_ALIGN_HCENTER 16, TI_ALIGN_VCENTER 32. Triangle directions: 1 up, 2 down,
// 4 left, 8 right. Every GDI object a helper makes is released before it returns.
#pragma once

#include <afxwin.h>

#include "TiGradientColor.h"

#define TI_CLR_NONE         ((COLORREF)0xFFFFFFFF)

#define TI_ALIGN_TOP        0x01
#define TI_ALIGN_BOTTOM     0x02
#define TI_ALIGN_LEFT       0x04
#define TI_ALIGN_RIGHT      0x08
#define TI_ALIGN_HCENTER    0x10
#define TI_ALIGN_VCENTER    0x20

#define TI_DIRECTION_UP     1
#define TI_DIRECTION_DOWN   2
#define TI_DIRECTION_LEFT   4
#define TI_DIRECTION_RIGHT  8

// Stateless colour arithmetic and drawing primitives; every member is static.
class AFX_EXT_CLASS CTiGdiHelper
{
public:
    virtual ~CTiGdiHelper() = default;

// 1. Colour arithmetic (pure; single-precision floats where stated)
    // Packed HLS: hue in bits 0-7 (0-255 for 0-360 degrees), lightness 8-15, saturation 16-23.
    static COLORREF RGB2HLS(COLORREF rgb);
    // The colour of a packed HLS value.
    static COLORREF HLS2RGB(COLORREF& hls);
    // The colour with lightness and saturation moved by percentL and percentS (-100 to 100).
    static COLORREF HLS_TRANSFORM(COLORREF rgb, int percentL, int percentS);
    // The colour at (index - 1) / sections of the way from a to b, rounded toward a; a when sections < 1.
    static COLORREF GetSectionColor(COLORREF a, COLORREF b, int sections, int index);
    // a * weight + b * (1 - weight) per channel, clamped to 0-255.
    static COLORREF BlendColor(COLORREF a, COLORREF b, float weight);
    // a moved toward b by fraction, per channel, kept to 8 bits.
    static COLORREF MixColor(COLORREF a, COLORREF b, float fraction);
    // The weighted mean of a and b: weight below 100 is a percentage of a, 100 and above per mille.
    static COLORREF LightColor(COLORREF a, COLORREF b, int weight);

// 2. Gradients
    // Solid bands (at most 128 plus one strip) from a at the left/top to b at the right/bottom;
    // bReverse puts b at the left/top.
    static void PaintGradientRect(CDC* pDC, const CRect& rect, COLORREF a, COLORREF b, BOOL bHorz = TRUE,
                                  BOOL bReverse = FALSE);
    static void PaintGradientRect(CDC* pDC, const CRect& rect, const CTiGradientColor& color, BOOL bHorz = TRUE,
                                  BOOL bReverse = FALSE);
    // The same gradient over the region's bounding box, painted only inside the region.
    static void PaintGradientRgn(CDC* pDC, CRgn* pRgn, COLORREF a, COLORREF b, BOOL bHorz = TRUE,
                                 BOOL bReverse = FALSE);
    // A mirrored gradient: a to b in the first part of SplitRect, b to a in the second.
    static void DrawSplitGradientRect(CDC* pDC, const CRect& rect, COLORREF a, COLORREF b, BOOL bHorz,
                                      int nSplitMode, float fRatio);
    // Splits across the width (nMode != 0) or the height at fRatio; returns the first part.
    static CRect SplitRect(const CRect& rect, CRect& rectSecond, int nMode, float fRatio, int nGap = 0);

// 3. Rectangle placement (side flags above)
    // A box of the given size inside rect, placed by nFlags.
    static CRect GetBoxFromRect(const CRect& rect, CSize size, UINT nFlags);
    // rect without the part that other takes on the side nFlags names; rect itself when other is empty.
    static CRect SubtractRect(const CRect& rect, const CRect& other, UINT nFlags, CSize gap);
    // The bounding box of two boxes placed side by side at the origin as nFlags says.
    static CRect UnionRect(CSize a, CSize b, UINT nFlags, CSize gap);
    // Moves rect (of its own size) beside reference inside limit; returns the side flags it used.
    static UINT GetRectFromConsultAndLimit(CRect& rect, const CRect& reference, const CRect& limit, UINT nFlags,
                                           int nGap = 0);
    // Nudges and widens a triangle box so that the arrowhead is symmetric.
    static void RuleTriangle(CRect& rect, int nDirection);
    // Text-drawing flags to side flags (bFromDrawText) or back.
    static UINT TiDtFormatConversion(UINT nFlags, BOOL bFromDrawText);

// 4. Regions
    // rgn becomes a rectangle whose flagged corners are rounded with the given ellipse.
    static BOOL CreateRoundRgn(CRgn& rgn, const CRect& rect, int nEllipseWidth, int nEllipseHeight,
                               BOOL bTopLeft = TRUE, BOOL bBottomLeft = TRUE, BOOL bTopRight = TRUE,
                               BOOL bBottomRight = TRUE);
    // rgn becomes a tab whose corner on nSide (1 top, 2 bottom, 4 left, 8 right) is cut by a slant.
    static BOOL Create2003Rgn(CRgn& rgn, const CRect& rect, int nSide, int nSlantX, int nSlantY, int nStep,
                              BOOL bClosed);
    // Removes the corner pixels from the clipping area (one each when bSmall, else an L of three).
    static void ExcludeCorners(CDC* pDC, const CRect& rect, BOOL bSmall);

// 5. Shadows, blends and copies
    // A soft shadow nDepth pixels deep outside rect on the sides in nSides.
    static void DrawShadowRect(CDC* pDC, const CRect& rect, UINT nSides, int nDepth, COLORREF clrShadow);
    // (source 2 * alpha + source 1 * (255 - alpha)) >> 8 per channel, written to the destination.
    static BOOL AlphaBlendDC(CDC* pDest, int x, int y, int cx, int cy, CDC* pSrc1, int x1, int y1, CDC* pSrc2,
                             int x2, int y2, BYTE alpha);
    // Copies the source except its pixels of clrTransparent.
    static void DrawTransparentDC(CDC* pDest, int x, int y, int cx, int cy, CDC* pSrc, int xSrc, int ySrc,
                                  COLORREF clrTransparent);
    // Fits a cx by cy source image into rect: 1 tiled, 2 centred, 3 stretched, else at the top-left corner.
    static void DrawStyleDC(CDC* pDest, const CRect& rect, CDC* pSrc, int cx, int cy, int nStyle);
    // For each (point, offset) pair: the pixel at point becomes the mean of itself and point + offset.
    static void BlurPoints(CDC* pDC, const POINT* pPoints, int nCount);

// 6. Animations (they wait; keep delays short on the user-interface thread)
    // A rubber-band rectangle moving from rectFrom to rectTo on the screen.
    static void DrawWireRects(const CRect& rectFrom, const CRect& rectTo, UINT nDelay, int nSteps);
    // Reveals the source (its image at 0,0) on rect of the destination with effect 1-15, then copies it whole.
    static void DrawAnimationDC(const CRect& rect, CDC* pDest, CDC* pSrc, int nEffect, int nSteps, int nDuration);

// 7. Glyphs and frames
    // Fills rect and draws a 3D frame: light top-left, dark bottom-right.
    static void DrawRect(CDC* pDC, const CRect& rect, COLORREF clrFill, COLORREF clrLight, COLORREF clrDark);
    // Fills the region, then frames it one pixel wide.
    static void DrawRgn(HDC hDC, HRGN hRgn, COLORREF clrFrame, COLORREF clrFill);
    // Frames the region with a w by h brush.
    static void DrawFrameRgn(HDC hDC, HRGN hRgn, COLORREF clr, int w, int h);
    // The region's outer edge: light where it is not covered by itself moved (1,1), dark for (-1,-1).
    static void Draw3DRgnEdge(HDC hDC, HRGN hRgn, COLORREF clrLight, COLORREF clrDark);
    // A rounded rectangle with a one-pixel pen; a null brush leaves the inside unpainted.
    static void DrawRound(CDC* pDC, const CRect& rect, CPoint ptEllipse, COLORREF clrPen, CBrush* pBrush = nullptr);
    // A line with the current pen.
    static void Line(CDC* pDC, CPoint ptFrom, CPoint ptTo);
    // The line offset by (1,1) in the shadow colour, then in place, with a geometric pen.
    static void DrawSolidLine(CDC* pDC, CPoint ptFrom, CPoint ptTo, COLORREF clr, COLORREF clrShadow,
                              int nWidth = 1, int nPenStyle = 0x10102);
    // A filled triangle; no frame colour keeps the current pen, no fill leaves it hollow.
    static void Triangle(CDC* pDC, CPoint pt1, CPoint pt2, CPoint pt3, COLORREF clrFrame, COLORREF clrFill);
    // A filled arrowhead of one-pixel lines centred in rect.
    static void DrawTriangle(CDC* pDC, const CRect& rect, COLORREF clr, int nDirection);
    // The arrowhead drawn with DrawSolidLine every nStep pixels.
    static void DrawSolidTriangle(CDC* pDC, const CRect& rect, int nDirection, COLORREF clr, COLORREF clrShadow,
                                  int nStep = 1, int nWidth = 1);
    // An open chevron with one pixel set just beyond its tip.
    static void DrawXpTriangle(CDC* pDC, const CRect& rect, COLORREF clr, int nDirection, int nPenWidth = 1);
    // A block arrow (1 up, 2 down) with a highlight along its axis.
    static void DrawPolygonArrow(CDC* pDC, int x, int y, int cx, int cy, int nDirection, COLORREF clrFrame,
                                 COLORREF clrFill, COLORREF clrHighlight);
    // A check mark inside rect shrunk by 1.
    static void DrawHook(CDC* pDC, const CRect& rect, COLORREF clr, int nPenWidth = 1);
    // A check box face: vertical gradient face, rounded frame, hot rings, check mark.
    static void DrawCheckBox(CDC* pDC, const CRect& rect, COLORREF clrFaceTop, COLORREF clrFaceBottom,
                             COLORREF clrMark, BOOL bChecked, BOOL bHot, COLORREF clrFrame, COLORREF clrHot,
                             int nCorner = 1, int nPenWidth = 2);
    // A radio button face: round gradient face, round frame, hot rings, dot.
    static void DrawRadioBox(CDC* pDC, const CRect& rect, COLORREF clrFaceTop, COLORREF clrFaceBottom,
                             COLORREF clrMark, BOOL bChecked, BOOL bHot, COLORREF clrFrame, COLORREF clrHot);
    // The size grip in the bottom-right corner of rect.
    static void DrawSizeGripper(CDC* pDC, const CRect& rect, COLORREF clrLight, COLORREF clrDark);
    // The focus rectangle (black on white) inside rect shrunk by lpInset.
    static void DrawFocusRect(CDC* pDC, const CRect& rect, LPCRECT lpInset = nullptr);
    // Two frames open along the top for the text's width from left + 5; the text is not drawn.
    static void DrawGroupBox(CDC* pDC, const CRect& rect, LPCTSTR lpszText, COLORREF clrOuter, COLORREF clrInner);
    // Has the parent erase its background into pDC at pWnd's position; the parent's answer.
    static LRESULT DrawParentBackground(CWnd* pWnd, CDC* pDC, LPCRECT lpClip = nullptr);
    // 128 elliptic rings around ptLight from inner to outer; a step of 0 reaches the farthest corner.
    static void DrawLightPointRect(CDC* pDC, const CRect& rect, CPoint ptLight, COLORREF clrOuter,
                                   COLORREF clrInner, double dRadiusStep = 0.0);
    // A radial gradient centred in rect; the outer colour stays transparent.
    static void DrawGradientEllipse(CDC* pDC, const CRect& rect, COLORREF clrOuter, COLORREF clrInner);
    // nCount cells of sizeCell in a row (bHorz) or column from rect's top-left, each a mirrored gradient,
    // spaced by their size plus size * fSpacing; framed with DrawRound unless clrFrame is no colour.
    static void DrawMinBoxFromRect(CDC* pDC, const CRect& rect, CSize sizeCell, int nCount, BOOL bHorz,
                                   COLORREF clrFrom, COLORREF clrTo, COLORREF clrFrame, float fSpacing = 0.5f);
    // A bevelled colour cell framed 20 % darker.
    static void DrawColorCube(CDC* pDC, const CRect& rect, COLORREF clr);
    // A shaded bar lying along its length (bHorz) or standing.
    static void DrawSolidPillar(CDC* pDC, const CRect& rect, COLORREF clr, BOOL bHorz);
    // Text with a shadow at (x - 1, y - 1); the result of the second text call.
    static BOOL Text3d(CDC* pDC, int x, int y, LPCTSTR lpszText, COLORREF clrText, COLORREF clrShadow, int dx = 1,
                       int dy = 1);
    // Text with a shadow in rect moved by (dx, dy); the result of the second DrawText.
    static int Text3d(CDC* pDC, const CRect& rect, LPCTSTR lpszText, UINT nFormat, COLORREF clrText,
                      COLORREF clrShadow, int dx = 1, int dy = 1);
    // A label box by (x, y) with a pointer tick on nSide (2 above, 4 right, 5 left, else below).
    static void ShowTipData(CDC* pDC, int x, int y, LPCTSTR lpszText, BOOL bPointer, COLORREF clrFill,
                            COLORREF clrText, int nSide);

// 8. Fonts and screen
    // Pixel size of a dialog template found along the resource chain; 0 by 0 when it cannot be loaded.
    static CSize GetDialogSize(UINT nIDTemplate);
    // Face name of the stock default GUI font.
    static CString GetDefaultFontName();
    // A non-client metric font: 1 caption, 3 message, 4 small caption, 5 status, else the menu font.
    // A weight other than -1 replaces the font's weight.
    static BOOL GetSysLogFont(LOGFONT& lf, int nWhich, int nWeight = -1);
    // The font of pWnd's parent (WM_GETFONT), else the menu font.
    static BOOL GetParentLogFont(CWnd* pWnd, LOGFONT& lf, int nWeight = -1);
    // True when a font family of that face name is installed (case-insensitive).
    static BOOL FontExists(LPCTSTR lpszFaceName);
    // The face to use for vertical text.
    static CString GetVerticalFontName(BOOL bPreferTahoma);
    // Work area of the monitor under the mouse cursor.
    static CRect GetWorkArea();
    // Work area of the monitor nearest rect.
    static CRect GetWorkArea(const CRect& rect);
    // Work area of the monitor nearest pWnd.
    static CRect GetWorkArea(CWnd* pWnd);
    // True when the device (the screen for null) has 1 to 8 bits per pixel.
    static BOOL IsLowResolution(HDC hDC = nullptr);
};
