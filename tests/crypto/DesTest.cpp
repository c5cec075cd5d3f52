// DesTest.cpp - CTiEtnDes: the standard's tables checked through a reference
// DES, the library's bit order pinned by known answers, the block modes and
// their failure cases.
#include "DesReference.h"
#include "TempFolder.h"

#include <Orbal.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Block = std::array<uint8_t, 8>;

// Reads the first 16 hex digits of the text as 8 bytes, two digits per byte in order, so
// "0123456789abcdef" gives 0x01, 0x23, …, 0xef.
Block FromHex(const char* hex)
{
    Block b{};
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<uint8_t>(std::stoul(std::string(hex + 2 * i, 2), nullptr, 16));
    return b;
}

// Writes the high nibble first in lowercase, so the result compares directly with the lowercase
// hex literals in the answer tables.
std::string ToHex(const uint8_t* bytes, size_t count)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Runs one block through a fresh CTiEtnDes, so the result never depends on keys used before. The
// key-change test relies on this as its reference. If Startup does not report 8 bytes, the test
// records a failure but the block is still returned.
Block Des(const Block& in, const std::vector<BYTE>& key, bool decrypt)
{
    CTiEtnDes des;
    Block out{};
    EXPECT_EQ(8, des.Startup(out.data(), in.data(), 8, key.data(), static_cast<int>(key.size()), decrypt));
    return out;
}

std::vector<BYTE> KeyOf(const Block& b) { return std::vector<BYTE>(b.begin(), b.end()); }

// Published known answers for standard DES (key, plain text, cipher text).
struct KnownAnswer
{
    const char* key;
    const char* plain;
    const char* cipher;
};

// These answers use the standard bit order, so they are checked only against the reference. The
// library's own order gives different cipher texts, which the library-order tests pin separately.
const KnownAnswer kFipsAnswers[] = {
    {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
    {"0123456789abcdef", "4e6f772069732074", "3fa40e8a984d4815"},   // "Now is t"
    {"0123456789abcdef", "68652074696d6520", "6a271787ab8883f9"},   // "he time "
    {"0123456789abcdef", "666f7220616c6c20", "893d51ec4b563b53"},   // "for all "
    {"0e329232ea6d0d73", "8787878787878787", "0000000000000000"},
    {"0101010101010101", "8000000000000000", "95f8a5e5dd31d900"},
};

// Each answer is checked both ways: encrypting the plain text must give the cipher text, and
// decrypting the cipher text must give the plain text. The failure message carries the key and the
// input.
TEST(DesReferenceTest, StandardConventionGivesThePublishedAnswers)
{
    for (const auto& answer : kFipsAnswers) {
        const Block key = FromHex(answer.key), plain = FromHex(answer.plain), cipher = FromHex(answer.cipher);
        Block out{}, back{};
        ReferenceDes(out.data(), plain.data(), key.data(), false, DesConvention::Fips);
        EXPECT_EQ(answer.cipher, ToHex(out.data(), 8)) << answer.key << " " << answer.plain;
        ReferenceDes(back.data(), cipher.data(), key.data(), true, DesConvention::Fips);
        EXPECT_EQ(answer.plain, ToHex(back.data(), 8)) << answer.key << " " << answer.cipher;
    }
}

// The library's tables agree with the reference under the library's
// convention for many keys and blocks, single and triple, both directions.
TEST(DesTest, MatchesTheReferenceInTheLibraryBitOrder)
{
    // Provides 64 cases of 24 bytes each. In each case, bytes 0–7 are key 1, bytes 8–15 are key 2
    // and bytes 16–23 are the block.
    const std::vector<BYTE> random = PatternBytes(64 * 24, 7);
    for (int i = 0; i < 64; ++i) {
        const uint8_t* key1 = &random[24 * i];
        const uint8_t* key2 = key1 + 8;
        const uint8_t* block = key1 + 16;
        for (bool decrypt : {false, true}) {
            uint8_t expected[8], actual[8];
            CTiEtnDes des;
            ReferenceDes(expected, block, key1, decrypt, DesConvention::Library);
            ASSERT_EQ(8, des.Startup(actual, block, 8, key1, 8, decrypt));
            EXPECT_EQ(ToHex(expected, 8), ToHex(actual, 8)) << "single, case " << i;

            ReferenceTripleDes(expected, block, key1, key2, decrypt, DesConvention::Library);
            ASSERT_EQ(8, des.Startup(actual, block, 8, key1, 16, decrypt));
            EXPECT_EQ(ToHex(expected, 8), ToHex(actual, 8)) << "triple, case " << i;
        }
    }
}

// What this library wrote before, it must read again: cipher texts in its own order.
TEST(DesTest, KnownAnswersInTheLibraryBitOrder)
{
    struct Case
    {
        const char* key;   // 8 bytes single, 16 bytes triple
        const char* plain;
        const char* cipher;
    };
    // Key length decides the mode: 16 hex digits give an 8-byte single key, and 32 give a 16-byte
    // triple key.
    const Case cases[] = {
        {"133457799bbcdff1", "0123456789abcdef", "d172a2135bdccb97"},
        {"0000000000000000", "0000000000000000", "acec93d9a7c03c98"},
        {"0123456789abcdeffedcba9876543210", "0123456789abcdef", "bfeb234c0f805810"},
    };
    for (const auto& c : cases) {
        // Sized at half the digit count because a Block holds only 8 bytes, so the 16-byte triple
        // key is parsed by this loop instead of FromHex.
        std::vector<BYTE> key(std::string(c.key).size() / 2);
        for (size_t i = 0; i < key.size(); ++i)
            key[i] = static_cast<BYTE>(std::stoul(std::string(c.key + 2 * i, 2), nullptr, 16));
        const Block plain = FromHex(c.plain);
        // Checks both directions in the library order: the cipher text must match the table, and
        // decrypting it must give the plain text back.
        const Block cipher = Des(plain, key, false);
        EXPECT_EQ(c.cipher, ToHex(cipher.data(), 8)) << c.key;
        EXPECT_EQ(c.plain, ToHex(Des(cipher, key, true).data(), 8)) << c.key;
    }
}

// DES has the complementation property: complementing both the key and the plain text complements
// the cipher text. The test checks this on 16 random key and block pairs.
TEST(DesTest, ComplementedKeyAndBlockGiveTheComplementedCipherText)
{
    const std::vector<BYTE> random = PatternBytes(16 * 16, 3);
    for (int i = 0; i < 16; ++i) {
        Block key{}, block{}, notKey{}, notBlock{};
        for (int j = 0; j < 8; ++j) {
            key[j] = random[16 * i + j];
            block[j] = random[16 * i + 8 + j];
            notKey[j] = static_cast<uint8_t>(~key[j]);
            notBlock[j] = static_cast<uint8_t>(~block[j]);
        }
        const Block c = Des(block, KeyOf(key), false);
        const Block nc = Des(notBlock, KeyOf(notKey), false);
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(static_cast<uint8_t>(~c[j]), nc[j]) << "case " << i;
    }
}

TEST(DesTest, TripleWithTwoEqualKeysIsSingleDes)
{
    const std::vector<BYTE> random = PatternBytes(16 * 8, 5);
    for (int i = 0; i < 8; ++i) {
        std::vector<BYTE> single(random.begin() + 16 * i, random.begin() + 16 * i + 8);
        std::vector<BYTE> doubled = single;
        // Builds a 16-byte key made of key 1 followed by itself. Encrypt-decrypt-encrypt under one
        // key then reduces to a single encryption, and the same holds when decrypting.
        doubled.insert(doubled.end(), single.begin(), single.end());
        Block block{};
        std::copy(random.begin() + 16 * i + 8, random.begin() + 16 * i + 16, block.begin());
        for (bool decrypt : {false, true})
            EXPECT_EQ(Des(block, single, decrypt), Des(block, doubled, decrypt)) << "case " << i;
    }
}

// A 12-byte key is longer than 8 bytes, so it selects triple DES. In the library bit order, the
// parity bit of each byte is 0x80. Flipping it in bytes 0, 3, 6 and 9 must not change the result,
// while flipping the key bit 0x40 must.
TEST(DesTest, ParityBitsOfTheKeyAreIgnored)
{
    const Block block = FromHex("0123456789abcdef");
    const std::vector<BYTE> key = {0x13, 0x34, 0x57, 0x79, 0x9b, 0xbc, 0xdf, 0xf1, 0x21, 0x43, 0x65, 0x07};
    std::vector<BYTE> flipped = key;
    for (size_t i = 0; i < flipped.size(); i += 3)
        flipped[i] ^= 0x80;
    EXPECT_EQ(Des(block, key, false), Des(block, flipped, false));
    std::vector<BYTE> changed = key;
    changed[0] ^= 0x40;
    EXPECT_NE(Des(block, key, false), Des(block, changed, false));
}

TEST(DesTest, KeyLengthDecidesBetweenSingleAndTriple)
{
    const Block block = FromHex("0011223344556677");
    const std::vector<BYTE> eight = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<BYTE> nine = eight;
    nine.push_back(0);
    std::vector<BYTE> tripleZero = eight;
    tripleZero.resize(16, 0);
    std::vector<BYTE> seventeen = tripleZero;
    seventeen.push_back(0x55);
    // A ninth byte of 0 still selects triple DES, with an all-zero key 2.
    EXPECT_NE(Des(block, eight, false), Des(block, nine, false));
    EXPECT_EQ(Des(block, tripleZero, false), Des(block, nine, false));
    EXPECT_EQ(Des(block, tripleZero, false), Des(block, seventeen, false));
    // Short keys are padded with zero bytes.
    const std::vector<BYTE> three = {1, 2, 3};
    const std::vector<BYTE> padded = {1, 2, 3, 0, 0, 0, 0, 0};
    EXPECT_EQ(Des(block, three, false), Des(block, padded, false));
}

// One object given changing keys must never reuse a stale schedule.
TEST(DesTest, OneObjectFollowsEveryKeyChange)
{
    const Block block = FromHex("fedcba9876543210");
    // Alternates single and triple keys, and some neighbours differ in only one byte of key 1 or
    // key 2. A schedule left over from an earlier call would therefore show up as a mismatch.
    const std::vector<std::vector<BYTE>> keys = {
        {1, 2, 3, 4, 5, 6, 7, 8},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
        {1, 2, 3, 4, 5, 6, 7, 8},
        {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 9},
        {9, 2, 3, 4, 5, 6, 7, 8},
    };
    CTiEtnDes shared;
    // The second pass repeats the sequence on the same object, so a schedule cached from the end
    // of the first pass must also be replaced.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& key : keys) {
            Block out{};
            shared.Startup(out.data(), block.data(), 8, key.data(), static_cast<int>(key.size()), FALSE);
            EXPECT_EQ(Des(block, key, false), out);
        }
    }
}

TEST(DesTest, BlockModeRoundsUpAndRestoresEveryBlock)
{
    const std::vector<BYTE> key = {'s', 'e', 'c', 'r', 'e', 't', '!', '?', 'k', 'e', 'y', '2'};
    for (int length : {1, 5, 8, 13, 16, 1000}) {
        const std::vector<BYTE> plain = PatternBytes(static_cast<size_t>(length), 11);
        // Rounds up to whole blocks: 1 becomes 8, 13 becomes 16, and 1000 stays 1000.
        const long rounded = (length + 7) / 8 * 8;
        // The cipher buffer has four 0xEE guard bytes past the rounded length, so any write beyond
        // the last block is caught.
        std::vector<BYTE> cipher(static_cast<size_t>(rounded) + 4, 0xEE), back(static_cast<size_t>(rounded));
        CTiEtnDes des;
        EXPECT_EQ(rounded, des.Startup(cipher.data(), plain.data(), length, key.data(), 12, FALSE));
        for (size_t i = static_cast<size_t>(rounded); i < cipher.size(); ++i)
            EXPECT_EQ(0xEE, cipher[i]) << "written past the rounded length " << length;
        // Decrypts the whole rounded length, padding included, so the zero bytes of the last
        // partial block come back.
        EXPECT_EQ(rounded, des.Startup(back.data(), cipher.data(), rounded, key.data(), 12, TRUE));
        std::vector<BYTE> expected = plain;
        expected.resize(static_cast<size_t>(rounded), 0);   // the partial block was taken with zero bytes
        EXPECT_EQ(expected, back) << "length " << length;
    }
}

TEST(DesTest, BlockModeWorksInPlace)
{
    const std::vector<BYTE> key = {8, 7, 6, 5, 4, 3, 2, 1};
    std::vector<BYTE> data = PatternBytes(64, 2);
    const std::vector<BYTE> original = data;
    std::vector<BYTE> separate(64);
    CTiEtnDes des;
    des.Startup(separate.data(), data.data(), 64, key.data(), 8, FALSE);
    des.Startup(data.data(), data.data(), 64, key.data(), 8, FALSE);
    EXPECT_EQ(separate, data);
    des.Startup(data.data(), data.data(), 64, key.data(), 8, TRUE);
    EXPECT_EQ(original, data);
}

TEST(DesTest, ExactLengthModeXorsTheTailWithTheFirstKeyByte)
{
    const std::vector<BYTE> key = {0x5A, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<BYTE> plain = PatternBytes(13, 4);
    std::vector<BYTE> out(13), back(13);
    CTiEtnDes des;
    // StartupEx returns the exact length 13, not the rounded 16. The first 8 bytes are one DES
    // block, and the 5 tail bytes are only XORed with key[0] (0x5A).
    EXPECT_EQ(13, des.StartupEx(out.data(), plain.data(), 13, key.data(), 8, FALSE));
    Block head{};
    std::copy(plain.begin(), plain.begin() + 8, head.begin());
    const Block expectedHead = Des(head, key, false);
    EXPECT_TRUE(std::equal(expectedHead.begin(), expectedHead.end(), out.begin()));
    for (int i = 8; i < 13; ++i)
        EXPECT_EQ(plain[i] ^ 0x5A, out[i]) << i;
    // XOR with the same byte undoes itself, so decrypting the 13 bytes restores the whole plain
    // text, tail included.
    EXPECT_EQ(13, des.StartupEx(back.data(), out.data(), 13, key.data(), 8, TRUE));
    EXPECT_EQ(plain, back);
}

TEST(DesTest, RejectsMissingBuffersAndEmptyLengths)
{
    const std::vector<BYTE> key = {1, 2, 3, 4, 5, 6, 7, 8};
    BYTE in[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    BYTE out[8] = {};
    CTiEtnDes des;
    // Each call here has a zero or negative length or a null pointer and must return 0.
    EXPECT_EQ(0, des.Startup(out, in, 0, key.data(), 8, FALSE));
    EXPECT_EQ(0, des.Startup(out, in, -3, key.data(), 8, FALSE));
    EXPECT_EQ(0, des.Startup(nullptr, in, 8, key.data(), 8, FALSE));
    EXPECT_EQ(0, des.Startup(out, nullptr, 8, key.data(), 8, FALSE));
    EXPECT_EQ(0, des.Startup(out, in, 8, nullptr, 8, FALSE));
    EXPECT_EQ(0, des.StartupEx(nullptr, in, 8, key.data(), 8, FALSE));
    EXPECT_EQ(0, des.StartupEx(out, in, 8, nullptr, 8, FALSE));
    EXPECT_EQ(0, des.StartupEx(out, in, 0, key.data(), 8, FALSE));
    // Out still being all zeros shows that none of the rejected calls wrote to it.
    for (BYTE b : out)
        EXPECT_EQ(0, b);
}

} // namespace
