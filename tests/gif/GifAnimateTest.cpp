// GifAnimateTest.cpp - the picture control in real windows: two frames of a
// playing animation read back from the screen, the background (the control's
// colour or the parent's) around and through the picture, the image base's
// bitmap while nothing is loaded, and the window and the animation thread
// ending together however the control goes.
#include "GifTestSupport.h"

#include <DibSurface.h>
#include <MessagePump.h>
#include <Orbal.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kYellow = RGB(255, 255, 0);
const COLORREF kBack = RGB(0x20, 0x60, 0x90);     // the control's background colour
const COLORREF kParent = RGB(0x90, 0x30, 0x50);   // the parent's background

struct Probe
{
    int x, y;
    COLORREF clr;
};

// A visible top-level window whose background is kParent.
class CParent : public CWnd
{
public:
    CParent()
    {
        m_brush.CreateSolidBrush(kParent);
        CreateEx(0, AfxRegisterWndClass(0, nullptr, m_brush), _T(""), WS_POPUP | WS_VISIBLE, 100, 100, 200, 120,
                 nullptr, nullptr);
    }
    ~CParent() override
    {
        if (::IsWindow(m_hWnd))
            DestroyWindow();
    }

private:
    CBrush m_brush;
};

BOOL Make(CTiGIFAnimate& anim, CWnd& parent, const CRect& rect)
{
    return anim.Create(_T(""), WS_CHILD | WS_VISIBLE, rect, &parent, 100);
}

// The control's client area as it is on the screen after a repaint.
std::unique_ptr<CDibSurface> Shot(CTiGIFAnimate& anim)
{
    anim.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return std::unique_ptr<CDibSurface>(CDibSurface::CaptureWindow(anim.m_hWnd));
}

// Two frames of an 8 by 8 animation stretched (the default style) over 40 by 40 pixels: frame 0 red
// on the left and blue on the right; frame 1 also green in the bottom-right quarter.
TEST(GifAnimate, ShowsEachFrameWhilePlaying)
{
    CParent parent;
    CTiGIFAnimate anim;
    ASSERT_TRUE(Make(anim, parent, CRect(10, 10, 50, 50)));
    ASSERT_TRUE(anim.Load(FixturePath(L"two_frames.gif").c_str()));
    EXPECT_EQ(CSize(8, 8), anim.GetImageSize());
    EXPECT_EQ(2, anim.GetFrameCount());
    EXPECT_TRUE(anim.IsAnimateGif());
    EXPECT_EQ(3u, anim.GetDrawStyle());

    const std::vector<Probe> frames[2] = {
        {{1, 1, kRed}, {17, 22, kRed}, {22, 22, kBlue}, {38, 1, kBlue}, {38, 38, kBlue}, {1, 38, kRed}},
        {{1, 1, kRed}, {17, 22, kRed}, {22, 22, kGreen}, {38, 1, kBlue}, {38, 38, kGreen}, {1, 38, kRed}},
    };
    ASSERT_TRUE(anim.Play(TRUE));
    EXPECT_TRUE(anim.IsPlaying());
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ASSERT_TRUE(PumpUntil([&] { return anim.GetCurrentFrame() == frame; }, 3000));
        ::Sleep(30);   // the thread draws the frame just after it becomes current
        std::unique_ptr<CDibSurface> shot = Shot(anim);
        ASSERT_EQ(frame, anim.GetCurrentFrame()) << "the frame changed while it was read back";
        for (const Probe& p : frames[frame])
            EXPECT_EQ(p.clr, shot->Pixel(p.x, p.y)) << "at " << p.x << "," << p.y;
    }
    anim.Stop();
    EXPECT_FALSE(anim.IsPlaying());

    // The platform may start threads of its own while the first frames are painted: count from here.
    const int baseline = CountThreads();
    ASSERT_TRUE(anim.Play());
    EXPECT_EQ(baseline + 1, CountThreads());
    anim.Stop(TRUE);
    EXPECT_EQ(baseline, CountThreads());
    EXPECT_EQ(0, anim.GetCurrentFrame());
}

// Around a centred still, and through a GIF's transparent pixels, the background shows: the
// control's colour, or the parent's own background when the control is background-transparent.
TEST(GifAnimate, BackgroundAroundAndThroughThePicture)
{
    struct Case
    {
        const wchar_t* fixture;
        UINT style;
        BOOL transparent;
        std::vector<Probe> probes;
    };
    // still.gif: 6 by 4, red | green over blue | yellow, centred at (12, 8) in 30 by 20.
    // transparent.gif: 4 by 4, the left half transparent, the right half blue; stretched.
    const Case cases[] = {
        {L"still.gif", 2, FALSE, {{1, 1, kBack}, {12, 8, kRed}, {15, 8, kGreen}, {17, 11, kYellow}, {28, 18, kBack}}},
        {L"still.gif", 2, TRUE, {{1, 1, kParent}, {12, 8, kRed}, {12, 11, kBlue}, {17, 11, kYellow}, {28, 18, kParent}}},
        {L"transparent.gif", 3, FALSE, {{2, 2, kBack}, {13, 17, kBack}, {16, 2, kBlue}, {29, 19, kBlue}}},
        {L"transparent.gif", 3, TRUE, {{2, 2, kParent}, {13, 17, kParent}, {16, 2, kBlue}, {29, 19, kBlue}}},
    };
    CParent parent;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixture << ", style " << c.style << ", transparent " << c.transparent);
        CTiGIFAnimate anim;
        ASSERT_TRUE(Make(anim, parent, CRect(20, 30, 50, 50)));
        anim.SetBkColor(kBack);
        anim.SetBkTransparent(c.transparent);
        anim.SetDrawStyle(c.style);
        ASSERT_TRUE(anim.Load(FixturePath(c.fixture).c_str()));
        std::unique_ptr<CDibSurface> shot = Shot(anim);
        for (const Probe& p : c.probes)
            EXPECT_EQ(p.clr, shot->Pixel(p.x, p.y)) << "at " << p.x << "," << p.y;
    }
}

// While no picture is loaded the image base's bitmap is shown; a loaded picture takes its place.
TEST(GifAnimate, ShowsTheImageBaseBitmapWhileEmpty)
{
    CParent parent;
    CTiGIFAnimate anim;
    ASSERT_TRUE(Make(anim, parent, CRect(10, 10, 40, 30)));
    anim.SetBkColor(kBack);
    std::unique_ptr<CDibSurface> empty = Shot(anim);
    EXPECT_TRUE(empty->IsFilled(CRect(0, 0, 30, 20), kBack));

    CDibSurface green(2, 2, kGreen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&green.DC(), 2, 2);
    {
        CDC dc;
        dc.CreateCompatibleDC(&green.DC());
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.BitBlt(0, 0, 2, 2, &green.DC(), 0, 0, SRCCOPY);
        dc.SelectObject(pOld);
    }
    ASSERT_TRUE(anim.tiSetBitmap(static_cast<HBITMAP>(bitmap.m_hObject)));
    EXPECT_EQ(CSize(2, 2), anim.GetImageSize());
    std::unique_ptr<CDibSurface> held = Shot(anim);
    EXPECT_TRUE(held->IsFilled(CRect(0, 0, 30, 20), kGreen));

    ASSERT_TRUE(anim.Load(FixturePath(L"still.gif").c_str()));
    std::unique_ptr<CDibSurface> still = Shot(anim);
    EXPECT_EQ(kRed, still->Pixel(0, 0));
    EXPECT_EQ(kYellow, still->Pixel(29, 19));

    anim.UnLoad();
    EXPECT_EQ(CSize(2, 2), anim.GetImageSize());
    EXPECT_TRUE(Shot(anim)->IsFilled(CRect(0, 0, 30, 20), kGreen));
}

// However the control goes while it plays, its thread ends with it and nothing is left behind:
// destroying its window (or its parent) unloads, and deleting the object destroys the window first.
TEST(GifAnimate, WindowAndThreadEndTogether)
{
    enum How { DestroyControl, DestroyParent, DeleteObject };
    for (How how : {DestroyControl, DestroyParent, DeleteObject}) {
        SCOPED_TRACE(testing::Message() << "case " << how);
        CParent parent;
        auto* pAnim = new CTiGIFAnimate;
        ASSERT_TRUE(Make(*pAnim, parent, CRect(10, 10, 58, 58)));
        ASSERT_TRUE(pAnim->Load(FixturePath(L"spinner.gif").c_str()));
        const int baseline = CountThreads();
        ASSERT_TRUE(pAnim->Play());
        PumpUntil([] { return false; }, 100);   // a few frames drawn and painted
        EXPECT_EQ(baseline + 1, CountThreads());
        const HWND hWnd = pAnim->m_hWnd;
        switch (how) {
        case DestroyControl:
        case DestroyParent:
            if (how == DestroyControl)
                pAnim->DestroyWindow();
            else
                parent.DestroyWindow();
            EXPECT_FALSE(::IsWindow(hWnd));
            EXPECT_FALSE(pAnim->IsPlaying());
            EXPECT_EQ(0, pAnim->GetFrameCount());
            EXPECT_EQ(baseline, CountThreads());
            // Without a window the object still plays, and its end stops the thread.
            ASSERT_TRUE(pAnim->Load(FixturePath(L"spinner.gif").c_str()));
            ASSERT_TRUE(pAnim->Play());
            EXPECT_TRUE(WaitFor([&] { return pAnim->GetCurrentFrame() > 0; }));
            delete pAnim;
            break;
        case DeleteObject:
            delete pAnim;
            EXPECT_FALSE(::IsWindow(hWnd));
            break;
        }
        EXPECT_EQ(baseline, CountThreads());
        PumpPending();
    }
}

} // namespace
