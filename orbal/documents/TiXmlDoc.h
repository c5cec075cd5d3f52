// TiXmlDoc.h - the XML engine: one document held as one UTF-16 text with an
// index of its elements beside it.
//
// Classes: TiXmlStr (a string argument), CTiXmlDoc (document, parser,
// navigation, editing, saved positions, files and encodings).
//
// Nothing is copied out of the text: names, attributes and data are read from
// it on demand through the element records, and every edit rewrites the text
// in place and shifts the records. A document that is not well-formed is still
// indexed as far as its text allows and stays navigable and editable; the
// error text says what was wrong.
//
// Reading keeps the attributes of the last tag read and one shared string
// per distinct name inside the document, so that reading every attribute of
// a tag is linear and names are not copied at each read: a document is used
// from one thread at a time, for reading as for editing.
//
// What the parser deliberately does not check: names are not validated
// against the XML name rules, attributes are not checked for duplicates,
// entity references are not checked while parsing, "--" inside comments is
// allowed, document type declarations are skipped, not interpreted.
#pragma once

#include <afx.h>

// One string argument of CTiXmlDoc: a pointer to wide text, taken from a
// CString or from a pointer. Valid only during the call it is passed to.
struct AFX_EXT_CLASS TiXmlStr
{
    TiXmlStr(LPCTSTR text) : pcsz(text) {}
    TiXmlStr(const CString& text) : pcsz(static_cast<LPCTSTR>(text)) {}
    // The text, or "" for a null pointer.
    LPCTSTR Text() const { return pcsz ? pcsz : _T(""); }

    LPCTSTR pcsz;
};

class AFX_EXT_CLASS CTiXmlDoc
{
public:
// Constants
    // Document flags: file format found by Load, used by Save, and parse options.
    enum DocFlags
    {
        DF_UTF16LE_FILE = 0x1,     // UTF-16 little-endian file with the mark FF FE
        DF_UTF8_BOM = 0x4,         // UTF-8 file with the mark EF BB BF
        DF_IGNORE_CASE = 0x8,      // names compare without regard to ASCII letter case
        DF_READ_FILE = 0x10,       // set during a read only
        DF_WRITE_FILE = 0x20,      // set during a write only
        DF_APPEND_FILE = 0x40,     // with DF_WRITE_FILE: append instead of replacing
        DF_UTF16BE_FILE = 0x80,    // UTF-16 big-endian file with the mark FE FF
    };
    // Node types; FindNode takes them combined as a mask.
    enum NodeTypes
    {
        NT_ELEMENT = 0x1,
        NT_TEXT = 0x2,
        NT_WHITESPACE = 0x4,
        NT_CDATA_SECTION = 0x8,
        NT_PROCESSING_INSTRUCTION = 0x10,
        NT_COMMENT = 0x20,
        NT_DOCUMENT_TYPE = 0x40,
        NT_LONE_END_TAG = 0x80,
        NT_NODE_ERROR = 0x8000,
    };
    // Node-creation flags of the add, insert and set operations.
    enum NodeFlags
    {
        NF_WITH_CDATA = 0x1,        // data written as a CDATA section, not escaped
        NF_WITH_NO_LINES = 0x2,     // no line break added around new markup
        NF_WITH_XHTML_SPACE = 0x4,  // empty element written "<name />"
        NF_WITH_REFS = 0x8,         // an "&" starting a well-formed reference is kept
        NF_WITH_NO_END = 0x10,      // element written "<name>" without end tag (no data)
        NF_ESCAPE_QUOTES = 0x100,   // quotes escaped too
        NF_REPLACE = 0x1000,        // internal: the whole content is replaced
        NF_INSERT = 0x2000,         // internal: before instead of after
        NF_CHILD = 0x4000,          // internal: on the child level
    };

// Construction
    // An empty document with flags 0.
    CTiXmlDoc();
    // A document holding text, parsed.
    CTiXmlDoc(LPCTSTR text);
    // An empty document with the given document flags.
    explicit CTiXmlDoc(int docFlags);
    // A copy of text, error, flags, positions, table and saved positions.
    CTiXmlDoc(const CTiXmlDoc& other);
    CTiXmlDoc& operator=(const CTiXmlDoc& other);
    ~CTiXmlDoc();

// Document
    // Replaces the text (null empties it), clears the error text and parses; returns IsWellFormed().
    bool SetDoc(LPCTSTR text);
    bool SetDoc(const CString& text);
    // The whole document text.
    const CString& GetDoc() const { return m_strDoc; }
    // True when the table exists, nothing ill-formed was met and there is exactly one root element.
    bool IsWellFormed();
    // Result text of the last parse, load or save (empty when all went well).
    CString GetError() const { return m_strError; }
    // The document flags (DocFlags).
    int GetDocFlags() const { return m_nDocFlags; }
    // Replaces the document flags.
    void SetDocFlags(int flags) { m_nDocFlags = flags; }

// Files
    // Reads a file in any supported encoding and parses it; the report goes to the error text.
    bool Load(LPCTSTR fileName);
    // Writes the text in the encoding that the document flags and declaration select.
    bool Save(LPCTSTR fileName);
    // Reads a whole text file into text. report, flags and encoding may be null;
    // a non-empty encoding forces an 8-bit file's encoding and receives the one used.
    static bool ReadTextFile(LPCTSTR fileName, CString& text, CString* report = nullptr, int* flags = nullptr,
                             CString* encoding = nullptr);
    // Writes text to a file; arguments as for ReadTextFile.
    static bool WriteTextFile(LPCTSTR fileName, const CString& text, CString* report = nullptr,
                              int* flags = nullptr, CString* encoding = nullptr);

// Navigation
    // Finds the next sibling element named name (any element for null or "").
    bool FindElem(TiXmlStr name = nullptr);
    // Finds the next child element of the current element named name.
    bool FindChildElem(TiXmlStr name = nullptr);
    // Steps into the current element: it becomes the parent, its current child the current element.
    bool IntoElem();
    // Steps out to the parent: the parent becomes current, the current element the current child.
    bool OutOfElem();
    // Clears the child position.
    void ResetChildPos();
    // Clears the main and child positions (before the parent's first child).
    void ResetMainPos();
    // Clears every position (before the root element).
    void ResetPos();
    // Walks to the next node of a type in mask (any node for 0); returns its type or 0.
    int FindNode(int nodeTypeMask = 0);
    // Type of the current node (NodeTypes); 0 when nothing is current.
    int GetNodeType() const { return m_nNodeType; }
    // Tag name of the current element, or the name of the current node.
    CString GetTagName() const;
    // Tag name of the current child element.
    CString GetChildTagName() const { return x_GetTagName(m_iPosChild); }
    // Data of the current element or node, references decoded.
    CString GetData() const;
    // Data of the current child element.
    CString GetChildData() const { return x_GetData(m_iPosChild); }
    // Raw text between the current element's tags.
    CString GetElemContent() const;
    // Decoded value of an attribute of the current element (or processing instruction); empty when absent.
    CString GetAttrib(TiXmlStr name) const;
    // Decoded value of an attribute of the current child element.
    CString GetChildAttrib(TiXmlStr name) const { return x_GetAttrib(m_iPosChild, name.pcsz); }
    // Name of the n-th attribute (from 0) of the current element; empty when there is none.
    CString GetAttribName(int n) const;
    // The reads above into a string the caller keeps, reusing its buffer when
    // it is large enough: a walk over a whole document that reads into the
    // same few strings allocates almost nothing. Each gives the text its
    // by-value form returns; the names are copies, not shared.
    void GetTagName(CString& name) const;
    // True when the current element has an n-th attribute.
    bool GetAttribName(int n, CString& name) const;
    // True when the attribute is present (its value may still be empty).
    bool GetAttrib(TiXmlStr name, CString& value) const;
    void GetData(CString& data) const;
    // Raw text of the current element with the white space that follows it up to the next tag.
    CString GetSubDoc() const { return x_GetSubDoc(m_iPos); }
    // Raw text of the current child element, likewise.
    CString GetChildSubDoc() const { return x_GetSubDoc(m_iPosChild); }

// Saved positions
    // Stores the current position under name in map number map.
    bool SavePos(TiXmlStr name = _T(""), int map = 0);
    // Returns to the position stored under name; false when there is none.
    bool RestorePos(TiXmlStr name = _T(""), int map = 0);
    // Creates map number map with size buckets; false when it exists already.
    bool SetMapSize(int size, int map = 0);

// Editing: elements
    // Adds an element after the current one (at the end of the parent without one).
    bool AddElem(TiXmlStr name, TiXmlStr data = nullptr, int flags = 0) { return x_AddElem(name.pcsz, data.pcsz, flags); }
    bool AddElem(TiXmlStr name, int data, int flags = 0) { return x_AddElem(name.pcsz, data, flags); }
    // Inserts an element before the current one (at the start of the parent without one).
    bool InsertElem(TiXmlStr name, TiXmlStr data = nullptr, int flags = 0) { return x_AddElem(name.pcsz, data.pcsz, flags | NF_INSERT); }
    bool InsertElem(TiXmlStr name, int data, int flags = 0) { return x_AddElem(name.pcsz, data, flags | NF_INSERT); }
    // Adds a child element after the current child.
    bool AddChildElem(TiXmlStr name, TiXmlStr data = nullptr, int flags = 0) { return x_AddElem(name.pcsz, data.pcsz, flags | NF_CHILD); }
    bool AddChildElem(TiXmlStr name, int data, int flags = 0) { return x_AddElem(name.pcsz, data, flags | NF_CHILD); }
    // Inserts a child element before the current child.
    bool InsertChildElem(TiXmlStr name, TiXmlStr data = nullptr, int flags = 0) { return x_AddElem(name.pcsz, data.pcsz, flags | NF_INSERT | NF_CHILD); }
    bool InsertChildElem(TiXmlStr name, int data, int flags = 0) { return x_AddElem(name.pcsz, data, flags | NF_INSERT | NF_CHILD); }
    // Removes the current element with its subtree; the previous sibling becomes current.
    bool RemoveElem();
    // Removes the current child element with its subtree.
    bool RemoveChildElem();

// Editing: sub-documents and content
    // Adds markup holding an element (with its children) after the current element.
    bool AddSubDoc(TiXmlStr subDoc) { return x_AddSubDoc(subDoc.pcsz, 0); }
    bool InsertSubDoc(TiXmlStr subDoc) { return x_AddSubDoc(subDoc.pcsz, NF_INSERT); }
    bool AddChildSubDoc(TiXmlStr subDoc) { return x_AddSubDoc(subDoc.pcsz, NF_CHILD); }
    bool InsertChildSubDoc(TiXmlStr subDoc) { return x_AddSubDoc(subDoc.pcsz, NF_CHILD | NF_INSERT); }
    // Replaces the raw content of the current element by markup and indexes it.
    bool SetElemContent(TiXmlStr markup);

// Editing: attributes and data
    // Sets an attribute of the current element (replacing its value, or appending it).
    bool AddAttrib(TiXmlStr name, TiXmlStr value) { return x_SetAttrib(m_iPos, name.pcsz, value.pcsz, 0); }
    bool AddAttrib(TiXmlStr name, int value) { return x_SetAttrib(m_iPos, name.pcsz, value, 0); }
    bool SetAttrib(TiXmlStr name, TiXmlStr value, int flags = 0) { return x_SetAttrib(m_iPos, name.pcsz, value.pcsz, flags); }
    bool SetAttrib(TiXmlStr name, int value, int flags = 0) { return x_SetAttrib(m_iPos, name.pcsz, value, flags); }
    // Sets an attribute of the current child element.
    bool AddChildAttrib(TiXmlStr name, TiXmlStr value) { return x_SetAttrib(m_iPosChild, name.pcsz, value.pcsz, NF_CHILD); }
    bool AddChildAttrib(TiXmlStr name, int value) { return x_SetAttrib(m_iPosChild, name.pcsz, value, NF_CHILD); }
    bool SetChildAttrib(TiXmlStr name, TiXmlStr value, int flags = 0) { return x_SetAttrib(m_iPosChild, name.pcsz, value.pcsz, flags | NF_CHILD); }
    bool SetChildAttrib(TiXmlStr name, int value, int flags = 0) { return x_SetAttrib(m_iPosChild, name.pcsz, value, flags | NF_CHILD); }
    // Replaces the content of the current element (without child elements) or node by data.
    bool SetData(TiXmlStr data, int flags = 0) { return x_SetData(m_iPos, data.pcsz, flags); }
    bool SetData(int data);
    // Replaces the content of the current child element by data.
    bool SetChildData(TiXmlStr data, int flags = 0) { return x_SetData(m_iPosChild, data.pcsz, flags | NF_CHILD); }
    bool SetChildData(int data);

// Editing: nodes
    // Adds a node of a type (NodeTypes) after the current node or element.
    bool AddNode(int nodeType, TiXmlStr text) { return x_AddNode(nodeType, text.pcsz, 0); }
    // Inserts a node before the current node or element.
    bool InsertNode(int nodeType, TiXmlStr text) { return x_AddNode(nodeType, text.pcsz, NF_INSERT); }
    // Removes the current node (an element with its subtree); the node before it becomes current.
    bool RemoveNode();

// Text utilities
    // Escapes "<", "&", ">" (and with NF_ESCAPE_QUOTES both quotes); NF_WITH_REFS keeps references.
    static CString EscapeText(LPCTSTR text, int flags = 0);
    // Decodes character and entity references of length units (-1: up to the terminator).
    static CString UnescapeText(LPCTSTR text, int length = -1);
    // The encoding named by an XML declaration or an HTML meta element; empty when none.
    static CString GetDeclaredEncoding(LPCTSTR text);
    // True when bytes are valid UTF-8 up to length or a zero byte; count receives the multi-byte characters.
    static bool DetectUTF8(const char* bytes, int length, int* count = nullptr);
    // Decodes one UTF-8 character and moves cursor past it; -1 when invalid.
    static int DecodeCharUTF8(const char*& cursor, const char* end);
    // Encodes value as UTF-8 into out (null: only adds the byte count to length).
    static void EncodeCharUTF8(int value, char* out, int& length);
    // Decodes one UTF-16 character (a pair from surrogates) and moves cursor past it; -1 when invalid.
    static int DecodeCharUTF16(const unsigned short*& cursor, const unsigned short* end);
    // Encodes value as one or two UTF-16 units into out (null: only adds the unit count to length).
    static void EncodeCharUTF16(int value, unsigned short* out, int& length);
    // Converts zero-terminated UTF-16 to UTF-8; returns bytes written (or needed without out).
    static int UTF16To8(char* out, LPCTSTR text, int capacity);
    // Converts length bytes of UTF-8 to UTF-16; returns bytes consumed (or units needed without out).
    static int UTF8To16(LPTSTR out, const char* bytes, int length);

// Internal records, public so that the implementation's helpers can name them
    // One element record; the table is a list of segments of 65,536 records.
    struct ElemRecord
    {
        int nStart;          // offset of the start tag's "<"
        int nLength;         // from the "<" to the end tag's ">" (the start tag alone without end tag)
        unsigned nTagLengths;  // low 22 bits start tag, high 10 bits end tag
        int nFlags;          // low 16 bits nesting level, high bits EF_... flags
        int iElemParent;
        int iElemChild;      // first child
        int iElemNext;       // next sibling; next released record on the deleted list
        int iElemPrev;       // previous sibling; the first child's holds the last child

        // The packed fields and the content span between the tags.
        int StartTagLen() const { return static_cast<int>(nTagLengths & 0x3FFFFF); }
        int EndTagLen() const { return static_cast<int>(nTagLengths >> 22); }
        void SetStartTagLen(int n) { nTagLengths = (nTagLengths & ~0x3FFFFFu) | static_cast<unsigned>(n); }
        void SetEndTagLen(int n) { nTagLengths = (nTagLengths & 0x3FFFFFu) | (static_cast<unsigned>(n) << 22); }
        int Level() const { return nFlags & 0xFFFF; }
        void SetLevel(int n) { nFlags = (nFlags & ~0xFFFF) | (n & 0xFFFF); }
        int ContentStart() const { return nStart + StartTagLen(); }
        int ContentEnd() const { return nStart + nLength - EndTagLen(); }
    };
    // Record flags.
    enum ElemFlags
    {
        EF_DELETED = 0x20000,
        EF_FIRST = 0x80000,
        EF_UNENDED = 0x100000,
        EF_ILLDATA = 0x200000,
        EF_ILLFORMED = 0x800000,
    };
    // Scanner cursor over a text.
    struct TokenPos
    {
        int nL = 0;              // token start
        int nR = -1;             // token end, inclusive
        int nNext = 0;           // next scan position
        LPCTSTR pDoc = nullptr;  // the text scanned
        int nTokenFlags = 0;     // the document flags; TF_QUOTED while the token was quoted
        int nPreSpaceStart = 0;  // white space before the current attribute
        int nPreSpaceLength = 0;
        int nEnd = 0x7FFFFFFF;   // the scan never passes this offset (end of the tag being read)
        bool bEquals = false;    // FindAttrib: the attribute found has an "="

        enum { TF_QUOTED = 0x8000 };
        TokenPos(LPCTSTR doc, int flags) : pDoc(doc), nTokenFlags(flags) {}
        // Skips white space; true when a character remains before nEnd.
        bool FindAny();
        // Skips white space and takes the next name (or one separator) as the token.
        bool FindName();
        // The token's text.
        CString GetTokenText() const;
        // The token's length in units.
        int Length() const { return nR - nL + 1; }
        // Name matching: the token against a name that may continue with " =/[]".
        bool Match(LPCTSTR name) const;
        // Finds attribute name (or the n-th attribute when name is null) in the start tag at nNext.
        bool FindAttrib(LPCTSTR name, int n = 0, CString* foundName = nullptr);
        // Reads the next attribute of a tag whose name was read: its name
        // span, its value as the token, the white space before it; false at
        // the end of the attributes (nPreSpaceStart then says where it is).
        bool NextAttrib(int& nameL, int& nameR);
    };
    // One scanned node.
    struct NodePos
    {
        int nNodeType = 0;    // NodeTypes, 0 end tag, -1 error, -2 end of document
        int nStart = 0;
        int nLength = 0;
        int nNodeFlags = 0;   // NODE_EMPTY for "/>"
        int nNameStart = 0;   // element, end tag or processing instruction name
        int nNameLength = 0;
        CString strMeta;      // the error text of a node in error

        enum { NODE_EMPTY = 0x10000 };
    };
    // One saved position: a named element index.
    struct SavedPos
    {
        CString strName;
        int iPos = 0;
        int nSavedPosFlags = 0;   // SPF_... below
    };
    enum SavedPosFlags { SPF_MAIN = 1, SPF_CHILD = 2, SPF_USED = 4, SPF_LAST = 8 };
    // One map of saved positions: buckets of entry arrays.
    struct SavedPosMap
    {
        // A map of size empty buckets.
        explicit SavedPosMap(int size);
        ~SavedPosMap();
        SavedPosMap(const SavedPosMap&) = delete;
        SavedPosMap& operator=(const SavedPosMap&) = delete;

        int nMapSize;
        SavedPos** pTable;   // per bucket an array ending with an SPF_LAST entry, or null
    };

// Implementation
private:
    CString m_strDoc;
    CString m_strError;
    int m_iPosParent = 0;
    int m_iPos = 0;
    int m_iPosChild = 0;
    int m_iPosFree = 0;
    int m_iPosDeleted = 0;
    int m_nNodeType = 0;
    int m_nNodeOffset = 0;
    int m_nNodeLength = 0;
    int m_nDocFlags = 0;
    SavedPosMap** m_pSavedPosMaps = nullptr;   // null-terminated list indexed by map number
    struct ReadCache;
    mutable ReadCache* m_pReadCache = nullptr;   // what reading keeps between calls
    ElemRecord** m_pSegs = nullptr;
    int m_nCapacity = 0;
    int m_nSegCapacity = 0;

    ElemRecord& ELEM(int i) const { return m_pSegs[i >> 16][i & 0xFFFF]; }

    // table
    bool x_AllocPosArray(int needed);
    void x_FreeTable();
    int x_GetFreePos();
    void x_ReleasePos(int i);
    void x_ReleaseSubtree(int i);
    void x_LinkElem(int iParent, int iRef, int iNew, bool before);
    void x_UnlinkElem(int i);
    void x_Adjust(int i, int shift, bool afterIndex);
    void x_ShiftFrom(int iParent, int iFirst, int shift);
    void x_ShiftStarts(int iFirst, int shift, bool withSiblings);
    void x_CopyFrom(const CTiXmlDoc& other);

    // parser
    bool x_ParseDoc();
    int x_ParseElem(int iParent, LPCTSTR text, int start, CString& error);
    void x_CloseUnended(int iParent, int iElem);
    static void x_ParseNode(TokenPos& token, NodePos& node);

    // reading
    CString x_GetTagName(int i) const;
    bool x_TagNameSpan(int i, int& start, int& length) const;
    CString x_GetAttrib(int i, LPCTSTR name) const;
    bool x_GetAttribValue(int scanFrom, int end, LPCTSTR name, CString& value) const;
    static void x_UnescapeInto(CString& result, LPCTSTR text, int length);
    ReadCache& x_Attribs(int scanFrom, int end) const;
    int x_FindCachedAttrib(ReadCache& cache, LPCTSTR name) const;
    CString x_Name(int start, int length) const;
    void x_ForgetAttribs();
    CString x_GetData(int i) const;
    void x_GetData(int i, CString& data) const;
    CString x_GetSubDoc(int i) const;
    int x_SubDocEnd(int end) const;
    bool x_FindElem(int iParent, int iFrom, LPCTSTR name, int& iFound) const;
    void x_SetPos(int iParent, int iPos, int iChild);

    // editing
    void x_DocChange(int offset, int removeLength, LPCTSTR text, int textLength);
    int x_InsertNew(int iParent, int iRef, int refStart, int refLength, const CString& text, int flags, int iFollow);
    bool x_AddPlace(int flags, int& iParent, int& iRef, int& iFollow) const;
    void x_SetAddedPos(int iParent, int iAdded, int flags);
    bool x_AddElem(LPCTSTR name, LPCTSTR data, int flags);
    bool x_AddElem(LPCTSTR name, int data, int flags);
    bool x_AddSubDoc(LPCTSTR subDoc, int flags);
    int x_InsertParsed(int iParent, int iRef, LPCTSTR markup, int flags, int iFollow, bool& inserted);
    bool x_SetAttrib(int i, LPCTSTR name, LPCTSTR value, int flags);
    bool x_SetAttrib(int i, LPCTSTR name, int value, int flags);
    bool x_SetData(int i, LPCTSTR data, int flags);
    bool x_AddNode(int nodeType, LPCTSTR text, int flags);
    int x_RemoveElem(int i);
    void x_FindNodeBefore(int offset);
    static bool x_CreateNode(CString& node, int nodeType, LPCTSTR text);
    static CString x_EncodeCDATASection(LPCTSTR text);

    // saved positions
    void x_FreeSavedPosMaps();
    SavedPosMap* x_GetMap(int map, bool create, int size = 7);
    void x_CheckSavedPos();

public:
// Encodings, public so that the file helpers can name them
    // An open file.
    struct FilePos
    {
        HANDLE hFile = INVALID_HANDLE_VALUE;
        int nDocFlags = 0;
        int nFileByteLen = 0;   // after the mark
        int nFileTextLen = 0;
        int nFileCharUnitSize = 1;
        int nOpFileTextLen = 0;
        CString strIOResult;
        CString strEncoding;
    };
    // One conversion request.
    struct ConvertEncoding
    {
        CString strToEncoding;
        CString strFromEncoding;
        const void* pFrom = nullptr;
        int nFromLen = 0;
        int nToCount = 0;
        bool bLossy = false;
    };
    // Code page of an encoding name: 0 for "", -1 when unknown.
    static int x_GetEncodingCodePage(LPCTSTR name);
    // Runs one conversion; returns the units written (or needed when out is null).
    static int x_ConvertEncoding(ConvertEncoding& request, void* out);
    static bool x_EndianSwapRequired(int flags) { return (flags & DF_UTF16BE_FILE) != 0; }
    static void x_EndianSwapUTF16(unsigned short* text, int length);
};
