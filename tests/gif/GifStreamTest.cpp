// GifStreamTest.cpp - the GIF block walk on its own: block kinds and lengths,
// the logical screen and its checks, the frames with their delays and
// disposal, the stand-alone cut-out of a frame, and damaged data read through
// a page guard so that any read past the end stops the test.
#include "GifTestSupport.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using Stream = CTiGIFStream;

std::vector<BYTE> Bytes(const std::string& text)
{
    return std::vector<BYTE>(text.begin(), text.end());
}

// A GIF89a header and a 1 by 1 logical screen without a table; the next block starts at 13.
std::string Screen()
{
    return std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13);
}

std::vector<TiGIFFrameBlock> WalkAll(Stream& gif)
{
    std::vector<TiGIFFrameBlock> frames;
    TiGIFFrameBlock frame;
    while (gif.GetNextGraphicBlock(frame))
        frames.push_back(frame);
    return frames;
}

TEST(GifStream, BlockKindsAndLengths)
{
    struct Case
    {
        const char* name;
        std::string block;
        Stream::GIFBlockTypes type;
        size_t length;
    };
    const std::string image = std::string("\x2C\0\0\0\0\x01\0\x01\0\0", 10) + std::string("\x02\x02\x44\x01\x00", 5);
    const std::string imageTable =
        std::string("\x2C\0\0\0\0\x01\0\x01\0\x80", 10) + std::string(6, '\x11') + std::string("\x02\x02\x44\x01\x00", 5);
    const Case cases[] = {
        {"control", std::string("\x21\xF9\x04\x04\x0A\x00\x00\x00", 8), Stream::BLOCK_CONTROLEXT, 8},
        {"comment", std::string("\x21\xFE\x02" "ab" "\x01" "c" "\x00", 8), Stream::BLOCK_COMMEXT, 8},
        {"application", std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19), Stream::BLOCK_APPEXT, 19},
        {"plain text", std::string("\x21\x01\x0C", 3) + std::string(12, 'x') + std::string("\x01" "A" "\x00", 3),
         Stream::BLOCK_PLAINTEXT, 18},
        {"image", image, Stream::BLOCK_IMAGE, 15},
        {"image with a local table", imageTable, Stream::BLOCK_IMAGE, 21},
        {"trailer", "\x3B", Stream::BLOCK_TRAILER, 1},
        {"label 0", std::string("\x21\x00\x00", 3), Stream::BLOCK_UNKNOWN, 0},
        {"stray byte", "\x42", Stream::BLOCK_UNKNOWN, 0},
        {"extension cut after its label", "\x21", Stream::BLOCK_UNKNOWN, 0},
        {"sub-blocks without terminator", std::string("\x21\xFE\x05hello", 8), Stream::BLOCK_COMMEXT, 0},
        {"sub-block longer than the data", std::string("\x21\xFE\x09hello\x00", 9), Stream::BLOCK_COMMEXT, 0},
        {"image descriptor cut short", std::string("\x2C\0\0\0\0\x01\0", 7), Stream::BLOCK_IMAGE, 0},
        {"local table past the end", std::string("\x2C\0\0\0\0\x01\0\x01\0\x87\x02", 11), Stream::BLOCK_IMAGE, 0},
        {"no code size byte", std::string("\x2C\0\0\0\0\x01\0\x01\0\0", 10), Stream::BLOCK_IMAGE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGuardedData data(Bytes(Screen() + c.block));
        Stream gif;
        ASSERT_EQ(TIGIF_OK, gif.Open(data.Data(), data.Length()));
        EXPECT_EQ(13u, gif.GetParsePosition());
        EXPECT_EQ(c.type, gif.GetBlockType(13));
        EXPECT_EQ(c.length, gif.GetBlockLength(13));
    }
}

TEST(GifStream, HeaderChecks)
{
    struct Case
    {
        const char* name;
        std::vector<BYTE> data;
        TiGIFStatus status;
    };
    const Case cases[] = {
        {"empty", {}, TIGIF_NO_DATA},
        {"other version", ReadFixture(L"other_version.gif"), TIGIF_NOT_GIF},
        {"not a picture", Bytes("<html></html>"), TIGIF_NOT_GIF},
        {"header only", Bytes("GIF89a\x01\x00\x01"), TIGIF_TRUNCATED},
        {"global table past the end", ReadFixture(L"short_table.gif"), TIGIF_TRUNCATED},
        {"screen 0 wide", ReadFixture(L"zero_screen.gif"), TIGIF_BAD_SIZE},
        {"screen 65535 by 65535", ReadFixture(L"huge_screen.gif"), TIGIF_TOO_LARGE},
        {"background index past the table", ReadFixture(L"bad_background.gif"), TIGIF_OK},
        {"GIF87a", ReadFixture(L"still.gif"), TIGIF_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> bytes = c.data;
        if (std::string(c.name) == "GIF87a") {
            ASSERT_GE(bytes.size(), 6u);
            bytes[4] = '7';
        }
        CGuardedData data(bytes);
        Stream gif;
        EXPECT_EQ(c.status, gif.Open(data.Data(), data.Length()));
    }
    // A background index past its table gives no background colour.
    CGuardedData bad(ReadFixture(L"bad_background.gif"));
    Stream gif;
    ASSERT_EQ(TIGIF_OK, gif.Open(bad.Data(), bad.Length()));
    EXPECT_EQ(TI_CLR_NONE, gif.GetBkColor());
    EXPECT_EQ(6u, gif.GetGlobalTableLength());
}

TEST(GifStream, WalksTheFramesOfAnAnimation)
{
    const std::vector<BYTE> bytes = ReadFixture(L"animated.gif");
    CGuardedData data(bytes);
    Stream gif;
    ASSERT_EQ(TIGIF_OK, gif.Open(data.Data(), data.Length()));
    EXPECT_EQ(CSize(8, 8), gif.GetImageSize());
    EXPECT_EQ(24u, gif.GetGlobalTableLength());
    EXPECT_EQ(RGB(255, 255, 255), gif.GetBkColor());
    EXPECT_EQ(37u, gif.GetParsePosition());

    const std::vector<TiGIFFrameBlock> frames = WalkAll(gif);
    EXPECT_EQ(Stream::WALK_TRAILER, gif.GetWalkEnd());
    EXPECT_EQ(bytes.size() - 1, gif.GetParsePosition());
    ASSERT_EQ(4u, frames.size());
    // The looping extension (19 bytes) and the comment (24) come before the first control extension.
    EXPECT_EQ(80u, frames[0].nControlPos);
    EXPECT_EQ(8u, frames[0].nControlLength);
    EXPECT_EQ(88u, frames[0].nImagePos);
    const CRect rects[] = {{0, 0, 8, 8}, {2, 2, 6, 6}, {0, 0, 2, 2}, {0, 7, 8, 8}};
    const DWORD delays[] = {10, 20, 5, 3};
    const int disposals[] = {1, 3, 2, 0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TiGIFFrameBlock& f = frames[i];
        EXPECT_EQ(rects[i], CRect(f.nLeft, f.nTop, f.nLeft + f.nWidth, f.nTop + f.nHeight));
        EXPECT_EQ(delays[i], f.dwDelay);
        EXPECT_EQ(disposals[i], f.nDisposal);
        EXPECT_EQ(f.nControlPos + f.nControlLength, f.nImagePos);
    }
    // The last frame's local table (2 entries, 6 bytes) is part of its image block.
    EXPECT_EQ(0u, frames[2].nLocalTable);
    EXPECT_EQ(6u, frames[3].nLocalTable);
    EXPECT_EQ(frames[3].nImagePos + frames[3].nImageLength, bytes.size() - 1);
    TiGIFFrameBlock after;
    EXPECT_FALSE(gif.GetNextGraphicBlock(after));
}

TEST(GifStream, DelayRule)
{
    struct Case
    {
        DWORD delay;
        DWORD wait;
    };
    const Case cases[] = {
        {TIGIF_NO_DELAY, 100}, {0, 100}, {1, 100}, {4, 100}, {5, 50}, {7, 70},
        {10, 100}, {50, 500}, {65535, 655350},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.wait, CTiGIFStream::GetFrameWait(c.delay)) << "delay " << c.delay;

    // The delays fixture holds one frame per delay and a last one without a control extension.
    CGuardedData data(ReadFixture(L"delays.gif"));
    Stream gif;
    ASSERT_EQ(TIGIF_OK, gif.Open(data.Data(), data.Length()));
    const std::vector<TiGIFFrameBlock> frames = WalkAll(gif);
    const DWORD expected[] = {0, 1, 4, 5, 7, 10, 50, 65535, TIGIF_NO_DELAY};
    ASSERT_EQ(std::size(expected), frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(expected[i], frames[i].dwDelay) << "frame " << i;
    EXPECT_EQ(0u, frames.back().nControlLength);
}

TEST(GifStream, CutOutIsAStandAloneImageOfTheFrame)
{
    const std::vector<BYTE> bytes = ReadFixture(L"animated.gif");
    CGuardedData data(bytes);
    Stream gif;
    ASSERT_EQ(TIGIF_OK, gif.Open(data.Data(), data.Length()));
    TiGIFFrameBlock frame;
    ASSERT_TRUE(gif.GetNextGraphicBlock(frame));
    ASSERT_TRUE(gif.GetNextGraphicBlock(frame));   // the 4 by 4 square at (2, 2)

    std::vector<BYTE> out(gif.GetFrameDataLength(frame));
    ASSERT_EQ(37 + 8 + frame.nImageLength + 1, out.size());
    gif.CopyFrameData(frame, out.data());
    // Header and table as in the file, the screen as large as the frame.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 6, out.begin()));
    EXPECT_EQ(4, out[6] | out[7] << 8);
    EXPECT_EQ(4, out[8] | out[9] << 8);
    EXPECT_TRUE(std::equal(bytes.begin() + 10, bytes.begin() + 37, out.begin() + 10));
    // The control extension, then the image moved to the origin, then the trailer.
    EXPECT_TRUE(std::equal(out.begin() + 37, out.begin() + 45, bytes.begin() + frame.nControlPos));
    EXPECT_EQ(0x2C, out[45]);
    EXPECT_EQ(0, out[46] | out[47] | out[48] | out[49]);
    EXPECT_TRUE(std::equal(out.begin() + 50, out.end() - 1, bytes.begin() + frame.nImagePos + 5));
    EXPECT_EQ(0x3B, out.back());

    // The cut-out walks as a file of its own: one frame of the frame's size at 0,0.
    Stream single;
    ASSERT_EQ(TIGIF_OK, single.Open(out.data(), out.size()));
    EXPECT_EQ(CSize(4, 4), single.GetImageSize());
    const std::vector<TiGIFFrameBlock> frames = WalkAll(single);
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(0, frames[0].nLeft);
    EXPECT_EQ(20u, frames[0].dwDelay);
    EXPECT_EQ(Stream::WALK_TRAILER, single.GetWalkEnd());
}

// Every prefix of a good file: the walk keeps exactly the images that are whole and reads nothing
// past the prefix; cut-outs of what it keeps are built in full.
TEST(GifStream, TruncatedAtEveryByte)
{
    for (const wchar_t* name : {L"animated.gif", L"local_tables.gif", L"interlaced.gif", L"delays.gif"}) {
        SCOPED_TRACE(testing::Message() << name);
        const std::vector<BYTE> bytes = ReadFixture(name);
        ASSERT_FALSE(bytes.empty());
        std::vector<size_t> imageEnds;
        size_t prefix = 0;   // header, screen and global table
        {
            Stream full;
            ASSERT_EQ(TIGIF_OK, full.Open(bytes.data(), bytes.size()));
            prefix = full.GetParsePosition();
            for (const TiGIFFrameBlock& f : WalkAll(full))
                imageEnds.push_back(f.nImagePos + f.nImageLength);
        }
        for (size_t length = 0; length < bytes.size(); ++length) {
            CGuardedData data(bytes.data(), length);
            Stream gif;
            const TiGIFStatus status = gif.Open(data.Data(), data.Length());
            if (status != TIGIF_OK) {
                ASSERT_LT(length, prefix) << "length " << length;
                continue;
            }
            size_t count = 0;
            TiGIFFrameBlock frame;
            while (gif.GetNextGraphicBlock(frame)) {
                ASSERT_LE(frame.nImagePos + frame.nImageLength, length);
                std::vector<BYTE> out(gif.GetFrameDataLength(frame));
                gif.CopyFrameData(frame, out.data());
                ++count;
            }
            size_t whole = 0;
            while (whole < imageEnds.size() && imageEnds[whole] <= length)
                ++whole;
            ASSERT_EQ(whole, count) << "length " << length;
            ASSERT_EQ(Stream::WALK_PAST_END, gif.GetWalkEnd()) << "length " << length;
        }
    }
}

TEST(GifStream, DamagedFilesEndTheWalkClearly)
{
    struct Case
    {
        const wchar_t* name;
        size_t frames;
        Stream::WalkEnd end;
    };
    const Case cases[] = {
        {L"extension_chain.gif", 1, Stream::WALK_TRAILER},       // 20000 extensions, one image
        {L"endless_sub_blocks.gif", 0, Stream::WALK_PAST_END},   // a comment that never ends
        {L"unknown_block.gif", 1, Stream::WALK_UNKNOWN_BLOCK},
        {L"long_local_table.gif", 1, Stream::WALK_PAST_END},     // a local table longer than the rest
        {L"huge_frame.gif", 2, Stream::WALK_TRAILER},            // walked; refused before decoding
        {L"zero_frames.gif", 4, Stream::WALK_TRAILER},           // walked; empty frames are not drawn
        {L"bad_background.gif", 1, Stream::WALK_TRAILER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        CGuardedData data(ReadFixture(c.name));
        Stream gif;
        ASSERT_EQ(TIGIF_OK, gif.Open(data.Data(), data.Length()));
        EXPECT_EQ(c.frames, WalkAll(gif).size());
        EXPECT_EQ(c.end, gif.GetWalkEnd());
    }
    // The last control extension before an image is the one that applies.
    CGuardedData chain(ReadFixture(L"extension_chain.gif"));
    Stream gif;
    ASSERT_EQ(TIGIF_OK, gif.Open(chain.Data(), chain.Length()));
    TiGIFFrameBlock frame;
    ASSERT_TRUE(gif.GetNextGraphicBlock(frame));
    EXPECT_EQ(frame.nImagePos - 8, frame.nControlPos);
    EXPECT_EQ(1u, frame.dwDelay);
}

} // namespace
