// XmlRobustTest.cpp - CTiXmlDoc under random edits and hostile text.
//
// Random edit sequences must leave an index that navigates exactly as a fresh
// parse of the resulting text does. Truncated, mutated and deeply nested
// documents must parse, navigate and accept edits without crashing or
// hanging. All loops are seeded and bounded in count and time.
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace {

using NT = CTiXmlDoc::NodeTypes;
using NF = CTiXmlDoc::NodeFlags;
using Clock = std::chrono::steady_clock;

class Random
{
public:
    // A fixed seed makes each random sequence reproducible from the seed printed on failure.
    explicit Random(unsigned seed) : m_engine(seed) {}
    // Modulo of the engine output; n must be positive.
    int Below(int n) { return static_cast<int>(m_engine() % static_cast<unsigned>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

    CString Name()
    {
        // The names include a prefixed name, a leading underscore and a non-ASCII character.
        static const LPCTSTR names[] = {_T("a"), _T("b"), _T("item"), _T("x:y"), _T("_u"), _T("\x4e2d")};
        return names[Below(6)];
    }
    // Joins 0 to 3 pieces, so the result may be empty. The pieces carry raw markup characters that
    // the edit methods must cope with.
    CString Text()
    {
        static const LPCTSTR pieces[] = {_T("1"), _T("<"), _T("&"), _T(">"), _T("\""), _T("'"), _T("]]>"),
                                         _T("&amp;"), _T(" "), _T("\x00e9"), _T("\x4e2d"), _T("word")};
        CString text;
        for (int n = Below(4); n > 0; --n)
            text += pieces[Below(12)];
        return text;
    }
    // A balanced element whose attribute value is escaped including quotes. Half the time it also
    // holds a child with escaped text and a comment.
    CString SubDoc()
    {
        CString name = Name();
        CString text = _T("<") + name + _T(" k=\"") + CTiXmlDoc::EscapeText(Text(), NF::NF_ESCAPE_QUOTES) + _T("\">");
        if (Chance(50))
            text += _T("<c>") + CTiXmlDoc::EscapeText(Text()) + _T("</c><!-- n -->");
        return text + _T("</") + name + _T(">");
    }

private:
    std::mt19937 m_engine;
};

// Picks one of 24 operations uniformly, with each formatting flag chosen independently. Removals
// and ResetPos run only on a further chance, for example RemoveElem at 40% of 1/24. Return values
// are ignored, since failed calls are part of the exercise.
void RandomStep(CTiXmlDoc& doc, Random& r)
{
    const int flags = (r.Chance(30) ? NF::NF_WITH_NO_LINES : 0) | (r.Chance(20) ? NF::NF_WITH_CDATA : 0)
                    | (r.Chance(10) ? NF::NF_WITH_XHTML_SPACE : 0);
    switch (r.Below(24)) {
    case 0: doc.FindElem(); break;
    case 1: doc.FindChildElem(); break;
    case 2: doc.IntoElem(); break;
    case 3: doc.OutOfElem(); break;
    case 4: doc.ResetMainPos(); break;
    case 5: if (r.Chance(20)) doc.ResetPos(); break;
    case 6: doc.FindNode(); break;
    case 7: doc.AddElem(r.Name(), r.Text(), flags); break;
    case 8: doc.InsertElem(r.Name(), r.Text(), flags); break;
    case 9: doc.AddChildElem(r.Name(), r.Text(), flags); break;
    case 10: doc.InsertChildElem(r.Name(), r.Text(), flags); break;
    case 11: doc.SetAttrib(r.Name(), r.Text()); break;
    case 12: doc.SetChildAttrib(r.Name(), r.Below(1000)); break;
    case 13: doc.SetData(r.Text(), flags & NF::NF_WITH_CDATA); break;
    case 14: doc.SetChildData(r.Text(), flags & NF::NF_WITH_CDATA); break;
    case 15: if (r.Chance(40)) doc.RemoveElem(); break;
    case 16: if (r.Chance(40)) doc.RemoveChildElem(); break;
    case 17: doc.AddChildSubDoc(r.SubDoc()); break;
    case 18: doc.InsertSubDoc(r.SubDoc()); break;
    case 19: if (r.Chance(30)) doc.SetElemContent(_T("t") + r.SubDoc() + _T("u")); break;
    case 20: doc.AddNode(NT::NT_COMMENT, _T(" c ")); break;
    case 21: doc.InsertNode(r.Chance(50) ? NT::NT_TEXT : NT::NT_CDATA_SECTION, _T("z")); break;
    case 22: if (r.Chance(30)) doc.RemoveNode(); break;
    case 23: if (r.Chance(50)) doc.SavePos(r.Name()); else doc.RestorePos(r.Name()); break;
    }
}

TEST(XmlRobust, RandomEditsKeepTheIndexInStepWithTheText)
{
    const auto deadline = Clock::now() + std::chrono::seconds(6);
    int sequences = 0;
    // The deadline can end the run early, but at least 21 sequences must complete.
    for (unsigned seed = 1; seed <= 3000 && Clock::now() < deadline; ++seed, ++sequences) {
        Random r(seed);
        CTiXmlDoc doc(_T("<root>\r\n<a x='1'>t</a>\r\n<b/>\r\n</root>\r\n"));
        for (int step = 0; step < 60; ++step) {
            RandomStep(doc, r);
            // Steps 9, 19, … 59 are checked, six checks per sequence.
            if (step % 10 != 9)
                continue;
            CTiXmlDoc live(doc);   // dumping moves positions; keep doc's own
            // A fresh parse of the same text is the reference. Dumps and well-formedness must
            // match, or the incremental index drifted from the text.
            CTiXmlDoc reparsed(doc.GetDoc());
            ASSERT_EQ(xmltest::Dump(reparsed), xmltest::Dump(live)) << "seed " << seed << " step " << step << "\n"
                                                                    << static_cast<LPCTSTR>(doc.GetDoc());
            ASSERT_EQ(reparsed.IsWellFormed(), live.IsWellFormed()) << "seed " << seed;
        }
    }
    EXPECT_GT(sequences, 20);
}

// The sample combines a declaration, a doctype with '>' inside quotes and a comment, quoted '>' in
// an attribute, a reference, CDATA, a processing instruction, an empty element, an unquoted value
// and nesting.
const LPCTSTR kSample =
    _T("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE r [ <!ENTITY e \"v>\"> <!-- x --> ]>\r\n")
    _T("<r a='1' b=\"x>y\"><!-- c --><s>t &amp; &#x41;</s><![CDATA[<d>]]><?p q?>\r\n")
    _T("<e/><f g=h /><i><j><k>deep</k></j></i></r>\r\n");

// Navigation and edits on whatever the text gave; none may crash or hang.
void Exercise(CTiXmlDoc& doc)
{
    // Caps the dump at 65,536 characters.
    xmltest::Dump(doc, 1 << 16);
    doc.ResetPos();
    // Visits at most 40 nodes, so a broken node chain cannot loop forever.
    for (int i = 0; i < 40 && doc.FindNode() != 0; ++i) {
        doc.GetTagName();
        doc.GetData();
        doc.GetAttrib(_T("a"));
    }
    doc.ResetPos();
    if (doc.FindElem()) {
        doc.GetSubDoc();
        doc.GetElemContent();
        doc.SetAttrib(_T("n"), _T("v"));
        doc.FindChildElem();
        doc.AddChildElem(_T("new"), _T("d"));
        doc.SetChildData(_T("e"));
        doc.IntoElem();
        doc.FindNode();
        doc.AddNode(NT::NT_COMMENT, _T("m"));
        doc.RemoveNode();
        doc.OutOfElem();
        doc.RemoveChildElem();
        doc.RemoveElem();
    }
    // Reparses the edited text into a temporary that is destroyed at once.
    CTiXmlDoc(doc.GetDoc());
}

TEST(XmlRobust, TruncatedDocumentsParseNavigateAndEdit)
{
    const CString sample = kSample;
    // Tries every prefix of the sample, from empty to whole.
    for (int length = 0; length <= sample.GetLength(); ++length) {
        CTiXmlDoc doc(sample.Left(length));
        // The sample ends with "\r\n". Losing either character leaves it well-formed, and every
        // shorter prefix must fail with an error text.
        const bool whole = length >= sample.GetLength() - 2;   // all but the final line break
        EXPECT_EQ(whole, doc.IsWellFormed()) << length;
        EXPECT_TRUE(whole || !doc.GetError().IsEmpty()) << length;
        Exercise(doc);
    }
}

TEST(XmlRobust, MutatedDocumentsNeverCrashOrHang)
{
    // The array ends in two zero units, the explicit one and the terminator. Both can be drawn and
    // are turned into '<' or '>' below.
    static const TCHAR alphabet[] = _T("<>/!?-[]'\"=& \r\nabCD\x4e2d\0");
    const CString sample = kSample;
    Random r(7);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    int runs = 0;
    for (; runs < 3000 && Clock::now() < deadline; ++runs) {
        CString text = sample;
        // Applies one to six mutations: replace a unit, insert one, or delete one to five.
        for (int n = 1 + r.Below(6); n > 0; --n) {
            const int at = r.Below(text.GetLength());
            const TCHAR c = alphabet[r.Below(static_cast<int>(sizeof alphabet / sizeof alphabet[0]))];
            switch (r.Below(3)) {
            case 0: text.SetAt(at, c == 0 ? _T('<') : c); break;
            case 1: text.Insert(at, c == 0 ? _T('>') : c); break;
            default: text.Delete(at, 1 + r.Below(5)); break;
            }
        }
        CTiXmlDoc doc(text);
        Exercise(doc);
    }
    // The deadline may stop the run early, but at least 101 runs must finish.
    EXPECT_GT(runs, 100);
}

TEST(XmlRobust, TextWithAZeroUnitEndsAtIt)
{
    CString text(_T("<r><a/></r>"));
    text += _T('\0');
    text += _T("<b/>");
    // 11 units, one zero, then 4.
    ASSERT_EQ(16, text.GetLength());
    CTiXmlDoc doc(text);
    // The parse stops at the zero, so the "<b/>" after it is not a second root.
    EXPECT_TRUE(doc.IsWellFormed());
    Exercise(doc);
}

TEST(XmlRobust, DeeplyNestedHostileDocumentsStayBounded)
{
    const int depth = 100000;
    // Each pattern repeated 100,000 times is ill-formed: open elements, a lone end tag, an open
    // quote, an open comment or an open CDATA section.
    const LPCTSTR patterns[] = {_T("<a>"), _T("<a><b>"), _T("<a></b>"), _T("<a x='"), _T("<!--<a>"), _T("<a><![CDATA[")};
    for (LPCTSTR pattern : patterns) {
        const auto start = Clock::now();
        CString text;
        const int n = static_cast<int>(std::wcslen(pattern));
        LPTSTR p = text.GetBuffer(depth * n);
        for (int i = 0; i < depth; ++i)
            std::wmemcpy(p + i * n, pattern, n);
        text.ReleaseBuffer(depth * n);
        CTiXmlDoc doc(text);
        EXPECT_FALSE(doc.IsWellFormed()) << pattern;
        EXPECT_FALSE(doc.GetError().IsEmpty()) << pattern;
        Exercise(doc);
        // Each pattern, including Exercise, must finish in under 20 seconds.
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(20)) << pattern;
    }
}

} // namespace
