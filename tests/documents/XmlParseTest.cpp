// XmlParseTest.cpp - CTiXmlDoc's parser: well-formed and ill-formed documents
// with their exact error texts, the shape of the index built for broken
// structure, name matching and the tag-length limits.
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

namespace {

// One table row: the document text, the flags given to the CTiXmlDoc constructor, and what SetDoc,
// IsWellFormed and GetError must report. An empty error text goes with a well-formed document.
struct ParseCase
{
    LPCTSTR text;
    int flags;
    bool wellFormed;
    LPCTSTR error;
};

// Some rows show which check wins. "<a b='1" reports "No root element", while the same open tag
// under "<r>" reports the tag as unterminated. "<a b=x/>" is not ended because the unquoted value
// takes the slash, but "<a b=x />" is fine. "<A></a>" passes only with DF_IGNORE_CASE.
const ParseCase kParseCases[] = {
    {_T(""), 0, false, _T("Empty document")},
    {_T("<!-- only a comment -->"), 0, false, _T("No root element")},
    {_T("  text  "), 0, false, _T("No root element")},
    {_T("<a/><b/>"), 0, false, _T("Root element has sibling")},
    {_T("<a><b></a>"), 0, false, _T("End tag 'a' at offset 7 does not match start tag 'b' at offset 3")},
    {_T("<a><b><c></a>"), 0, false, _T("End tag 'a' at offset 10 does not match start tag 'c' at offset 6")},
    {_T("<a></b></a>"), 0, false, _T("No start tag for end tag 'b' at offset 3")},
    {_T("<a>"), 0, false, _T("Element 'a' at offset 0 not ended")},
    {_T("<a><b>x</b>"), 0, false, _T("Element 'a' at offset 0 not ended")},
    {_T("<r><a><b/>"), 0, false, _T("Element 'a' at offset 3 not ended")},
    {_T("<a b=x/>"), 0, false, _T("Element 'a' at offset 0 not ended")},
    {_T("<a><!-x --></a>"), 0, false, _T("Incorrect comment tag at offset 3")},
    {_T("<a><1/></a>"), 0, false, _T("Incorrect tag name character at offset 3")},
    {_T("<a><![x]></a>"), 0, false, _T("Incorrect tag at offset 3")},
    {_T("<a><!x></a>"), 0, false, _T("Incorrect ! tag at offset 3")},
    {_T("<a><![CDATA[x"), 0, false, _T("CDATA Section at offset 3 unterminated")},
    {_T("<r><a b='1"), 0, false, _T("Element tag at offset 3 unterminated")},
    {_T("<a b='1"), 0, false, _T("No root element")},
    {_T("<a></a"), 0, false, _T("Element end tag at offset 3 unterminated")},
    {_T("<a><?pi x"), 0, false, _T("Processing instruction at offset 3 unterminated")},
    {_T("<a><!-- x -"), 0, false, _T("Comment at offset 3 unterminated")},
    {_T("<r/><!DOCTYPE a [ <!ENTITY x '>'>"), 0, false, _T("Doctype at offset 4 unterminated")},
    {_T("<a><"), 0, false, _T("tag at offset 3 unterminated")},
    {_T("<a><!"), 0, false, _T("tag at offset 3 unterminated")},
    {_T("<A></a>"), 0, false, _T("No start tag for end tag 'a' at offset 3")},
    {_T("<A></a>"), CTiXmlDoc::DF_IGNORE_CASE, true, _T("")},
    {_T("<a/>"), 0, true, _T("")},
    {_T("<a b=\"x\"/>"), 0, true, _T("")},
    {_T("<input checked/>"), 0, true, _T("")},
    {_T("<input a=\"1\" checked/>"), 0, true, _T("")},
    {_T("<a b='>' c=\"/>\">t</a>"), 0, true, _T("")},
    {_T("<a b=x />"), 0, true, _T("")},
    {_T("<?xml version=\"1.0\"?>\r\n<!DOCTYPE a [ <!ENTITY e \"a>b\"> <!-- > --> ]>\r\n"
        "<a><![CDATA[<x>]]><?pi ?><!-- c --></a>\r\n"), 0, true, _T("")},
    {_T("<a><!ELEMENT x ANY></a>"), 0, true, _T("")},
    {_T("<a:b x:y='1'><_c/></a:b>"), 0, true, _T("")},
};

TEST(XmlParse, TableOfDocumentsGivesExactErrors)
{
    for (const ParseCase& c : kParseCases) {
        CTiXmlDoc doc(c.flags);
        EXPECT_EQ(c.wellFormed, doc.SetDoc(c.text)) << c.text;
        EXPECT_STREQ(c.error, doc.GetError()) << c.text;
        EXPECT_EQ(c.wellFormed, doc.IsWellFormed()) << c.text;
    }
}

// A document text and the xmltest::Dump output expected from navigating it. The dump has one line
// per element, indented two spaces per level, with attributes as name=value and data in brackets.
struct ShapeCase
{
    LPCTSTR text;
    LPCTSTR dump;
};

// Broken structure is indexed as far as the text allows: an element without
// end tag keeps its start tag only and its former children follow it.
const ShapeCase kShapeCases[] = {
    {_T("<a><b></a>"), _T("a []\n  b []\n")},
    {_T("<a><b><c/></a>"), _T("a []\n  b []\n  c []\n")},
    {_T("<a><b><c><d/></a>"), _T("a []\n  b []\n  c []\n  d []\n")},
    {_T("<r><a><b/></r>"), _T("r []\n  a []\n  b []\n")},
    {_T("<a><x/></b><y/></a>"), _T("a []\n  x []\n  y []\n")},
    {_T("<a><1/><b>t</b></a>"), _T("a []\n  b [t]\n")},
    {_T("<a x='1' y=\"2\" z>d</a>"), _T("a x=1 y=2 z= [d]\n")},
    {_T("<a><b>1</b><c>2</c></a>"), _T("a []\n  b [1]\n  c [2]\n")},
};

// Each text is parsed by the constructor. For "<a><b></a>", b keeps only its start tag, so it
// dumps one level under a with empty data.
TEST(XmlParse, BrokenStructureIsIndexedAndNavigable)
{
    for (const ShapeCase& c : kShapeCases) {
        CTiXmlDoc doc(c.text);
        EXPECT_EQ(std::wstring(c.dump), xmltest::Dump(doc)) << c.text;
    }
}

TEST(XmlParse, NotEndedChildStaysUnderItsParent)
{
    // The end tag belongs to a while b is still open. b is not ended, yet it is found as a's child
    // and its sub-document is just its start tag.
    CTiXmlDoc doc(_T("<a><b></a>"));
    ASSERT_TRUE(doc.FindElem(_T("a")));
    ASSERT_TRUE(doc.FindChildElem(_T("b")));
    EXPECT_STREQ(_T("b"), doc.GetChildTagName());
    EXPECT_STREQ(_T("<b>"), doc.GetChildSubDoc());
    EXPECT_FALSE(doc.IsWellFormed());
}

TEST(XmlParse, OnlyTheFirstErrorIsKept)
{
    // The text has two faults: the lone "</x>" at 3 and the bad name "<1/>" after it. GetError
    // reports the first one only.
    CTiXmlDoc doc(_T("<a></x><1/></a>"));
    EXPECT_STREQ(_T("No start tag for end tag 'x' at offset 3"), doc.GetError());
}

TEST(XmlParse, LoneEndTagsUnderDeepNestingMatchAsNearTheTop)
{
    // Below 32 open elements a lone end tag searches the open ones; deeper, it
    // is looked up by name. Both must give the same structure and texts.
    for (int depth : {5, 40}) {
        CString text = _T("<r>");
        for (int i = 0; i < depth; ++i)
            text += _T("<a>");
        // "<b[1]=x>" is 8 characters, so the lone "</x>" starts 8 past the current length. For
        // depth 5: "<r>" is 3, plus 5 times 3 is 18, so lone is 26.
        const int lone = text.GetLength() + 8;
        text += _T("<b[1]=x></x></b>");
        // These end tags are uppercase and close the lowercase "<a>" elements only because of
        // DF_IGNORE_CASE below.
        for (int i = 0; i < depth; ++i)
            text += _T("</A>");
        text += _T("</r>");
        CTiXmlDoc doc(CTiXmlDoc::DF_IGNORE_CASE);
        EXPECT_FALSE(doc.SetDoc(text));
        CString error;
        error.Format(_T("No start tag for end tag 'x' at offset %d"), lone);
        EXPECT_STREQ(error, doc.GetError()) << depth;
        // The loop enters r, every a and then b, which is depth + 2 levels. Inside b there is no
        // element, so FindElem fails there and the loop stops.
        int levels = 0;
        while (doc.FindElem() && doc.IntoElem())
            ++levels;
        EXPECT_EQ(depth + 2, levels) << depth;
        // This climbs back to b's level, whose name ends at the '=' as "b[1]".
        ASSERT_TRUE(doc.OutOfElem());
        EXPECT_STREQ(_T("b[1]"), doc.GetTagName());
    }
}

TEST(XmlParse, UnquotedValueEndingInSlashIsNotAnEmptyElement)
{
    // The unquoted value "x/" takes the slash, so a is not an empty element and the document is
    // not well-formed. a is still indexed with that value.
    CTiXmlDoc doc(_T("<r><a b=x/><c/></r>"));
    EXPECT_FALSE(doc.IsWellFormed());
    ASSERT_TRUE(doc.FindElem());
    ASSERT_TRUE(doc.FindChildElem(_T("a")));
    EXPECT_STREQ(_T("x/"), doc.GetChildAttrib(_T("b")));
}

TEST(XmlParse, NameMatchingAcceptsPathSuffixesAndFoldsCaseOnRequest)
{
    CTiXmlDoc doc(_T("<Root><Item n='1'/><item n='2'/></Root>"));
    ASSERT_TRUE(doc.FindElem(_T("Root")));
    // A request with a "[1]" or "/sub" suffix still matches the bare tag name, as these two calls
    // show.
    EXPECT_TRUE(doc.FindChildElem(_T("Item[1]")));
    EXPECT_STREQ(_T("1"), doc.GetChildAttrib(_T("n")));
    EXPECT_TRUE(doc.FindChildElem(_T("item/sub")));
    EXPECT_STREQ(_T("2"), doc.GetChildAttrib(_T("n")));
    // Each FindChildElem continues after the current child. Once the second child is current,
    // "Item" finds nothing further. "It" fails because a prefix of a name is not a match.
    EXPECT_FALSE(doc.FindChildElem(_T("Item")));
    EXPECT_FALSE(doc.FindChildElem(_T("It")));

    // With folding, "ROOT" finds Root, and "item" finds the first child Item, not item. "ITEM"
    // then moves on to the second child. The attribute name "N" matches n.
    CTiXmlDoc folded(CTiXmlDoc::DF_IGNORE_CASE);
    folded.SetDoc(_T("<Root><Item n='1'/><item n='2'/></Root>"));
    ASSERT_TRUE(folded.FindElem(_T("ROOT")));
    EXPECT_TRUE(folded.FindChildElem(_T("item")));
    EXPECT_TRUE(folded.FindChildElem(_T("ITEM")));
    EXPECT_STREQ(_T("2"), folded.GetChildAttrib(_T("N")));
}

TEST(XmlParse, CaseFoldingStopsAfterANonAsciiCharacter)
{
    CTiXmlDoc doc(CTiXmlDoc::DF_IGNORE_CASE);
    doc.SetDoc(_T("<r><\x00e9X/></r>"));
    ASSERT_TRUE(doc.FindElem());
    EXPECT_TRUE(doc.FindChildElem(_T("\x00e9X")));
    // This rewinds the child search, so the next lookup tests the same first child again.
    doc.ResetChildPos();
    // After the non-ASCII é, the following X is compared exactly, so "éx" misses even with
    // DF_IGNORE_CASE.
    EXPECT_FALSE(doc.FindChildElem(_T("\x00e9x")));
}

TEST(XmlParse, OversizedTagsBecomeErrorNodes)
{
    // A start tag beyond the 22-bit length field and an end tag beyond the
    // 10-bit one cannot be stored: they are reported, the rest is indexed.
    CString big(_T('a'), 0x400000);
    CTiXmlDoc doc(_T("<r><") + big + _T("/><ok/></r>"));
    EXPECT_STREQ(_T("Element tag at offset 3 too long"), doc.GetError());
    EXPECT_EQ(std::wstring(L"r []\n  ok []\n"), xmltest::Dump(doc));

    // An end tag of 1,103 characters exceeds 10 bits (1,023 max), while a start tag of this length
    // fits.
    CString name(_T('n'), 1100);
    CTiXmlDoc endTag(_T("<r><") + name + _T("></") + name + _T("></r>"));
    CString expected;
    // "<r><" is 4, the name 1,100 and ">" 1, so the end tag starts at 1,105.
    expected.Format(_T("End tag at offset %d too long"), 1100 + 5);
    EXPECT_STREQ(expected, endTag.GetError());
    ASSERT_TRUE(endTag.FindElem(_T("r")));
    // Only the end tag was rejected, so the element is still indexed under its full name.
    EXPECT_TRUE(endTag.FindChildElem(name));
}

TEST(XmlParse, RecordsGrowInSegmentsAndIndicesStayValid)
{
    // 200,000 elements cross several 65,536-record segments.
    CString text = _T("<r>");
    // At 65,536 records per segment, 200,000 elements plus the root need four segments.
    for (int i = 0; i < 200000; ++i)
        text += _T("<e/>");
    text += _T("</r>");
    CTiXmlDoc doc(text);
    ASSERT_TRUE(doc.IsWellFormed());
    ASSERT_TRUE(doc.FindElem());
    ASSERT_TRUE(doc.IntoElem());
    int count = 0;
    while (doc.FindElem(_T("e")))
        ++count;
    EXPECT_EQ(200000, count);
    // This adds after the last e, at the same level. Saving and restoring by name must find it
    // again across the segment boundaries.
    ASSERT_TRUE(doc.AddElem(_T("last"), _T("x")));
    ASSERT_TRUE(doc.SavePos(_T("last")));
    doc.ResetPos();
    ASSERT_TRUE(doc.RestorePos(_T("last")));
    EXPECT_STREQ(_T("x"), doc.GetData());
}

TEST(XmlParse, DeepNestingNeverUsesTheStack)
{
    const int depth = 200000;
    CString text;
    // Each level costs 7 characters: 3 for "<a>" and 4 for "</a>". The buffer holds 1,400,000
    // characters plus a terminator.
    LPTSTR p = text.GetBuffer(depth * 7 + 1);
    for (int i = 0; i < depth; ++i, p += 3)
        std::wmemcpy(p, L"<a>", 3);
    for (int i = 0; i < depth; ++i, p += 4)
        std::wmemcpy(p, L"</a>", 4);
    text.ReleaseBuffer(depth * 7);
    CTiXmlDoc doc(text);
    ASSERT_TRUE(doc.IsWellFormed());
    // Copying and releasing walk the deep tree too.
    CTiXmlDoc copy(doc);
    int levels = 0;
    while (copy.FindElem(_T("a")) && copy.IntoElem())
        ++levels;
    EXPECT_EQ(depth, levels);
    ASSERT_TRUE(doc.FindElem());
    // Removing the root element removes the whole document text.
    ASSERT_TRUE(doc.RemoveElem());
    EXPECT_STREQ(_T(""), doc.GetDoc());

    // Unclosed, the same depth closes iteratively at the end of the text: each
    // element keeps its start tag and the inner ones follow it as siblings.
    CTiXmlDoc open(text.Left(depth * 3));
    CString innermost;
    // The error names the innermost element, at (200,000 − 1) × 3 = 599,997.
    innermost.Format(_T("Element 'a' at offset %d not ended"), (depth - 1) * 3);
    EXPECT_STREQ(innermost, open.GetError());
    int siblings = 0;
    while (open.FindElem(_T("a")))
        ++siblings;
    EXPECT_EQ(depth, siblings);
}

} // namespace
