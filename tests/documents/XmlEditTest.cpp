// XmlEditTest.cpp - CTiXmlDoc navigation and editing: positions, the exact
// text that each edit writes (line-break layout included), nodes,
// sub-documents, saved positions and copies.
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using NT = CTiXmlDoc::NodeTypes;
using NF = CTiXmlDoc::NodeFlags;

// FindElem moves the main position among siblings and FindChildElem moves the child position under
// the main element. IntoElem makes the child the main position, and OutOfElem goes back.
TEST(XmlNavigate, PositionsStepThroughTheTree)
{
    CTiXmlDoc doc(_T("<r><a>1</a><b x='y'><c/></b></r>"));
    EXPECT_FALSE(doc.IntoElem());   // no main position yet
    ASSERT_TRUE(doc.FindElem());
    EXPECT_STREQ(_T("r"), doc.GetTagName());
    EXPECT_FALSE(doc.FindElem());   // the root has no sibling
    EXPECT_STREQ(_T("r"), doc.GetTagName());
    ASSERT_TRUE(doc.FindChildElem(_T("b")));
    EXPECT_STREQ(_T("b"), doc.GetChildTagName());
    EXPECT_STREQ(_T("y"), doc.GetChildAttrib(_T("x")));
    EXPECT_STREQ(_T(""), doc.GetChildData());   // b has a child element
    ASSERT_TRUE(doc.IntoElem());
    EXPECT_STREQ(_T("b"), doc.GetTagName());
    // An index past the last attribute gives an empty name rather than a failure.
    EXPECT_STREQ(_T("x"), doc.GetAttribName(0));
    EXPECT_STREQ(_T(""), doc.GetAttribName(1));
    EXPECT_STREQ(_T("<c/>"), doc.GetElemContent());
    // After OutOfElem, b is again the child position under r, not merely the main position left
    // behind.
    ASSERT_TRUE(doc.OutOfElem());
    EXPECT_STREQ(_T("r"), doc.GetTagName());
    EXPECT_STREQ(_T("b"), doc.GetChildTagName());
    // ResetChildPos clears the child position, so the next FindChildElem starts again at the first
    // child, a.
    doc.ResetChildPos();
    ASSERT_TRUE(doc.FindChildElem());
    EXPECT_STREQ(_T("1"), doc.GetChildData());
    // At the top level there is no parent element to go back to.
    EXPECT_FALSE(doc.OutOfElem());
    // ResetPos clears the main and child positions, so no tag is current.
    doc.ResetPos();
    EXPECT_STREQ(_T(""), doc.GetTagName());
}

TEST(XmlNavigate, SubDocTakesTheWhiteSpaceUpToTheNextTag)
{
    CTiXmlDoc doc(_T("<r><a/>  \r\n<b/> x <c/></r>"));
    ASSERT_TRUE(doc.FindElem());
    ASSERT_TRUE(doc.FindChildElem(_T("a")));
    // Only white space lies between a and b, so it belongs to a's sub-document.
    EXPECT_STREQ(_T("<a/>  \r\n"), doc.GetChildSubDoc());
    ASSERT_TRUE(doc.FindChildElem(_T("b")));
    // The text " x " after b is not only white space, so none of it is taken.
    EXPECT_STREQ(_T("<b/>"), doc.GetChildSubDoc());
    ASSERT_TRUE(doc.IntoElem());
    // Read as the main position, b gives the same span as it did as the child.
    EXPECT_STREQ(_T("<b/>"), doc.GetSubDoc());
}

// Text and CDATA are joined in order, the comment is skipped and references are decoded: 1, 2, <3>
// and the character reference give "12<3>4". An empty element and one with no content both give
// "".
TEST(XmlNavigate, DataJoinsTextAndCDataAndDecodesReferences)
{
    CTiXmlDoc doc(_T("<r><a>x &amp; y</a><b>1<!--c-->2<![CDATA[<3>]]>&#52;</b><c/><d></d></r>"));
    ASSERT_TRUE(doc.FindElem());
    const LPCTSTR expected[] = {_T("x & y"), _T("12<3>4"), _T(""), _T("")};
    for (LPCTSTR data : expected) {
        ASSERT_TRUE(doc.FindChildElem());
        EXPECT_STREQ(data, doc.GetChildData());
    }
}

TEST(XmlNavigate, AttributesOfATagWithThousandsOfThemReadByIndexAndName)
{
    // The tag ends with a second a5 and an attribute B whose value is a reference, so index and
    // name reads are checked past ten thousand entries.
    const int count = 10000;
    CString text = _T("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><t");
    for (int i = 0; i < count; ++i) {
        CString attrib;
        attrib.Format(_T(" a%d='v%d'"), i, i);
        text += attrib;
    }
    text += _T(" a5='duplicate' B=\"&lt;\"/><u a5='other'/></r>");
    for (int flags : {0, static_cast<int>(CTiXmlDoc::DF_IGNORE_CASE)}) {
        CTiXmlDoc doc(flags);
        ASSERT_TRUE(doc.SetDoc(text));
        ASSERT_TRUE(doc.FindElem() && doc.IntoElem() && doc.FindElem(_T("t")));
        for (int i = 0; i < count; ++i) {
            CString name;
            name.Format(_T("a%d"), i);
            ASSERT_STREQ(name, doc.GetAttribName(i));
            CString value;
            value.Format(_T("v%d"), i);
            ASSERT_STREQ(value, doc.GetAttrib(name));
        }
        // The duplicate and B follow the ten thousand in document order, and the index after them
        // is empty.
        EXPECT_STREQ(_T("a5"), doc.GetAttribName(count));
        EXPECT_STREQ(_T("B"), doc.GetAttribName(count + 1));
        EXPECT_STREQ(_T(""), doc.GetAttribName(count + 2));
        EXPECT_STREQ(_T("v5"), doc.GetAttrib(_T("a5")));   // the first of two
        EXPECT_STREQ(_T("<"), doc.GetAttrib(_T("B")));
        // A7 matches a7 only when the case-ignoring flag is set.
        EXPECT_STREQ(flags != 0 ? _T("v7") : _T(""), doc.GetAttrib(_T("A7")));
        // A name matches only as a whole, so "a" finds nothing though it begins every name.
        EXPECT_STREQ(_T(""), doc.GetAttrib(_T("a")));
        // The flag read at each look-up, also when it changes between two.
        doc.SetDocFlags(flags ^ CTiXmlDoc::DF_IGNORE_CASE);
        EXPECT_STREQ(flags == 0 ? _T("v7") : _T(""), doc.GetAttrib(_T("A7")));
        doc.SetDocFlags(flags);

        // Another tag, then this one again; after an edit, the new text.
        ASSERT_TRUE(doc.FindElem(_T("u")));
        EXPECT_STREQ(_T("other"), doc.GetAttrib(_T("a5")));
        // ResetMainPos puts the main position before the first sibling, so FindElem can reach t
        // again.
        doc.ResetMainPos();
        ASSERT_TRUE(doc.FindElem(_T("t")));
        EXPECT_STREQ(_T("v5"), doc.GetAttrib(_T("a5")));
        // After a3 is changed in the middle of the tag, the attribute after it still reads its own
        // value.
        ASSERT_TRUE(doc.SetAttrib(_T("a3"), _T("new")));
        EXPECT_STREQ(_T("new"), doc.GetAttrib(_T("a3")));
        EXPECT_STREQ(_T("v4"), doc.GetAttrib(_T("a4")));
        // A new attribute goes after the last one, so z takes the index after B.
        ASSERT_TRUE(doc.SetAttrib(_T("z"), _T("added")));
        EXPECT_STREQ(_T("added"), doc.GetAttrib(_T("z")));
        EXPECT_STREQ(_T("z"), doc.GetAttribName(count + 2));
        // The declaration's attributes are read the same way.
        doc.ResetPos();
        // The mask makes FindNode stop only at a processing instruction, here the declaration.
        ASSERT_EQ(NT::NT_PROCESSING_INSTRUCTION, doc.FindNode(NT::NT_PROCESSING_INSTRUCTION));
        EXPECT_STREQ(_T("UTF-8"), doc.GetAttrib(_T("encoding")));
    }
}

TEST(XmlNavigate, NamesReadAreTheCallersOwnAndStayRightBeyondTheSharedOnes)
{
    // More distinct names than the document shares, and a caller changing
    // what it was given.
    CString text = _T("<r>");
    for (int i = 0; i < 5000; ++i) {
        CString element;
        element.Format(_T("<e%d n%d='1'/>"), i, i);
        text += element;
    }
    text += _T("</r>");
    CTiXmlDoc doc(text);
    ASSERT_TRUE(doc.FindElem() && doc.IntoElem());
    // The second round reads names that were already handed out once, so a copy changed in the
    // first round must not show up.
    for (int round = 0; round < 2; ++round) {
        doc.ResetMainPos();
        for (int i = 0; i < 5000; ++i) {
            ASSERT_TRUE(doc.FindElem());
            CString expected;
            expected.Format(_T("e%d"), i);
            CString name = doc.GetTagName();
            ASSERT_STREQ(expected, name);
            // Changing the returned copy must leave the next read of the same tag unchanged.
            name.MakeUpper();
            ASSERT_STREQ(expected, doc.GetTagName());
            expected.Format(_T("n%d"), i);
            CString attrib = doc.GetAttribName(0);
            ASSERT_STREQ(expected, attrib);
            attrib.SetAt(0, _T('x'));
            ASSERT_STREQ(expected, doc.GetAttribName(0));
        }
    }
}

// The reads into the caller's strings give what the by-value reads give, at
// every node of documents that hold each kind of node, attributes with and
// without values, references and duplicates. The same four strings serve the
// whole walk, so each read meets a buffer too small, one large enough, and
// one shared with a string the caller keeps, which must stay as it was.
TEST(XmlNavigate, ReadsIntoTheCallersStringsMatchTheByValueReads)
{
    // The first document holds every node kind. It also has a valueless attribute, an unquoted
    // value, an empty value, a stray end tag, values longer than any before them, and a duplicate
    // k with a K beside it. The others are an unended document, two top-level elements and the
    // empty text.
    const LPCTSTR documents[] = {
        _T("<?xml version='1.0' encoding=\"UTF-8\"?>\r\n<!DOCTYPE r>\r\n<!--c-->")
            _T("<r a='1' b=\"&lt;two&gt;\" c=3 checked d=''>t &amp; u<![CDATA[<d>]]><x y='z'/><!--e--></y>")
            _T("<long name='a value long enough to need a buffer of its own, longer than any before it'>")
            _T("text long enough to need a buffer of its own as well, &#x41;&#66; and more</long>")
            _T("<dup k='first' K='case' k='second'/><?pi p='q'?></r>"),
        _T("<a><b>x</b>"),   // not ended
        _T("<input checked/><e/>"),
        _T(""),
    };
    // These four strings serve every read in every document, so their buffers carry over from one
    // node to the next.
    CString tag, name, value, data;
    const CString kept(_T("kept by the caller"));
    int reads = 0;
    // check compares each read into a buffer with the by-value read of the same thing at the
    // current node.
    auto check = [&](CTiXmlDoc& doc) {
        // Every fourth read starts from a buffer the caller shares.
        if (++reads % 4 == 0)
            tag = name = value = data = kept;
        doc.GetTagName(tag);
        EXPECT_STREQ(doc.GetTagName(), tag);
        doc.GetData(data);
        EXPECT_STREQ(doc.GetData(), data);
        // Eight indices are more than any tag here has, so the last reads always meet the empty,
        // false result.
        for (int n = 0; n < 8; ++n) {
            const CString byValue = doc.GetAttribName(n);
            // The buffer form returns true exactly when a name exists at that index.
            EXPECT_EQ(!byValue.IsEmpty(), doc.GetAttribName(n, name));
            EXPECT_STREQ(byValue, name);
            if (byValue.IsEmpty())
                continue;
            // On a processing instruction the names are still the element's.
            const bool present = doc.GetAttrib(name, value);
            // Only on an element must each listed name be found; elsewhere the value read just has
            // to match the by-value read.
            if (doc.GetNodeType() == NT::NT_ELEMENT) {
                EXPECT_TRUE(present) << static_cast<LPCTSTR>(name);
            }
            EXPECT_STREQ(doc.GetAttrib(name), value);
        }
        // A name that is not there returns false and leaves the buffer empty, not holding the
        // previous value.
        EXPECT_FALSE(doc.GetAttrib(_T("absent"), value));
        EXPECT_STREQ(_T(""), value);
        EXPECT_FALSE(doc.GetAttrib(nullptr, value));
        EXPECT_STREQ(_T("kept by the caller"), kept);
    };
    for (LPCTSTR text : documents) {
        for (int flags : {0, static_cast<int>(CTiXmlDoc::DF_IGNORE_CASE)}) {
            CTiXmlDoc doc(flags);
            doc.SetDoc(text);
            check(doc);   // nothing current yet
            // FindNode returns 0 after the last sibling. Each element is entered, walked, left,
            // and checked once more after OutOfElem.
            std::function<void()> walk = [&] {
                while (const int type = doc.FindNode()) {
                    check(doc);
                    if (type == NT::NT_ELEMENT && doc.IntoElem()) {
                        walk();
                        doc.OutOfElem();
                        check(doc);
                    }
                }
            };
            walk();
        }
    }

    // The values present: empty ones too, and the first of two names.
    CTiXmlDoc doc(documents[0]);
    ASSERT_TRUE(doc.FindElem());
    // A valueless attribute is present with an empty value; unlike GetAttribPro, GetAttrib reports
    // an empty value as found.
    EXPECT_TRUE(doc.GetAttrib(_T("checked"), value));
    EXPECT_STREQ(_T(""), value);
    EXPECT_TRUE(doc.GetAttrib(_T("d"), value));
    EXPECT_TRUE(doc.GetAttrib(_T("b"), value));
    EXPECT_STREQ(_T("<two>"), value);
    ASSERT_TRUE(doc.FindChildElem(_T("dup")) && doc.IntoElem());
    // The first k wins, and K is a separate name because this document has no case-ignoring flag.
    EXPECT_TRUE(doc.GetAttrib(_T("k"), value));
    EXPECT_STREQ(_T("first"), value);
    // After an edit the reads see the new text.
    ASSERT_TRUE(doc.SetAttrib(_T("k"), _T("changed")));
    EXPECT_TRUE(doc.GetAttrib(_T("k"), value));
    EXPECT_STREQ(_T("changed"), value);
    // The edit leaves the names and their order intact, so index 2 is still the second k.
    EXPECT_TRUE(doc.GetAttribName(2, name));
    EXPECT_STREQ(_T("k"), name);
    // Past the last index, the call returns false and clears the buffer.
    EXPECT_FALSE(doc.GetAttribName(3, name));
    EXPECT_STREQ(_T(""), name);
    EXPECT_FALSE(doc.GetAttribName(-1, name));
}

TEST(XmlNavigate, FindNodeWalksEveryNodeTypeWithinTheParent)
{
    // The top level holds a declaration, white space, a document type, a comment and the root.
    // Inside the root, </y> closes nothing.
    CTiXmlDoc doc(_T("<?xml version='1.0'?>\r\n<!DOCTYPE r>\r\n<!--c--><r>t<![CDATA[d]]><x/><!--e--></y></r>"));
    struct Step
    {
        int type;
        LPCTSTR name;
        LPCTSTR data;
    };
    // For a processing instruction the data is the text between its delimiters, while a document
    // type gives its whole markup. Text nodes are named "#text" and comments "#comment".
    const Step top[] = {
        {NT::NT_PROCESSING_INSTRUCTION, _T("xml"), _T("xml version='1.0'")},
        {NT::NT_WHITESPACE, _T("#text"), _T("\r\n")},
        {NT::NT_DOCUMENT_TYPE, _T("r"), _T("<!DOCTYPE r>")},
        {NT::NT_WHITESPACE, _T("#text"), _T("\r\n")},
        {NT::NT_COMMENT, _T("#comment"), _T("c")},
        {NT::NT_ELEMENT, _T("r"), _T("")},
    };
    for (const Step& step : top) {
        EXPECT_EQ(step.type, doc.FindNode());
        EXPECT_EQ(step.type, doc.GetNodeType());
        EXPECT_STREQ(step.name, doc.GetTagName());
        EXPECT_STREQ(step.data, doc.GetData());
    }
    // Nothing follows the root, so FindNode reports 0.
    EXPECT_EQ(0, doc.FindNode());
    // The last node found was the element r, so IntoElem enters it.
    ASSERT_TRUE(doc.IntoElem());
    const Step inner[] = {
        {NT::NT_TEXT, _T("#text"), _T("t")},
        {NT::NT_CDATA_SECTION, _T("#cdata-section"), _T("d")},
        {NT::NT_ELEMENT, _T("x"), _T("")},
        {NT::NT_COMMENT, _T("#comment"), _T("e")},
        {NT::NT_LONE_END_TAG, _T("y"), _T("y")},
    };
    for (const Step& step : inner) {
        EXPECT_EQ(step.type, doc.FindNode());
        EXPECT_STREQ(step.name, doc.GetTagName());
        EXPECT_STREQ(step.data, doc.GetData());
    }
    EXPECT_EQ(0, doc.FindNode());

    // A mask skips what it does not name; elements passed stay current.
    doc.ResetMainPos();
    // The comment mask skips t, the CDATA section and x, and stops at e.
    EXPECT_EQ(NT::NT_COMMENT, doc.FindNode(NT::NT_COMMENT));
    EXPECT_STREQ(_T("e"), doc.GetData());
    // After e no comment or CDATA section is left among the siblings.
    EXPECT_EQ(0, doc.FindNode(NT::NT_COMMENT | NT::NT_CDATA_SECTION));
}

// One edit sequence and the exact text it must leave.
struct EditCase
{
    // Label printed when a check fails.
    const char* what;
    LPCTSTR start;
    // The edit returns true only when every step in it returned what the case expects.
    std::function<bool(CTiXmlDoc&)> edit;
    // The exact text the document must hold afterwards, line breaks included.
    LPCTSTR result;
};

TEST(XmlEdit, EditsWriteExactMarkup)
{
    // By default a new child gets a line break before and after it, and an empty element such as
    // <a/> is opened into a start and end tag. NF_WITH_NO_LINES leaves out the breaks.
    const EditCase cases[] = {
        {"child into an empty element", _T("<a/>"),
         [](CTiXmlDoc& d) { return d.FindElem() && d.AddChildElem(_T("b")); }, _T("<a>\r\n<b/>\r\n</a>")},
        {"child without line breaks", _T("<a/>"),
         [](CTiXmlDoc& d) { return d.FindElem() && d.AddChildElem(_T("b"), nullptr, NF::NF_WITH_NO_LINES); },
         _T("<a><b/></a>")},
        {"child into empty content", _T("<a></a>"),
         [](CTiXmlDoc& d) { return d.FindElem() && d.AddChildElem(_T("b"), _T("1")); },
         _T("<a>\r\n<b>1</b>\r\n</a>")},
        {"child into an element without end tag", _T("<r><a x='1'></r>"),
         [](CTiXmlDoc& d) { return d.FindElem() && d.FindChildElem() && d.IntoElem() && d.AddChildElem(_T("b")); },
         _T("<r><a x='1'>\r\n<b/>\r\n</a></r>")},
        {"data is escaped", _T("<r/>"),
         [](CTiXmlDoc& d) { return d.FindElem() && d.AddChildElem(_T("x"), _T("1<2"), NF::NF_WITH_NO_LINES); },
         _T("<r><x>1&lt;2</x></r>")},
        {"data as CDATA", _T("<r/>"),
         [](CTiXmlDoc& d) { return d.FindElem() && d.AddChildElem(_T("x"), _T("1<2"), NF::NF_WITH_NO_LINES | NF::NF_WITH_CDATA); },
         _T("<r><x><![CDATA[1<2]]></x></r>")},
        {"empty element forms", _T("<r/>"),
         [](CTiXmlDoc& d) {
             // NF_WITH_XHTML_SPACE writes "<s />" and NF_WITH_NO_END writes "<n>" alone. Data with
             // NF_WITH_NO_END is refused. The integer overload writes 42, and i follows n as a
             // sibling, since n has no end tag to enclose it.
             return d.FindElem() && d.AddChildElem(_T("s"), nullptr, NF::NF_WITH_XHTML_SPACE | NF::NF_WITH_NO_LINES)
                 && d.AddChildElem(_T("n"), nullptr, NF::NF_WITH_NO_END | NF::NF_WITH_NO_LINES)
                 && !d.AddChildElem(_T("bad"), _T("data"), NF::NF_WITH_NO_END)
                 && d.AddChildElem(_T("i"), 42, NF::NF_WITH_NO_LINES);
         },
         _T("<r><s /><n><i>42</i></r>")},
        {"siblings after and before", _T("<r>\r\n<a/>\r\n</r>"),
         [](CTiXmlDoc& d) {
             // b is added after the current child a. z is inserted before b, the new current
             // child. IntoElem makes z the main position, and y is inserted before it, giving a,
             // y, z, b.
             return d.FindElem() && d.FindChildElem(_T("a")) && d.AddChildElem(_T("b")) && d.InsertChildElem(_T("z"))
                 && d.IntoElem() && d.InsertElem(_T("y"));
         },
         _T("<r>\r\n<a/>\r\n<y/>\r\n<z/>\r\n<b/>\r\n</r>")},
        {"insert without current goes first", _T("<r>\r\n<a/>\r\n</r>"),
         [](CTiXmlDoc& d) { return d.FindElem() && d.InsertChildElem(_T("f")); }, _T("<r>\r\n<f/>\r\n<a/>\r\n</r>")},
        {"root into the empty document", _T(""),
         [](CTiXmlDoc& d) { return d.AddElem(_T("root")) && d.AddChildElem(_T("a"), _T("1")); },
         _T("<root>\r\n<a>1</a>\r\n</root>\r\n")},
        {"attribute appended, replaced, quoted", _T("<r a='1' >t</r>"),
         [](CTiXmlDoc& d) {
             // Replacing a's value switches to double quotes and escapes the quote. New attributes
             // go after the last one and before the space that preceded ">". NF_WITH_REFS keeps
             // the existing &amp; but escapes the bare & and <.
             return d.FindElem() && d.SetAttrib(_T("a"), _T("x\"y")) && d.AddAttrib(_T("b"), 7)
                 && d.SetAttrib(_T("c"), _T("&amp; & <"), NF::NF_WITH_REFS);
         },
         _T("<r a=\"x&quot;y\" b=\"7\" c=\"&amp; &amp; &lt;\" >t</r>")},
        {"attribute without value gets one", _T("<r flag/>"),
         [](CTiXmlDoc& d) { return d.FindElem() && d.SetAttrib(_T("flag"), _T("on")); }, _T("<r flag=\"on\"/>")},
        {"attribute of the XML declaration", _T("<?xml version=\"1.0\"?>\r\n<r/>"),
         [](CTiXmlDoc& d) { return d.FindNode() == NT::NT_PROCESSING_INSTRUCTION && d.SetAttrib(_T("encoding"), _T("UTF-8")); },
         _T("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r/>")},
        {"data replaced, refused with children", _T("<r><a>old</a><b><c/></b><e/></r>"),
         [](CTiXmlDoc& d) {
             // The data is escaped on writing. Setting data on b is refused because b holds an
             // element, and the integer overload writes 5.
             return d.FindElem() && d.FindChildElem(_T("a")) && d.SetChildData(_T("new&"))
                 && d.FindChildElem(_T("b")) && !d.SetChildData(_T("x")) && d.FindChildElem(_T("e"))
                 && d.SetChildData(5);
         },
         _T("<r><a>new&amp;</a><b><c/></b><e>5</e></r>")},
        {"CDATA data keeps ]]> whole", _T("<r/>"),
         [](CTiXmlDoc& d) { return d.FindElem() && d.SetData(_T("a]]>b"), NF::NF_WITH_CDATA) && d.GetData() == _T("a]]>b"); },
         _T("<r><![CDATA[a]]]]><![CDATA[>b]]></r>")},
        {"remove takes the following white space", _T("<r>\r\n<a/>\r\n<b/>\r\n</r>"),
         [](CTiXmlDoc& d) {
             // Removing b also takes the line break after it, and the child position moves to a,
             // the sibling before it. Removing a then leaves no child, and only the first line
             // break remains.
             return d.FindElem() && d.FindChildElem(_T("b")) && d.RemoveChildElem()
                 && d.GetChildTagName() == _T("a") && d.RemoveChildElem() && d.GetChildTagName().IsEmpty();
         },
         _T("<r>\r\n</r>")},
        {"content replaced by markup", _T("<r><a/></r>"),
         [](CTiXmlDoc& d) {
             // The new content is parsed, so its element b can be found and read at once.
             return d.FindElem() && d.SetElemContent(_T("x<b k='v'>y</b>z")) && d.FindChildElem(_T("b"))
                 && d.GetChildData() == _T("y");
         },
         _T("<r>x<b k='v'>y</b>z</r>")},
        {"sub-document keeps only its element span", _T("<r/>"),
         [](CTiXmlDoc& d) {
             // Only the element span from <s> to </s> is kept; the text before and after it is
             // dropped, and the usual line breaks are added around it.
             return d.FindElem() && d.AddChildSubDoc(_T(" lead <s><t>1</t></s> tail ")) && d.GetChildTagName() == _T("s")
                 && d.IntoElem() && d.FindChildElem(_T("t")) && d.GetChildData() == _T("1");
         },
         _T("<r>\r\n<s><t>1</t></s>\r\n</r>")},
        {"ill-formed sub-document goes in unchanged", _T("<r>\r\n<a/>\r\n</r>"),
         [](CTiXmlDoc& d) {
             // The malformed text goes in right after a, without line breaks. It is still indexed
             // well enough for t to be found.
             return d.FindElem() && d.FindChildElem() && d.AddChildSubDoc(_T("<s><t></s>")) && d.IntoElem()
                 && d.FindChildElem(_T("t"));
         },
         _T("<r>\r\n<a/><s><t></s>\r\n</r>")},
        {"nodes: declaration first, comment after the root", _T("<r/>"),
         [](CTiXmlDoc& d) {
             // With no position, InsertNode puts the declaration at the very start, followed by a
             // line break. After FindElem, AddNode places the comment after the root, and a line
             // break follows it.
             return d.InsertNode(NT::NT_PROCESSING_INSTRUCTION, _T("xml version=\"1.0\"")) && d.FindElem()
                 && d.AddNode(NT::NT_COMMENT, _T(" c "));
         },
         _T("<?xml version=\"1.0\"?>\r\n<r/><!-- c -->\r\n")},
        {"nodes: text, CDATA and element inside", _T("<r></r>"),
         [](CTiXmlDoc& d) {
             // Text nodes are escaped. An element node is given by its name and becomes current,
             // and InsertNode puts the white space before it.
             return d.FindElem() && d.IntoElem() && d.AddNode(NT::NT_TEXT, _T("a<b")) && d.AddNode(NT::NT_CDATA_SECTION, _T("c"))
                 && d.AddNode(NT::NT_ELEMENT, _T("e")) && d.GetTagName() == _T("e") && d.InsertNode(NT::NT_WHITESPACE, _T(" "));
         },
         _T("<r>a&lt;b<![CDATA[c]]> <e/></r>")},
        {"nodes that would end early are refused", _T("<r/>"),
         [](CTiXmlDoc& d) {
             // Content holding its own closing delimiter is refused, as is a lone end tag, so the
             // document stays "<r/>".
             return d.FindElem() && !d.AddNode(NT::NT_COMMENT, _T("a-->b")) && !d.AddNode(NT::NT_PROCESSING_INSTRUCTION, _T("p ?>"))
                 && !d.AddNode(NT::NT_CDATA_SECTION, _T("]]>")) && !d.AddNode(NT::NT_LONE_END_TAG, _T("r"));
         },
         _T("<r/>")},
        {"nodes added at the end follow the last element", _T("<r><a/><b/></r>"),
         [](CTiXmlDoc& d) {
             // The comment and the text go after b. The text then becomes current, so SetData
             // replaces it with u. The expected text shows c going in before b, the last element
             // passed.
             return d.FindElem() && d.IntoElem() && d.AddNode(NT::NT_COMMENT, _T("1")) && d.AddNode(NT::NT_TEXT, _T("t"))
                 && d.SetData(_T("u")) && d.InsertElem(_T("c")) && d.GetTagName() == _T("c");
         },
         _T("<r><a/><c/>\r\n<b/><!--1-->u\r\n</r>")},
        {"child setters act on the child while a node is current", _T("<r>t<a/></r>"),
         [](CTiXmlDoc& d) {
             // While a text node is current there is no child element, so both child setters fail
             // and the text is unchanged.
             return d.FindElem() && d.IntoElem() && d.FindNode() == NT::NT_TEXT && !d.SetChildData(_T("x"))
                 && !d.SetChildAttrib(_T("k"), _T("v")) && d.GetData() == _T("t");
         },
         _T("<r>t<a/></r>")},
        {"sub-documents inserted before", _T("<r><a/></r>"),
         [](CTiXmlDoc& d) {
             // With no child position, the sub-document goes first. After IntoElem, InsertSubDoc
             // puts t before s and makes it the main position, so GetData reads its 1.
             return d.FindElem() && d.InsertChildSubDoc(_T("<s/>")) && d.GetChildTagName() == _T("s")
                 && d.IntoElem() && d.InsertSubDoc(_T("<t>1</t>")) && d.GetData() == _T("1");
         },
         _T("<r><t>1</t>\r\n<s/>\r\n<a/></r>")},
        {"remove a node, the one before becomes current", _T("<r>t<!--c--><x/></r>"),
         [](CTiXmlDoc& d) {
             // After a node is removed, the node before it becomes current. Removing the comment
             // leaves the text current for SetData, and removing x makes that text current again.
             return d.FindElem() && d.IntoElem() && d.FindNode(NT::NT_COMMENT) == NT::NT_COMMENT && d.RemoveNode()
                 && d.GetNodeType() == NT::NT_TEXT && d.SetData(_T("u")) && d.FindNode() == NT::NT_ELEMENT
                 && d.RemoveNode() && d.GetNodeType() == NT::NT_TEXT;
         },
         _T("<r>u</r>")},
    };
    // Each case starts from its own document, so the cases cannot affect one another.
    for (const EditCase& c : cases) {
        CTiXmlDoc doc(c.start);
        EXPECT_TRUE(c.edit(doc)) << c.what;
        EXPECT_STREQ(c.result, doc.GetDoc()) << c.what;
        // The live index must agree with a fresh parse of the resulting text.
        CTiXmlDoc reparsed(doc.GetDoc());
        EXPECT_EQ(xmltest::Dump(reparsed), xmltest::Dump(doc)) << c.what;
    }
}

TEST(XmlEdit, AValuelessAttributeBeforeTheSlashKeepsTheElementEmptyThroughAnEdit)
{
    const LPCTSTR text = _T("<r><input checked/><b/></r>");
    CTiXmlDoc doc(text);
    ASSERT_TRUE(doc.IsWellFormed()) << static_cast<LPCTSTR>(doc.GetError());
    // The dump shows the valueless attribute as "checked=" and keeps input an empty element.
    EXPECT_EQ(std::wstring(L"r []\n  input checked= []\n  b []\n"), xmltest::Dump(doc));
    doc.ResetPos();
    ASSERT_TRUE(doc.FindElem() && doc.FindChildElem(_T("input")) && doc.IntoElem());
    // The new attribute goes after checked and before the slash, so input stays empty and reparses
    // to the same dump.
    ASSERT_TRUE(doc.SetAttrib(_T("x"), _T("1")));
    EXPECT_STREQ(_T("<r><input checked x=\"1\"/><b/></r>"), doc.GetDoc());
    const std::wstring edited = xmltest::Dump(doc);
    EXPECT_EQ(std::wstring(L"r []\n  input checked= x=1 []\n  b []\n"), edited);
    CTiXmlDoc reparsed(doc.GetDoc());
    EXPECT_EQ(edited, xmltest::Dump(reparsed));
}

TEST(XmlEdit, DocumentBuiltFromADeclarationReadsBack)
{
    CTiXmlDoc out;
    // The text holds only the declaration, so AddElem adds the root after it, followed by a line
    // break.
    out.SetDoc(_T("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    ASSERT_TRUE(out.AddElem(_T("catalog")));
    ASSERT_TRUE(out.AddChildElem(_T("item"), _T("Tea & biscuits")));
    ASSERT_TRUE(out.SetChildAttrib(_T("id"), 7));
    EXPECT_STREQ(_T("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<catalog>\r\n<item id=\"7\">Tea &amp; biscuits</item>\r\n")
                 _T("</catalog>\r\n"),
                 out.GetDoc());
    CTiXmlDoc in(out.GetDoc());
    EXPECT_TRUE(in.IsWellFormed());
    // The child search succeeds here without an earlier FindElem.
    ASSERT_TRUE(in.FindChildElem(_T("item")));
    EXPECT_STREQ(_T("7"), in.GetChildAttrib(_T("id")));
    EXPECT_STREQ(_T("Tea & biscuits"), in.GetChildData());
}

TEST(XmlEdit, ChildEditsNeedAMainPosition)
{
    CTiXmlDoc doc(_T("<r/>"));
    // With no main position, every child edit and every edit on the main element fails. The empty
    // name is refused as well, and the text stays as it was.
    EXPECT_FALSE(doc.AddChildElem(_T("a")));
    EXPECT_FALSE(doc.SetAttrib(_T("a"), _T("1")));
    EXPECT_FALSE(doc.SetData(_T("x")));
    EXPECT_FALSE(doc.RemoveElem());
    EXPECT_FALSE(doc.RemoveNode());
    EXPECT_FALSE(doc.AddElem(_T("")));
    EXPECT_STREQ(_T("<r/>"), doc.GetDoc());
}

TEST(XmlEdit, EditsThatWouldOverflowTheTagFieldsAreRefused)
{
    const CString longName(_T('n'), 1100);
    CTiXmlDoc doc(_T("<r/>"));
    ASSERT_TRUE(doc.FindElem());
    EXPECT_FALSE(doc.AddChildElem(longName, _T("data")));   // its end tag would not fit
    ASSERT_TRUE(doc.AddChildElem(longName));                 // an empty element has none
    // Either entering the long-named element or giving it a child must fail, since that child
    // would need an end tag for the long name.
    EXPECT_FALSE(doc.IntoElem() && doc.AddChildElem(_T("c")));
    doc.ResetPos();
    ASSERT_TRUE(doc.FindElem());
    // A value this long is refused, and whatever was accepted must still reparse to the same
    // index.
    EXPECT_FALSE(doc.SetAttrib(_T("big"), CString(_T('v'), 0x400000)));
    CTiXmlDoc reparsed(doc.GetDoc());
    EXPECT_TRUE(reparsed.IsWellFormed());
    EXPECT_EQ(xmltest::Dump(reparsed), xmltest::Dump(doc));
}

TEST(XmlSavedPos, RestoresMainChildAndParentPositions)
{
    CTiXmlDoc doc(_T("<r><a><b/></a><c/></r>"));
    // Saved before any FindElem, "top" holds no main or child position.
    ASSERT_TRUE(doc.SavePos(_T("top")));         // main parent only
    ASSERT_TRUE(doc.FindElem());
    ASSERT_TRUE(doc.FindChildElem(_T("a")));
    ASSERT_TRUE(doc.SavePos(_T("child")));
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.SavePos(_T("main")));
    ASSERT_TRUE(doc.SavePos(_T("other"), 3));    // creates maps 0 to 3
    // Resizing map 3, which already holds "other", fails, while map 4, holding nothing, can be
    // sized.
    EXPECT_FALSE(doc.SetMapSize(5, 3));
    EXPECT_TRUE(doc.SetMapSize(5, 4));

    doc.ResetPos();
    // Restoring "child" brings back both r as main and a as child.
    ASSERT_TRUE(doc.RestorePos(_T("child")));
    EXPECT_STREQ(_T("r"), doc.GetTagName());
    EXPECT_STREQ(_T("a"), doc.GetChildTagName());
    ASSERT_TRUE(doc.RestorePos(_T("main")));
    EXPECT_STREQ(_T("a"), doc.GetTagName());
    EXPECT_TRUE(doc.FindChildElem(_T("b")));
    // "top" has no main position, so FindElem starts again from the first top-level element.
    ASSERT_TRUE(doc.RestorePos(_T("top")));
    EXPECT_TRUE(doc.FindElem(_T("r")));
    EXPECT_TRUE(doc.RestorePos(_T("other"), 3));
    // A name is found only in the map it was saved in.
    EXPECT_FALSE(doc.RestorePos(_T("other"), 1));
    EXPECT_FALSE(doc.RestorePos(_T("nothing")));
    EXPECT_FALSE(doc.SavePos(nullptr));
}

// Saved positions at the removed element and at its descendant b are both dropped.
TEST(XmlSavedPos, RemovedElementsDropTheirSavedPositions)
{
    CTiXmlDoc doc(_T("<r><a><b/></a></r>"));
    ASSERT_TRUE(doc.FindElem());
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.FindElem(_T("a")));
    ASSERT_TRUE(doc.SavePos(_T("a")));
    ASSERT_TRUE(doc.FindChildElem(_T("b")));
    ASSERT_TRUE(doc.SavePos(_T("b")));
    ASSERT_TRUE(doc.RemoveElem());
    EXPECT_FALSE(doc.RestorePos(_T("a")));
    EXPECT_FALSE(doc.RestorePos(_T("b")));
}

TEST(XmlSavedPos, NamesWithTheSameSumShareABucketAndGrowIt)
{
    CTiXmlDoc doc(_T("<r><a/><b/><c/></r>"));
    ASSERT_TRUE(doc.SetMapSize(1));   // one bucket: every name collides
    ASSERT_TRUE(doc.FindElem());
    const LPCTSTR names[] = {_T("ab"), _T("ba"), _T("x1"), _T("x2"), _T("x3"), _T("x4"), _T("x5")};
    int n = 0;
    // Child n saves names[n] and names[n + 3]: a gets ab and x2, b gets ba and x3, and c gets x1
    // and x4. x5 is never saved, and all six share the one bucket.
    while (doc.FindChildElem()) {
        for (int k = 0; k < 2; ++k)
            ASSERT_TRUE(doc.SavePos(names[(n + k * 3) % 7]));
        ++n;
    }
    const LPCTSTR expected[] = {_T("a"), _T("b"), _T("c"), _T("a"), _T("b"), _T("c"), _T("")};
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(doc.RestorePos(names[i])) << i;
        EXPECT_STREQ(expected[i], doc.GetChildTagName()) << i;
    }
    EXPECT_FALSE(doc.RestorePos(names[6]));
}

TEST(XmlCopy, CopyAndAssignmentKeepTextPositionsAndSavedPositions)
{
    CTiXmlDoc doc(_T("<r><a>1</a><b>2</b></r>"));
    ASSERT_TRUE(doc.FindElem());
    ASSERT_TRUE(doc.FindChildElem(_T("b")));
    ASSERT_TRUE(doc.SavePos(_T("b")));
    // The copy takes the text, the positions and the saved names, and edits to it leave the source
    // untouched.
    CTiXmlDoc copy(doc);
    EXPECT_STREQ(_T("b"), copy.GetChildTagName());
    ASSERT_TRUE(copy.SetChildData(_T("changed")));
    EXPECT_STREQ(_T("2"), doc.GetChildData());
    CTiXmlDoc assigned;
    // Assignment also carries saved positions, so "b" can be restored after ResetPos.
    assigned = copy;
    assigned.ResetPos();
    ASSERT_TRUE(assigned.RestorePos(_T("b")));
    EXPECT_STREQ(_T("changed"), assigned.GetChildData());
    EXPECT_EQ(xmltest::Dump(copy), xmltest::Dump(assigned));
}

} // namespace
