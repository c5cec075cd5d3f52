// bench_xml.cpp - parse time of CTiXmlDoc against RapidXML on the same UTF-16
// text in one process, plus file loading, a full traversal, appending and
// peak memory.
//
// Corpora: shared-mime-info's freedesktop.org.xml, a generated attribute-heavy
// document of 50 million characters and a generated document of 3 million
// elements (characters above U+00FF in the first are remapped, see main).
// A full traversal of the first two (reading by value and into strings kept
// across the walk) is measured against their parse, and
// the cost of editing in place against building by appending.
// RapidXML parses in place in wide-character mode, so each of its
// runs gets a fresh copy of the text (the copy is not timed). Times are
// medians of several runs. The last line is the ratio to RapidXML.
#include <Orbal.h>

#include "BenchClock.h"

#include <psapi.h>
#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

PROCESS_MEMORY_COUNTERS MemoryCounters()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

double Megabytes(SIZE_T bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Appends text to a growing wide buffer.
class Builder
{
public:
    explicit Builder(size_t reserve) { m_text.reserve(reserve); }
    Builder& operator<<(const wchar_t* text)
    {
        m_text += text;
        return *this;
    }
    Builder& operator<<(unsigned value)
    {
        wchar_t digits[16];
        std::swprintf(digits, 16, L"%u", value);
        m_text += digits;
        return *this;
    }
    size_t Size() const { return m_text.size(); }
    CString Take() { return CString(m_text.c_str(), static_cast<int>(m_text.size())); }

private:
    std::wstring m_text;
};

// About 50 million characters of elements that carry six attributes each,
// some with references, some with text.
CString AttributeHeavy()
{
    const size_t target = 50u * 1000 * 1000;
    Builder b(target + 1000);
    b << L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<catalog>\r\n";
    for (unsigned i = 0; b.Size() < target; ++i) {
        b << L"<item id=\"" << i << L"\" name=\"item-" << i * 7 << L"\" type=\"" << (i % 3 ? L"alpha" : L"beta&amp;gamma")
          << L"\" price=\"" << i % 1000 << L".99\" owner='user" << i % 97 << L"' flag=\"" << (i & 1 ? L"true" : L"false")
          << L"\"";
        if (i % 4 == 0)
            b << L">note " << i << L" &lt;ok&gt;</item>\r\n";
        else
            b << L"/>\r\n";
    }
    b << L"</catalog>\r\n";
    return b.Take();
}

// Three million elements in groups of 100 under one root.
CString ManyElements()
{
    Builder b(3000000u * 8 + 100000);
    b << L"<root>\n";
    for (unsigned g = 0; g < 30000; ++g) {
        b << L"<g>";
        for (int e = 0; e < 99; ++e)
            b << L"<e>" << static_cast<unsigned>(e) << L"</e>";
        b << L"</g>\n";
    }
    b << L"</root>\n";
    return b.Take();
}

struct ParseResult
{
    double ours = 0;
    double rapid = 0;
    size_t elements = 0;
};

size_t CountRapid(rapidxml::xml_node<wchar_t>* node)
{
    size_t count = 0;
    std::vector<rapidxml::xml_node<wchar_t>*> stack{node};
    while (!stack.empty()) {
        auto* n = stack.back();
        stack.pop_back();
        for (auto* c = n->first_node(); c; c = c->next_sibling()) {
            if (c->type() == rapidxml::node_element) {
                ++count;
                stack.push_back(c);
            }
        }
    }
    return count;
}

ParseResult CompareParse(const CString& text, int runs)
{
    ParseResult result;
    std::vector<double> ours;
    std::vector<double> rapid;
    const size_t length = static_cast<size_t>(text.GetLength());
    std::unique_ptr<wchar_t[]> copy(new wchar_t[length + 1]);
    for (int run = 0; run < runs; ++run) {
        {
            CTiXmlDoc doc;
            const double start = bench::NowSeconds();
            const bool wellFormed = doc.SetDoc(text);
            ours.push_back(bench::NowSeconds() - start);
            if (!wellFormed)
                std::printf("  CTiXmlDoc: %ls\n", static_cast<LPCTSTR>(doc.GetError()));
        }
        std::copy(static_cast<LPCTSTR>(text), static_cast<LPCTSTR>(text) + length + 1, copy.get());
        auto doc = std::make_unique<rapidxml::xml_document<wchar_t>>();
        try {
            const double start = bench::NowSeconds();
            doc->parse<0>(copy.get());
            rapid.push_back(bench::NowSeconds() - start);
            if (run == 0)
                result.elements = CountRapid(doc.get());
        }
        catch (const rapidxml::parse_error& e) {
            std::printf("  RapidXML: %s\n", e.what());
            rapid.push_back(0);
        }
    }
    result.ours = bench::Median(ours);
    result.rapid = bench::Median(rapid);
    return result;
}

// Visits every element in document order through navigation; down(true)
// and down(false) are called when the walk enters and leaves an element's
// children.
template <typename Visit, typename Down>
void Walk(CTiXmlDoc& doc, Visit visit, Down down)
{
    doc.ResetPos();
    int depth = 0;
    for (;;) {
        if (doc.FindElem()) {
            visit();
            doc.IntoElem();
            down(true);
            ++depth;
            continue;
        }
        if (depth == 0 || !doc.OutOfElem())
            return;
        down(false);
        --depth;
    }
}

// Reads every element's name, attributes and data.
size_t Traverse(CTiXmlDoc& doc)
{
    size_t characters = 0;
    Walk(
        doc,
        [&] {
            characters += doc.GetTagName().GetLength();
            for (int a = 0;; ++a) {
                const CString name = doc.GetAttribName(a);
                if (name.IsEmpty())
                    break;
                characters += name.GetLength() + doc.GetAttrib(name).GetLength();
            }
            characters += doc.GetData().GetLength();
        },
        [](bool) {});
    return characters;
}

// The same walk reading into four strings kept across it, whose buffers
// the reads reuse.
size_t TraverseInto(CTiXmlDoc& doc)
{
    size_t characters = 0;
    CString tag, name, value, data;
    Walk(
        doc,
        [&] {
            doc.GetTagName(tag);
            characters += tag.GetLength();
            for (int a = 0; doc.GetAttribName(a, name); ++a) {
                doc.GetAttrib(name, value);
                characters += name.GetLength() + value.GetLength();
            }
            doc.GetData(data);
            characters += data.GetLength();
        },
        [](bool) {});
    return characters;
}

// Gives every element one attribute more, in place.
size_t AddAttributeEverywhere(CTiXmlDoc& doc)
{
    size_t edits = 0;
    Walk(doc, [&] { edits += doc.SetAttrib(_T("seen"), _T("1")) ? 1 : 0; }, [](bool) {});
    return edits;
}

// The same elements, attributes and data, each element with the extra
// attribute, written into a new document by appending.
CTiXmlDoc CopyByAppending(CTiXmlDoc& source)
{
    CTiXmlDoc copy;
    Walk(
        source,
        [&] {
            const CString data = source.GetData();
            copy.AddElem(source.GetTagName(), data.IsEmpty() ? nullptr : static_cast<LPCTSTR>(data),
                         CTiXmlDoc::NF_WITH_NO_LINES);
            for (int a = 0;; ++a) {
                const CString name = source.GetAttribName(a);
                if (name.IsEmpty())
                    break;
                copy.SetAttrib(name, source.GetAttrib(name));
            }
            copy.SetAttrib(_T("seen"), _T("1"));
        },
        [&](bool in) {
            if (in)
                copy.IntoElem();
            else
                copy.OutOfElem();
        });
    return copy;
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    struct Corpus
    {
        const char* name;
        CString text;
        int runs;
    };
    std::vector<Corpus> corpora;
    {
        CString text;
        CString report;
        if (!CTiXmlDoc::ReadTextFile(_T("Z:\\usr\\share\\mime\\packages\\freedesktop.org.xml"), text, &report)) {
            std::printf("freedesktop.org.xml: %ls (install shared-mime-info)\n", static_cast<LPCTSTR>(report));
            return 1;
        }
        // RapidXML's character tables look at the low byte of a wide
        // character only, so U+3C00 reads as "<" and U+4E00 as the end of the
        // text. Both parsers get the same text with every character above
        // U+00FF moved to one whose low byte is a letter.
        LPTSTR p = text.GetBuffer(text.GetLength());
        for (int i = 0; i < text.GetLength(); ++i)
            if (p[i] > 0xFF)
                p[i] = static_cast<TCHAR>(0x100 | ('a' + p[i] % 26));
        text.ReleaseBuffer(text.GetLength());
        corpora.push_back({"freedesktop.org.xml", text, 9});
    }
    corpora.push_back({"attribute-heavy", AttributeHeavy(), 5});
    corpora.push_back({"3M elements", ManyElements(), 5});

    std::printf("%-20s %12s %10s %12s %12s %8s\n", "corpus", "chars", "elements", "CTiXmlDoc ms", "RapidXML ms", "ratio");
    double worst = 0;
    std::string ratios;
    for (const Corpus& corpus : corpora) {
        const ParseResult r = CompareParse(corpus.text, corpus.runs);
        const double ratio = r.rapid > 0 ? r.ours / r.rapid : 0;
        worst = std::max(worst, ratio);
        std::printf("%-20s %12d %10u %12.1f %12.1f %8.2f\n", corpus.name, corpus.text.GetLength(),
                    static_cast<unsigned>(r.elements), r.ours * 1000, r.rapid * 1000, ratio);
        char piece[64];
        std::snprintf(piece, sizeof piece, "%s%s %.2f", ratios.empty() ? "" : ", ", corpus.name, ratio);
        ratios += piece;
    }

    // Loading the attribute-heavy corpus from a UTF-8 file.
    TCHAR folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const CString file = CString(folder) + _T("orbal_bench_xml.xml");
    {
        CString report;
        int flags = 0;
        CTiXmlDoc::WriteTextFile(file, corpora[1].text, &report, &flags);
        WIN32_FILE_ATTRIBUTE_DATA info{};
        ::GetFileAttributesExW(file, GetFileExInfoStandard, &info);
        const double megabytes = static_cast<double>(info.nFileSizeLow) / (1024.0 * 1024.0);
        std::vector<double> times;
        for (int run = 0; run < 3; ++run) {
            CTiXmlDoc doc;
            const double start = bench::NowSeconds();
            doc.Load(file);
            times.push_back(bench::NowSeconds() - start);
        }
        const double t = bench::Median(times);
        std::printf("load UTF-8 file: %.1f MB in %.1f ms, %.1f MB/s\n", megabytes, t * 1000, megabytes / t);
        ::DeleteFileW(file);
    }

    // A full traversal against the parse of the same text, in both forms of
    // the reads: each run parses into a fresh document and walks it, so that
    // parse and walk meet the same load and the walk starts from nothing.
    double worstWalk = 0;
    double worstInto = 0;
    std::string walkRatios;
    for (size_t c = 0; c < 2; ++c) {
        const Corpus& corpus = corpora[c];
        std::vector<double> parse;
        std::vector<double> walk;
        std::vector<double> walkInto;
        size_t characters = 0;
        size_t charactersInto = 0;
        for (int run = 0; run < corpus.runs; ++run) {
            CTiXmlDoc doc;
            double start = bench::NowSeconds();
            doc.SetDoc(corpus.text);
            parse.push_back(bench::NowSeconds() - start);
            start = bench::NowSeconds();
            characters = Traverse(doc);
            walk.push_back(bench::NowSeconds() - start);
            start = bench::NowSeconds();
            charactersInto = TraverseInto(doc);
            walkInto.push_back(bench::NowSeconds() - start);
        }
        const double ratio = bench::Median(walk) / bench::Median(parse);
        const double ratioInto = bench::Median(walkInto) / bench::Median(parse);
        worstWalk = std::max(worstWalk, ratio);
        worstInto = std::max(worstInto, ratioInto);
        std::printf("traverse %s: %.1f ms against a parse of %.1f ms, %.2f times (%u characters read); "
                    "reading into kept strings %.1f ms, %.2f times (%u characters)\n",
                    corpus.name, bench::Median(walk) * 1000, bench::Median(parse) * 1000, ratio, static_cast<unsigned>(characters),
                    bench::Median(walkInto) * 1000, ratioInto, static_cast<unsigned>(charactersInto));
        char piece[96];
        std::snprintf(piece, sizeof piece, "%s%s %.2f (into kept strings %.2f)", walkRatios.empty() ? "" : ", ",
                      corpus.name, ratio, ratioInto);
        walkRatios += piece;
    }

    // One tag read whole, by index and by name: twice the attributes should
    // take twice the time.
    for (int count : {10000, 20000}) {
        Builder b(static_cast<size_t>(count) * 24 + 16);
        b << L"<t";
        for (int i = 0; i < count; ++i)
            b << L" a" << static_cast<unsigned>(i) << L"='" << static_cast<unsigned>(i) << L"'";
        b << L"/>";
        CTiXmlDoc doc(b.Take());
        doc.FindElem();
        const double start = bench::NowSeconds();
        size_t characters = 0;
        for (int i = 0; i < count; ++i)
            characters += doc.GetAttrib(doc.GetAttribName(i)).GetLength();
        std::printf("read a tag of %d attributes by index and name: %.1f ms (%u characters)\n", count,
                    (bench::NowSeconds() - start) * 1000, static_cast<unsigned>(characters));
    }

    // An attribute added to every element in place shifts the text and the
    // index after each one: quadratic. Building the same document by
    // appending stays linear.
    {
        CTiXmlDoc source(corpora[0].text);
        double start = bench::NowSeconds();
        CTiXmlDoc built = CopyByAppending(source);
        const double appending = bench::NowSeconds() - start;
        CTiXmlDoc edited(corpora[0].text);
        start = bench::NowSeconds();
        const size_t edits = AddAttributeEverywhere(edited);
        const double inPlace = bench::NowSeconds() - start;
        std::printf("one attribute more on each of %u elements of freedesktop.org.xml: in place %.1f s, "
                    "building a document of the same elements by appending %.1f ms (%d chars)\n",
                    static_cast<unsigned>(edits), inPlace, appending * 1000, built.GetDoc().GetLength());
    }

    // Appending 100,000 elements: the two halves take about the same time
    // when appending is amortised linear.
    {
        CTiXmlDoc doc(_T("<root/>"));
        doc.FindElem();
        double halves[2];
        for (double& half : halves) {
            const double start = bench::NowSeconds();
            for (int i = 0; i < 50000; ++i)
                doc.AddChildElem(_T("item"), _T("value"));
            half = bench::NowSeconds() - start;
        }
        std::printf("append 100000 elements: %.1f ms (first half %.1f ms, second half %.1f ms), %d chars\n",
                    (halves[0] + halves[1]) * 1000, halves[0] * 1000, halves[1] * 1000, doc.GetDoc().GetLength());
    }

    const PROCESS_MEMORY_COUNTERS memory = MemoryCounters();
    std::printf("peak memory: %.0f MB working set, %.0f MB committed\n", Megabytes(memory.PeakWorkingSetSize),
                Megabytes(memory.PeakPagefileUsage));
    std::printf("ratio traversal/parse: %s (worst %.2f, into kept strings %.2f, goal <= 2)\n", walkRatios.c_str(),
                worstWalk, worstInto);
    std::printf("ratio CTiXmlDoc/RapidXML parse: %s (worst %.2f, goal <= 1.5)\n", ratios.c_str(), worst);
    return 0;
}
