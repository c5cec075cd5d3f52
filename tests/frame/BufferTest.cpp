// BufferTest.cpp - CTiBuffer as a FIFO queue.
#include <Orbal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <numeric>
#include <vector>

namespace {

// Yields count bytes counting up from first; BYTE wraps after 255, so a 5000-byte sequence repeats
// 0..255 and any equality check still follows positions.
std::vector<BYTE> Sequence(size_t count, BYTE first = 0)
{
    std::vector<BYTE> bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// Copies only the unread bytes, from the current front for GetBufferLen bytes, so bytes already
// read are not included.
std::vector<BYTE> Contents(const CTiBuffer& buffer)
{
    return std::vector<BYTE>(buffer.GetBuffer(), buffer.GetBuffer() + buffer.GetBufferLen());
}

TEST(CTiBuffer, ReadsComeFromTheFrontInWriteOrder)
{
    CTiBuffer buffer;
    const std::vector<BYTE> written = Sequence(5000);
    EXPECT_EQ(5000u, buffer.Write(written.data(), 5000));
    // The capacity is expected to be the next multiple of 1024 that holds the data: 5000 bytes
    // need five 1024-byte blocks, 5120.
    EXPECT_EQ(5120u, buffer.GetCapacity());

    std::vector<BYTE> head(3000);
    EXPECT_EQ(3000u, buffer.Read(head.data(), 3000));
    EXPECT_TRUE(std::equal(head.begin(), head.end(), written.begin()));
    EXPECT_EQ(2000u, buffer.GetBufferLen());
    // GetBuffer(n) points n bytes past the front; after 3000 reads the front is written[3000], so
    // offset 1999 is the last byte, written[4999].
    EXPECT_EQ(written[3000], *buffer.GetBuffer());
    EXPECT_EQ(written[4999], *buffer.GetBuffer(1999));

    // Asking for more than is there gives what is there.
    std::vector<BYTE> rest(4000);
    // 4000 is more than the 2000 left but under the 5120 capacity, so the read is cut short
    // instead of refused.
    EXPECT_EQ(2000u, buffer.Read(rest.data(), 4000));
    EXPECT_TRUE(std::equal(rest.begin(), rest.begin() + 2000, written.begin() + 3000));
    EXPECT_EQ(0u, buffer.GetBufferLen());
    // More than the capacity is refused outright.
    buffer.Write("x");
    EXPECT_EQ(0u, buffer.Read(rest.data(), buffer.GetCapacity() + 1));
    EXPECT_EQ(0u, buffer.Delete(buffer.GetCapacity() + 1));
    EXPECT_EQ(1u, buffer.GetBufferLen());
}

// Interleaved writes and reads keep the exact byte stream, however the data
// moves inside the block, and the capacity rules hold at every step.
TEST(CTiBuffer, LongRunOfWritesAndReadsKeepsTheStream)
{
    CTiBuffer buffer;
    BYTE next = 0, expected = 0;
    std::vector<BYTE> piece(3001), out(1777);
    // Each round writes 3001 and reads 1777 bytes, so 1224 pile up per round; next and expected
    // wrap together at 256, so the byte-by-byte check stays in step.
    for (int round = 0; round < 400; ++round) {
        for (BYTE& b : piece)
            b = next++;
        buffer.Write(piece.data(), UINT(piece.size()));
        UINT got = buffer.Read(out.data(), UINT(out.size()));
        ASSERT_EQ(out.size(), got);
        for (UINT i = 0; i < got; ++i)
            ASSERT_EQ(expected++, out[i]) << "round " << round << " byte " << i;
        ASSERT_EQ(0u, buffer.GetCapacity() % 1024);
        ASSERT_GE(buffer.GetCapacity(), buffer.GetBufferLen());
    }
    EXPECT_EQ(400u * (3001 - 1777), buffer.GetBufferLen());
    // The front byte is the next one the stream owes, which expected already holds.
    EXPECT_EQ(expected, *buffer.GetBuffer());
}

TEST(CTiBuffer, InsertPutsBytesInFront)
{
    CTiBuffer buffer;
    buffer.Write("world");
    buffer.Insert("hello ");
    EXPECT_EQ(std::string("hello world"), std::string(reinterpret_cast<char*>(buffer.GetBuffer()), 11));
    // After a read there is room in front; inserting uses it.
    BYTE two[2];
    // Reading 2 drops "he" from the front, leaving "llo world" with 2 free bytes before it.
    buffer.Read(two, 2);
    buffer.Insert("HE");
    EXPECT_EQ(std::string("HEllo world"), std::string(reinterpret_cast<char*>(buffer.GetBuffer()), 11));
    // Deleting 6 from the front removes "HEllo ".
    buffer.Delete(6);
    EXPECT_EQ(std::string("world"), std::string(reinterpret_cast<char*>(buffer.GetBuffer()), 5));
    // A wide string is written as its bytes without terminator: 5 characters of 2 bytes each give
    // 10, so 5 + 10 = 15 bytes.
    EXPECT_EQ(10u, buffer.Write(L"wide!"));
    EXPECT_EQ(15u, buffer.GetBufferLen());
}

TEST(CTiBuffer, ScanFindsTextAndBytesFromAStart)
{
    CTiBuffer buffer;
    buffer.Write("GET / HTTP/1.0\r\n\r\nbody");
    // Offsets in the text: "/" sits at 4 and 10, "HTTP" at 6, "\r\n\r\n" at 14, "body" at 18..21
    // of 22 bytes; a start at or past the end, or a negative start, gives -1.
    struct Case { LPCSTR text; int start; int expected; } texts[] = {
        {"\r\n\r\n", 0, 14}, {"HTTP", 0, 6}, {"HTTP", 7, -1}, {"body", 18, 18},
        {"body!", 0, -1}, {"y", 22, -1}, {"G", 23, -1}, {"G", -1, -1},
    };
    for (const Case& c : texts)
        EXPECT_EQ(c.expected, buffer.Scan(c.text, c.start)) << c.text << " from " << c.start;

    struct ByteCase { BYTE ch; int start; int expected; } bytes[] = {
        {'G', 0, 0}, {'G', 1, -1}, {'/', 5, 10}, {'y', 21, 21}, {'y', 22, -1}, {'b', 100, -1},
    };
    for (const ByteCase& c : bytes)
        EXPECT_EQ(c.expected, buffer.Scan(c.ch, c.start)) << c.ch << " from " << c.start;

    // Text straddling the end of the data is not found.
    buffer.Delete(18);
    EXPECT_EQ(-1, buffer.Scan("body!", 0));
    // After the deletion the front is "body", so a match that fits inside the data is found at 0.
    EXPECT_EQ(0, buffer.Scan("bo", 0));
}

TEST(CTiBuffer, CopyClearAndWriteFile)
{
    CTiBuffer source, copy;
    const std::vector<BYTE> bytes = Sequence(3000, 7);
    source.Write(bytes.data(), UINT(bytes.size()));
    BYTE skip[100];
    // Moving the front first checks that Copy takes only the 2900 unread bytes, and that the stale
    // bytes of the copy are replaced.
    source.Read(skip, 100);
    copy.Write("stale");
    copy.Copy(source);
    EXPECT_EQ(Contents(source), Contents(copy));

    TCHAR temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    CString path = CString(temp) + L"orbal_buffer.bin";
    ASSERT_TRUE(copy.WriteFile(path));
    std::ifstream file(path, std::ios::binary);
    std::vector<BYTE> onDisk((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    EXPECT_EQ(Contents(source), onDisk);
    ::DeleteFileW(path);
    // A file that cannot be created makes WriteFile return false.
    EXPECT_FALSE(copy.WriteFile(L"Z:\\no\\such\\folder\\x.bin"));

    copy.ClearBuffer();
    EXPECT_EQ(0u, copy.GetBufferLen());
    // Clearing frees the block, so capacity drops to 0 and the next write allocates a fresh 1024
    // bytes.
    EXPECT_EQ(0u, copy.GetCapacity());
    EXPECT_EQ(3u, copy.Write("abc", 3));
    EXPECT_EQ(1024u, copy.GetCapacity());
}

} // namespace
