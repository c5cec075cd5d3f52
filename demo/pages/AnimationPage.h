// AnimationPage.h - the showcase page of moving pictures: animated GIF images
// in picture controls, and the water, fire and plasma effects each running
// over a picture of its own.
//
// Classes: CEffectView, CAnimationPage.
//
// Everything moves only while the page is shown: hiding the page pauses the
// GIF controls and stops the effects' timers. The GIF images are written at
// build time by the GIF tests' fixture script and copied beside the program.
#pragma once

#include <Orbal.h>

#include "ShowcasePages.h"

// A child window that runs one effect of a CTiBitmapEffect over a picture of
// its own size, one frame per timer tick; the water follows the mouse.
class CEffectView : public CWnd
{
public:
    enum Kind { Water, Fire, Plasma };

    explicit CEffectView(Kind kind) : m_kind(kind) {}
    BOOL Make(CWnd* pParent, const CRect& rect);
    // Starts or stops the timer.
    void Run(BOOL bRun);
    // Makes the picture again and renders nFrames frames from a fixed random seed.
    void Restart(int nFrames);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Paints the picture the effect runs over and starts the effect on it.
    void MakePicture(int cx, int cy);
    // One frame: a drop now and then on the water, then the effect.
    void Step();

    Kind m_kind;
    CTiBitmapEffect m_effect;
    int m_nTick = 0;
    BOOL m_bRunning = FALSE;
};

// The gallery's "Animation" tab.
class CAnimationPage : public CShowcasePage
{
public:
    CAnimationPage();
    CString GetTitle() const override { return _T("Animation"); }
    CString GetSlug() const override { return _T("animation"); }
    UINT GetTemplateId() const override { return 0; }
    // Made from an empty child-dialog template in memory; nIDTemplate is not used.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;
    // Two moments of everything on the page.
    int GetGalleryStates() const override { return 2; }
    CString ShowGalleryState(int nState) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnPlayPause();
    DECLARE_MESSAGE_MAP()

private:
    struct Layout
    {
        CRect gifCard, gifs[2], playButton;
        CRect effectCards[3], effects[3];
    };
    Layout GetLayout(int cx, int cy) const;
    // Plays or pauses the GIF controls and runs or stops the effects.
    void Animate(BOOL bRun);

    CFont m_font;
    CTiGIFAnimate m_gifs[2];
    CButton m_playButton;
    CEffectView m_water, m_fire, m_plasma;
    BOOL m_bPaused = FALSE;
};
