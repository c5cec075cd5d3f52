// TiGIFPlayer.cpp - picture loading through the platform's picture decoder,
// frame composition with disposal, and the animation thread.
//
// Sections:
//   1. Decoding: the containers checked before decoding, a memory block handed
//      to OleLoadPicture, sizes, rendering
//   2. Loading: files, resources, memory; GIF frames and stills
//   3. Composition: rendering and disposing of frames on the surface, painting
//   4. Playing: Play, Stop, NextFrame and the animation thread
#include "TiGIFPlayer.h"

#include "TiGdiHelper.h"
#include "crypto/ScopedHandle.h"

#include <afxstat.h>
#include <olectl.h>
#include <process.h>

#include <cstring>

namespace {

// ---------------------------------------------------------------------------
// 1. Decoding

// Fills a new movable block of nLength bytes through write and decodes it; null when it cannot be decoded.
// The stream frees the block when the decoder releases it.
template <class FWrite>
IPicture* DecodePicture(size_t nLength, FWrite write)
{
    if (nLength == 0 || nLength > 0x7FFFFFFF)
        return nullptr;
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, nLength);
    if (hGlobal == nullptr)
        return nullptr;
    write(static_cast<BYTE*>(::GlobalLock(hGlobal)));
    ::GlobalUnlock(hGlobal);
    IStream* pStream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(hGlobal, TRUE, &pStream))) {
        ::GlobalFree(hGlobal);
        return nullptr;
    }
    IPicture* pPicture = nullptr;
    if (FAILED(::OleLoadPicture(pStream, static_cast<LONG>(nLength), FALSE, IID_IPicture,
                                reinterpret_cast<void**>(&pPicture))))
        pPicture = nullptr;
    pStream->Release();
    return pPicture;
}

// Before a still picture goes to the platform's decoder, the containers whose
// headers some decoders trust (GIF, bitmap, icon and cursor) are checked
// against the data: a decoder that read a table or an offset past the end, or
// allocated a huge picture, would take the program down with it. Other
// formats rely on the decoder's own checks.

DWORD Dword(const BYTE* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}

WORD Word(const BYTE* p)
{
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

// A GIF with a version other than 87a and 89a, handed to the decoder whole: every image must be drawable.
TiGIFStatus CheckGIFStill(const BYTE* p, size_t n)
{
    CTiGIFStream gif;
    const TiGIFStatus status = gif.Open(p, n, TRUE);
    if (status != TIGIF_OK)
        return status;
    TiGIFFrameBlock frame;
    int images = 0;
    while (gif.GetNextGraphicBlock(frame)) {
        if (static_cast<unsigned long long>(frame.nWidth) * frame.nHeight > CTiGIFStream::MAX_PIXELS)
            return TIGIF_TOO_LARGE;
        if (frame.nWidth == 0 || frame.nHeight == 0 || (frame.nLocalTable == 0 && gif.GetGlobalTableLength() == 0))
            return TIGIF_NO_FRAME;
        ++images;
    }
    return images > 0 ? TIGIF_OK : TIGIF_NO_FRAME;
}

// A Windows bitmap file: headers, colour table and pixel rows all inside the data.
TiGIFStatus CheckBitmap(const BYTE* p, size_t n)
{
    if (n < 14 + 12)
        return TIGIF_TRUNCATED;
    const unsigned long long header = Dword(p + 14);
    if (header < 12 || 14 + header > n)
        return TIGIF_TRUNCATED;
    long long width, height;
    unsigned bits, compression = BI_RGB, entry = 4;
    unsigned long long colours = 0;
    if (header == 12) {
        width = Word(p + 18);
        height = Word(p + 20);
        bits = Word(p + 24);
        entry = 3;
    } else if (header >= 40) {
        width = static_cast<LONG>(Dword(p + 18));
        height = static_cast<LONG>(Dword(p + 22));
        bits = Word(p + 28);
        compression = Dword(p + 30);
        colours = Dword(p + 46);
    } else {
        return TIGIF_NO_FRAME;
    }
    if (height < 0)
        height = -height;
    if (width <= 0 || height <= 0)
        return TIGIF_BAD_SIZE;
    if (static_cast<unsigned long long>(width) * height > CTiGIFStream::MAX_PIXELS)
        return TIGIF_TOO_LARGE;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return TIGIF_NO_FRAME;
    if (compression != BI_RGB && compression != BI_BITFIELDS)
        return TIGIF_NO_FRAME;   // run-length and embedded formats are not shown
    if (colours == 0 && bits <= 8)
        colours = 1ull << bits;
    const unsigned long long masks = compression == BI_BITFIELDS && header == 40 ? 12 : 0;
    const unsigned long long offset = Dword(p + 10);
    const unsigned long long rows = ((static_cast<unsigned long long>(width) * bits + 31) / 32) * 4 * height;
    if (14 + header + masks + colours * entry > n || offset + rows > n)
        return TIGIF_TRUNCATED;
    return TIGIF_OK;
}

// An icon or cursor file: a known type and every image inside the data.
TiGIFStatus CheckIcon(const BYTE* p, size_t n)
{
    if (n < 6)
        return TIGIF_TRUNCATED;
    const WORD type = Word(p + 2), count = Word(p + 4);
    if ((type != 1 && type != 2) || count == 0)
        return TIGIF_NO_FRAME;
    const size_t directory = 6 + 16 * static_cast<size_t>(count);
    if (directory > n)
        return TIGIF_TRUNCATED;
    for (size_t i = 0; i < count; ++i) {
        const BYTE* entry = p + 6 + 16 * i;
        const unsigned long long size = Dword(entry + 8), offset = Dword(entry + 12);
        if (size < 40 || offset < directory || offset + size > n)
            return TIGIF_TRUNCATED;
    }
    return TIGIF_OK;
}

TiGIFStatus CheckStill(const BYTE* p, size_t n)
{
    if (n >= 3 && std::memcmp(p, "GIF", 3) == 0)
        return CheckGIFStill(p, n);
    if (n >= 2 && p[0] == 'B' && p[1] == 'M')
        return CheckBitmap(p, n);
    if (n >= 2 && p[0] == 0 && p[1] == 0)
        return CheckIcon(p, n);
    return TIGIF_OK;
}

// The picture's size in screen pixels (its own size is in HIMETRIC, 0.01 mm).
CSize PictureSize(IPicture* pPicture)
{
    OLE_XSIZE_HIMETRIC cx = 0;
    OLE_YSIZE_HIMETRIC cy = 0;
    pPicture->get_Width(&cx);
    pPicture->get_Height(&cy);
    HDC hScreen = ::GetDC(nullptr);
    const CSize size(::MulDiv(cx, ::GetDeviceCaps(hScreen, LOGPIXELSX), 2540),
                     ::MulDiv(cy, ::GetDeviceCaps(hScreen, LOGPIXELSY), 2540));
    ::ReleaseDC(nullptr, hScreen);
    return size;
}

// Draws the whole picture into x, y, cx, cy; its transparent pixels leave the target as it is.
BOOL RenderPicture(IPicture* pPicture, HDC hDC, int x, int y, int cx, int cy)
{
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    pPicture->get_Width(&hmWidth);
    pPicture->get_Height(&hmHeight);
    return SUCCEEDED(pPicture->Render(hDC, x, y, cx, cy, 0, hmHeight, hmWidth, -hmHeight, nullptr));
}

void FillRect(HDC hDC, const RECT& rect, COLORREF clr)
{
    const COLORREF old = ::SetBkColor(hDC, clr);
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(hDC, old);
}

// Waits for a thread to end while handling the messages other threads send to
// this one, so that a thread blocked in a send to its owner can finish.
void WaitForThreadEnd(HANDLE hThread)
{
    for (;;) {
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        const DWORD wait = ::MsgWaitForMultipleObjectsEx(1, &hThread, INFINITE, QS_SENDMESSAGE, 0);
        if (wait != WAIT_OBJECT_0 + 1)
            return;   // ended (or the handle is unusable, which no wait can change)
    }
}

} // namespace

CTiGIFPlayer::CTiGIFPlayer() : m_hExitEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

CTiGIFPlayer::~CTiGIFPlayer()
{
    UnLoad();
    if (m_hExitEvent != nullptr)
        ::CloseHandle(m_hExitEvent);
}

DWORD CTiGIFPlayer::GetFrameDelay(int nFrame) const
{
    return nFrame >= 0 && nFrame < GetFrameCount() ? m_frames[nFrame].dwDelay : TIGIF_NO_DELAY;
}

int CTiGIFPlayer::GetFrameDisposal(int nFrame) const
{
    return nFrame >= 0 && nFrame < GetFrameCount() ? m_frames[nFrame].nDisposal : 0;
}

CRect CTiGIFPlayer::GetFrameRect(int nFrame) const
{
    if (nFrame < 0 || nFrame >= GetFrameCount())
        return CRect(0, 0, 0, 0);
    const TiGIFFrame& frame = m_frames[nFrame];
    return CRect(frame.nLeft, frame.nTop, frame.nLeft + frame.nWidth, frame.nTop + frame.nHeight);
}

// ---------------------------------------------------------------------------
// 2. Loading

BOOL CTiGIFPlayer::Load(LPCTSTR lpszFileName)
{
    UnLoad();
    m_status = TIGIF_NO_DATA;
    ScopedHandle file(lpszFileName != nullptr ? OpenForReading(lpszFileName) : INVALID_HANDLE_VALUE);
    if (!file.IsValid())
        return FALSE;
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 || size.QuadPart > 0x7FFFFFFF)
        return FALSE;
    const DWORD length = static_cast<DWORD>(size.QuadPart);
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, length);
    if (hGlobal == nullptr)
        return FALSE;
    BYTE* p = static_cast<BYTE*>(::GlobalLock(hGlobal));
    DWORD total = 0, got = 0;
    while (total < length && ReadSome(file.Get(), p + total, length - total, got) && got != 0)
        total += got;
    ::GlobalUnlock(hGlobal);
    const BOOL loaded = total == length && Load(hGlobal, length);
    ::GlobalFree(hGlobal);
    return loaded;
}

BOOL CTiGIFPlayer::Load(LPCTSTR lpszResourceName, LPCTSTR lpszResourceType)
{
    UnLoad();
    m_status = TIGIF_NO_DATA;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, lpszResourceType);
    HRSRC hResource = hInst != nullptr ? ::FindResourceW(hInst, lpszResourceName, lpszResourceType) : nullptr;
    HGLOBAL hLoaded = hResource != nullptr ? ::LoadResource(hInst, hResource) : nullptr;
    const void* pData = hLoaded != nullptr ? ::LockResource(hLoaded) : nullptr;
    return pData != nullptr && LoadFromMemory(pData, ::SizeofResource(hInst, hResource));
}

BOOL CTiGIFPlayer::Load(HGLOBAL hGlobal, DWORD dwSize)
{
    if (hGlobal == nullptr) {
        UnLoad();
        m_status = TIGIF_NO_DATA;
        return FALSE;
    }
    // A length beyond the block would read past it: the block is all the data there is.
    const SIZE_T blockSize = ::GlobalSize(hGlobal);
    const DWORD length = static_cast<DWORD>(std::min<SIZE_T>(dwSize, blockSize));
    const void* pData = ::GlobalLock(hGlobal);
    const BOOL loaded = LoadFromMemory(pData, pData != nullptr ? length : 0);
    if (pData != nullptr)
        ::GlobalUnlock(hGlobal);
    return loaded;
}

BOOL CTiGIFPlayer::LoadFromMemory(const void* pData, DWORD dwSize)
{
    UnLoad();
    const BYTE* p = static_cast<const BYTE*>(pData);
    if (p == nullptr || dwSize == 0) {
        m_status = TIGIF_NO_DATA;
        return FALSE;
    }
    const BOOL loaded = CTiGIFStream::IsGIF(p, dwSize) ? LoadGIF(p, dwSize) : LoadStill(p, dwSize);
    if (!loaded)
        UnLoad();
    return loaded;
}

BOOL CTiGIFPlayer::LoadGIF(const BYTE* pData, size_t nLength)
{
    CTiGIFStream gif;
    m_status = gif.Open(pData, nLength);
    if (m_status != TIGIF_OK)
        return FALSE;
    m_sizeImage = gif.GetImageSize();
    m_clrBk = gif.GetBkColor();
    TiGIFFrameBlock block;
    while (gif.GetNextGraphicBlock(block)) {
        // An empty frame shows nothing; a huge one is refused before a decoder allocates it;
        // one without any colour table has no colours (and some decoders fail on it badly).
        if (block.nWidth <= 0 || block.nHeight <= 0 ||
            static_cast<unsigned long long>(block.nWidth) * block.nHeight > CTiGIFStream::MAX_PIXELS ||
            (block.nLocalTable == 0 && gif.GetGlobalTableLength() == 0))
            continue;
        IPicture* pPicture = DecodePicture(gif.GetFrameDataLength(block),
                                           [&](BYTE* pOut) { gif.CopyFrameData(block, pOut); });
        if (pPicture == nullptr)
            continue;   // frames that do not decode are dropped
        m_frames.push_back(
            {pPicture, block.nWidth, block.nHeight, block.nLeft, block.nTop, block.dwDelay, block.nDisposal});
    }
    if (m_frames.empty()) {
        m_status = TIGIF_NO_FRAME;
        return FALSE;
    }
    return PrepareSurfaces();
}

BOOL CTiGIFPlayer::LoadStill(const BYTE* pData, size_t nLength)
{
    m_status = CheckStill(pData, nLength);
    if (m_status != TIGIF_OK)
        return FALSE;
    IPicture* pPicture = DecodePicture(nLength, [&](BYTE* pOut) { std::memcpy(pOut, pData, nLength); });
    if (pPicture == nullptr) {
        m_status = TIGIF_NO_FRAME;
        return FALSE;
    }
    const CSize size = PictureSize(pPicture);
    m_status = size.cx <= 0 || size.cy <= 0 ? TIGIF_BAD_SIZE
               : static_cast<unsigned long long>(size.cx) * size.cy > CTiGIFStream::MAX_PIXELS ? TIGIF_TOO_LARGE
                                                                                                : TIGIF_OK;
    if (m_status != TIGIF_OK) {
        pPicture->Release();
        return FALSE;
    }
    m_sizeImage = size;
    m_clrBk = TI_CLR_NONE;
    m_frames.push_back({pPicture, size.cx, size.cy, 0, 0, TIGIF_NO_DELAY, 0});
    return PrepareSurfaces();
}

BOOL CTiGIFPlayer::PrepareSurfaces()
{
    BOOL restores = FALSE;
    for (const TiGIFFrame& frame : m_frames)
        restores |= frame.nDisposal == 3;
    std::lock_guard<std::mutex> lock(m_lock);
    // The saved area is made here, on the owner's thread, once for every frame that needs it.
    if (!m_surface.Create(m_sizeImage.cx, m_sizeImage.cy) ||
        (restores && !m_saved.Create(m_sizeImage.cx, m_sizeImage.cy))) {
        m_status = TIGIF_NO_SURFACE;
        return FALSE;
    }
    m_nCurrent = 0;
    RenderFrame(0);
    m_bShown = TRUE;
    m_status = TIGIF_OK;
    return TRUE;
}

void CTiGIFPlayer::UnLoad()
{
    Stop(TRUE);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_surface.Release();
        m_saved.Release();
    }
    for (TiGIFFrame& frame : m_frames)
        frame.pPicture->Release();
    m_frames.clear();
    m_sizeImage = CSize(0, 0);
    m_clrBk = TI_CLR_NONE;
}

// ---------------------------------------------------------------------------
// 3. Composition

BOOL CTiGIFPlayer::RenderFrame(int nFrame)
{
    if (!m_surface.IsValid())
        return FALSE;
    const TiGIFFrame& frame = m_frames[nFrame];
    HDC hDC = m_surface.GetSafeHdc();
    if (nFrame == 0)
        FillRect(hDC, CRect(0, 0, m_surface.Width(), m_surface.Height()), Background());
    if (frame.nDisposal == 3 && m_saved.IsValid())
        ::BitBlt(m_saved, frame.nLeft, frame.nTop, frame.nWidth, frame.nHeight, hDC, frame.nLeft, frame.nTop,
                 SRCCOPY);
    const BOOL rendered = RenderPicture(frame.pPicture, hDC, frame.nLeft, frame.nTop, frame.nWidth, frame.nHeight);
    // The painting thread reads the bits: nothing may wait in this thread's batch.
    ::GdiFlush();
    ClearAlpha(CRect(frame.nLeft, frame.nTop, frame.nLeft + frame.nWidth, frame.nTop + frame.nHeight));
    return rendered;
}

void CTiGIFPlayer::ClearAlpha(const CRect& rect)
{
    // A decoder may write an alpha byte; the transparent copy compares whole
    // pixels, so the surface keeps 0x00RRGGBB.
    CRect area;
    if (!area.IntersectRect(rect, CRect(0, 0, m_surface.Width(), m_surface.Height())))
        return;
    for (int y = area.top; y < area.bottom; ++y) {
        DWORD* row = m_surface.Bits() + static_cast<size_t>(y) * m_surface.Width();
        for (int x = area.left; x < area.right; ++x)
            row[x] &= 0x00FFFFFF;
    }
}

void CTiGIFPlayer::DisposeFrame(int nFrame)
{
    const TiGIFFrame& frame = m_frames[nFrame];
    const CRect rect(frame.nLeft, frame.nTop, frame.nLeft + frame.nWidth, frame.nTop + frame.nHeight);
    if (frame.nDisposal == 2)
        FillRect(m_surface, rect, Background());
    else if (frame.nDisposal == 3 && m_saved.IsValid())
        ::BitBlt(m_surface, rect.left, rect.top, rect.Width(), rect.Height(), m_saved, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
}

void CTiGIFPlayer::Draw(CDC* pDC, const CRect& rect, int nStyle, COLORREF clrFill)
{
    if (pDC->GetSafeHdc() == nullptr || rect.IsRectEmpty())
        return;
    const int cx = rect.Width(), cy = rect.Height();
    CTiMemDC mem(cx, cy);
    if (!mem.IsValid())
        return;
    mem.FillSolidRect(0, 0, cx, cy, clrFill);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_surface.DrawStyleDC(&mem, CRect(0, 0, cx, cy), nStyle);
        ::GdiFlush();   // the copy is done before the animation thread may draw again
    }
    if (m_clrBk != TI_CLR_NONE)
        CTiGdiHelper::DrawTransparentDC(pDC, rect.left, rect.top, cx, cy, &mem, 0, 0, m_clrBk);
    else
        ::BitBlt(pDC->GetSafeHdc(), rect.left, rect.top, cx, cy, mem, 0, 0, SRCCOPY);
}

void CTiGIFPlayer::Invalidate() const
{
    if (m_hNotifyWnd != nullptr && ::IsWindow(m_hNotifyWnd))
        ::InvalidateRect(m_hNotifyWnd, nullptr, FALSE);
}

void CTiGIFPlayer::OnFrameDrawn(int nFrame)
{
    Invalidate();
}

// ---------------------------------------------------------------------------
// 4. Playing

BOOL CTiGIFPlayer::Play(BOOL bRestart)
{
    // The handle, not the thread's own flag, says whether a thread runs: it is set
    // before the thread starts, so a second Play can never start a second thread.
    if (m_hThread != nullptr || m_frames.empty())
        return FALSE;
    if (bRestart) {
        m_nCurrent = 0;
        m_bShown = FALSE;
    }
    if (m_frames.size() == 1) {
        BOOL rendered;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            rendered = RenderFrame(0);
            m_bShown = TRUE;
        }
        Invalidate();
        return rendered;
    }
    m_bExit = FALSE;
    ::ResetEvent(m_hExitEvent);
    m_bPlaying = TRUE;
    m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadProc, this, CREATE_SUSPENDED, nullptr));
    if (m_hThread == nullptr) {
        m_bPlaying = FALSE;
        return FALSE;
    }
    ::ResumeThread(m_hThread);
    return TRUE;
}

void CTiGIFPlayer::Stop(BOOL bReset)
{
    if (m_hThread != nullptr) {
        m_bExit = TRUE;
        ::SetEvent(m_hExitEvent);
        // Nothing the thread uses may change before it has really ended.
        WaitForThreadEnd(m_hThread);
        ::CloseHandle(m_hThread);
        m_hThread = nullptr;
        ::ResetEvent(m_hExitEvent);
        m_bExit = FALSE;
    }
    m_bPlaying = FALSE;
    if (bReset) {
        m_nCurrent = 0;
        m_bShown = FALSE;
    }
}

int CTiGIFPlayer::NextFrame()
{
    if (m_hThread != nullptr || m_frames.empty())
        return -1;
    int frame = m_nCurrent;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_bShown) {
            DisposeFrame(frame);
            frame = (frame + 1) % GetFrameCount();
        }
        RenderFrame(frame);
        m_bShown = TRUE;
    }
    m_nCurrent = frame;
    Invalidate();
    return frame;
}

unsigned __stdcall CTiGIFPlayer::ThreadProc(void* pParam)
{
    static_cast<CTiGIFPlayer*>(pParam)->Run();
    return 0;
}

void CTiGIFPlayer::Run()
{
    const int count = GetFrameCount();
    while (!m_bExit) {
        const int frame = m_nCurrent;
        if (!m_bShown) {
            {
                std::lock_guard<std::mutex> lock(m_lock);
                RenderFrame(frame);
                m_bShown = TRUE;
            }
            OnFrameDrawn(frame);
        }
        const DWORD wait = CTiGIFStream::GetFrameWait(m_frames[frame].dwDelay);
        if (::WaitForSingleObject(m_hExitEvent, wait) != WAIT_TIMEOUT || m_bExit)
            break;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            DisposeFrame(frame);
            m_bShown = FALSE;
        }
        m_nCurrent = (frame + 1) % count;
    }
}
