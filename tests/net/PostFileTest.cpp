// PostFileTest.cpp - the multipart upload, checked byte for byte against what
// the server received.
#include "NetTestSupport.h"

#include <gtest/gtest.h>

using namespace nettest;

namespace {

// The poster must write exactly this boundary. ExpectedBody and the Content-Type check both depend
// on it.
const std::string kBoundary = "---------------------------7b4a6d158c9";

// The body the upload must send for a file with this base name and content.
std::string ExpectedBody(const std::string& baseName, const std::string& contentType, const std::string& data,
                         const std::string& custom)
{
    // The layout is: the "upfile" part with its Content-Type and data, then the "Upload" field
    // with value End, then custom verbatim, then the closing delimiter ending in "--". custom must
    // bring its own leading delimiters and trailing CRLF, as CompanyField does.
    return "--" + kBoundary + "\r\n" +
           "Content-Disposition: form-data; name=\"upfile\"; filename=\"" + baseName + "\"\r\n" +
           "Content-Type: " + contentType + "\r\n\r\n" + data + "\r\n--" + kBoundary + "\r\n" +
           "Content-Disposition: form-data; name=\"Upload\"\r\n\r\nEnd\r\n" + custom + "--" + kBoundary + "--\r\n";
}

// This is the part the base AddMyCustomData is expected to add. Tests pass it as custom whenever
// the poster keeps the default fields.
std::string CompanyField()
{
    return "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"Company\"\r\n\r\nVantorel\r\n";
}

class PostFile : public ::testing::Test
{
protected:
    void SetUp() override { folder = ScratchFolder(L"post"); }

    // Uploads and returns the request the server logged.
    Request Upload(CTiHttpPostFile& poster, const CString& path, LPCTSTR contentType, CString& answer,
                   BOOL expected = TRUE, const CString& target = L"/upload")
    {
        // The mark is taken before posting, so Requests sees only this upload and exactly one
        // request is expected. When none is logged, a default Request with id 0 is returned.
        int mark = RequestMark();
        EXPECT_EQ(expected, poster.PostFile(HttpUrl(target), path, answer, contentType));
        std::vector<Request> requests = Requests(mark);
        EXPECT_EQ(1u, requests.size());
        return requests.empty() ? Request() : requests[0];
    }

    CString folder;
};

TEST_F(PostFile, BodyIsExactAndEndsWithTheClosingDelimiter)
{
    // 10000 bytes repeat the 251-byte pattern about 39 times, so a shifted or dropped block shows
    // up as an early first difference.
    std::string data = Content(0, 10000);
    WriteFileBytes(folder + L"data.zip", data);
    CTiHttpPostFile poster;
    CString answer = L"answer:";
    Request r = Upload(poster, folder + L"data.zip", nullptr, answer);
    // No content type was passed, and a .zip base name is expected to produce this type.
    std::string expected = ExpectedBody("data.zip", "application/x-zip-compressed", data, CompanyField());
    EXPECT_EQ("POST", r.method);
    EXPECT_EQ("multipart/form-data; boundary=" + kBoundary, r.contentType);
    EXPECT_EQ(static_cast<int>(expected.size()), r.bodyLength);
    EXPECT_TRUE(SameBytes(expected, RequestBody(r.id)));
    CString ok;
    // The answer keeps its "answer:" prefix, with the server's reply of "OK" and the body length
    // appended after it.
    ok.Format(L"answer:OK %d", static_cast<int>(expected.size()));
    EXPECT_STREQ(ok, answer);
}

TEST_F(PostFile, EmptyFileAndContentTypeThatStays)
{
    WriteFileBytes(folder + L"empty.bin", "");
    CTiHttpPostFile poster;
    CString answer;
    Request r = Upload(poster, folder + L"empty.bin", L"application/octet-stream", answer);
    EXPECT_TRUE(SameBytes(ExpectedBody("empty.bin", "application/octet-stream", "", CompanyField()),
                          RequestBody(r.id)));
    // Null keeps the type given before.
    r = Upload(poster, folder + L"empty.bin", nullptr, answer);
    EXPECT_TRUE(SameBytes(ExpectedBody("empty.bin", "application/octet-stream", "", CompanyField()),
                          RequestBody(r.id)));
    EXPECT_STREQ(L"application/octet-stream", poster.GetContentType());
    CTiHttpPostFile copy(poster);
    EXPECT_STREQ(L"application/octet-stream", copy.GetContentType());
}

TEST_F(PostFile, NonAsciiBaseNameIsSentInTheAnsiCodePageAndCounted)
{
    // The name contains a non-ASCII character. The expected bytes come from converting it with
    // CP_ACP, so they follow the machine's ANSI code page. bodyLength checks that the converted
    // byte count was used.
    CString name = L"caf\u00E9.zip";
    WriteFileBytes(folder + name, "abc");
    ASSERT_TRUE(FileExists(folder + name)) << std::wstring(folder);
    CTiHttpPostFile poster;
    CString answer;
    Request r = Upload(poster, folder + name, nullptr, answer);
    char ansi[64] = {};
    ::WideCharToMultiByte(CP_ACP, 0, name, -1, ansi, sizeof(ansi), nullptr, nullptr);
    std::string expected = ExpectedBody(ansi, "application/x-zip-compressed", "abc", CompanyField());
    EXPECT_EQ(static_cast<int>(expected.size()), r.bodyLength);
    EXPECT_TRUE(SameBytes(expected, RequestBody(r.id)));
}

class NoCustomFields : public CTiHttpPostFile
{
protected:
    // Returning empty leaves nothing between the Upload field and the closing delimiter.
    CString AddMyCustomData(LPCTSTR) override { return CString(); }
};

class TwoCustomFields : public CTiHttpPostFile
{
protected:
    // The User part is placed before whatever the base adds, so the body carries User first and
    // then the base's field.
    CString AddMyCustomData(LPCTSTR boundary) override
    {
        CString text;
        text.Format(L"--%s\r\nContent-Disposition: form-data; name=\"User\"\r\n\r\nann\r\n", boundary);
        return text + CTiHttpPostFile::AddMyCustomData(boundary);
    }
};

TEST_F(PostFile, DerivedClassesChooseTheFieldsAfterUpload)
{
    WriteFileBytes(folder + L"f.zip", "zz");
    CString answer;
    NoCustomFields none;
    Request r = Upload(none, folder + L"f.zip", nullptr, answer);
    EXPECT_TRUE(SameBytes(ExpectedBody("f.zip", "application/x-zip-compressed", "zz", ""), RequestBody(r.id)));

    TwoCustomFields two;
    r = Upload(two, folder + L"f.zip", nullptr, answer);
    std::string user = "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"User\"\r\n\r\nann\r\n";
    EXPECT_TRUE(SameBytes(ExpectedBody("f.zip", "application/x-zip-compressed", "zz", user + CompanyField()),
                          RequestBody(r.id)));
}

TEST_F(PostFile, FailuresAndEmptyAnswers)
{
    WriteFileBytes(folder + L"f.zip", "zz");
    CTiHttpPostFile poster;
    CString answer = L"x";
    // A 404 makes PostFile return FALSE and leaves answer as it was. The /empty target succeeds,
    // but its empty reply also leaves answer unchanged.
    Upload(poster, folder + L"f.zip", nullptr, answer, FALSE, L"/echo?status=404");
    EXPECT_STREQ(L"x", answer);
    Upload(poster, folder + L"f.zip", nullptr, answer, TRUE, L"/empty");
    EXPECT_STREQ(L"x", answer);
    // These two calls go straight to PostFile instead of through Upload, because no logged request
    // is checked for them. Port 1 is one where no test server listens.
    EXPECT_FALSE(poster.PostFile(HttpUrl(L"/upload"), folder + L"missing.zip", answer));
    EXPECT_FALSE(poster.PostFile(L"http://127.0.0.1:1/upload", folder + L"f.zip", answer));
}

} // namespace
