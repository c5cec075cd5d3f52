// HttpRequestTest.cpp - the one-shot GET and POST requests of CTiHttpClient,
// checked on the wire: the composed address, the body bytes narrow and wide,
// the extra headers, failures, and narrow answers converted as a whole.
#include "NetTestSupport.h"

#include <gtest/gtest.h>

using namespace nettest;

namespace {

class HttpRequest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.Logon(rec.Wnd(), L"OrbalTest")); }

    Recorder rec;
    CTiHttpClient client;
};

TEST_F(HttpRequest, GetComposesFirstMiddleAndLastPartsAndAppends)
{
    int mark = RequestMark();
    CString answer = L"kept:";
    ASSERT_TRUE(client.SendGetRequest(answer, HttpUrl(L"/echo?a=1"), L"&c=3", 42, L"&b=2"));
    EXPECT_STREQ(L"kept:/echo?a=1&b=2&c=3", answer);
    std::vector<Request> requests = Requests(mark);
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("GET", requests[0].method);
    EXPECT_EQ("/echo?a=1&b=2&c=3", requests[0].target);
}

TEST_F(HttpRequest, GetFailsOnErrorStatusesAndBadAddresses)
{
    CString answer;
    EXPECT_FALSE(client.SendGetRequest(answer, HttpUrl(L"/status?code=404"), L""));
    EXPECT_FALSE(client.SendGetRequest(answer, HttpUrl(L"/status?code=500"), L""));
    EXPECT_FALSE(client.SendGetRequest(answer, L"http://127.0.0.1:1/", L""));
    // A redirect loop ends too, at the twenty-first redirect.
    int mark = RequestMark();
    EXPECT_FALSE(client.SendGetRequest(answer, HttpUrl(L"/loop"), L""));
    EXPECT_EQ(21u, Requests(mark).size());
    EXPECT_TRUE(answer.IsEmpty());
    CTiHttpClient notLoggedOn;
    EXPECT_FALSE(notLoggedOn.SendGetRequest(answer, HttpUrl(L"/echo"), L""));
}

TEST_F(HttpRequest, GetFollowsRedirectsToTheWebOnly)
{
    CString answer;
    ASSERT_TRUE(client.SendGetRequest(answer, HttpUrl(L"/redirect?to=/echo%3Fr%3D1"), L""));
    EXPECT_STREQ(L"/echo?r=1", answer);
    EXPECT_FALSE(client.SendGetRequest(answer, HttpUrl(L"/redirect?to=file:///C:/windows/win.ini"), L""));
    EXPECT_STREQ(L"/echo?r=1", answer);
}

TEST_F(HttpRequest, PostSendsNarrowOrWideBodies)
{
    // Narrow: the ANSI code page's bytes (one for e-acute in 1252, two in 936).
    char ansi[32] = {};
    int ansiLength = ::WideCharToMultiByte(CP_ACP, 0, L"name=caf\u00E9&x=1", -1, ansi, sizeof(ansi), nullptr,
                                           nullptr) - 1;
    struct Case
    {
        BOOL wide;
        std::string bytes;
    } cases[] = {
        {FALSE, std::string(ansi, ansiLength)},
        {TRUE, std::string("n\0a\0m\0e\0=\0c\0a\0f\0\xE9\0&\0x\0=\0" "1\0", 26)},
    };
    for (const Case& c : cases) {
        int mark = RequestMark();
        CString answer;
        ASSERT_TRUE(client.SendPostRequest(answer, HttpUrl(L"/echo"), L"name=caf\u00E9&x=1", c.wide,
                                           L"Content-Type: application/x-www-form-urlencoded\r\n"));
        CString expected;
        expected.Format(L"OK %d", static_cast<int>(c.bytes.size()));
        EXPECT_STREQ(expected, answer);
        std::vector<Request> requests = Requests(mark);
        ASSERT_EQ(1u, requests.size());
        EXPECT_EQ("POST", requests[0].method);
        EXPECT_EQ("application/x-www-form-urlencoded", requests[0].contentType);
        EXPECT_TRUE(SameBytes(c.bytes, RequestBody(requests[0].id)));
    }
}

TEST_F(HttpRequest, PostFailsOnErrorStatusesAndKeepsTheAnswer)
{
    CString answer = L"before";
    EXPECT_FALSE(client.SendPostRequest(answer, HttpUrl(L"/echo?status=404"), L"x"));
    EXPECT_FALSE(client.SendPostRequest(answer, L"not a url", L"x"));
    EXPECT_STREQ(L"before", answer);
    EXPECT_TRUE(client.SendPostRequest(answer, HttpUrl(L"/empty"), L"x"));
    EXPECT_STREQ(L"before", answer);
}

// Run under the Chinese code page (936) as well: a double-byte character that
// straddles two 4,096-byte pieces arrives whole.
TEST_F(HttpRequest, NarrowAnswerIsConvertedAsAWhole)
{
    std::wstring expectedCodePage = Env(L"ORBAL_EXPECT_ACP");
    if (!expectedCodePage.empty()) {
        EXPECT_EQ(static_cast<UINT>(_wtoi(expectedCodePage.c_str())), ::GetACP());
    }
    // 4,095 bytes "a", then the GBK bytes of U+4E2D U+6587 (in code page 1252
    // four Latin characters).
    CString answer;
    ASSERT_TRUE(client.SendGetRequest(answer, HttpUrl(L"/narrow?pad=4095&hex=d6d0cec4"), L""));
    std::string bytes = std::string(4095, 'a') + "\xD6\xD0\xCE\xC4";
    wchar_t expected[4200] = {};
    int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), expected, 4200);
    EXPECT_EQ(length, answer.GetLength());
    EXPECT_STREQ(expected, answer);
    if (::GetACP() == 936) {
        EXPECT_STREQ(L"\u4E2D\u6587", answer.Right(2));
    }
}

} // namespace
