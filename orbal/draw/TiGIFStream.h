// TiGIFStream.h - the walk through a GIF file's blocks: the header and logical
// screen, the colour tables, the extensions and image descriptors with their
// lengths, and the cut-out of each frame into a stand-alone GIF image that a
// picture decoder reads on its own. No pixel data is decoded here.
//
// Enumerations: TiGIFStatus. Records: TiGIFFrameBlock. Classes: CTiGIFStream.
//
// Every length and index read from the data is checked against the data's
// length and the table it indexes before it is used; a block that would run
// past the end stops the walk. What the walk does not check (the decoder's
// business): the LZW data inside the sub-blocks, the colour indices of the
// pixels, a frame lying partly or wholly outside the logical screen, the
// application extensions' contents (no loop count is read).
#pragma once

#include <afxwin.h>

#include <cstddef>

// Why a GIF (or any picture) could not be opened or loaded.
enum TiGIFStatus
{
    TIGIF_OK = 0,          // opened; frames follow
    TIGIF_NO_DATA,         // no data, or a length of 0
    TIGIF_NOT_GIF,         // not "GIF87a" or "GIF89a": some other picture format
    TIGIF_TRUNCATED,       // the header, logical screen or global colour table runs past the data
    TIGIF_BAD_SIZE,        // the logical screen (or a still picture) is 0 pixels wide or high
    TIGIF_TOO_LARGE,       // more pixels than CTiGIFStream::MAX_PIXELS
    TIGIF_NO_FRAME,        // no frame could be decoded
    TIGIF_NO_SURFACE,      // the drawing surface could not be made
};

// Delay recorded for a frame that has no graphic control extension.
#define TIGIF_NO_DELAY ((DWORD)0xFFFFFFFF)

// One image of the file as the walk found it; offsets are into the data given to Open.
struct TiGIFFrameBlock
{
    int nLeft = 0, nTop = 0;          // position within the logical screen
    int nWidth = 0, nHeight = 0;      // size in pixels (may be 0 in a damaged file)
    DWORD dwDelay = TIGIF_NO_DELAY;   // hundredths of a second from the control extension
    int nDisposal = 0;                // disposal method 0-7 from the control extension
    DWORD nLocalTable = 0;            // length of the image's own colour table in bytes; 0 when it has none
    size_t nControlPos = 0;           // the control extension that applies, when nControlLength > 0
    size_t nControlLength = 0;
    size_t nImagePos = 0;             // image descriptor, local table and data, up to the terminator
    size_t nImageLength = 0;
};

// Reads the structure of GIF data held by the caller; the data must outlive the object.
class AFX_EXT_CLASS CTiGIFStream
{
public:
    // The kinds of block the walk recognises at a position.
    enum GIFBlockTypes
    {
        BLOCK_UNKNOWN = 0,     // anything else, including 0x21 0x00
        BLOCK_APPEXT = 1,      // 0x21 0xFF application extension
        BLOCK_COMMEXT = 2,     // 0x21 0xFE comment extension
        BLOCK_CONTROLEXT = 3,  // 0x21 0xF9 graphic control extension
        BLOCK_PLAINTEXT = 4,   // 0x21 0x01 plain-text extension
        BLOCK_IMAGE = 5,       // 0x2C image descriptor
        BLOCK_TRAILER = 6,     // 0x3B
    };
    // Why the walk stopped.
    enum WalkEnd
    {
        WALK_RUNNING = 0,      // not yet at the end
        WALK_TRAILER,          // the trailer byte
        WALK_UNKNOWN_BLOCK,    // a byte that starts no known block
        WALK_PAST_END,         // a block that would run past the data (or the data ended between blocks)
    };
    // The largest logical screen or frame accepted, in pixels (4096 by 4096).
    static const DWORD MAX_PIXELS = 4096u * 4096u;

    CTiGIFStream() = default;

// Attributes (valid after Open returned TIGIF_OK)
    // Width and height of the logical screen.
    CSize GetImageSize() const { return CSize(m_nWidth, m_nHeight); }
    // The global table's entry at the background index, or TI_CLR_NONE without a table or past its end.
    COLORREF GetBkColor() const { return m_clrBk; }
    // Length of the global colour table in bytes; 0 when there is none.
    DWORD GetGlobalTableLength() const { return m_nGlobalTable; }
    // Offset of the next block the walk reads.
    size_t GetParsePosition() const { return m_nPos; }
    // Why the walk stopped (WALK_RUNNING while it goes on).
    WalkEnd GetWalkEnd() const { return m_end; }

// Operations
    // True when the data starts with "GIF87a" or "GIF89a".
    static BOOL IsGIF(const BYTE* pData, size_t nLength);
    // Reads the header, the logical screen descriptor and the global colour table,
    // and sets the parse position after them. bAnyVersion accepts any three characters after "GIF".
    TiGIFStatus Open(const BYTE* pData, size_t nLength, BOOL bAnyVersion = FALSE);
    // The next image of the walk with the control extension before it; FALSE when the walk ends.
    // Comments, application extensions and plain-text extensions are stepped over.
    BOOL GetNextGraphicBlock(TiGIFFrameBlock& frame);
    // The kind of block at pos.
    GIFBlockTypes GetBlockType(size_t pos) const;
    // Length of the whole block at pos; 0 when it is unknown or runs past the data.
    size_t GetBlockLength(size_t pos) const;
    // Length of the sub-blocks starting at pos, size bytes and terminator included; 0 when they run past the data.
    size_t GetSubBlocksLength(size_t pos) const;
    // Size of the stand-alone GIF image of a frame.
    size_t GetFrameDataLength(const TiGIFFrameBlock& frame) const;
    // Writes the stand-alone GIF of a frame (GetFrameDataLength bytes): the header and global table,
    // a logical screen of the frame's size, the control extension, the image placed at 0,0, the trailer.
    void CopyFrameData(const TiGIFFrameBlock& frame, BYTE* pOut) const;
    // Milliseconds a frame stays: delay * 10 for a delay of 5 or more, else 100 (also without a control extension).
    static DWORD GetFrameWait(DWORD dwDelay);

private:
    size_t PrefixLength() const { return 13 + m_nGlobalTable; }
    WORD Word(size_t pos) const { return static_cast<WORD>(m_pData[pos] | (m_pData[pos + 1] << 8)); }

    const BYTE* m_pData = nullptr;
    size_t m_nLength = 0;
    size_t m_nPos = 0;
    int m_nWidth = 0, m_nHeight = 0;
    DWORD m_nGlobalTable = 0;
    COLORREF m_clrBk = 0xFFFFFFFF;
    WalkEnd m_end = WALK_RUNNING;
};
