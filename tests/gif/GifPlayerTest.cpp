// GifPlayerTest.cpp - loading pictures through the platform's decoder,
// composing frames with their disposal methods, painting with each fitting
// style, and the animation thread: play, pause, stop, play twice, unload while
// playing, and a thread that sends to its owner while the owner stops it.
#include "GifTestSupport.h"

#include <DibSurface.h>
#include <Orbal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kYellow = RGB(255, 255, 0);
const COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kCyan = RGB(0, 255, 255);
const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kCanvas = RGB(0x12, 0x34, 0x56);   // what shows through the GIF's background colour
const COLORREF kFill = RGB(0x80, 0x80, 0x80);     // behind the picture inside the painted rectangle

// A player that records which frames its thread drew.
class CRecordingPlayer : public CTiGIFPlayer
{
public:
    ~CRecordingPlayer() override { UnLoad(); }

    std::vector<int> Drawn()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_drawn;
    }
    void Forget()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_drawn.clear();
    }
    // Each frame is also sent to this window (on the owner's thread) when set.
    HWND m_hSendTo = nullptr;

protected:
    void OnFrameDrawn(int nFrame) override
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_drawn.push_back(nFrame);
        }
        if (m_hSendTo != nullptr)
            ::SendMessageW(m_hSendTo, WM_USER + 7, nFrame, 0);
        CTiGIFPlayer::OnFrameDrawn(nFrame);
    }

private:
    std::mutex m_lock;
    std::vector<int> m_drawn;
};

// The picture as the player paints it at the top-left corner of a canvas.
struct Shown
{
    explicit Shown(CTiGIFPlayer& player, int nStyle = 0, CSize size = CSize(0, 0))
        : canvas(size.cx ? size.cx : std::max(1, static_cast<int>(player.GetImageSize().cx)),
                 size.cy ? size.cy : std::max(1, static_cast<int>(player.GetImageSize().cy)), kCanvas)
    {
        player.Draw(&canvas.DC(), CRect(0, 0, canvas.Width(), canvas.Height()), nStyle, kFill);
    }
    COLORREF operator()(int x, int y) const { return canvas.Pixel(x, y); }
    CDibSurface canvas;
};

TEST(GifPlayer, LoadsEachFixture)
{
    struct Case
    {
        const wchar_t* name;
        BOOL loaded;
        TiGIFStatus status;
        int frames;
        CSize size;
        COLORREF bk;
    };
    const Case cases[] = {
        {L"still.gif", TRUE, TIGIF_OK, 1, {6, 4}, kWhite},
        {L"animated.gif", TRUE, TIGIF_OK, 4, {8, 8}, kWhite},
        {L"interlaced.gif", TRUE, TIGIF_OK, 1, {4, 8}, kWhite},
        {L"local_tables.gif", TRUE, TIGIF_OK, 2, {4, 4}, TI_CLR_NONE},
        {L"transparent.gif", TRUE, TIGIF_OK, 1, {4, 4}, kYellow},
        {L"delays.gif", TRUE, TIGIF_OK, 9, {1, 1}, kWhite},
        {L"spinner.gif", TRUE, TIGIF_OK, 8, {48, 48}, kWhite},
        {L"still.bmp", TRUE, TIGIF_OK, 1, {3, 2}, TI_CLR_NONE},
        {L"other_version.gif", TRUE, TIGIF_OK, 1, {6, 4}, TI_CLR_NONE},   // handed whole to the decoder
        {L"bad_background.gif", TRUE, TIGIF_OK, 1, {2, 2}, TI_CLR_NONE},
        {L"huge_frame.gif", TRUE, TIGIF_OK, 1, {4, 4}, kWhite},       // the 60000 by 60000 frame is refused
        {L"zero_frames.gif", TRUE, TIGIF_OK, 2, {4, 4}, kWhite},      // empty frames are left out
        {L"extension_chain.gif", TRUE, TIGIF_OK, 1, {2, 2}, kWhite},
        {L"long_local_table.gif", TRUE, TIGIF_OK, 1, {2, 2}, kWhite},
        {L"unknown_block.gif", TRUE, TIGIF_OK, 1, {2, 2}, kWhite},
        {L"huge_screen.gif", FALSE, TIGIF_TOO_LARGE, 0, {0, 0}, TI_CLR_NONE},
        {L"zero_screen.gif", FALSE, TIGIF_BAD_SIZE, 0, {0, 0}, TI_CLR_NONE},
        {L"short_table.gif", FALSE, TIGIF_TRUNCATED, 0, {0, 0}, TI_CLR_NONE},
        {L"endless_sub_blocks.gif", FALSE, TIGIF_NO_FRAME, 0, {0, 0}, TI_CLR_NONE},
        {L"no_table.gif", FALSE, TIGIF_NO_FRAME, 0, {0, 0}, TI_CLR_NONE},   // no colours to decode
        {L"no_such_file.gif", FALSE, TIGIF_NO_DATA, 0, {0, 0}, TI_CLR_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        CTiGIFPlayer player;
        EXPECT_EQ(c.loaded, player.Load(FixturePath(c.name).c_str()));
        EXPECT_EQ(c.status, player.GetLoadStatus());
        EXPECT_EQ(c.frames, player.GetFrameCount());
        EXPECT_EQ(c.frames > 1, player.IsAnimateGif());
        EXPECT_EQ(c.size, player.GetImageSize());
        EXPECT_EQ(c.bk, player.GetBkColor());
        EXPECT_FALSE(player.IsPlaying());
    }
}

TEST(GifPlayer, LoadsFromMemoryBlocksAndResources)
{
    const std::vector<BYTE> bytes = ReadFixture(L"animated.gif");
    CTiGIFPlayer player;
    ASSERT_TRUE(player.LoadFromMemory(bytes.data(), static_cast<DWORD>(bytes.size())));
    EXPECT_EQ(4, player.GetFrameCount());

    // A global block whose stated length is longer than the block: only the block is read.
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::copy(bytes.begin(), bytes.end(), static_cast<BYTE*>(::GlobalLock(hGlobal)));
    ::GlobalUnlock(hGlobal);
    EXPECT_TRUE(player.Load(hGlobal, static_cast<DWORD>(bytes.size() * 10)));
    EXPECT_EQ(4, player.GetFrameCount());
    ::GlobalFree(hGlobal);

    EXPECT_TRUE(player.Load(L"SPINNER", L"GIF"));
    EXPECT_EQ(8, player.GetFrameCount());
    EXPECT_FALSE(player.Load(L"NO_SUCH_RESOURCE", L"GIF"));
    EXPECT_EQ(0, player.GetFrameCount());

    EXPECT_FALSE(player.LoadFromMemory(nullptr, 100));
    EXPECT_EQ(TIGIF_NO_DATA, player.GetLoadStatus());
}

// Data that is not a GIF goes whole to the platform's decoder, after the containers whose headers
// a decoder might trust are checked against the data.
TEST(GifPlayer, StillContainersAreCheckedBeforeDecoding)
{
    std::vector<BYTE> bitmap = ReadFixture(L"still.bmp");
    ASSERT_EQ(78u, bitmap.size());
    auto patched = [&](size_t at, std::initializer_list<BYTE> bytes) {
        std::vector<BYTE> copy = bitmap;
        std::copy(bytes.begin(), bytes.end(), copy.begin() + at);
        return copy;
    };
    auto icon = [](WORD type, WORD count, DWORD size, DWORD offset) {
        std::vector<BYTE> data(6 + 16 + 40);
        data[2] = static_cast<BYTE>(type);
        data[4] = static_cast<BYTE>(count);
        std::memcpy(&data[6 + 8], &size, 4);
        std::memcpy(&data[6 + 12], &offset, 4);
        return data;
    };
    struct Case
    {
        const char* name;
        std::vector<BYTE> data;
        TiGIFStatus status;
    };
    const Case cases[] = {
        {"bitmap", bitmap, TIGIF_OK},
        {"bitmap cut in its pixels", std::vector<BYTE>(bitmap.begin(), bitmap.end() - 1), TIGIF_TRUNCATED},
        {"bitmap pixels offset past the end", patched(10, {0xF0, 0xFF}), TIGIF_TRUNCATED},
        {"bitmap header longer than the data", patched(14, {0xFF, 0x00}), TIGIF_TRUNCATED},
        {"bitmap 40000 by 40000", patched(18, {0x40, 0x9C, 0, 0, 0x40, 0x9C, 0, 0}), TIGIF_TOO_LARGE},
        {"bitmap 0 wide", patched(18, {0, 0, 0, 0}), TIGIF_BAD_SIZE},
        {"bitmap of 7 bits", patched(28, {7}), TIGIF_NO_FRAME},
        {"bitmap with run-length pixels", patched(30, {1}), TIGIF_NO_FRAME},
        {"icon entry past the end", icon(1, 1, 40, 200), TIGIF_TRUNCATED},
        {"icon directory past the end", icon(1, 9, 40, 22), TIGIF_TRUNCATED},
        {"zero words that are no icon", icon(0xFF00, 1, 40, 22), TIGIF_NO_FRAME},
        {"GIF of another version cut short", {'G', 'I', 'F', '8', '8', 'a', 4, 0}, TIGIF_TRUNCATED},
        {"unknown bytes", {0x13, 0x77, 0xFE, 0xED, 0x00, 0x01, 0x02, 0x03}, TIGIF_NO_FRAME},
    };
    CTiGIFPlayer player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.status == TIGIF_OK, player.LoadFromMemory(c.data.data(), static_cast<DWORD>(c.data.size())));
        EXPECT_EQ(c.status, player.GetLoadStatus());
    }
}

TEST(GifPlayer, FramesKeepTheirDelaysAndDisposal)
{
    CTiGIFPlayer player;
    ASSERT_TRUE(player.Load(FixturePath(L"animated.gif").c_str()));
    const DWORD delays[] = {10, 20, 5, 3};
    const int disposals[] = {1, 3, 2, 0};
    const CRect rects[] = {{0, 0, 8, 8}, {2, 2, 6, 6}, {0, 0, 2, 2}, {0, 7, 8, 8}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(delays[i], player.GetFrameDelay(i));
        EXPECT_EQ(disposals[i], player.GetFrameDisposal(i));
        EXPECT_EQ(rects[i], player.GetFrameRect(i));
    }
    EXPECT_EQ(TIGIF_NO_DELAY, player.GetFrameDelay(4));
    EXPECT_EQ(CRect(0, 0, 0, 0), player.GetFrameRect(-1));

    ASSERT_TRUE(player.Load(FixturePath(L"delays.gif").c_str()));
    EXPECT_EQ(TIGIF_NO_DELAY, player.GetFrameDelay(8));
    EXPECT_EQ(100u, CTiGIFStream::GetFrameWait(player.GetFrameDelay(8)));
}

TEST(GifPlayer, StillDrawnWithEachFittingStyle)
{
    // 6 by 4: red | green over blue | yellow, 3 by 2 each; painted into a 20 by 12 rectangle at (5, 5).
    CTiGIFPlayer player;
    ASSERT_TRUE(player.Load(FixturePath(L"still.gif").c_str()));
    struct Probe
    {
        int x, y;
        COLORREF clr;
    };
    struct Case
    {
        int style;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {0, {{0, 0, kRed}, {3, 0, kGreen}, {0, 2, kBlue}, {5, 3, kYellow}, {6, 0, kFill}, {0, 4, kFill}}},
        {1, {{0, 0, kRed}, {6, 0, kRed}, {9, 4, kGreen}, {17, 11, kYellow}, {19, 11, kBlue}, {12, 6, kBlue}}},
        {2, {{7, 4, kRed}, {10, 4, kGreen}, {7, 6, kBlue}, {12, 7, kYellow}, {6, 4, kFill}, {0, 0, kFill}}},
        {3, {{0, 0, kRed}, {9, 5, kRed}, {10, 0, kGreen}, {0, 6, kBlue}, {19, 11, kYellow}, {10, 6, kYellow}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        CDibSurface canvas(30, 22, kCanvas);
        player.Draw(&canvas.DC(), CRect(5, 5, 25, 17), c.style, kFill);
        for (const Probe& p : c.probes)
            EXPECT_EQ(p.clr, canvas.Pixel(5 + p.x, 5 + p.y)) << "at " << p.x << "," << p.y;
        // Nothing outside the rectangle.
        EXPECT_EQ(kCanvas, canvas.Pixel(4, 5));
        EXPECT_EQ(kCanvas, canvas.Pixel(25, 16));
        EXPECT_EQ(kCanvas, canvas.Pixel(24, 17));
    }
}

TEST(GifPlayer, DecodedPicturesAtChosenPixels)
{
    CTiGIFPlayer player;
    // Interlaced rows land where they belong: row r has palette colour r (white shows the canvas).
    ASSERT_TRUE(player.Load(FixturePath(L"interlaced.gif").c_str()));
    const COLORREF rows[] = {kCanvas, kRed, kGreen, kBlue, kBlack, kYellow, kCyan, kMagenta};
    Shown interlaced(player);
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(rows[y], interlaced(y % 4, y)) << "row " << y;

    // The transparent index leaves the background, which the painting leaves out.
    ASSERT_TRUE(player.Load(FixturePath(L"transparent.gif").c_str()));
    Shown transparent(player);
    EXPECT_EQ(kCanvas, transparent(0, 0));
    EXPECT_EQ(kCanvas, transparent(1, 3));
    EXPECT_EQ(kBlue, transparent(2, 0));
    EXPECT_EQ(kBlue, transparent(3, 3));

    // Without a global table there is no background colour: the fill colour shows, copied as it is.
    player.SetFillColor(kGreen);
    ASSERT_TRUE(player.Load(FixturePath(L"local_tables.gif").c_str()));
    Shown local(player);
    EXPECT_EQ(kGreen, local(0, 0));
    EXPECT_EQ(kCyan, local(1, 1));
    EXPECT_EQ(kCyan, local(2, 2));
    EXPECT_EQ(kGreen, local(3, 3));
    EXPECT_EQ(1, player.NextFrame());
    EXPECT_EQ(kMagenta, Shown(player)(0, 0));

    // Another format through the same decoder.
    ASSERT_TRUE(player.Load(FixturePath(L"still.bmp").c_str()));
    Shown bitmap(player);
    EXPECT_EQ(kRed, bitmap(0, 0));
    EXPECT_EQ(kBlue, bitmap(2, 0));
    EXPECT_EQ(kWhite, bitmap(0, 1));
    EXPECT_EQ(kYellow, bitmap(2, 1));
}

// Frame by frame through the animation (white is the background, so it shows the canvas):
// 0 all red; 1 a green square; 2 the square restored, a blue corner; 3 the corner cleared to the
// background, a black and transparent bottom row; then the surface is cleared and frame 0 drawn.
TEST(GifPlayer, DisposalMethodsFrameByFrame)
{
    CTiGIFPlayer player;
    ASSERT_TRUE(player.Load(FixturePath(L"animated.gif").c_str()));
    struct Probe
    {
        int x, y;
        COLORREF clr;
    };
    const std::vector<Probe> steps[] = {
        {{0, 0, kRed}, {3, 3, kRed}, {7, 7, kRed}},
        {{1, 1, kRed}, {2, 2, kGreen}, {5, 5, kGreen}, {6, 6, kRed}},
        {{0, 0, kBlue}, {1, 1, kBlue}, {2, 2, kRed}, {5, 5, kRed}},
        {{0, 0, kCanvas}, {1, 1, kCanvas}, {2, 2, kRed}, {0, 7, kBlack}, {1, 7, kRed}, {6, 7, kBlack}, {7, 7, kRed}},
        {{0, 0, kRed}, {1, 1, kRed}, {0, 7, kRed}, {7, 7, kRed}},
    };
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        if (step > 0) {
            EXPECT_EQ(step % 4, player.NextFrame());
        }
        EXPECT_EQ(step % 4, player.GetCurrentFrame());
        Shown shown(player);
        for (const Probe& p : steps[step])
            EXPECT_EQ(p.clr, shown(p.x, p.y)) << "at " << p.x << "," << p.y;
    }
}

TEST(GifPlayer, PlayPauseAndStop)
{
    CRecordingPlayer player;
    ASSERT_TRUE(player.Load(FixturePath(L"animated.gif").c_str()));
    const int baseline = CountThreads();

    // One thread, however often Play is called.
    ASSERT_TRUE(player.Play());
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(player.Play());
    EXPECT_FALSE(player.Play(TRUE));
    EXPECT_EQ(baseline + 1, CountThreads());

    // Frame 0 was drawn by Load; the thread goes on with 1, 2, 3 and wraps to 0.
    ASSERT_TRUE(WaitFor([&] { return player.Drawn().size() >= 5; })) << "frames drawn: " << player.Drawn().size();
    std::vector<int> drawn = player.Drawn();
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<int>((i + 1) % 4), drawn[i]) << "draw " << i;

    // Pause: the thread is gone when Stop returns, the frame stays, nothing more is drawn.
    const DWORD start = ::GetTickCount();
    player.Pause();
    EXPECT_LT(::GetTickCount() - start, 1000u);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(baseline, CountThreads());
    const int paused = player.GetCurrentFrame();
    const size_t count = player.Drawn().size();
    ::Sleep(250);
    EXPECT_EQ(count, player.Drawn().size());
    EXPECT_EQ(paused, player.GetCurrentFrame());

    // Play goes on after the paused frame.
    player.Forget();
    ASSERT_TRUE(player.Play());
    ASSERT_TRUE(WaitFor([&] { return !player.Drawn().empty(); }));
    EXPECT_EQ((paused + 1) % 4, player.Drawn()[0]);

    // Stop(TRUE) then Play(FALSE) starts again from frame 0.
    player.Stop(TRUE);
    EXPECT_EQ(0, player.GetCurrentFrame());
    player.Forget();
    ASSERT_TRUE(player.Play(FALSE));
    ASSERT_TRUE(WaitFor([&] { return !player.Drawn().empty(); }));
    EXPECT_EQ(0, player.Drawn()[0]);
    player.Stop();
    EXPECT_EQ(baseline, CountThreads());

    // A still is drawn at once, without a thread.
    ASSERT_TRUE(player.Load(FixturePath(L"still.gif").c_str()));
    EXPECT_TRUE(player.Play());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(baseline, CountThreads());
    // Nothing loaded: nothing plays.
    player.UnLoad();
    EXPECT_FALSE(player.Play());
    EXPECT_EQ(-1, player.NextFrame());
}

TEST(GifPlayer, UnloadAndDestroyWhilePlaying)
{
    const int baseline = CountThreads();
    {
        CRecordingPlayer player;
        ASSERT_TRUE(player.Load(FixturePath(L"spinner.gif").c_str()));
        ASSERT_TRUE(player.Play());
        ASSERT_TRUE(WaitFor([&] { return player.Drawn().size() >= 2; }));
        player.UnLoad();
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(0, player.GetFrameCount());
        EXPECT_EQ(baseline, CountThreads());

        // Loading while playing stops the old animation first.
        ASSERT_TRUE(player.Load(FixturePath(L"animated.gif").c_str()));
        ASSERT_TRUE(player.Play());
        ASSERT_TRUE(player.Load(FixturePath(L"spinner.gif").c_str()));
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(baseline, CountThreads());
        ASSERT_TRUE(player.Play());
    }
    // The destructor stopped the last one.
    EXPECT_EQ(baseline, CountThreads());
}

// The thread's frame notice is sent to a window of the owner's thread while the owner is
// already inside Stop: Stop handles the sent message and returns.
TEST(GifPlayer, StopWhileTheThreadSendsToItsOwner)
{
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hWnd);
    CRecordingPlayer player;
    ASSERT_TRUE(player.Load(FixturePath(L"animated.gif").c_str()));
    player.m_hSendTo = hWnd;
    ASSERT_TRUE(player.Play(TRUE));   // frame 0 is drawn and sent at once
    ::Sleep(100);                     // the thread is now blocked in its send
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(std::vector<int>{0}, player.Drawn());
    ::DestroyWindow(hWnd);
}

TEST(GifPlayer, InvalidatesItsWindow)
{
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_NE(nullptr, hWnd);
    CTiGIFPlayer player;
    ASSERT_TRUE(player.Load(FixturePath(L"animated.gif").c_str()));
    player.SetNotifyWindow(hWnd);
    ::ValidateRect(hWnd, nullptr);
    ASSERT_FALSE(::GetUpdateRect(hWnd, nullptr, FALSE));
    player.NextFrame();
    EXPECT_TRUE(::GetUpdateRect(hWnd, nullptr, FALSE));

    ::ValidateRect(hWnd, nullptr);
    ASSERT_TRUE(player.Play());
    EXPECT_TRUE(WaitFor([&] { return ::GetUpdateRect(hWnd, nullptr, FALSE) != FALSE; }));
    player.Stop();
    ::DestroyWindow(hWnd);
}

// Every prefix of an animation loads exactly the frames that are whole, and reads nothing beyond.
TEST(GifPlayer, TruncatedAtEveryByte)
{
    const std::vector<BYTE> bytes = ReadFixture(L"animated.gif");
    std::vector<size_t> imageEnds;
    {
        CTiGIFStream gif;
        ASSERT_EQ(TIGIF_OK, gif.Open(bytes.data(), bytes.size()));
        TiGIFFrameBlock frame;
        while (gif.GetNextGraphicBlock(frame))
            imageEnds.push_back(frame.nImagePos + frame.nImageLength);
    }
    CTiGIFPlayer player;
    for (size_t length = 1; length < bytes.size(); ++length) {
        CGuardedData data(bytes.data(), length);
        const int whole = static_cast<int>(std::count_if(imageEnds.begin(), imageEnds.end(),
                                                         [&](size_t end) { return end <= length; }));
        ASSERT_EQ(whole > 0, player.LoadFromMemory(data.Data(), static_cast<DWORD>(length))) << "length " << length;
        ASSERT_EQ(whole, player.GetFrameCount()) << "length " << length;
        if (whole > 0)
            Shown shown(player);
    }
}

} // namespace
