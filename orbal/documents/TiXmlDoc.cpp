// TiXmlDoc.cpp - CTiXmlDoc: the element table, the parser, navigation,
// editing and saved positions. Files, encodings and references are in
// TiXmlDocText.cpp.
//
// Index
//   1. character classes and name matching
//   2. construction and copying
//   3. the element table: growth, records, links, shifting
//   4. the node scanner and the parser
//   5. navigation and reading
//   6. editing: text changes and placement of new markup
//   7. editing: elements, sub-documents, attributes, data, nodes
//   8. saved positions
//
// Every walk over the table is iterative, so that deep nesting never uses
// the stack. Every scan stops at the text's terminator or at an explicit
// end offset, so that hostile text is never read out of bounds.
#include "TiXmlDoc.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// --- 1. character classes and name matching -----------------------------------------------

const int kSegmentBits = 16;
// The element table is split into segments of kSegmentSize records (65536); a record index selects
// its segment by shifting right by kSegmentBits, so index 70000 lies in segment 1. Growing the
// table adds or enlarges segments and never moves the records of a full one.
const int kSegmentSize = 1 << kSegmentBits;
// The parser reports a start tag longer than this as an error and makes no record for it; adding
// elements and setting attributes refuse to produce a longer one.
const int kMaxStartTagLen = 0x3FFFFF;
// The same limit for end tags: longer ones are reported and skipped by the parser, and an
// insertion that would need a longer closing tag for its parent fails.
const int kMaxEndTagLen = 0x3FF;

// Only the four XML white space characters count; any other space character is ordinary text to
// the scanners.
inline bool IsSpace(TCHAR c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// What ends an attribute's name: the terminator, white space, "=", ">", "/"
// and "?", all below 64, so one test of a mask decides.
inline bool EndsAttribName(TCHAR c)
{
    // Bit k of the mask is set for character code k: tab 9, line feed 10, carriage return 13,
    // space 32, "/" 47, "=" 61, ">" 62, "?" 63.
    const unsigned long long stops = (1ull << 0) | (1ull << '\t') | (1ull << '\n') | (1ull << '\r') | (1ull << ' ')
        | (1ull << '/') | (1ull << '=') | (1ull << '>') | (1ull << '?');
    // The c < 64 test comes first because shifting a 64-bit value by 64 or more is undefined;
    // every character from 64 upward continues a name.
    return c < 64 && ((stops >> c) & 1) != 0;
}

inline bool IsAsciiLetter(TCHAR c)
{
    // Only ASCII letters: folding case by bit 0x20 maps 'A' (65) to 'a' (97), but would turn other
    // characters into unrelated ones.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Characters that end a token (x_FindName); the terminator too. All but
// the backslash are below 64, where one test of a mask decides.
inline bool IsNameStop(TCHAR c)
{
    // Besides white space and the terminator, the markup punctuation that can follow a name in a
    // tag or a path: the angle brackets, "=", "/", "?", "!", both quotes and ";".
    const unsigned long long stops = (1ull << 0) | (1ull << ' ') | (1ull << '\t') | (1ull << '\n') | (1ull << '\r')
        | (1ull << '<') | (1ull << '>') | (1ull << '=') | (1ull << '/') | (1ull << '?') | (1ull << '!') | (1ull << '"')
        | (1ull << '\'') | (1ull << ';');
    // Of the characters from 64 upward only the backslash (92) stops a token; every letter and
    // every non-ASCII character continues it.
    return c < 64 ? ((stops >> c) & 1) != 0 : c == '\\';
}

// The first character after "<" that starts an element.
inline bool IsElemNameStart(TCHAR c)
{
    // Any unit from 'a' upward passes, so every non-ASCII character can start an element name;
    // digits, "/", "?", "!" and white space cannot, and leave the node to the other branches of
    // x_ParseNode.
    return (c >= 'A' && c <= 'Z') || c >= 'a' || c == '_' || c == ':';
}

// Token matching: token (tokenLen units) against name (nameLen units, or up to
// its terminator for -1). The name may continue after the match with one of
// " =/[]", so that a path step such as item[2] matches the token item.
bool MatchName(LPCTSTR token, int tokenLen, LPCTSTR name, int nameLen, bool ignoreCase)
{
    // An empty token never matches anything.
    if (tokenLen <= 0)
        return false;
    for (int i = 0; i < tokenLen; ++i) {
        // With nameLen -1 the name ends at its terminator; a name shorter than the token fails
        // here before it is read past its end.
        if (nameLen >= 0 ? i >= nameLen : name[i] == 0)
            return false;
        const TCHAR a = token[i];
        const TCHAR b = name[i];
        if (a != b) {
            // Two different units still match under ignoreCase when both are ASCII letters that
            // differ only in bit 0x20, such as 'I' (73) and 'i' (105).
            if (!ignoreCase || !IsAsciiLetter(a) || !IsAsciiLetter(b) || (a | 0x20) != (b | 0x20))
                return false;
        }
        else if (a > 127) {
            // Once an identical unit above 127 has been compared, the rest must match exactly;
            // FoldedName stops folding at the same point, so hashed lookups agree with this
            // function.
            ignoreCase = false;
        }
    }
    // With an explicit name length, equal lengths end the comparison; only a longer name reaches
    // the separator test.
    if (nameLen >= 0 && tokenLen == nameLen)
        return true;
    // The name may go on after the matched token only with a separator: the token "item" matches
    // "item", "item[2]" and "item=x", but not "items", whose next unit is 's'.
    switch (name[tokenLen]) {
    case 0: case ' ': case '=': case '/': case '[': case ']':
        return true;
    default:
        return false;
    }
}

// The line break placed around new markup unless NF_WITH_NO_LINES is given.
const TCHAR kCrLf[] = _T("\r\n");

// A name as MatchName compares it: with ignoreCase, ASCII letters folded up to
// the first character above 127.
std::wstring FoldedName(LPCTSTR name, int length, bool ignoreCase)
{
    // Copies the name and lower-cases ASCII capitals in place, so "Item" and "ITEM" both give the
    // key "item".
    std::wstring key(name, length);
    for (wchar_t& c : key) {
        // Folding stops for good at the first unit above 127, as in MatchName; without ignoreCase
        // the key is the name unchanged.
        if (!ignoreCase || c > 127)
            break;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<wchar_t>(c + ('a' - 'A'));
    }
    return key;
}


// Below this depth an unmatched end tag simply searches the open elements.
const int kIndexedDepth = 32;

// How many open elements each name could be closed by: an end tag matches a
// start tag's whole name, or the part before a "=", "[" or "]" in it. Keys
// are folded as MatchName compares them.
class OpenNames
{
public:
    // Adds delta to the count of the whole folded name and of each prefix ending just before "=",
    // "[" or "]": "a[2]" with delta 1 counts "a", "a[2" and "a[2]", exactly the end tag names that
    // MatchName lets close it. Closing the element adds the same keys with -1.
    void Add(LPCTSTR name, int length, bool ignoreCase, int delta)
    {
        const std::wstring key = FoldedName(name, length, ignoreCase);
        // The scan starts at 1 because a separator in first place would give an empty prefix, and
        // an empty token never matches.
        for (int i = 1; i < length; ++i)
            if (name[i] == '=' || name[i] == '[' || name[i] == ']')
                m_counts[key.substr(0, i)] += delta;
        m_counts[key] += delta;
    }
    // Counts fall back to zero rather than being erased, so only a positive count means an element
    // with that name is still open.
    bool Has(LPCTSTR name, int length, bool ignoreCase) const
    {
        const auto found = m_counts.find(FoldedName(name, length, ignoreCase));
        return found != m_counts.end() && found->second > 0;
    }

private:
    std::unordered_map<std::wstring, int> m_counts;
};

// Empty for a zero or negative length, which callers pass when a span's end lies before its start.
CString Span(LPCTSTR text, int start, int length)
{
    return length > 0 ? CString(text + start, length) : CString();
}

// Copies length units of text into out, in its own buffer when that is
// unshared and large enough.
void AssignSpan(CString& out, LPCTSTR text, int length)
{
    // A buffer that is too small is emptied first, so growing it has no old text to carry over; a
    // zero length just empties out.
    if (length <= 0 || out.GetAllocLength() < length) {
        out.Empty();
        if (length <= 0)
            return;
    }
    LPTSTR to = out.GetBuffer(length);
    for (int i = 0; i < length; ++i)   // names and values are short: no call for the copy
        to[i] = text[i];
    // The length is given explicitly because the copy loop writes no terminator.
    out.ReleaseBuffer(length);
}

// Decimal text of an int, shared by the int overloads of the add and set methods.
CString FormatInt(int value)
{
    CString text;
    text.Format(_T("%d"), value);
    return text;
}

} // namespace

// --- TokenPos ---------------------------------------------------------------------------------

bool CTiXmlDoc::TokenPos::FindAny()
{
    // Skips white space up to nEnd, and nL marks the first unit after it. False at the end of the
    // range or at the terminator, with nNext left there.
    while (nNext < nEnd && IsSpace(pDoc[nNext]))
        ++nNext;
    nL = nNext;
    return nNext < nEnd && pDoc[nNext] != 0;
}

bool CTiXmlDoc::TokenPos::FindName()
{
    if (!FindAny())
        return false;
    LPCTSTR const p = pDoc;
    const int end = nEnd;
    int n = nNext;
    // A stop character on its own is a one-unit token, so "=" or ">" is read as a token and not as
    // an empty name; anything else runs to the next stop or to nEnd. In "<item id='1'>", scanning
    // from after "<", the token is "item", nL on 'i', nR on 'm' and nNext on the space.
    if (IsNameStop(p[n]))
        ++n;
    else
        while (n < end && !IsNameStop(p[n]))
            ++n;
    nL = nNext;
    // nR is the offset of the token's last unit, not one past it.
    nR = n - 1;
    nNext = n;
    // A name token is never quoted, so a flag left by an earlier value is cleared.
    nTokenFlags &= ~TF_QUOTED;
    return true;
}

CString CTiXmlDoc::TokenPos::GetTokenText() const
{
    return Span(pDoc, nL, Length());
}

bool CTiXmlDoc::TokenPos::Match(LPCTSTR name) const
{
    // A null name never matches; the name may continue after the token with a separator, as
    // MatchName allows.
    return name != nullptr && MatchName(pDoc + nL, Length(), name, -1, (nTokenFlags & DF_IGNORE_CASE) != 0);
}

// Reads the next attribute from nNext: on true nameL..nameR is its name, nL..nR its value without
// quotes, bEquals tells whether "=" followed, and nNext lies past it. False at the end of the tag
// or at its ">", "/" or "?". nPreSpaceStart and nPreSpaceLength mark the white space before the
// attribute, or before the tag's ending when false comes from ">", "/" or "?"; x_SetAttrib puts a
// new attribute there.
bool CTiXmlDoc::TokenPos::NextAttrib(int& nameL, int& nameR)
{
    // Reading walks every attribute of a tag through here, so the loops work
    // on locals; a unit at or past the end of the tag reads as 0.
    LPCTSTR const p = pDoc;
    const int end = nEnd;
    auto at = [p, end](int i) -> TCHAR { return i < end ? p[i] : TCHAR(0); };
    auto skipSpace = [p, end](int i) {
        while (i < end && IsSpace(p[i]))
            ++i;
        return i;
    };
    const int spaceStart = nNext;
    int i = skipSpace(nNext);
    nNext = nL = i;
    if (i >= end || p[i] == 0)
        return false;
    nPreSpaceStart = spaceStart;
    nPreSpaceLength = i - spaceStart;
    TCHAR c = p[i];
    if (c == '>' || c == '/' || c == '?')
        return false;
    nameL = i;
    int e = i;
    while (e < end && !EndsAttribName(p[e]))
        ++e;
    if (e == nameL)
        ++e;   // a separator alone forms the name
    nameR = e - 1;
    // Without "=" the value is empty and lies right after the name, where x_SetAttrib can insert
    // "=" and a value; "<input checked>" reads checked with bEquals false.
    int valueL = e;
    int valueR = e - 1;
    bool quoted = false;
    bool equals = false;
    int next = e;
    i = skipSpace(e);
    if (at(i) == '=') {
        equals = true;
        i = skipSpace(i + 1);
        c = at(i);
        // An "=" at the very end of the tag gives an empty value.
        if (c == 0) {
            valueL = i;
            valueR = i - 1;
            next = i;
        }
        else if (c == '"' || c == '\'') {
            quoted = true;
            valueL = i + 1;
            int k = valueL;
            while (k < end && p[k] != c && p[k] != 0)
                ++k;
            valueR = k - 1;
            next = at(k) != 0 ? k + 1 : k;
        }
        else {
            valueL = i;
            int k = valueL;
            while (k < end && (c = p[k]) != 0 && !IsSpace(c) && c != '>')
                ++k;
            valueR = k - 1;
            next = k;
        }
    }
    nNext = next;
    nL = valueL;
    nR = valueR;
    // TF_QUOTED tells callers that quotes surround nL..nR, which x_SetAttrib needs to replace them
    // along with the value.
    nTokenFlags = quoted ? (nTokenFlags | TF_QUOTED) : (nTokenFlags & ~TF_QUOTED);
    bEquals = equals;
    return true;
}

// Skips the tag name, then walks the attributes in order, stopping at the one named name or, with
// a null name, at the n-th counting from 0. foundName receives the name as spelled in the text.
bool CTiXmlDoc::TokenPos::FindAttrib(LPCTSTR name, int n, CString* foundName)
{
    if (!FindName())   // the tag name
        return false;
    int nameL = 0;
    int nameR = -1;
    for (int attrib = 0; NextAttrib(nameL, nameR); ++attrib) {
        // Besides MatchName, the requested name must end where the attribute name ends, so the
        // attribute "id" is not found for "id[2]" or "id=x", which MatchName alone would accept.
        const bool hit = name != nullptr
            ? MatchName(pDoc + nameL, nameR - nameL + 1, name, -1, (nTokenFlags & DF_IGNORE_CASE) != 0)
                  && name[nameR - nameL + 1] == 0
            : attrib == n;
        if (hit) {
            if (foundName)
                *foundName = Span(pDoc, nameL, nameR - nameL + 1);
            return true;
        }
    }
    return false;
}

// --- attribute cache --------------------------------------------------------------------------

// What reading keeps between calls: the attributes of the last tag read
// (where each name and value lies, in document order, and for tags with many
// of them an index by name), forgotten at any change of the text; and one
// shared string per distinct name, so that names, which repeat throughout a
// document, are not copied anew at each read.
struct CTiXmlDoc::ReadCache
{
    // Where one attribute lies, as offsets and lengths into the document text.
    struct Attrib
    {
        int nNameStart;
        int nNameLength;
        int nValueStart;
        int nValueLength;
    };
    int nScanFrom = -1;   // the tag as scanned: from after its "<" ...
    int nEnd = -1;        // ... to after its ">"
    // In document order, so the index of an entry is the n of GetAttribName.
    std::vector<Attrib> attribs;
    std::unordered_map<std::wstring, int> byName;   // folded name -> first attribute with it
    // Whether byName holds the current tag's names; it is built only when a lookup needs it.
    bool bIndexed = false;
    bool bIndexedIgnoreCase = false;                 // how byName folded its names
    // Each key views the characters of its own value.
    std::unordered_map<std::wstring_view, CString> names;
};

namespace {

// Up to this many attributes a tag is searched name by name; above it, an
// index of its names is made the first time one is looked up.
const int kIndexedAttribs = 8;
// Distinct names kept as shared strings; a document with more reads the
// others as copies.
const size_t kSharedNames = 4096;

} // namespace

// Returns the cache filled for the tag scanned from scanFrom to end, rescanning only when those
// offsets differ from the last call. x_ForgetAttribs voids the offsets at every text change, so
// equal offsets after an edit never return stale entries. The cache itself is created on first
// use.
CTiXmlDoc::ReadCache& CTiXmlDoc::x_Attribs(int scanFrom, int end) const
{
    if (m_pReadCache == nullptr)
        m_pReadCache = new ReadCache;
    ReadCache& cache = *m_pReadCache;
    if (cache.nScanFrom == scanFrom && cache.nEnd == end)
        return cache;
    cache.nScanFrom = scanFrom;
    cache.nEnd = end;
    cache.attribs.clear();
    // byName is cleared only when it was filled, so tags read without an index cost no hashing.
    if (cache.bIndexed)
        cache.byName.clear();
    cache.bIndexed = false;
    TokenPos token(m_strDoc, m_nDocFlags);
    token.nNext = scanFrom;
    token.nEnd = end;
    // The first token is the tag name; each later NextAttrib call records one attribute.
    if (token.FindName()) {
        int nameL = 0;
        int nameR = -1;
        while (token.NextAttrib(nameL, nameR))
            cache.attribs.push_back({nameL, nameR - nameL + 1, token.nL, token.Length()});
    }
    return cache;
}

// Index of the first cached attribute named name, or -1. Up to kIndexedAttribs attributes a linear
// search; above that, a hash index built on the first lookup and kept until the tag changes.
int CTiXmlDoc::x_FindCachedAttrib(ReadCache& cache, LPCTSTR name) const
{
    const bool ignoreCase = (m_nDocFlags & DF_IGNORE_CASE) != 0;
    LPCTSTR doc = m_strDoc;
    const int count = static_cast<int>(cache.attribs.size());
    if (count <= kIndexedAttribs) {
        // Only a name of the same length can match.
        int length = 0;
        while (name[length] != 0)
            ++length;
        for (int i = 0; i < count; ++i) {
            const ReadCache::Attrib& a = cache.attribs[i];
            // Equal lengths make MatchName an exact comparison, so no separator continuation can
            // match here.
            if (a.nNameLength == length && MatchName(doc + a.nNameStart, length, name, length, ignoreCase))
                return i;
        }
        return -1;
    }
    // The index is rebuilt when DF_IGNORE_CASE differs from the folding it was built with, since
    // folded and unfolded keys do not compare alike.
    if (!cache.bIndexed || cache.bIndexedIgnoreCase != ignoreCase) {
        cache.byName.clear();
        cache.bIndexedIgnoreCase = ignoreCase;
        for (int i = 0; i < count; ++i) {
            const ReadCache::Attrib& a = cache.attribs[i];
            // emplace keeps the first entry of a repeated name, so the index answers as the linear
            // search does.
            cache.byName.emplace(FoldedName(doc + a.nNameStart, a.nNameLength, ignoreCase), i);
        }
        cache.bIndexed = true;
    }
    // The name must be terminated; it is folded the same way as the keys.
    const auto found = cache.byName.find(FoldedName(name, static_cast<int>(std::wcslen(name)), ignoreCase));
    return found != cache.byName.end() ? found->second : -1;
}

// Returns the name at start as a shared string: one already seen is found by viewing the text,
// with no string built; a new one is stored while fewer than kSharedNames are held, and later new
// names are returned without being stored. Entries stay valid across edits because they are keyed
// by their characters, not by offsets.
CString CTiXmlDoc::x_Name(int start, int length) const
{
    if (length <= 0)
        return CString();
    if (m_pReadCache == nullptr)
        m_pReadCache = new ReadCache;
    auto& names = m_pReadCache->names;
    LPCTSTR text = static_cast<LPCTSTR>(m_strDoc) + start;
    const auto found = names.find(std::wstring_view(text, length));
    if (found != names.end())
        return found->second;
    CString name(text, length);
    if (names.size() < kSharedNames)
        names.emplace(std::wstring_view(name, length), name);
    return name;
}

void CTiXmlDoc::x_ForgetAttribs()
{
    // Only the offsets are voided; the shared names remain usable, as they do not depend on where
    // text lies.
    if (m_pReadCache != nullptr)
        m_pReadCache->nScanFrom = m_pReadCache->nEnd = -1;
}

// --- 2. construction and copying --------------------------------------------------------------

CTiXmlDoc::CTiXmlDoc()
{
    // Parses empty text: a table holding the document record exists, so navigation works, but the
    // error is "Empty document" and IsWellFormed is false.
    SetDoc(nullptr);
}

CTiXmlDoc::CTiXmlDoc(LPCTSTR text)
{
    // A null text parses as empty.
    SetDoc(text);
}

// The flags are set before the parse so that DF_IGNORE_CASE already governs how end tags match
// start tags.
CTiXmlDoc::CTiXmlDoc(int docFlags) : m_nDocFlags(docFlags)
{
    SetDoc(nullptr);
}

CTiXmlDoc::CTiXmlDoc(const CTiXmlDoc& other)
{
    x_CopyFrom(other);
}

CTiXmlDoc& CTiXmlDoc::operator=(const CTiXmlDoc& other)
{
    // Self-assignment is skipped, since freeing first would destroy what is to be copied; the old
    // maps and table go because x_CopyFrom allocates new ones.
    if (this != &other) {
        x_FreeSavedPosMaps();
        x_FreeTable();
        x_CopyFrom(other);
    }
    return *this;
}

CTiXmlDoc::~CTiXmlDoc()
{
    x_FreeSavedPosMaps();
    x_FreeTable();
    // The read cache, created on the first read, is deleted last.
    delete m_pReadCache;
}

// Copies text, error, flags, positions, element table and saved position maps of other; it expects
// an empty table and no maps, as construction or operator= leaves them.
void CTiXmlDoc::x_CopyFrom(const CTiXmlDoc& other)
{
    // Cached attribute offsets refer to the text being replaced.
    x_ForgetAttribs();
    m_strDoc = other.m_strDoc;
    m_strError = other.m_strError;
    m_nDocFlags = other.m_nDocFlags;
    m_iPosParent = other.m_iPosParent;
    m_iPos = other.m_iPos;
    m_iPosChild = other.m_iPosChild;
    m_nNodeType = other.m_nNodeType;
    m_nNodeOffset = other.m_nNodeOffset;
    m_nNodeLength = other.m_nNodeLength;
    // m_iPosFree is zero during allocation so x_AllocPosArray sizes the table by need alone, at
    // least 8 records.
    m_iPosFree = 0;
    if (other.m_pSegs != nullptr && x_AllocPosArray(std::max(other.m_iPosFree, 8))) {
        m_iPosFree = other.m_iPosFree;
        m_iPosDeleted = other.m_iPosDeleted;
        // Segment by segment: with 70000 records in use, 65536 are copied in the first pass and
        // 4464 in the second. The deleted list head is copied too, as its links live inside the
        // records.
        for (int base = 0; base < other.m_iPosFree; base += kSegmentSize) {
            const int count = std::min(kSegmentSize, other.m_iPosFree - base);
            std::memcpy(m_pSegs[base >> kSegmentBits], other.m_pSegs[base >> kSegmentBits],
                        sizeof(ElemRecord) * count);
        }
    }
    else {
        // Without a table nothing can be navigated; parse the text again.
        SetDoc(m_strDoc);
        return;
    }
    // The map list ends with a null pointer and each bucket's entries end at the one flagged
    // SPF_LAST; both copies are rebuilt with the same ends.
    if (other.m_pSavedPosMaps != nullptr) {
        int count = 0;
        while (other.m_pSavedPosMaps[count] != nullptr)
            ++count;
        m_pSavedPosMaps = new SavedPosMap*[count + 1];
        for (int m = 0; m < count; ++m) {
            const SavedPosMap* source = other.m_pSavedPosMaps[m];
            auto* copy = new SavedPosMap(source->nMapSize);
            for (int b = 0; b < source->nMapSize; ++b) {
                const SavedPos* entries = source->pTable[b];
                if (entries == nullptr)
                    continue;
                int n = 1;
                // Counts entries up to and including the SPF_LAST one.
                while (!(entries[n - 1].nSavedPosFlags & SPF_LAST))
                    ++n;
                copy->pTable[b] = new SavedPos[n];
                for (int e = 0; e < n; ++e)
                    copy->pTable[b][e] = entries[e];
            }
            m_pSavedPosMaps[m] = copy;
        }
        m_pSavedPosMaps[count] = nullptr;
    }
}

bool CTiXmlDoc::SetDoc(LPCTSTR text)
{
    // m_strError is emptied first because x_ParseDoc keeps whatever it holds on entry in front of
    // the new messages.
    m_strDoc = text != nullptr ? text : _T("");
    m_strError.Empty();
    return x_ParseDoc();
}

bool CTiXmlDoc::SetDoc(const CString& text)
{
    m_strDoc = text;
    m_strError.Empty();
    return x_ParseDoc();
}

bool CTiXmlDoc::IsWellFormed()
{
    // Well formed means a table exists, the document record carries no EF_ILLFORMED and there is
    // exactly one top-level element; "<a/><b/>" fails on the second.
    if (m_pSegs == nullptr)
        return false;
    const ElemRecord& doc = ELEM(0);
    return !(doc.nFlags & EF_ILLFORMED) && doc.iElemChild != 0 && ELEM(doc.iElemChild).iElemNext == 0;
}

// --- 3. the element table ------------------------------------------------------------------------

bool CTiXmlDoc::x_AllocPosArray(int needed)
{
    // Nothing to do while the capacity covers needed; otherwise the target is at least half again
    // the records in use, 75000 for 50000.
    if (needed <= m_nCapacity)
        return true;
    int target = std::max(needed, m_iPosFree + m_iPosFree / 2);
    // Fill the last segment before starting a new one, unless more is needed at once.
    const int segmentEnd = (m_nCapacity + kSegmentSize - 1) / kSegmentSize * kSegmentSize;
    // With capacity 50000 and 50001 needed, the target 75000 is cut to 65536 so segment 0 fills
    // first; when needed itself passes the segment end the full target stands.
    if (target > segmentEnd && needed <= segmentEnd)
        target = segmentEnd;
    // A target that overflowed below zero or passes the limit fails without any change.
    if (target < 0 || target > 0x7FFF0000)
        return false;
    const int segCount = (target + kSegmentSize - 1) >> kSegmentBits;
    if (segCount > m_nSegCapacity) {
        // The segment pointer array grows to twice the segments needed plus four; new slots are
        // null, so x_FreeTable can delete every slot.
        const int newSegCapacity = segCount * 2 + 4;
        auto** segs = new (std::nothrow) ElemRecord*[newSegCapacity];
        if (segs == nullptr)
            return false;
        std::fill(segs, segs + newSegCapacity, nullptr);
        if (m_pSegs != nullptr)
            std::copy(m_pSegs, m_pSegs + m_nSegCapacity, segs);
        delete[] m_pSegs;
        m_pSegs = segs;
        m_nSegCapacity = newSegCapacity;
    }
    for (int s = 0; s < segCount; ++s) {
        const int base = s << kSegmentBits;
        // The records the segment holds now: with capacity 70000, segment 1 (base 65536) has 4464.
        const int have = std::clamp(m_nCapacity - base, 0, kSegmentSize);
        const int want = std::min(kSegmentSize, target - base);
        if (want <= have)
            continue;
        // The segment is replaced by a larger array with copies of its records; the records after
        // them are freshly constructed.
        auto* records = new (std::nothrow) ElemRecord[want];
        if (records == nullptr)
            return false;   // segments below s are full, so the capacity stays exact
        if (have > 0)
            std::memcpy(records, m_pSegs[s], sizeof(ElemRecord) * have);
        delete[] m_pSegs[s];
        m_pSegs[s] = records;
        m_nCapacity = base + want;
    }
    return true;
}

void CTiXmlDoc::x_FreeTable()
{
    // Releases every segment and the pointer array and zeroes all counts; a null m_pSegs
    // afterwards is what navigation and editing methods test before using the table.
    if (m_pSegs != nullptr) {
        for (int s = 0; s < m_nSegCapacity; ++s)
            delete[] m_pSegs[s];
        delete[] m_pSegs;
    }
    m_pSegs = nullptr;
    m_nCapacity = 0;
    m_nSegCapacity = 0;
    m_iPosFree = 0;
    m_iPosDeleted = 0;
}

int CTiXmlDoc::x_GetFreePos()
{
    int i;
    // Hands out a cleared record, reusing a released one from the deleted list before growing the
    // table. 0 means failure: index 0 is the document record and is never handed out.
    if (m_iPosDeleted != 0) {
        i = m_iPosDeleted;
        // The deleted list is threaded through iElemNext of released records.
        m_iPosDeleted = ELEM(i).iElemNext;
    }
    else {
        if (m_iPosFree >= m_nCapacity && !x_AllocPosArray(m_iPosFree + 1))
            return 0;
        i = m_iPosFree++;
    }
    // Cleared, so no link or flag of a released record, EF_DELETED included, survives into its new
    // use.
    ELEM(i) = ElemRecord();
    return i;
}

void CTiXmlDoc::x_ReleasePos(int i)
{
    // Overwrites all flags with EF_DELETED, the mark x_CheckSavedPos looks for, and pushes the
    // record on the deleted list; it is not unlinked from its siblings or parent.
    ElemRecord& e = ELEM(i);
    e.nFlags = EF_DELETED;
    e.iElemNext = m_iPosDeleted;
    m_iPosDeleted = i;
}

void CTiXmlDoc::x_ReleaseSubtree(int root)
{
    // Post-order: a record is released only after its subtree, so that the
    // links still to be followed are intact.
    int i = root;
    while (ELEM(i).iElemChild != 0)
        i = ELEM(i).iElemChild;
    for (;;) {
        // Next and parent are read before the release overwrites iElemNext.
        const int next = i == root ? 0 : ELEM(i).iElemNext;
        const int parent = ELEM(i).iElemParent;
        x_ReleasePos(i);
        if (i == root)
            break;
        if (next != 0) {
            i = next;
            while (ELEM(i).iElemChild != 0)
                i = ELEM(i).iElemChild;
        }
        else {
            i = parent;
        }
    }
}

void CTiXmlDoc::x_LinkElem(int iParent, int iRef, int iNew, bool before)
{
    // Links iNew under iParent beside iRef, before or after it, or with iRef 0 at the start
    // (before) or end. Siblings form a list whose first member is the parent's iElemChild and
    // carries EF_FIRST; iElemNext leads on and ends at 0, and the first member's iElemPrev points
    // to the last, so the end is found without a walk.
    ElemRecord& parent = ELEM(iParent);
    ElemRecord& e = ELEM(iNew);
    e.iElemParent = iParent;
    const int iFirst = parent.iElemChild;
    if (iFirst == 0) {
        parent.iElemChild = iNew;
        // A sole child is its own previous, being both first and last.
        e.iElemPrev = iNew;
        e.iElemNext = 0;
        e.nFlags |= EF_FIRST;
        return;
    }
    if (iRef == 0 && !before) {
        // Appending: with children A and B the reference becomes B, read from A's iElemPrev.
        iRef = ELEM(iFirst).iElemPrev;   // after the last child
    }
    else if (iRef == 0 || (before && iRef == iFirst)) {
        // The new first takes over the old first's pointer to the last.
        ElemRecord& first = ELEM(iFirst);
        e.iElemPrev = first.iElemPrev;
        e.iElemNext = iFirst;
        first.iElemPrev = iNew;
        first.nFlags &= ~EF_FIRST;
        e.nFlags |= EF_FIRST;
        parent.iElemChild = iNew;
        return;
    }
    else if (before) {
        // Inserting before iRef is inserting after its predecessor, which exists because iRef is
        // not first here.
        iRef = ELEM(iRef).iElemPrev;
    }
    e.nFlags &= ~EF_FIRST;
    const int iNext = ELEM(iRef).iElemNext;
    ELEM(iRef).iElemNext = iNew;
    e.iElemPrev = iRef;
    e.iElemNext = iNext;
    // When iNew ends up last, the first member's iElemPrev must point to it.
    if (iNext != 0)
        ELEM(iNext).iElemPrev = iNew;
    else
        ELEM(iFirst).iElemPrev = iNew;
}

void CTiXmlDoc::x_UnlinkElem(int i)
{
    // Takes record i out of its parent's children, keeping the list rules of x_LinkElem; i keeps
    // its parent link and its own children.
    ElemRecord& e = ELEM(i);
    ElemRecord& parent = ELEM(e.iElemParent);
    if (parent.iElemChild == i) {
        // When the first goes, its successor becomes first and inherits the pointer to the last;
        // removing an only child leaves the parent with none.
        if (e.iElemNext != 0) {
            ElemRecord& next = ELEM(e.iElemNext);
            next.iElemPrev = e.iElemPrev;
            next.nFlags |= EF_FIRST;
        }
        parent.iElemChild = e.iElemNext;
    }
    else {
        ELEM(e.iElemPrev).iElemNext = e.iElemNext;
        // When the last child goes, the first child's iElemPrev moves to the new last.
        if (e.iElemNext != 0)
            ELEM(e.iElemNext).iElemPrev = e.iElemPrev;
        else
            ELEM(parent.iElemChild).iElemPrev = e.iElemPrev;
    }
    // The removed record is left linked as a sole child would be: no next, its own previous, not
    // first.
    e.iElemNext = 0;
    e.iElemPrev = i;
    e.nFlags &= ~EF_FIRST;
}

void CTiXmlDoc::x_ShiftStarts(int root, int shift, bool withSiblings)
{
    // Pre-order over root's subtree (and, with withSiblings, over its
    // following siblings' subtrees), moving every start.
    const int stop = withSiblings ? ELEM(root).iElemParent : root;
    int i = root;
    for (;;) {
        ELEM(i).nStart += shift;
        if (ELEM(i).iElemChild != 0) {
            i = ELEM(i).iElemChild;
            continue;
        }
        // Climbing while there is no next sibling; reaching root's parent means everything after
        // root has moved.
        while (i != root && ELEM(i).iElemNext == 0) {
            i = ELEM(i).iElemParent;
            if (i == stop)
                return;
        }
        if (i == root && (!withSiblings || ELEM(i).iElemNext == 0))
            return;
        i = ELEM(i).iElemNext;
    }
}

void CTiXmlDoc::x_ShiftFrom(int iParent, int iFirst, int shift)
{
    // After a change of shift units inside iParent, moves iFirst and each sibling after it (the
    // records behind the change), grows iParent, then climbs: at each ancestor its later siblings
    // move and its length grows, up to the document record, whose length thus stays that of the
    // text.
    if (shift == 0)
        return;
    if (iFirst != 0)
        x_ShiftStarts(iFirst, shift, true);
    ELEM(iParent).nLength += shift;
    for (int i = iParent; i != 0;) {
        const int parent = ELEM(i).iElemParent;
        if (ELEM(i).iElemNext != 0)
            x_ShiftStarts(ELEM(i).iElemNext, shift, true);
        ELEM(parent).nLength += shift;
        i = parent;
    }
}

void CTiXmlDoc::x_Adjust(int i, int shift, bool afterIndex)
{
    // With afterIndex the change lies behind element i or replaces i, so i's later siblings move
    // and its parent grows; otherwise it lies inside i's start tag, so i's children move and i
    // grows.
    if (afterIndex)
        x_ShiftFrom(ELEM(i).iElemParent, ELEM(i).iElemNext, shift);
    else
        x_ShiftFrom(i, ELEM(i).iElemChild, shift);
}

// --- 4. the node scanner and the parser ----------------------------------------------------------

namespace {

// The offset of the ">" that completes term (termLen units) with the
// terminator starting at or after minStart; -1 when the text ends first.
int FindTerminator(LPCTSTR p, int from, int minStart, LPCTSTR term, int termLen)
{
    // The ">" must close a term beginning at or after minStart, so the opening's own characters
    // never end it: in "<!-->" the "-->" would start inside the opening "<!--", and the comment
    // runs on to a later "-->".
    for (int i = from; p[i] != 0; ++i) {
        if (p[i] == '>' && i - termLen + 1 >= minStart && std::wmemcmp(p + i - termLen + 1, term, termLen) == 0)
            return i;
    }
    return -1;
}

// The ">" that ends a start or end tag from i: quotes count only after "=".
inline int FindTagEnd(LPCTSTR p, int i)
{
    // Quotes count only after "=", and a quoted value may hold ">": <a b="x>y"> ends at its last
    // ">". An unclosed quote after "=" makes the tag unterminated.
    for (;;) {
        const TCHAR c = p[i];
        if (c == 0)
            return -1;
        if (c == '>')
            return i;
        if (c == '=') {
            int j = i + 1;
            while (IsSpace(p[j]))
                ++j;
            if (p[j] == '"' || p[j] == '\'') {
                const TCHAR quote = p[j];
                int k = j + 1;
                while (p[k] != 0 && p[k] != quote)
                    ++k;
                if (p[k] == 0)
                    return -1;
                i = k + 1;
                continue;
            }
            i = j;
            continue;
        }
        ++i;
    }
}

// The ">" that ends a document type declaration from i; -1 at the end of the text.
int FindDoctypeEnd(LPCTSTR p, int i)
{
    // Inside the internal subset, comments and declarations beginning "<!E", "<!A" or "<!N" are
    // skipped whole, quoted strings included, so their ">" does not end the declaration: <!DOCTYPE
    // r [<!ENTITY e "a>b">]> ends at its final ">".
    for (;;) {
        const TCHAR c = p[i];
        if (c == 0)
            return -1;
        if (c == '>')
            return i;
        if (c == '<' && p[i + 1] == '!') {
            if (p[i + 2] == '-' && p[i + 3] == '-') {
                const int end = FindTerminator(p, i + 4, i + 4, _T("-->"), 3);
                if (end < 0)
                    return -1;
                i = end + 1;
                continue;
            }
            if (p[i + 2] == 'E' || p[i + 2] == 'A' || p[i + 2] == 'N') {
                int j = i + 3;
                for (;;) {
                    const TCHAR d = p[j];
                    if (d == 0)
                        return -1;
                    if (d == '>')
                        break;
                    if (d == '"' || d == '\'') {
                        ++j;
                        while (p[j] != 0 && p[j] != d)
                            ++j;
                        if (p[j] == 0)
                            return -1;
                    }
                    ++j;
                }
                i = j + 1;
                continue;
            }
        }
        ++i;
    }
}

// True when the "/" at slash is where the attribute list of the start tag at
// n ends, as attribute reading sees it: after a valueless attribute
// ("<input checked/>") it does, inside an unquoted value ("<a b=x/>") not.
// So the parser and SetAttrib agree on what the tag is.
bool EndsAttribList(LPCTSTR p, int n, int slash)
{
    // The scan starts after "<" and runs to just past the ">", so the slash lies inside it; when
    // the attributes end right at the slash, nNext stops there. In "<a b=x/>" the value "x/" takes
    // the slash and nNext ends on the ">".
    CTiXmlDoc::TokenPos token(p, 0);
    token.nNext = n + 1;
    token.nEnd = slash + 2;
    int nameL = 0;
    int nameR = -1;
    if (!token.FindName())
        return false;
    while (token.NextAttrib(nameL, nameR)) {}
    return token.nNext == slash;
}

} // namespace

// Scans one node from token.nNext and advances nNext past it. Types: -2 at the terminator, NT_TEXT
// or NT_WHITESPACE for character data, NT_ELEMENT for a start tag, 0 for an end tag, the markup
// types for the rest, and -1 for malformed markup with its message in strMeta. For tags nNameStart
// and nNameLength give the name.
void CTiXmlDoc::x_ParseNode(TokenPos& token, NodePos& node)
{
    LPCTSTR p = token.pDoc;
    const int n = token.nNext;
    node.nStart = n;
    node.nNodeFlags = 0;
    node.nNameStart = 0;
    node.nNameLength = 0;
    TCHAR c = p[n];
    if (c == 0) {
        node.nNodeType = -2;
        node.nLength = 0;
        return;
    }
    // Character data runs to the next "<"; it is white space only when nothing else comes before
    // that.
    if (c != '<') {
        int i = n;
        while (IsSpace(p[i]))
            ++i;
        node.nNodeType = NT_WHITESPACE;
        if (p[i] != 0 && p[i] != '<') {
            node.nNodeType = NT_TEXT;
            while (p[i] != 0 && p[i] != '<')
                ++i;
        }
        node.nLength = i - n;
        token.nNext = i;
        return;
    }

    const TCHAR c1 = p[n + 1];
    int end = -1;             // offset of the node's last ">"
    LPCTSTR kind = _T("tag");   // for the unterminated error
    LPCTSTR incorrect = nullptr;
    if (IsElemNameStart(c1)) {
        kind = _T("Element tag");
        int i = n + 1;
        while (p[i] != 0 && !IsSpace(p[i]) && p[i] != '/' && p[i] != '>')
            ++i;
        node.nNodeType = NT_ELEMENT;
        node.nNameStart = n + 1;
        node.nNameLength = i - (n + 1);
        end = FindTagEnd(p, i);
        // A "/" before ">" makes the element empty only when it follows the name ("<br/>"), white
        // space ("<br />"), a closing quote ("<a b='1'/>"), or ends the attributes as
        // EndsAttribList reads them; in "<a b=x/>" it belongs to the value and the element stays
        // open.
        if (end > 0 && p[end - 1] == '/') {
            const int slash = end - 1;
            const TCHAR before = p[slash - 1];
            if (slash == i || IsSpace(before) || before == '"' || before == '\'' || EndsAttribList(p, n, slash))
                node.nNodeFlags |= NodePos::NODE_EMPTY;
        }
    }
    else if (c1 == '/') {
        kind = _T("Element end tag");
        node.nNodeType = 0;
        // The end tag's name starts after "</" and any white space and runs to a stop character; a
        // stop character there forms a one-unit name.
        int i = n + 2;
        while (IsSpace(p[i]))
            ++i;
        int j = i;
        if (IsNameStop(p[j])) {
            if (p[j] != 0)
                ++j;
        }
        else {
            while (!IsNameStop(p[j]))
                ++j;
        }
        node.nNameStart = i;
        node.nNameLength = j - i;
        // In "</>" that name is the ">" itself, so the search for the tag's end starts on it
        // rather than after it.
        end = FindTagEnd(p, j > i && p[j - 1] == '>' ? j - 1 : j);
        if (end >= 0 && j > end + 1)
            node.nNameLength = end - i;
    }
    else if (c1 == '?') {
        kind = _T("Processing instruction");
        node.nNodeType = NT_PROCESSING_INSTRUCTION;
        int i = n + 2;
        while (p[i] != 0 && !IsSpace(p[i]) && p[i] != '?' && p[i] != '>' && p[i] != '/')
            ++i;
        node.nNameStart = n + 2;
        node.nNameLength = i - (n + 2);
        // An instruction ends only at "?>", so a lone ">" inside it does not end it.
        end = FindTerminator(p, n + 2, n + 2, _T("?>"), 2);
    }
    else if (c1 == '!') {
        const TCHAR c2 = p[n + 2];
        if (c2 == '-') {
            kind = _T("Comment");
            // "<!--" opens a comment; "<!-" followed by anything else is incorrect markup,
            // reported rather than scanned to the end.
            if (p[n + 3] == '-') {
                node.nNodeType = NT_COMMENT;
                end = FindTerminator(p, n + 4, n + 4, _T("-->"), 3);
            }
            else if (p[n + 3] != 0) {
                incorrect = _T("Incorrect comment tag at offset %d");
            }
        }
        else if (c2 == '[') {
            kind = _T("CDATA Section");
            // Only the "C" after "<![" is checked; the section then ends at the first "]]>".
            if (p[n + 3] == 'C') {
                node.nNodeType = NT_CDATA_SECTION;
                end = FindTerminator(p, n + 3, n + 3, _T("]]>"), 3);
            }
            else if (p[n + 3] != 0) {
                incorrect = _T("Incorrect tag at offset %d");
            }
        }
        else if (c2 == 'D' || c2 == 'E' || c2 == 'A' || c2 == 'N') {
            // Only <!DOCTYPE can hold an internal subset; <!ELEMENT and the like end at the first ">".
            kind = _T("Doctype");
            node.nNodeType = NT_DOCUMENT_TYPE;
            end = c2 == 'D' ? FindDoctypeEnd(p, n + 2) : FindTerminator(p, n + 2, n + 2, _T(">"), 1);
        }
        else if (c2 != 0) {
            incorrect = _T("Incorrect ! tag at offset %d");
        }
    }
    else if (c1 != 0) {
        // Any other character after "<", a digit or white space for instance, is incorrect; a "<"
        // at the very end of the text falls through as unterminated.
        incorrect = _T("Incorrect tag name character at offset %d");
    }

    if (end < 0) {
        // An incorrect node runs to the next ">" or stops before the next "<";
        // an unterminated one runs to the end of the text.
        int i = n;
        if (incorrect != nullptr) {
            ++i;
            while (p[i] != 0 && p[i] != '<' && p[i] != '>')
                ++i;
            // "<1abc>" thus becomes one error node of 6 units, its ">" included.
            if (p[i] == '>')
                ++i;
            node.strMeta.Format(incorrect, n);
        }
        else {
            // An unterminated node swallows the rest of the text, so parsing ends with it.
            while (p[i] != 0)
                ++i;
            node.strMeta.Format(_T("%s at offset %d unterminated"), kind, n);
        }
        node.nNodeType = -1;
        node.nLength = i - n;
        token.nNext = i;
        return;
    }
    // On success the node runs through its last ">".
    node.nLength = end + 1 - n;
    token.nNext = end + 1;
}

// Rebuilds the table from m_strDoc: record 0 stands for the whole document and the top-level
// elements are its children. Positions are reset, and saved position maps are dropped because they
// hold record indexes of the old table. Returns IsWellFormed.
bool CTiXmlDoc::x_ParseDoc()
{
    x_ForgetAttribs();
    const CString kept = m_strError;
    m_iPosParent = m_iPos = m_iPosChild = 0;
    m_nNodeType = m_nNodeOffset = m_nNodeLength = 0;
    x_FreeSavedPosMaps();

    // Record 0 is reserved; the old capacity is reused and its deleted list discarded.
    m_iPosFree = 1;
    m_iPosDeleted = 0;
    const int docLength = m_strDoc.GetLength();
    CString error;
    // One record per 64 units of text plus 8 to start, 108 for 6400 units; the table grows later
    // as needed.
    if (!x_AllocPosArray(docLength / 64 + 8)) {
        x_FreeTable();
        error = _T("Out of memory");
    }
    else {
        ELEM(0) = ElemRecord();
        if (docLength == 0) {
            error = _T("Empty document");
        }
        else {
            const int iFirst = x_ParseElem(0, m_strDoc, 0, error);
            ElemRecord& doc = ELEM(0);
            doc.nLength = docLength;
            // Only the first problem is reported: the children of an element
            // that was not ended follow it as siblings, and the element is
            // what went wrong, not its siblings.
            if (iFirst == 0)
                error = _T("No root element");
            else if (ELEM(doc.iElemChild).iElemNext != 0 && error.IsEmpty())
                error = _T("Root element has sibling");
        }
    }
    // A message present before the parse stays in front, joined by a space.
    if (!kept.IsEmpty())
        m_strError = error.IsEmpty() ? kept : kept + _T(" ") + error;
    else
        m_strError = error;
    m_iPosParent = m_iPos = m_iPosChild = 0;
    m_nNodeType = m_nNodeOffset = m_nNodeLength = 0;
    return IsWellFormed();
}

// Parses text from start into records under iParent without recursion, with an explicit stack of
// open elements. Each start tag gets a record linked at the end of the current element, whose
// length is that of its start tag until its end tag sets the whole. Text between tags gets no
// record. Returns the first element made directly under iParent, or 0.
int CTiXmlDoc::x_ParseElem(int iParent, LPCTSTR text, int start, CString& error)
{
    struct OpenElem
    {
        int iPos;
        int nNameStart;
        int nNameLength;
    };
    std::vector<OpenElem> stack;
    stack.reserve(6);
    const bool ignoreCase = (m_nDocFlags & DF_IGNORE_CASE) != 0;
    // Elements directly under iParent get iParent's level, one more for each element open above
    // them.
    const int baseLevel = ELEM(iParent).Level();
    // Counts of open names, made only when an end tag misses the top of a
    // deep stack, so that lone end tags never cost a walk down the stack.
    std::unique_ptr<OpenNames> openNames;
    TokenPos token(text, m_nDocFlags);
    token.nNext = start;
    NodePos node;
    int iCurrent = iParent;
    int iFirst = 0;
    // Marks iParent ill-formed and the element being filled as holding bad data; only the first
    // message of the whole parse is kept.
    auto fail = [&](int iIll, const CString& message) {
        ELEM(iParent).nFlags |= EF_ILLFORMED;
        ELEM(iIll).nFlags |= EF_ILLDATA;
        if (error.IsEmpty())
            error = message;
    };
    for (;;) {
        // Text and white space stay in the text only: skip them without a node.
        int next = token.nNext;
        while (text[next] != '<' && text[next] != 0)
            ++next;
        token.nNext = next;
        x_ParseNode(token, node);
        if (node.nNodeType == NT_ELEMENT) {
            // A start tag too long is reported and skipped: no record, and nodes after it stay in
            // the current element.
            if (node.nLength > kMaxStartTagLen) {
                CString message;
                message.Format(_T("Element tag at offset %d too long"), node.nStart);
                fail(iCurrent, message);
                continue;
            }
            const int iNew = x_GetFreePos();
            if (iNew == 0) {
                CString message;
                message.Format(_T("Out of memory at offset %d"), node.nStart);
                fail(iCurrent, message);
                break;
            }
            if (iFirst == 0)
                iFirst = iNew;
            ElemRecord& e = ELEM(iNew);
            e.nStart = node.nStart;
            e.nLength = node.nLength;
            // Until its end tag is seen, the element's length is its start tag's, which for an
            // empty element is all of it.
            e.SetStartTagLen(node.nLength);
            e.SetLevel(baseLevel + static_cast<int>(stack.size()));
            x_LinkElem(iCurrent, 0, iNew, false);
            // An open element is pushed and becomes the parent of what follows; name counts exist
            // only after a deep mismatch and are kept in step from then on.
            if (!(node.nNodeFlags & NodePos::NODE_EMPTY)) {
                stack.push_back({iNew, node.nNameStart, node.nNameLength});
                if (openNames)
                    openNames->Add(text + node.nNameStart, node.nNameLength, ignoreCase, 1);
                iCurrent = iNew;
            }
        }
        else if (node.nNodeType == 0) {
            if (node.nLength > kMaxEndTagLen) {
                CString message;
                message.Format(_T("End tag at offset %d too long"), node.nStart);
                fail(iCurrent, message);
                continue;
            }
            // The end tag normally closes the top of the stack. When it does not, with more than
            // 32 open elements the open name counts are built once, so an end tag matching no open
            // element is rejected by one lookup instead of a walk down the stack.
            int k = static_cast<int>(stack.size()) - 1;
            const bool matchesTop = k >= 0 && MatchName(text + node.nNameStart, node.nNameLength, text + stack[k].nNameStart,
                                                        stack[k].nNameLength, ignoreCase);
            if (!matchesTop && k >= kIndexedDepth && !openNames) {
                openNames = std::make_unique<OpenNames>();
                for (const OpenElem& open : stack)
                    openNames->Add(text + open.nNameStart, open.nNameLength, ignoreCase, 1);
            }
            if (!matchesTop && openNames && !openNames->Has(text + node.nNameStart, node.nNameLength, ignoreCase))
                k = -1;
            // Otherwise the innermost open element whose name it matches is closed, with
            // everything opened after it: "<a><b></a>" closes a and leaves b unended.
            while (k >= 0
                   && !MatchName(text + node.nNameStart, node.nNameLength, text + stack[k].nNameStart,
                                 stack[k].nNameLength, ignoreCase))
                --k;
            // An end tag matching no open element is reported and skipped; it gets no record.
            if (k < 0) {
                CString message;
                message.Format(_T("No start tag for end tag '%s' at offset %d"),
                               static_cast<LPCTSTR>(Span(text, node.nNameStart, node.nNameLength)), node.nStart);
                fail(iCurrent, message);
                continue;
            }
            // The mismatch is reported once, naming the innermost open element.
            if (k < static_cast<int>(stack.size()) - 1 && error.IsEmpty()) {
                const OpenElem& top = stack.back();
                error.Format(_T("End tag '%s' at offset %d does not match start tag '%s' at offset %d"),
                             static_cast<LPCTSTR>(Span(text, node.nNameStart, node.nNameLength)), node.nStart + 1,
                             static_cast<LPCTSTR>(Span(text, top.nNameStart, top.nNameLength)),
                             ELEM(top.iPos).nStart);
            }
            // Outer ones first: each close then moves only its direct children.
            for (int j = k + 1; j < static_cast<int>(stack.size()); ++j)
                x_CloseUnended(iParent, stack[j].iPos);
            ElemRecord& e = ELEM(stack[k].iPos);
            // The element's length now runs from its "<" through its end tag.
            e.nLength = node.nStart + node.nLength - e.nStart;
            e.SetEndTagLen(node.nLength);
            iCurrent = e.iElemParent;
            // The closed element's name and those above it leave the counts.
            if (openNames)
                for (int j = k; j < static_cast<int>(stack.size()); ++j)
                    openNames->Add(text + stack[j].nNameStart, stack[j].nNameLength, ignoreCase, -1);
            stack.resize(k);
        }
        else if (node.nNodeType == -1) {
            fail(iCurrent, node.strMeta);
        }
        else if (node.nNodeType == -2) {
            // At the end of the text every element still open is closed as unended, outermost
            // first, and the innermost is named in the message.
            if (!stack.empty() && error.IsEmpty()) {
                const OpenElem& top = stack.back();
                error.Format(_T("Element '%s' at offset %d not ended"),
                             static_cast<LPCTSTR>(Span(text, top.nNameStart, top.nNameLength)),
                             ELEM(top.iPos).nStart);
            }
            for (const OpenElem& open : stack)
                x_CloseUnended(iParent, open.iPos);
            break;
        }
    }
    return iFirst;
}

// Turns iElem into an element without end tag: its length shrinks to its start tag, EF_UNENDED
// marks it, and its children are lifted to follow it as siblings. For "<a><b><c/>" ending the
// text, closing a then b leaves a, b and c side by side. A bad-data mark moves to the parent,
// which now holds the lifted nodes.
void CTiXmlDoc::x_CloseUnended(int iParent, int iElem)
{
    ELEM(iParent).nFlags |= EF_ILLFORMED;
    ElemRecord& e = ELEM(iElem);
    e.nLength = e.StartTagLen();
    e.SetEndTagLen(0);
    e.nFlags |= EF_UNENDED;
    const int iUp = e.iElemParent;
    if (e.nFlags & EF_ILLDATA) {
        e.nFlags &= ~EF_ILLDATA;
        ELEM(iUp).nFlags |= EF_ILLDATA;
    }
    const int iFirst = e.iElemChild;
    if (iFirst == 0)
        return;
    // The former children follow the element under its parent, in order.
    e.iElemChild = 0;
    // Lifted children take the element's level, being its siblings now.
    const int level = e.Level();
    const int iLast = ELEM(iFirst).iElemPrev;
    for (int c = iFirst; c != 0; c = ELEM(c).iElemNext) {
        ELEM(c).iElemParent = iUp;
        ELEM(c).SetLevel(level);
    }
    // The first lifted child is no longer first: it follows iElem.
    ELEM(iFirst).nFlags &= ~EF_FIRST;
    // The children are spliced between iElem and its old next sibling; when iElem was last, the
    // first sibling's pointer to the last moves to the last lifted child.
    const int iNext = ELEM(iElem).iElemNext;
    ELEM(iElem).iElemNext = iFirst;
    ELEM(iFirst).iElemPrev = iElem;
    ELEM(iLast).iElemNext = iNext;
    if (iNext != 0)
        ELEM(iNext).iElemPrev = iLast;
    else
        ELEM(ELEM(iUp).iElemChild).iElemPrev = iLast;
}

// --- 5. navigation and reading ---------------------------------------------------------------

void CTiXmlDoc::x_SetPos(int iParent, int iPos, int iChild)
{
    // A set main position makes the current node an element; any other current node is forgotten.
    m_iPosParent = iParent;
    m_iPos = iPos;
    m_iPosChild = iChild;
    m_nNodeType = iPos != 0 ? NT_ELEMENT : 0;
    m_nNodeOffset = 0;
    m_nNodeLength = 0;
}

void CTiXmlDoc::ResetPos()
{
    // Back to the document level, before the first top-level element.
    x_SetPos(0, 0, 0);
}

void CTiXmlDoc::ResetMainPos()
{
    // Keeps the parent, so the next FindElem starts again at its first child.
    x_SetPos(m_iPosParent, 0, 0);
}

void CTiXmlDoc::ResetChildPos()
{
    // Keeps parent and main, so the next FindChildElem starts at the main element's first child.
    x_SetPos(m_iPosParent, m_iPos, 0);
}

// Finds the first element after iFrom among its siblings, or from iParent's first child when iFrom
// is 0. A null or empty name takes any element; otherwise each start tag's name is read and
// compared by Match, so name may go on after a separator: "item[2]" finds an element named item.
bool CTiXmlDoc::x_FindElem(int iParent, int iFrom, LPCTSTR name, int& iFound) const
{
    int i = iFrom != 0 ? ELEM(iFrom).iElemNext : ELEM(iParent).iElemChild;
    const bool any = name == nullptr || *name == 0;
    for (; i != 0; i = ELEM(i).iElemNext) {
        if (!any) {
            const ElemRecord& e = ELEM(i);
            TokenPos token(m_strDoc, m_nDocFlags);
            token.nNext = e.nStart + 1;
            token.nEnd = e.nStart + e.StartTagLen();
            if (!token.FindName() || !token.Match(name))
                continue;
        }
        iFound = i;
        return true;
    }
    return false;
}

// Moves main to the next matching sibling and clears the child position; on failure nothing moves.
bool CTiXmlDoc::FindElem(TiXmlStr name)
{
    int iFound = 0;
    if (m_pSegs == nullptr || !x_FindElem(m_iPosParent, m_iPos, name.pcsz, iFound))
        return false;
    x_SetPos(m_iPosParent, iFound, 0);
    return true;
}

bool CTiXmlDoc::FindChildElem(TiXmlStr name)
{
    if (m_pSegs == nullptr)
        return false;
    // FindElem() is called first to get a main position, which is kept even when no child is then
    // found.
    if (m_iPos == 0 && !FindElem())
        return false;
    int iFound = 0;
    if (!x_FindElem(m_iPos, m_iPosChild, name.pcsz, iFound))
        return false;
    const int iPos = ELEM(iFound).iElemParent;
    // Main stays on the parent of the found child, with its own parent above.
    x_SetPos(ELEM(iPos).iElemParent, iPos, iFound);
    return true;
}

// Descends: main becomes the parent and the child position becomes main; refused while the current
// node is not an element.
bool CTiXmlDoc::IntoElem()
{
    if (m_iPos == 0 || m_nNodeType != NT_ELEMENT)
        return false;
    x_SetPos(m_iPos, m_iPosChild, 0);
    return true;
}

// Climbs: the parent becomes main and the old main the child position.
bool CTiXmlDoc::OutOfElem()
{
    if (m_iPosParent == 0)
        return false;
    x_SetPos(ELEM(m_iPosParent).iElemParent, m_iPosParent, m_iPos);
    return true;
}

// The tag name's span inside element i's start tag; false for the document record or without a
// table.
bool CTiXmlDoc::x_TagNameSpan(int i, int& start, int& length) const
{
    if (i == 0 || m_pSegs == nullptr)
        return false;
    const ElemRecord& e = ELEM(i);
    TokenPos token(m_strDoc, m_nDocFlags);
    token.nNext = e.nStart + 1;
    token.nEnd = e.nStart + e.StartTagLen();
    if (!token.FindName())
        return false;
    start = token.nL;
    length = token.Length();
    return true;
}

CString CTiXmlDoc::x_GetTagName(int i) const
{
    int start = 0;
    int length = 0;
    return x_TagNameSpan(i, start, length) ? x_Name(start, length) : CString();
}

// Non-element nodes have fixed names or one read from their markup: an instruction's target after
// "<?", a lone end tag's name after "</", a document type's name after the keyword, "html" for
// "<!DOCTYPE html>".
CString CTiXmlDoc::GetTagName() const
{
    switch (m_nNodeType) {
    case NT_TEXT:
    case NT_WHITESPACE:
        return _T("#text");
    case NT_CDATA_SECTION:
        return _T("#cdata-section");
    case NT_COMMENT:
        return _T("#comment");
    case NT_PROCESSING_INSTRUCTION:
    case NT_LONE_END_TAG:
    case NT_DOCUMENT_TYPE: {
        TokenPos token(m_strDoc, m_nDocFlags);
        token.nNext = m_nNodeOffset + 2;
        token.nEnd = m_nNodeOffset + m_nNodeLength;
        // The first token read here is the keyword itself.
        if (m_nNodeType == NT_DOCUMENT_TYPE && !token.FindName())   // skip the keyword
            return CString();
        return token.FindName() ? token.GetTokenText() : CString();
    }
    case NT_NODE_ERROR:
        return CString();
    default:
        return x_GetTagName(m_iPos);
    }
}

// For elements the name goes into the caller's buffer, reusing it, instead of through the shared
// names.
void CTiXmlDoc::GetTagName(CString& name) const
{
    int start = 0;
    int length = 0;
    if (m_nNodeType != 0 && m_nNodeType != NT_ELEMENT)
        name = GetTagName();
    else if (x_TagNameSpan(m_iPos, start, length))
        AssignSpan(name, static_cast<LPCTSTR>(m_strDoc) + start, length);
    else
        name.Empty();
}

CString CTiXmlDoc::x_GetAttrib(int i, LPCTSTR name) const
{
    CString value;
    if (i != 0 && name != nullptr && m_pSegs != nullptr) {
        const ElemRecord& e = ELEM(i);
        x_GetAttribValue(e.nStart + 1, e.nStart + e.StartTagLen(), name, value);
    }
    return value;
}

// Looks name up among the cached attributes of the tag scanned from scanFrom to end and unescapes
// its value; empty and false when absent.
bool CTiXmlDoc::x_GetAttribValue(int scanFrom, int end, LPCTSTR name, CString& value) const
{
    ReadCache& cache = x_Attribs(scanFrom, end);
    const int found = x_FindCachedAttrib(cache, name);
    if (found < 0) {
        value.Empty();
        return false;
    }
    const ReadCache::Attrib& a = cache.attribs[found];
    x_UnescapeInto(value, static_cast<LPCTSTR>(m_strDoc) + a.nValueStart, a.nValueLength);
    return true;
}

CString CTiXmlDoc::GetAttrib(TiXmlStr name) const
{
    CString value;
    GetAttrib(name, value);
    return value;
}

bool CTiXmlDoc::GetAttrib(TiXmlStr name, CString& value) const
{
    if (name.pcsz == nullptr) {
        value.Empty();
        return false;
    }
    // On an instruction node its pseudo-attributes are read, version from <?xml version="1.0"?>;
    // scanning from after "<?" makes the target the tag name.
    if (m_nNodeType == NT_PROCESSING_INSTRUCTION)
        return x_GetAttribValue(m_nNodeOffset + 2, m_nNodeOffset + m_nNodeLength, name.pcsz, value);
    if (m_iPos == 0 || m_pSegs == nullptr) {
        value.Empty();
        return false;
    }
    const ElemRecord& e = ELEM(m_iPos);
    return x_GetAttribValue(e.nStart + 1, e.nStart + e.StartTagLen(), name.pcsz, value);
}

// The n-th attribute name of the main element, counting from 0 in document order; empty when n is
// out of range.
CString CTiXmlDoc::GetAttribName(int n) const
{
    if (m_iPos == 0 || m_pSegs == nullptr || n < 0)
        return CString();
    const ElemRecord& e = ELEM(m_iPos);
    const ReadCache& cache = x_Attribs(e.nStart + 1, e.nStart + e.StartTagLen());
    if (n >= static_cast<int>(cache.attribs.size()))
        return CString();
    return x_Name(cache.attribs[n].nNameStart, cache.attribs[n].nNameLength);
}

bool CTiXmlDoc::GetAttribName(int n, CString& name) const
{
    if (m_iPos == 0 || m_pSegs == nullptr || n < 0) {
        name.Empty();
        return false;
    }
    const ElemRecord& e = ELEM(m_iPos);
    const ReadCache& cache = x_Attribs(e.nStart + 1, e.nStart + e.StartTagLen());
    if (n >= static_cast<int>(cache.attribs.size())) {
        name.Empty();
        return false;
    }
    const ReadCache::Attrib& a = cache.attribs[n];
    AssignSpan(name, static_cast<LPCTSTR>(m_strDoc) + a.nNameStart, a.nNameLength);
    return true;
}

CString CTiXmlDoc::x_GetData(int i) const
{
    CString data;
    x_GetData(i, data);
    return data;
}

// The text content of element i, unescaped; empty for an element with child elements or no
// content.
void CTiXmlDoc::x_GetData(int i, CString& data) const
{
    if (i == 0 || m_pSegs == nullptr) {
        data.Empty();
        return;
    }
    const ElemRecord& e = ELEM(i);
    const int start = e.ContentStart();
    const int end = e.ContentEnd();
    if (e.iElemChild != 0 || end <= start) {
        data.Empty();
        return;
    }
    LPCTSTR doc = m_strDoc;
    // Content without any "<" is unescaped whole.
    if (std::find(doc + start, doc + end, _T('<')) == doc + end) {
        x_UnescapeInto(data, doc + start, end - start);
        return;
    }
    // Otherwise the content is read node by node: text and white space are unescaped and joined, a
    // CDATA section adds its inner text as is (9 units of "<![CDATA[" and 3 of "]]>" dropped),
    // comments and instructions are left out. "a<!--x-->b<![CDATA[<c>]]>" gives "ab<c>".
    CString joined;
    TokenPos token(doc, m_nDocFlags);
    token.nNext = start;
    NodePos node;
    while (token.nNext < end) {
        x_ParseNode(token, node);
        if (node.nNodeType == -2)
            break;
        // A node running past the content is cut at its end.
        const int length = std::min(node.nLength, end - node.nStart);
        if (node.nNodeType == NT_TEXT || node.nNodeType == NT_WHITESPACE) {
            joined += UnescapeText(doc + node.nStart, length);
        }
        else if (node.nNodeType == NT_CDATA_SECTION && length >= 12) {
            joined += Span(doc, node.nStart + 9, length - 12);
        }
        // A zero-length node would not advance, so reading stops.
        if (node.nLength == 0)
            break;
    }
    data = joined;
}

CString CTiXmlDoc::GetData() const
{
    CString data;
    GetData(data);
    return data;
}

void CTiXmlDoc::GetData(CString& data) const
{
    // For a non-element node the data is the text inside its markup, " hi " for "<!-- hi -->";
    // text nodes are unescaped, and a document type or error node is given whole.
    if (m_nNodeType == 0 || m_nNodeType == NT_ELEMENT) {
        x_GetData(m_iPos, data);
        return;
    }
    LPCTSTR doc = m_strDoc;
    const int start = m_nNodeOffset;
    const int length = m_nNodeLength;
    // Head and tail units: comment 4 and 3, instruction 2 and 2, CDATA 9 and 3, lone end tag 2 and
    // 1; a node too short for both gives empty data.
    auto inner = [&](int head, int tail) {
        if (length >= head + tail)
            AssignSpan(data, doc + start + head, length - head - tail);
        else
            data.Empty();
    };
    switch (m_nNodeType) {
    case NT_COMMENT:
        inner(4, 3);
        break;
    case NT_PROCESSING_INSTRUCTION:
        inner(2, 2);
        break;
    case NT_CDATA_SECTION:
        inner(9, 3);
        break;
    case NT_TEXT:
    case NT_WHITESPACE:
        x_UnescapeInto(data, doc + start, length);
        break;
    case NT_LONE_END_TAG:
        inner(2, 1);
        break;
    default:
        AssignSpan(data, doc + start, length);
    }
}

CString CTiXmlDoc::GetElemContent() const
{
    // The raw markup between the main element's tags, references left as written.
    if (m_iPos == 0 || m_nNodeType != NT_ELEMENT)
        return CString();
    const ElemRecord& e = ELEM(m_iPos);
    return Span(m_strDoc, e.ContentStart(), e.ContentEnd() - e.ContentStart());
}

// Extends an end offset over following white space when it runs to the next "<" or the end of the
// text, so a removed element takes its line break along: after "<a/>" in "<a/>\r\n<b/>" the end
// moves by 2. Before text it stays put.
int CTiXmlDoc::x_SubDocEnd(int end) const
{
    LPCTSTR doc = m_strDoc;
    int i = end;
    while (IsSpace(doc[i]))
        ++i;
    return doc[i] == '<' || doc[i] == 0 ? i : end;
}

CString CTiXmlDoc::x_GetSubDoc(int i) const
{
    // The element's markup plus the white space x_SubDocEnd adds.
    if (i == 0 || m_pSegs == nullptr)
        return CString();
    const ElemRecord& e = ELEM(i);
    return Span(m_strDoc, e.nStart, x_SubDocEnd(e.nStart + e.nLength) - e.nStart);
}

// Moves to the next node after the current one within the parent's content and returns its type,
// or 0 at the end. Elements met are matched to the next sibling record, not given new ones; other
// nodes are kept as offset, length and type, with main on the element before them. With a mask,
// other types are passed over.
int CTiXmlDoc::FindNode(int nodeTypeMask)
{
    if (m_pSegs == nullptr)
        return 0;
    const int iParent = m_iPosParent;
    const int contentEnd = iParent != 0 ? ELEM(iParent).ContentEnd() : m_strDoc.GetLength();
    int pos;
    // Scanning resumes after the current node, after the main element, or at the start of the
    // parent's content.
    if (m_nNodeType != 0 && m_nNodeType != NT_ELEMENT)
        pos = m_nNodeOffset + m_nNodeLength;
    else if (m_iPos != 0)
        pos = ELEM(m_iPos).nStart + ELEM(m_iPos).nLength;
    else
        pos = iParent != 0 ? ELEM(iParent).ContentStart() : 0;
    int iPos = m_iPos;
    TokenPos token(m_strDoc, m_nDocFlags);
    NodePos node;
    while (pos < contentEnd) {
        token.nNext = pos;
        x_ParseNode(token, node);
        int type = node.nNodeType;
        if (type == -2)
            return 0;
        if (type == NT_ELEMENT) {
            const int iNext = iPos != 0 ? ELEM(iPos).iElemNext : ELEM(iParent).iElemChild;
            if (iNext == 0)
                return 0;
            iPos = iNext;
            // The scan jumps to the element's end, and at least one unit forward.
            pos = std::max(pos + 1, ELEM(iNext).nStart + ELEM(iNext).nLength);
            if (nodeTypeMask == 0 || (nodeTypeMask & NT_ELEMENT)) {
                x_SetPos(iParent, iPos, 0);
                return NT_ELEMENT;
            }
            continue;
        }
        // An end tag without start tag and malformed markup are reported under their own node
        // types.
        if (type == 0)
            type = NT_LONE_END_TAG;
        else if (type == -1)
            type = NT_NODE_ERROR;
        // At least one unit, so the scan always advances, and never past the content.
        const int length = std::max(1, std::min(node.nLength, contentEnd - node.nStart));
        if (nodeTypeMask == 0 || (nodeTypeMask & type)) {
            m_iPos = iPos;
            m_iPosChild = 0;
            m_nNodeType = type;
            m_nNodeOffset = node.nStart;
            m_nNodeLength = length;
            return type;
        }
        pos = node.nStart + length;
    }
    return 0;
}

// --- 6. editing: text changes and placement of new markup ------------------------------------------

void CTiXmlDoc::x_DocChange(int offset, int removeLength, LPCTSTR text, int textLength)
{
    // Replaces removeLength units at offset by textLength units of text; records are not touched,
    // callers shift them after. With 100 units, 4 removed at 10 and 6 inserted, the 86-unit tail
    // moves from 14 to 16 and the text becomes 102 long.
    x_ForgetAttribs();
    const int docLength = m_strDoc.GetLength();
    const int newLength = docLength - removeLength + textLength;
    // When the text grows, the buffer gets half again plus 128 units to spare, so a run of
    // insertions seldom reallocates.
    if (newLength > m_strDoc.GetAllocLength())
        m_strDoc.GetBuffer(newLength + newLength / 2 + 128);
    // Asking for the larger of the two lengths keeps the tail move of a shrinking change inside
    // the buffer.
    LPTSTR p = m_strDoc.GetBuffer(std::max(newLength, docLength));
    std::wmemmove(p + offset + textLength, p + offset + removeLength, docLength - offset - removeLength);
    if (textLength > 0)
        std::wmemcpy(p + offset, text, textLength);
    m_strDoc.ReleaseBuffer(newLength);
}

// Inserts text under iParent beside element iRef or the node at refStart, or at the start or end
// of its content, and returns where text now starts, or -1 when the parent's end tag would be too
// long. A parent without content is opened to take it, and iFollow with every record behind the
// insertion is shifted.
int CTiXmlDoc::x_InsertNew(int iParent, int iRef, int refStart, int refLength, const CString& text, int flags,
                           int iFollow)
{
    const bool before = (flags & NF_INSERT) != 0;
    const bool noLines = (flags & NF_WITH_NO_LINES) != 0;
    const ElemRecord parent = ELEM(iParent);
    // Three parent states: a start tag only ("<a/>", or an unended "<a>"), empty content
    // ("<a></a>"), or content present.
    const bool emptyParent = iParent != 0 && parent.nLength == parent.StartTagLen();
    const bool unended = emptyParent && (parent.nFlags & EF_UNENDED);
    const bool emptyContent = iParent != 0 && !emptyParent && parent.ContentStart() == parent.ContentEnd();
    const int contentStart = iParent != 0 ? parent.ContentStart() : 0;
    const int contentEnd = iParent != 0 ? parent.ContentEnd() : m_strDoc.GetLength();

    int offset;
    int removeLength = 0;
    // "<a/>" at 0 gives offset 2, its "/"; an unended "<a>" gives 2, its ">".
    if (emptyParent)
        offset = parent.nStart + parent.StartTagLen() - (unended ? 1 : 2);
    else if (flags & NF_REPLACE) {
        offset = contentStart;
        removeLength = contentEnd - contentStart;
    }
    else if (iRef != 0)
        offset = before ? ELEM(iRef).nStart : ELEM(iRef).nStart + ELEM(iRef).nLength;
    else if (refStart >= 0)
        offset = before ? refStart : refStart + refLength;
    else
        offset = before ? contentStart : contentEnd;

    // When only white space lies between the offset and the next markup or the content's end, the
    // offset moves past it, so new markup follows the reference's line break: after "<b/>" in
    // "<b/>\r\n</a>" it goes in at "</a>".
    if (!noLines && !emptyParent && !(flags & NF_REPLACE)) {
        LPCTSTR doc = m_strDoc;
        int i = offset;
        while (i < contentEnd && IsSpace(doc[i]))
            ++i;
        if (doc[i] == '<' || doc[i] == 0)
            offset = i;
    }

    CString insert;
    int nodeStart;
    int parentNameLength = 0;
    if (emptyParent) {
        const CString name = x_GetTagName(iParent);
        parentNameLength = name.GetLength();
        if (parentNameLength + 3 > kMaxEndTagLen)
            return -1;
        // The tag becomes a full element: "<a/>" given "<b/>" turns into "<a>\r\n<b/>\r\n</a>",
        // the "/" replaced by ">" and the old ">" closing the new end tag; for an unended "<a>"
        // nothing is removed and its ">" serves the same way.
        insert = _T(">");
        if (!noLines)
            insert += kCrLf;
        nodeStart = insert.GetLength();
        insert += text;
        if (!noLines)
            insert += kCrLf;
        insert += _T("</") + name;
        removeLength = unended ? 0 : 1;
    }
    else {
        // Empty content gets a line break in front too, giving "<a>\r\n<b/>\r\n</a>".
        if (!noLines && emptyContent)
            insert = kCrLf;
        nodeStart = insert.GetLength();
        insert += text;
        if (!noLines)
            insert += kCrLf;
    }
    x_DocChange(offset, removeLength, insert, insert.GetLength());
    if (emptyParent) {
        ElemRecord& e = ELEM(iParent);
        // The start tag loses its "/", and the new end tag is "</", the name and ">".
        if (!unended)
            e.SetStartTagLen(e.StartTagLen() - 1);
        e.SetEndTagLen(parentNameLength + 3);
        e.nFlags &= ~EF_UNENDED;
    }
    x_ShiftFrom(iParent, iFollow, insert.GetLength() - removeLength);
    // nodeStart skips the ">" and line break placed before text.
    return offset + nodeStart;
}

// --- 7. editing: elements, sub-documents, attributes, data, nodes -----------------------------------

namespace {

int LevelBelow(const CTiXmlDoc::ElemRecord& parent, int iParent)
{
    // Level of a child of parent; top-level elements, under record 0, get 0.
    return iParent != 0 ? parent.Level() + 1 : 0;
}

// A node of text between its opening and closing markup; false when the text
// holds the closing markup and would end the node early.
bool EncloseNode(CString& node, LPCTSTR open, LPCTSTR text, LPCTSTR close)
{
    if (std::wcsstr(text, close) != nullptr)
        return false;
    node = open + CString(text) + close;
    return true;
}

} // namespace

// Where an element or sub-document added with flags goes: under iParent, beside
// iRef (0: at the start or end of the parent), in front of iFollow. False for a
// child added where there is no main position.
bool CTiXmlDoc::x_AddPlace(int flags, int& iParent, int& iRef, int& iFollow) const
{
    const bool child = (flags & NF_CHILD) != 0;
    const bool before = (flags & NF_INSERT) != 0;
    if (child && m_iPos == 0)
        return false;
    // A child goes under the main element beside the child position; otherwise under the parent
    // beside the main position.
    iParent = child ? m_iPos : m_iPosParent;
    iRef = child ? m_iPosChild : m_iPos;
    // iFollow is the first element whose start moves: the reference when inserting before it (the
    // parent's first child when there is none), its next sibling when inserting after, and none
    // when appending.
    iFollow = before ? (iRef != 0 ? iRef : ELEM(iParent).iElemChild) : (iRef != 0 ? ELEM(iRef).iElemNext : 0);
    return true;
}

// The added element becomes the child position when added as a child, the main position otherwise.
void CTiXmlDoc::x_SetAddedPos(int iParent, int iAdded, int flags)
{
    if (flags & NF_CHILD)
        x_SetPos(m_iPosParent, m_iPos, iAdded);
    else
        x_SetPos(iParent, iAdded, 0);
}

bool CTiXmlDoc::x_AddElem(LPCTSTR name, LPCTSTR data, int flags)
{
    // Adds element name beside the main or child position: "<name>data</name>" with data, else
    // "<name/>", "<name />" with NF_WITH_XHTML_SPACE, or an unended "<name>" with NF_WITH_NO_END.
    // "item" with "5" gives "<item>5</item>": start tag 6, end tag 7.
    if (m_pSegs == nullptr || name == nullptr || *name == 0)
        return false;
    int iParent, iRef, iFollow;
    if (!x_AddPlace(flags, iParent, iRef, iFollow))
        return false;
    const int nameLength = static_cast<int>(std::wcslen(name));

    CString text = _T("<");
    text += name;
    int startTagLength;
    int endTagLength = 0;
    const bool hasData = data != nullptr && *data != 0;
    if (hasData) {
        // Data cannot go into an element without end tag.
        if (flags & NF_WITH_NO_END)
            return false;
        text += _T(">");
        text += (flags & NF_WITH_CDATA) ? x_EncodeCDATASection(data) : EscapeText(data, flags);
        text += _T("</");
        text += name;
        text += _T(">");
        startTagLength = nameLength + 2;
        endTagLength = nameLength + 3;
        if (endTagLength > kMaxEndTagLen)
            return false;
    }
    else if (flags & NF_WITH_NO_END) {
        text += _T(">");
        startTagLength = nameLength + 2;
    }
    else if (flags & NF_WITH_XHTML_SPACE) {
        text += _T(" />");
        startTagLength = nameLength + 4;
    }
    else {
        text += _T("/>");
        startTagLength = nameLength + 3;
    }
    if (startTagLength > kMaxStartTagLen)
        return false;

    // The record is taken before the text changes, so a lack of memory leaves the text alone; a
    // failed insertion gives it back.
    const int iNew = x_GetFreePos();
    if (iNew == 0)
        return false;
    const int offset = x_InsertNew(iParent, iRef, -1, 0, text, flags, iFollow);
    if (offset < 0) {
        x_ReleasePos(iNew);
        return false;
    }
    ElemRecord& e = ELEM(iNew);
    e.nStart = offset;
    e.nLength = text.GetLength();
    e.SetStartTagLen(startTagLength);
    e.SetEndTagLen(endTagLength);
    e.SetLevel(LevelBelow(ELEM(iParent), iParent));
    if (!hasData && (flags & NF_WITH_NO_END))
        e.nFlags |= EF_UNENDED;
    x_LinkElem(iParent, iRef, iNew, (flags & NF_INSERT) != 0);
    x_SetAddedPos(iParent, iNew, flags);
    return true;
}

bool CTiXmlDoc::x_AddElem(LPCTSTR name, int data, int flags)
{
    return x_AddElem(name, FormatInt(data), flags);
}

int CTiXmlDoc::x_InsertParsed(int iParent, int iRef, LPCTSTR markup, int flags, int iFollow, bool& inserted)
{
    // Parses markup under a scratch record, inserts its text, then moves the parsed elements under
    // iParent beside iRef at their new offsets. Well-formed markup outside NF_REPLACE is inserted
    // from its first element's start to its last element's end, with line layout; otherwise all of
    // it, without added line breaks. inserted tells whether the text changed; the result is the
    // first parsed element, or 0.
    inserted = false;
    const int iTemp = x_GetFreePos();
    if (iTemp == 0)
        return 0;
    // The scratch record gets the new children's level, so the parse gives them their final
    // levels.
    ELEM(iTemp).SetLevel(LevelBelow(ELEM(iParent), iParent));
    CString error;
    const int iFirst = x_ParseElem(iTemp, markup, 0, error);
    const ElemRecord temp = ELEM(iTemp);
    const bool illFormed = (temp.nFlags & EF_ILLFORMED) != 0;

    CString text;
    int spanStart = 0;
    int layout = flags;
    if (iFirst != 0 && !illFormed && !(flags & NF_REPLACE)) {
        const ElemRecord& last = ELEM(ELEM(temp.iElemChild).iElemPrev);
        spanStart = ELEM(iFirst).nStart;
        // "  <b/><c/>  " gives "<b/><c/>" from offset 2; inserted at 50, the delta 48 moves b to
        // 50 and c to 54.
        text = Span(markup, spanStart, last.nStart + last.nLength - spanStart);
    }
    else {
        text = markup;
        layout |= NF_WITH_NO_LINES;
    }
    const int offset = x_InsertNew(iParent, iRef, -1, 0, text, layout, iFollow);
    if (offset < 0) {
        // Nothing was inserted; the scratch record and every parsed record are released together.
        x_ReleaseSubtree(iTemp);
        return 0;
    }
    inserted = true;
    const int delta = offset - spanStart;
    int iPrev = 0;
    for (int c = temp.iElemChild; c != 0;) {
        const int next = ELEM(c).iElemNext;
        // The first flag is cleared here; x_LinkElem sets it where it belongs.
        ELEM(c).nFlags &= ~EF_FIRST;
        x_ShiftStarts(c, delta, false);
        // The first element goes beside iRef as requested, each later one after the previous,
        // keeping their order.
        if (iPrev == 0)
            x_LinkElem(iParent, iRef, c, (flags & NF_INSERT) != 0);
        else
            x_LinkElem(iParent, iPrev, c, false);
        iPrev = c;
        c = next;
    }
    x_ReleasePos(iTemp);
    // Problems in the parsed markup are marked on the parent.
    if (illFormed || (temp.nFlags & EF_ILLDATA))
        ELEM(iParent).nFlags |= EF_ILLDATA;
    return iFirst;
}

bool CTiXmlDoc::x_AddSubDoc(LPCTSTR subDoc, int flags)
{
    // True when the text was inserted, even when it held no element; then the positions stay.
    if (m_pSegs == nullptr || subDoc == nullptr || *subDoc == 0)
        return false;
    int iParent, iRef, iFollow;
    if (!x_AddPlace(flags, iParent, iRef, iFollow))
        return false;
    bool inserted = false;
    const int iFirst = x_InsertParsed(iParent, iRef, subDoc, flags, iFollow, inserted);
    if (!inserted)
        return false;
    if (iFirst != 0)
        x_SetAddedPos(iParent, iFirst, flags);
    return true;
}

bool CTiXmlDoc::SetElemContent(TiXmlStr markup)
{
    // Replaces the main element's content with markup, parsed into records; the old children are
    // released first. Main stays on the element with no child position.
    if (m_pSegs == nullptr || m_iPos == 0 || m_nNodeType != NT_ELEMENT)
        return false;
    const int iElem = m_iPos;
    const ElemRecord& e = ELEM(iElem);
    // Empty markup on an element that is only a start tag changes nothing.
    if (markup.Text()[0] == 0 && e.nLength == e.StartTagLen())
        return true;
    for (int c = e.iElemChild; c != 0;) {
        const int next = ELEM(c).iElemNext;
        x_ReleaseSubtree(c);
        c = next;
    }
    // Released children still hang from the element's child link until it is cleared here.
    ELEM(iElem).iElemChild = 0;
    bool inserted = false;
    x_InsertParsed(iElem, 0, markup.Text(), NF_REPLACE | NF_WITH_NO_LINES, 0, inserted);
    x_SetPos(m_iPosParent, iElem, 0);
    x_CheckSavedPos();
    return inserted;
}

bool CTiXmlDoc::x_SetAttrib(int i, LPCTSTR name, LPCTSTR value, int flags)
{
    // Sets attribute name of element i or, with the main position on an instruction and no
    // NF_CHILD, a pseudo-attribute of the instruction. The value is escaped, quotes included, and
    // written in double quotes.
    if (m_pSegs == nullptr || name == nullptr || *name == 0)
        return false;
    const bool onNode = !(flags & NF_CHILD) && m_nNodeType == NT_PROCESSING_INSTRUCTION;
    if (!onNode && (i == 0 || (!(flags & NF_CHILD) && m_nNodeType != NT_ELEMENT)))
        return false;
    const int tagStart = onNode ? m_nNodeOffset : ELEM(i).nStart;
    TokenPos token(m_strDoc, m_nDocFlags);
    token.nNext = tagStart + (onNode ? 2 : 1);
    token.nEnd = tagStart + (onNode ? m_nNodeLength : ELEM(i).StartTagLen());

    const CString escaped = EscapeText(value != nullptr ? value : _T(""), (flags & NF_WITH_REFS) | NF_ESCAPE_QUOTES);
    CString insert;
    int offset;
    int removeLength = 0;
    // An existing value is replaced with its quotes: x='1' becomes x="2". A valueless attribute
    // gains "=": "<input checked>" becomes "<input checked="1">".
    if (token.FindAttrib(name)) {
        const bool quoted = (token.nTokenFlags & TokenPos::TF_QUOTED) != 0;
        offset = quoted ? token.nL - 1 : token.nL;
        removeLength = token.Length() + (quoted ? 2 : 0);
        if (!token.bEquals)
            insert = _T("=");
        insert += _T("\"") + escaped + _T("\"");
    }
    else {
        // A new attribute goes where the white space before the tag's ending starts: "<a x="1"/>"
        // becomes "<a x="1" y="2"/>", and "<a />" becomes "<a y="2" />".
        offset = token.nPreSpaceStart;
        insert = _T(" ");
        insert += name;
        insert += _T("=\"") + escaped + _T("\"");
    }
    const int shift = insert.GetLength() - removeLength;
    // Only elements carry the start tag length limit.
    if (!onNode && ELEM(i).StartTagLen() + shift > kMaxStartTagLen)
        return false;
    x_DocChange(offset, removeLength, insert, insert.GetLength());
    if (onNode) {
        // An instruction node grows in place, and the elements after the main position move.
        m_nNodeLength += shift;
        x_ShiftFrom(m_iPosParent, m_iPos != 0 ? ELEM(m_iPos).iElemNext : ELEM(m_iPosParent).iElemChild, shift);
    }
    else {
        // The start tag grows; x_Adjust moves the element's children and everything after it.
        ELEM(i).SetStartTagLen(ELEM(i).StartTagLen() + shift);
        x_Adjust(i, shift, false);
    }
    return true;
}

bool CTiXmlDoc::x_SetAttrib(int i, LPCTSTR name, int value, int flags)
{
    return x_SetAttrib(i, name, FormatInt(value), flags);
}

bool CTiXmlDoc::SetData(int data)
{
    return x_SetData(m_iPos, FormatInt(data), 0);
}

bool CTiXmlDoc::SetChildData(int data)
{
    return x_SetData(m_iPosChild, FormatInt(data), NF_CHILD);
}

bool CTiXmlDoc::x_SetData(int i, LPCTSTR data, int flags)
{
    // Replaces the current non-element node by one rebuilt from data, or the content of element i
    // by data escaped or as a CDATA section. Refused for an element with child elements, an error
    // node, or data x_CreateNode rejects.
    if (m_pSegs == nullptr)
        return false;
    if (data == nullptr)
        data = _T("");
    if (!(flags & NF_CHILD) && m_nNodeType != 0 && m_nNodeType != NT_ELEMENT) {
        CString node;
        if (m_nNodeType == NT_NODE_ERROR || !x_CreateNode(node, m_nNodeType, data))
            return false;
        const int shift = node.GetLength() - m_nNodeLength;
        x_DocChange(m_nNodeOffset, m_nNodeLength, node, node.GetLength());
        m_nNodeLength = node.GetLength();
        x_ShiftFrom(m_iPosParent, m_iPos != 0 ? ELEM(m_iPos).iElemNext : ELEM(m_iPosParent).iElemChild, shift);
        return true;
    }
    if (i == 0 || (!(flags & NF_CHILD) && m_nNodeType != NT_ELEMENT))
        return false;
    const ElemRecord& e = ELEM(i);
    if (e.iElemChild != 0)
        return false;
    const CString text = (flags & NF_WITH_CDATA) ? x_EncodeCDATASection(data) : EscapeText(data, flags);
    // Empty data on an element that is only a start tag changes nothing; on "<a>x</a>" it gives
    // "<a></a>".
    if (text.IsEmpty() && e.nLength == e.StartTagLen())
        return true;
    return x_InsertNew(i, 0, -1, 0, text, NF_WITH_NO_LINES | NF_REPLACE, 0) >= 0;
}

CString CTiXmlDoc::x_EncodeCDATASection(LPCTSTR text)
{
    // Splits each "]]>" across two sections so none ends early: "a]]>b" becomes
    // "<![CDATA[a]]]]><![CDATA[>b]]>", which reads back as "a]]" followed by ">b".
    CString inner(text);
    inner.Replace(_T("]]>"), _T("]]]]><![CDATA[>"));
    return _T("<![CDATA[") + inner + _T("]]>");
}

bool CTiXmlDoc::x_CreateNode(CString& node, int nodeType, LPCTSTR text)
{
    // Builds a node of nodeType from text: an element from its tag content ("b x='1'" gives "<b
    // x='1'/>"), text escaped, a CDATA section, instruction or comment enclosed and refused when
    // text holds its closing, a document type as given; false for other types.
    switch (nodeType) {
    case NT_ELEMENT:
        if (*text == 0)
            return false;
        node = _T("<") + CString(text) + _T("/>");
        return node.GetLength() <= kMaxStartTagLen;
    case NT_TEXT:
    case NT_WHITESPACE:
        node = EscapeText(text, 0);
        return true;
    case NT_CDATA_SECTION:
        return EncloseNode(node, _T("<![CDATA["), text, _T("]]>"));
    case NT_PROCESSING_INSTRUCTION:
        return EncloseNode(node, _T("<?"), text, _T("?>"));
    case NT_COMMENT:
        return EncloseNode(node, _T("<!--"), text, _T("-->"));
    case NT_DOCUMENT_TYPE:
        node = text;
        return true;
    default:
        return false;
    }
}

bool CTiXmlDoc::x_AddNode(int nodeType, LPCTSTR text, int flags)
{
    // Adds a node beside the current node or the main element; an added element gets a record and
    // becomes main, any other node becomes the current node.
    if (m_pSegs == nullptr || text == nullptr)
        return false;
    CString node;
    if (!x_CreateNode(node, nodeType, text) || node.IsEmpty())
        return false;
    // Elements, text and CDATA sections are placed inline, without line breaks.
    if (nodeType == NT_ELEMENT || nodeType == NT_TEXT || nodeType == NT_WHITESPACE || nodeType == NT_CDATA_SECTION)
        flags |= NF_WITH_NO_LINES;
    const bool before = (flags & NF_INSERT) != 0;
    const int iParent = m_iPosParent;
    const bool nodeCurrent = m_nNodeType != 0 && m_nNodeType != NT_ELEMENT;
    int iRef = 0;
    int refStart = -1;
    int refLength = 0;
    int iFollow;
    // Beside a current node the insertion is placed by its offsets, and the element after the main
    // position is the first to move.
    if (nodeCurrent) {
        refStart = m_nNodeOffset;
        refLength = m_nNodeLength;
        iFollow = m_iPos != 0 ? ELEM(m_iPos).iElemNext : ELEM(iParent).iElemChild;
    }
    else if (m_iPos != 0) {
        iRef = m_iPos;
        iFollow = before ? m_iPos : ELEM(m_iPos).iElemNext;
    }
    else {
        iFollow = before ? ELEM(iParent).iElemChild : 0;
    }
    int iNew = 0;
    if (nodeType == NT_ELEMENT && (iNew = x_GetFreePos()) == 0)
        return false;
    const int offset = x_InsertNew(iParent, iRef, refStart, refLength, node, flags, iFollow);
    if (offset < 0) {
        if (iNew != 0)
            x_ReleasePos(iNew);
        return false;
    }
    if (nodeType == NT_ELEMENT) {
        ElemRecord& e = ELEM(iNew);
        e.nStart = offset;
        e.nLength = node.GetLength();
        e.SetStartTagLen(node.GetLength());
        e.SetLevel(LevelBelow(ELEM(iParent), iParent));
        // An element added around a current node goes right after the main position, or first when
        // there is none, since the node lies between those.
        if (nodeCurrent)
            x_LinkElem(iParent, m_iPos, iNew, m_iPos == 0);
        else
            x_LinkElem(iParent, m_iPos, iNew, before);
        x_SetPos(iParent, iNew, 0);
        return true;
    }
    // A current node always lies after the main position and before its next sibling.
    if (!nodeCurrent && before && m_iPos != 0)
        m_iPos = (ELEM(m_iPos).nFlags & EF_FIRST) ? 0 : ELEM(m_iPos).iElemPrev;
    else if (!nodeCurrent && !before && m_iPos == 0 && ELEM(iParent).iElemChild != 0)
        m_iPos = ELEM(ELEM(iParent).iElemChild).iElemPrev;
    m_iPosChild = 0;
    m_nNodeType = nodeType;
    m_nNodeOffset = offset;
    m_nNodeLength = node.GetLength();
    return true;
}

int CTiXmlDoc::x_RemoveElem(int i)
{
    // Removes element i with its trailing white space up to the next markup, moves the records
    // behind it back, unlinks and releases its subtree and drops saved positions on it; returns
    // the previous sibling, 0 when i was first. In "<a/>\r\n<b/>" removing a takes 6 units and b
    // moves back 6.
    const ElemRecord e = ELEM(i);
    const int length = x_SubDocEnd(e.nStart + e.nLength) - e.nStart;
    x_DocChange(e.nStart, length, nullptr, 0);
    x_Adjust(i, -length, true);
    const int iPrev = (e.nFlags & EF_FIRST) ? 0 : e.iElemPrev;
    x_UnlinkElem(i);
    x_ReleaseSubtree(i);
    x_CheckSavedPos();
    return iPrev;
}

bool CTiXmlDoc::RemoveElem()
{
    if (m_pSegs == nullptr || m_iPos == 0 || m_nNodeType != NT_ELEMENT)
        return false;
    // Main moves to the previous sibling, so the next FindElem finds the element that followed the
    // removed one.
    const int iPrev = x_RemoveElem(m_iPos);
    x_SetPos(m_iPosParent, iPrev, 0);
    return true;
}

bool CTiXmlDoc::RemoveChildElem()
{
    if (m_pSegs == nullptr || m_iPosChild == 0)
        return false;
    // Likewise for the child position.
    const int iPrev = x_RemoveElem(m_iPosChild);
    x_SetPos(m_iPosParent, m_iPos, iPrev);
    return true;
}

void CTiXmlDoc::x_FindNodeBefore(int offset)
{
    // Steps through the parent's nodes from the start and stops on the last one beginning before
    // offset, so the next FindNode returns what followed the removed node; with none before it,
    // main is unset.
    ResetMainPos();
    for (;;) {
        const int iPos = m_iPos;
        const int type = m_nNodeType;
        const int nodeOffset = m_nNodeOffset;
        const int nodeLength = m_nNodeLength;
        const int found = FindNode(0);
        if (found == 0)
            return;
        const int start = found == NT_ELEMENT ? ELEM(m_iPos).nStart : m_nNodeOffset;
        if (start >= offset) {
            m_iPos = iPos;
            m_iPosChild = 0;
            m_nNodeType = type;
            m_nNodeOffset = nodeOffset;
            m_nNodeLength = nodeLength;
            return;
        }
    }
}

bool CTiXmlDoc::RemoveNode()
{
    // Removes the current node or main element and leaves the position on the node before it.
    if (m_pSegs == nullptr)
        return false;
    int offset;
    if (m_nNodeType == NT_ELEMENT && m_iPos != 0) {
        offset = ELEM(m_iPos).nStart;
        x_RemoveElem(m_iPos);
    }
    else if (m_nNodeType != 0 && m_nNodeType != NT_ELEMENT) {
        offset = m_nNodeOffset;
        x_DocChange(m_nNodeOffset, m_nNodeLength, nullptr, 0);
        x_ShiftFrom(m_iPosParent, m_iPos != 0 ? ELEM(m_iPos).iElemNext : ELEM(m_iPosParent).iElemChild,
                    -m_nNodeLength);
    }
    else {
        return false;
    }
    x_FindNodeBefore(offset);
    return true;
}

// --- 8. saved positions ------------------------------------------------------------------------------

CTiXmlDoc::SavedPosMap::SavedPosMap(int size) : nMapSize(size), pTable(new SavedPos*[size])
{
    // pTable holds size buckets, each null or an array ending at the entry flagged SPF_LAST.
    std::fill(pTable, pTable + size, nullptr);
}

CTiXmlDoc::SavedPosMap::~SavedPosMap()
{
    for (int b = 0; b < nMapSize; ++b)
        delete[] pTable[b];
    delete[] pTable;
}

void CTiXmlDoc::x_FreeSavedPosMaps()
{
    // The map list ends at a null pointer.
    if (m_pSavedPosMaps == nullptr)
        return;
    for (int m = 0; m_pSavedPosMaps[m] != nullptr; ++m)
        delete m_pSavedPosMaps[m];
    delete[] m_pSavedPosMaps;
    m_pSavedPosMaps = nullptr;
}

CTiXmlDoc::SavedPosMap* CTiXmlDoc::x_GetMap(int map, bool create, int size)
{
    // Returns map number map; when missing and create is set, the list is extended up to it, maps
    // between getting 7 buckets and map itself size. With one map, asking for map 3 with size 11
    // adds maps 1 and 2 with 7 buckets and map 3 with 11.
    if (map < 0)
        return nullptr;
    int count = 0;
    if (m_pSavedPosMaps != nullptr)
        while (m_pSavedPosMaps[count] != nullptr)
            ++count;
    if (map < count)
        return m_pSavedPosMaps[map];
    if (!create || size < 1 || map > 0xFFFF)
        return nullptr;
    auto** maps = new SavedPosMap*[map + 2];
    std::copy(m_pSavedPosMaps, m_pSavedPosMaps + count, maps);
    for (int m = count; m <= map; ++m)
        maps[m] = new SavedPosMap(m == map ? size : 7);
    maps[map + 1] = nullptr;
    delete[] m_pSavedPosMaps;
    m_pSavedPosMaps = maps;
    return maps[map];
}

bool CTiXmlDoc::SetMapSize(int size, int map)
{
    // Sets a map's bucket count only by creating it; false once it exists.
    if (x_GetMap(map, false) != nullptr)
        return false;
    return x_GetMap(map, true, size) != nullptr;
}

namespace {

int NameBucket(LPCTSTR name, int size)
{
    // The sum of the name's units modulo size: "ab" gives 97 + 98 = 195, bucket 6 of 7.
    unsigned sum = 0;
    for (; *name; ++name)
        sum += *name;
    return static_cast<int>(sum % static_cast<unsigned>(size));
}

} // namespace

bool CTiXmlDoc::SavePos(TiXmlStr name, int map)
{
    // Saves under name the child position if set, else main, else the parent, flagged by kind. A
    // saved name is overwritten; otherwise the first unused entry of its bucket is taken.
    if (name.pcsz == nullptr || m_pSegs == nullptr)
        return false;
    SavedPosMap* pMap = x_GetMap(map, true);
    if (pMap == nullptr)
        return false;
    SavedPos*& entries = pMap->pTable[NameBucket(name.pcsz, pMap->nMapSize)];
    SavedPos* slot = nullptr;
    int count = 0;
    if (entries != nullptr) {
        for (int e = 0;; ++e) {
            SavedPos& entry = entries[e];
            if ((entry.nSavedPosFlags & SPF_USED) && entry.strName == name.pcsz) {
                slot = &entry;
                break;
            }
            if (slot == nullptr && !(entry.nSavedPosFlags & SPF_USED))
                slot = &entry;
            if (entry.nSavedPosFlags & SPF_LAST) {
                count = e + 1;
                break;
            }
        }
    }
    if (slot == nullptr) {
        // A full bucket grows to 2 entries at first, then to twice plus twelve, so a full bucket
        // of 2 becomes 16; the last-entry mark moves to the new end.
        const int newCount = entries == nullptr ? 2 : count * 2 + 12;
        auto* grown = new SavedPos[newCount];
        for (int e = 0; e < count; ++e) {
            grown[e] = entries[e];
            grown[e].nSavedPosFlags &= ~SPF_LAST;
        }
        grown[newCount - 1].nSavedPosFlags = SPF_LAST;
        delete[] entries;
        entries = grown;
        slot = &entries[count];
    }
    // The slot's last-entry mark survives the flags being overwritten.
    const int last = slot->nSavedPosFlags & SPF_LAST;
    slot->strName = name.pcsz;
    if (m_iPosChild != 0) {
        slot->iPos = m_iPosChild;
        slot->nSavedPosFlags = SPF_CHILD;
    }
    else if (m_iPos != 0) {
        slot->iPos = m_iPos;
        slot->nSavedPosFlags = SPF_MAIN;
    }
    else {
        slot->iPos = m_iPosParent;
        slot->nSavedPosFlags = 0;
    }
    slot->nSavedPosFlags |= SPF_USED | last;
    return true;
}

bool CTiXmlDoc::RestorePos(TiXmlStr name, int map)
{
    // A saved child brings back its parent as main and grandparent as parent; a saved main its
    // parent; a saved parent no main. False when the name is not saved.
    if (name.pcsz == nullptr || m_pSegs == nullptr)
        return false;
    SavedPosMap* pMap = x_GetMap(map, false);
    if (pMap == nullptr)
        return false;
    const SavedPos* entries = pMap->pTable[NameBucket(name.pcsz, pMap->nMapSize)];
    if (entries == nullptr)
        return false;
    for (int e = 0;; ++e) {
        const SavedPos& entry = entries[e];
        if ((entry.nSavedPosFlags & SPF_USED) && entry.strName == name.pcsz) {
            const int i = entry.iPos;
            if (entry.nSavedPosFlags & SPF_CHILD)
                x_SetPos(ELEM(ELEM(i).iElemParent).iElemParent, ELEM(i).iElemParent, i);
            else if (entry.nSavedPosFlags & SPF_MAIN)
                x_SetPos(ELEM(i).iElemParent, i, 0);
            else
                x_SetPos(i, 0, 0);
            return true;
        }
        if (entry.nSavedPosFlags & SPF_LAST)
            return false;
    }
}

void CTiXmlDoc::x_CheckSavedPos()
{
    // Marks unused every saved entry whose record carries EF_DELETED; a record already handed out
    // again by x_GetFreePos no longer carries that mark.
    if (m_pSavedPosMaps == nullptr)
        return;
    for (int m = 0; m_pSavedPosMaps[m] != nullptr; ++m) {
        SavedPosMap* pMap = m_pSavedPosMaps[m];
        for (int b = 0; b < pMap->nMapSize; ++b) {
            SavedPos* entries = pMap->pTable[b];
            if (entries == nullptr)
                continue;
            for (int e = 0;; ++e) {
                SavedPos& entry = entries[e];
                if ((entry.nSavedPosFlags & SPF_USED) && (ELEM(entry.iPos).nFlags & EF_DELETED))
                    entry.nSavedPosFlags &= ~SPF_USED;
                if (entry.nSavedPosFlags & SPF_LAST)
                    break;
            }
        }
    }
}
