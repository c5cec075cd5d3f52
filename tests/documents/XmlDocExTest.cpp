// XmlDocExTest.cpp - CTiXmlDocEx: typed getters with defaults and the
// formatted attribute setters.
#include <Orbal.h>

#include <gtest/gtest.h>

namespace {

// General mixes attributes that parse, one that is empty and one too large for a signed 32-bit
// value, while Junk holds text that is no number, so each getter meets a case that converts and
// one that does not.
const LPCTSTR kSettings =
    _T("<Root><General a=\"12\" empty=\"\" ratio=\"0.25\" big=\"4000000000\">")
    _T("<Count>42</Count><Name>Orbal &amp; co</Name><Ratio>2.5</Ratio><Junk>x7</Junk>")
    _T("<Item k=\"v\" n=\"-3\"/></General></Root>");

// GetChildElem moves the child position to the next child of that name. It returns true with the
// converted data, or false with the default stored.
TEST(XmlDocEx, ElementGettersConvertOrFallBack)
{
    CTiXmlDocEx doc(kSettings);
    ASSERT_TRUE(doc.IntoElemPro(_T("Root")));
    ASSERT_TRUE(doc.FindElem(_T("General")));

    int count = 0;
    EXPECT_TRUE(doc.GetChildElem(_T("Count"), count, -1));
    EXPECT_EQ(42, count);
    CString name;
    EXPECT_TRUE(doc.GetChildElem(_T("Name"), name, _T("none")));
    EXPECT_STREQ(_T("Orbal & co"), name);
    double ratio = 0;
    EXPECT_TRUE(doc.GetChildElem(_T("Ratio"), ratio, 9.0));
    EXPECT_DOUBLE_EQ(2.5, ratio);
    long junk = -1;
    EXPECT_TRUE(doc.GetChildElem(_T("Junk"), junk, 5L));   // found: the conversion's 0, not the default
    EXPECT_EQ(0, junk);
    unsigned long missing = 1;
    EXPECT_FALSE(doc.GetChildElem(_T("Missing"), missing, 77ul));
    EXPECT_EQ(77ul, missing);
    EXPECT_FALSE(doc.GetChildElem(_T("Name"), name, _T("fallback")));   // searching goes on after Name
    EXPECT_STREQ(_T("fallback"), name);

    // A fresh document has no main position yet, so General, which is nested in Root, is not found
    // at this level.
    CTiXmlDocEx top(kSettings);
    CString root;
    EXPECT_FALSE(top.GetElem(_T("General"), root, _T("no")));
    EXPECT_STREQ(_T("no"), root);
    EXPECT_FALSE(top.IntoElemPro(_T("General")));
}

TEST(XmlDocEx, AttributeGettersTreatEmptyAsAbsent)
{
    CTiXmlDocEx doc(kSettings);
    ASSERT_TRUE(doc.IntoElemPro(_T("Root")));
    ASSERT_TRUE(doc.FindElem(_T("General")));

    int a = 0;
    // GetAttribPro reads the attribute on the main element; an empty value counts as missing, so
    // "empty" yields the default 9 and false.
    EXPECT_TRUE(doc.GetAttribPro(_T("a"), a, -1));
    EXPECT_EQ(12, a);
    int empty = 0;
    EXPECT_FALSE(doc.GetAttribPro(_T("empty"), empty, 9));
    EXPECT_EQ(9, empty);
    double ratio = 0;
    EXPECT_TRUE(doc.GetAttribPro(_T("ratio"), ratio, 1.0));
    EXPECT_DOUBLE_EQ(0.25, ratio);
    unsigned long big = 0;
    EXPECT_TRUE(doc.GetAttribPro(_T("big"), big, 0ul));
    EXPECT_EQ(4000000000ul, big);
    CString absent;
    EXPECT_FALSE(doc.GetAttribPro(_T("nope"), absent, _T("d")));
    EXPECT_STREQ(_T("d"), absent);

    // The child setters and getters work on the element that FindChildElem made the child
    // position.
    ASSERT_TRUE(doc.FindChildElem(_T("Item")));
    CString k;
    EXPECT_TRUE(doc.GetChildAttribPro(_T("k"), k, _T("")));
    EXPECT_STREQ(_T("v"), k);
    long n = 0;
    EXPECT_TRUE(doc.GetChildAttribPro(_T("n"), n, 0L));
    EXPECT_EQ(-3, n);
    EXPECT_FALSE(doc.GetChildAttribPro(_T("z"), n, 8L));
    EXPECT_EQ(8, n);
}

TEST(XmlDocEx, FormattedAttributes)
{
    CTiXmlDocEx doc;
    ASSERT_TRUE(doc.AddElem(_T("Shape")));
    // The value is formatted with the printf-style format given, so 2/3 with "%.3f" is stored as
    // "0.667".
    EXPECT_TRUE(doc.AddAttribPro(_T("w"), 2.0 / 3.0, "%.3f"));
    EXPECT_TRUE(doc.AddChildElem(_T("Point")));
    EXPECT_TRUE(doc.AddChildAttribPro(_T("x"), 1.5, "%e"));
    EXPECT_STREQ(_T("0.667"), doc.GetAttrib(_T("w")));
    EXPECT_STREQ(_T("1.500000e+000"), doc.GetChildAttrib(_T("x")));

    // The format alone is longer than the 255 characters that the stored value keeps.
    const std::string wide(300, '9');
    EXPECT_TRUE(doc.AddAttribPro(_T("long"), 1.0, (wide + "%f").c_str()));   // cut at the buffer, not past it
    EXPECT_EQ(255, doc.GetAttrib(_T("long")).GetLength());
}

} // namespace
