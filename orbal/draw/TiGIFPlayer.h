// TiGIFPlayer.h - loads a picture (an animated or still GIF, or any format the
// platform's picture loader reads), keeps its frames decoded, and plays them
// on a thread of its own into an off-screen surface that a window paints from.
//
// Classes: CTiGIFPlayer.
//
// The player is the whole of a picture control except the window: the control
// owns one, names itself as the window to invalidate, forwards Load, Play,
// Stop and UnLoad, and calls Draw from its painting.
//
// Threads: every operation is called on the owner's thread. The animation
// thread renders frames into the surface and invalidates the notify window; the
// surface is shared with Draw under one lock. Stop returns only after the
// thread has ended.
#pragma once

#include <afxwin.h>

#include "TiGIFStream.h"
#include "TiOrbalDC.h"

#include <atomic>
#include <mutex>
#include <vector>

struct IPicture;

// A picture with its frames, their delays and disposal, and the animation thread.
class AFX_EXT_CLASS CTiGIFPlayer
{
public:
    CTiGIFPlayer();
    // Stops the thread and releases every frame.
    virtual ~CTiGIFPlayer();
    CTiGIFPlayer(const CTiGIFPlayer&) = delete;
    CTiGIFPlayer& operator=(const CTiGIFPlayer&) = delete;

// Attributes
    // The window invalidated after each frame drawn (by the thread, Play of a still, NextFrame); may be null.
    void SetNotifyWindow(HWND hWnd) { m_hNotifyWnd = hWnd; }
    HWND GetNotifyWindow() const { return m_hNotifyWnd; }
    // The colour behind the frames when the GIF names no background colour; used from the next Load.
    void SetFillColor(COLORREF clr) { m_clrFill = clr; }
    COLORREF GetFillColor() const { return m_clrFill; }
    // True from a successful Play of an animation until Stop.
    BOOL IsPlaying() const { return m_bPlaying; }
    // Number of frames ready to show.
    int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
    // True for more than one frame.
    BOOL IsAnimateGif() const { return m_frames.size() > 1; }
    // Width and height of the whole picture; 0 by 0 when nothing is loaded.
    CSize GetImageSize() const { return m_sizeImage; }
    // The GIF's background colour, or TI_CLR_NONE when it names none (and for other formats).
    COLORREF GetBkColor() const { return m_clrBk; }
    // Index of the frame shown (or, after a reset, to be shown next); stable while not playing.
    int GetCurrentFrame() const { return m_nCurrent; }
    // A frame's delay in hundredths of a second (TIGIF_NO_DELAY without a control extension).
    DWORD GetFrameDelay(int nFrame) const;
    // A frame's disposal method (0-7).
    int GetFrameDisposal(int nFrame) const;
    // A frame's rectangle within the picture.
    CRect GetFrameRect(int nFrame) const;
    // Why the last Load failed, or TIGIF_OK.
    TiGIFStatus GetLoadStatus() const { return m_status; }

// Operations
    // Reads a whole picture file and loads it.
    BOOL Load(LPCTSTR lpszFileName);
    // Loads a picture resource found along the resource chain.
    BOOL Load(LPCTSTR lpszResourceName, LPCTSTR lpszResourceType);
    // Loads the first dwSize bytes of a global memory block; the block stays the caller's.
    BOOL Load(HGLOBAL hGlobal, DWORD dwSize);
    // Unloads, then parses and decodes the data (which need not outlive the call) and draws frame 0.
    // TRUE when at least one frame is ready; otherwise GetLoadStatus says why.
    BOOL LoadFromMemory(const void* pData, DWORD dwSize);
    // Stops playing and releases the frames and surfaces.
    void UnLoad();
    // Starts the animation from the current frame (from frame 0 with bRestart); a still is drawn at once.
    // FALSE while playing, without frames, or when the thread cannot start.
    BOOL Play(BOOL bRestart = FALSE);
    // Stops the animation and waits for its thread to end; the frame shown stays. bReset makes frame 0 next.
    void Stop(BOOL bReset = FALSE);
    // Stops where it is; a later Play(FALSE) shows this frame for its whole delay again, then goes on.
    void Pause() { Stop(FALSE); }
    // While not playing: disposes of the frame shown and draws the next; returns its index, or -1.
    int NextFrame();
    // Paints the picture into rect: a surface of the rect's size filled with clrFill, the frames fitted
    // into it by nStyle (1 tiled, 2 centred, 3 stretched, else at the top-left corner), then copied
    // with the GIF's background colour left out (copied whole when the GIF names none).
    void Draw(CDC* pDC, const CRect& rect, int nStyle, COLORREF clrFill);

// Overridables
protected:
    // Called on the animation thread after a frame is drawn, outside the lock; invalidates the notify window.
    // A class that overrides it must Stop (or UnLoad) in its own destructor.
    virtual void OnFrameDrawn(int nFrame);

// Implementation
private:
    // A decoded frame: 7 values, as the GIF gives them.
    struct TiGIFFrame
    {
        IPicture* pPicture;
        int nWidth, nHeight;
        int nLeft, nTop;
        DWORD dwDelay;
        int nDisposal;
    };

    BOOL LoadGIF(const BYTE* pData, size_t nLength);
    BOOL LoadStill(const BYTE* pData, size_t nLength);
    BOOL PrepareSurfaces();
    COLORREF Background() const { return m_clrBk != 0xFFFFFFFF ? m_clrBk : m_clrFill; }
    // Draws frame nFrame (after clearing the surface for frame 0); caller holds m_lock.
    BOOL RenderFrame(int nFrame);
    // Clears the alpha byte of the surface's pixels inside rect; caller holds m_lock.
    void ClearAlpha(const CRect& rect);
    // Applies the disposal method of frame nFrame; caller holds m_lock.
    void DisposeFrame(int nFrame);
    void Invalidate() const;
    static unsigned __stdcall ThreadProc(void* pParam);
    void Run();

    std::vector<TiGIFFrame> m_frames;
    CSize m_sizeImage;
    COLORREF m_clrBk = 0xFFFFFFFF;
    COLORREF m_clrFill = RGB(255, 255, 255);
    HWND m_hNotifyWnd = nullptr;
    TiGIFStatus m_status = TIGIF_NO_DATA;

    std::atomic<int> m_nCurrent{0};  // written by the thread only while it runs
    BOOL m_bShown = FALSE;           // the current frame is on the surface and not yet disposed of
    std::atomic<BOOL> m_bPlaying{FALSE};
    std::atomic<BOOL> m_bExit{FALSE};
    HANDLE m_hThread = nullptr;
    HANDLE m_hExitEvent = nullptr;   // manual reset

    std::mutex m_lock;               // guards both surfaces
    CTiOrbalDC m_surface;            // the picture as shown
    CTiOrbalDC m_saved;              // the area under a frame whose disposal restores it (method 3)
};
