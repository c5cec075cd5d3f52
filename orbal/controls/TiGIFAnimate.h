// TiGIFAnimate.h - the picture control: a static that shows a picture and
// plays animated GIF images.
//
// Classes: CTiGIFAnimate.
//
// The control owns a CTiGIFPlayer, which loads, decodes and plays the frames
// on a thread of its own into an off-screen surface; the control forwards to
// it and paints from that surface, off screen like every CTiStatic-based
// control. The window and the thread never outlive each other: destroying the
// window unloads the picture (stopping and joining the thread), and
// destroying the object destroys its window first.
//
// The image base gives the draw style (3, stretched, by default) and the
// picture's size after a load; a bitmap given to it (tiSetBitmap) is shown
// while no picture is loaded. The window base gives the background: its
// colour (GetBkColor(0)), or the parent's background through the visual
// manager when the control is background-transparent.
#pragma once

#include "controls/TiStatic.h"
#include "draw/TiGIFPlayer.h"
#include "draw/TiImageAbet.h"

// A static control that shows a picture and plays animated GIF images.
class AFX_EXT_CLASS CTiGIFAnimate : public CTiStatic, public CTiBitmapAbet
{
    DECLARE_DYNAMIC(CTiGIFAnimate)
public:
    CTiGIFAnimate();
    // Destroys the window (which stops the animation) when it still exists.
    ~CTiGIFAnimate() override;
    CTiGIFAnimate(const CTiGIFAnimate&) = delete;
    CTiGIFAnimate& operator=(const CTiGIFAnimate&) = delete;

// Attributes
    // True from a successful Play of an animation until Stop.
    BOOL IsPlaying() const { return m_player.IsPlaying(); }
    // Number of frames ready to show (0 when nothing is loaded).
    int GetFrameCount() const { return m_player.GetFrameCount(); }
    // True for more than one frame.
    BOOL IsAnimateGif() const { return m_player.IsAnimateGif(); }
    // Index of the frame shown; stable while not playing.
    int GetCurrentFrame() const { return m_player.GetCurrentFrame(); }
    // The GIF's background colour, left out when painting; TI_CLR_NONE when it names none.
    COLORREF GetGIFBkColor() const { return m_player.GetBkColor(); }
    // Why the last Load failed, or TIGIF_OK.
    TiGIFStatus GetLoadStatus() const { return m_player.GetLoadStatus(); }
    // The player behind the control: frame delays, disposal and rectangles.
    const CTiGIFPlayer& GetPlayer() const { return m_player; }
    // The image base's bitmap (CStatic's own image is not used by this control).
    using CTiBitmapAbet::GetBitmap;

// Operations
    // Reads a whole picture file and loads it (see Load(HGLOBAL, DWORD)).
    BOOL Load(LPCTSTR lpszFileName);
    // Loads a picture resource found along the resource chain.
    BOOL Load(LPCTSTR lpszResourceName, LPCTSTR lpszResourceType);
    // Unloads, then loads the first dwSize bytes of a global memory block (which stays the caller's),
    // draws frame 0 and repaints. A GIF without a background colour is composed on the control's
    // background colour as it is now. TRUE when at least one frame is ready.
    BOOL Load(HGLOBAL hGlobal, DWORD dwSize);
    // Stops playing, releases the frames and repaints.
    void UnLoad();
    // Starts the animation from the current frame (from frame 0 with bRestart); a still is drawn at once.
    // FALSE while playing, without frames, or when the thread cannot start.
    BOOL Play(BOOL bRestart = FALSE) { return m_player.Play(bRestart); }
    // Stops the animation and waits for its thread to end; the frame shown stays. bReset makes frame 0 next.
    void Stop(BOOL bReset = FALSE) { m_player.Stop(bReset); }
    // Stops where it is; a later Play(FALSE) goes on from this frame.
    void Pause() { m_player.Pause(); }
    // While not playing: shows the next frame and returns its index, or -1.
    int NextFrame() { return m_player.NextFrame(); }
    // Lets go of the cursors and of the image base's bitmap.
    void FreeResources();

// Overridables
    // The background, then the picture fitted by the draw style with the GIF's background colour left out.
    void OnDraw(CDC* pDC, const CRect& rect) override;
    // Repaints after the image base's bitmap changed.
    void ImageEnding() override;

// Message map and handlers
protected:
    // Names the window as the one the player repaints.
    void PreSubclassWindow() override;
    // Unloads: the thread ends before the window does.
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

// Implementation
private:
    // Takes the picture's size after a load and repaints.
    BOOL AfterLoad(BOOL bLoaded);

    CTiGIFPlayer m_player;
};
