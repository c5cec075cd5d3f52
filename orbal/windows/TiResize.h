// TiResize.h - anchored resizing: each child control follows the growth of
// its parent by four fractions, one per edge; a size grip, minimum and
// maximum sizes and saved placement come with it.
//
// Records: TI_RESIZEPOINT, TI_RESIZERECT. Classes: CTiResizePoint,
// CTiResizeRect, CTiResizeItem, CTiSizeIcon, CTiResize. Enumeration: TiResize.
// Message: WM_TI_SPLITTERMOVED.
//
// An anchor record gives, per edge, the fraction of the parent's size change
// that the edge moves: (0, 0, 0, 0) keeps a control where it is, (0, 0, 1, 1)
// stretches it with the parent, (1, 1, 1, 1) moves it with the bottom-right
// corner, (0.5, 0, 0.5, 0) keeps it centred horizontally.
#pragma once

#include <afxwin.h>

#include <vector>

// Sent to its parent by a splitter bar that laid out its controls (position, control id).
#define WM_TI_SPLITTERMOVED 0x2B2E

// Flags of CTiResize.
enum TiResize
{
    TI_RESIZE_NOGRIP = 0x01,          // no size grip
    TI_RESIZE_FIXEDWIDTH = 0x02,      // the width cannot change
    TI_RESIZE_FIXEDHEIGHT = 0x04,     // the height cannot change
    TI_RESIZE_NOMINSIZE = 0x08,       // the initial size is not the minimum
    TI_RESIZE_NOCLIPCHILDREN = 0x10,  // the parent keeps its WS_CLIPCHILDREN as it is
};

// Control id of the size grip.
#define TI_RESIZE_GRIP_ID 32767

// Two 32-bit floats.
struct TI_RESIZEPOINT
{
    float x;
    float y;
};

// Four 32-bit floats.
struct TI_RESIZERECT
{
    float left;
    float top;
    float right;
    float bottom;
};

// A point of floats.
class AFX_EXT_CLASS CTiResizePoint : public TI_RESIZEPOINT
{
public:
    CTiResizePoint(float fx = 0.0f, float fy = 0.0f) { x = fx; y = fy; }
    CTiResizePoint(const TI_RESIZEPOINT& point) { x = point.x; y = point.y; }
    explicit CTiResizePoint(POINT point) { x = static_cast<float>(point.x); y = static_cast<float>(point.y); }
};

// A rectangle of floats; converts to an integer rectangle by truncating each edge.
class AFX_EXT_CLASS CTiResizeRect : public TI_RESIZERECT
{
public:
    CTiResizeRect(float l = 0.0f, float t = 0.0f, float r = 0.0f, float b = 0.0f);
    CTiResizeRect(const TI_RESIZERECT& rect);
    CTiResizeRect(const RECT& rect);
    // From a top-left and a bottom-right point.
    CTiResizeRect(const TI_RESIZEPOINT& topLeft, const TI_RESIZEPOINT& bottomRight);

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    // Left not greater than right and top not greater than bottom.
    BOOL IsNormalized() const { return left <= right && top <= bottom; }
    BOOL operator==(const TI_RESIZERECT& rect) const;
    BOOL operator!=(const TI_RESIZERECT& rect) const { return !(*this == rect); }
    // Member-wise sums.
    CTiResizeRect operator+(const TI_RESIZERECT& rect) const;
    CTiResizeRect& operator+=(const TI_RESIZERECT& rect);
    // The intersection; 0, 0, 0, 0 when it is empty.
    CTiResizeRect operator&(const TI_RESIZERECT& rect) const;
    // Each edge truncated toward zero.
    operator CRect() const;
};

// One anchored control: its window, its anchor record and its rectangle in
// floats (the parent's client coordinates), so that fractions accumulate
// without rounding drift.
class AFX_EXT_CLASS CTiResizeItem
{
public:
    // pWnd is deleted with the item when bOwnsWnd (an object the resizer attached itself).
    CTiResizeItem(CWnd* pWnd, BOOL bOwnsWnd, const CTiResizeRect& anchor, const CTiResizeRect& rect);
    virtual ~CTiResizeItem();
    CTiResizeItem(const CTiResizeItem&) = delete;
    CTiResizeItem& operator=(const CTiResizeItem&) = delete;

    bool m_bOwnsWnd;                // the window object was made by the resizer
    bool m_bLaidOut = false;        // the first layout has happened
    CWnd* m_pWnd;                   // the control
    CTiResizeRect m_rcAnchor;       // fractions of the parent's change, per edge
    CTiResizeRect m_rcCurrent;      // where the control is, in floats
    CTiResizeRect m_rcStart;        // where it was when it was anchored
};

// The size grip in the bottom-right corner: a size-box scroll bar, which the
// system paints and which starts a sizing loop on its parent when dragged.
class AFX_EXT_CLASS CTiSizeIcon : public CScrollBar
{
public:
    // Creates the grip in the client's bottom-right corner of pParent.
    BOOL Create(CWnd* pParent);
    // The grip's rectangle for a client rectangle: the corner square of
    // SM_CXVSCROLL by SM_CYHSCROLL, one pixel in from the edges.
    static CRect GripRect(const CRect& rcClient);
};

// Lays out the anchored children of one parent window on every size change.
class AFX_EXT_CLASS CTiResize
{
public:
// Construction
    // pParent is the window being resized; dwFlags a set of TiResize values.
    explicit CTiResize(CWnd* pParent, DWORD dwFlags = 0);
    virtual ~CTiResize();
    CTiResize(const CTiResize&) = delete;
    CTiResize& operator=(const CTiResize&) = delete;

// Anchoring (each FALSE when the control does not exist)
    // Anchors a child by id. A control anchored already adds the new record to its old one.
    BOOL SetResize(UINT nID, float left, float top, float right, float bottom);
    BOOL SetResize(UINT nID, const TI_RESIZERECT& anchor);
    BOOL SetResize(UINT nID, const TI_RESIZEPOINT& topLeft, const TI_RESIZEPOINT& bottomRight);
    // As above, with the window given (null: the parent's child with that id).
    BOOL SetResize(UINT nID, CWnd* pWnd, const TI_RESIZEPOINT& topLeft, const TI_RESIZEPOINT& bottomRight);
    // Anchors a window from a starting rectangle in the parent's client
    // coordinates; an empty rectangle takes its present one.
    BOOL SetResize(CWnd* pWnd, const TI_RESIZERECT& anchor, const RECT& rect);
    // Removes the last item of that control; FALSE when there is none.
    BOOL RemoveResize(UINT nID);
    BOOL RemoveResize(CWnd* pWnd);
    void RemoveAllControls();
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // Item nIndex in the order of addition (owned by the resizer), or null.
    CTiResizeItem* GetItem(int nIndex) const;

// Sizes and flags
    // 0 in a dimension means no limit; window sizes, frame included.
    void SetMinSize(CSize size) { m_sizeMin = size; }
    void SetMaxSize(CSize size) { m_sizeMax = size; }
    CSize GetMinSize() const { return m_sizeMin; }
    CSize GetMaxSize() const { return m_sizeMax; }
    // TRUE lets that dimension change (clears TI_RESIZE_FIXEDWIDTH or _FIXEDHEIGHT).
    void EnableResizeWnd(BOOL bWidth, BOOL bHeight);
    void SetFlag(DWORD dwFlag) { m_dwFlags |= dwFlag; }
    BOOL HasFlag(DWORD dwFlag) const { return (m_dwFlags & dwFlag) != 0; }
    // The grip, or null when there is none.
    CTiSizeIcon* GetSizeIcon() { return m_sizeIcon.GetSafeHwnd() != nullptr ? &m_sizeIcon : nullptr; }

// Layout
    // After the controls exist (WM_INITDIALOG, the initial update): drops all
    // items, records the parent's rectangle, takes it as the minimum, sets
    // WS_CLIPCHILDREN and creates the grip, as the flags allow.
    void InitResizeData();
    // Puts every item back to its starting rectangle, to be laid out afresh.
    void ResetResizeData();
    // Re-reads every item's rectangle after something else moved the controls.
    void UpdateResizeData();
    // On WM_SIZE: moves every item by its share of the parent's change, in
    // one deferred batch.
    void Size();
    // On WM_GETMINMAXINFO: applies the fixed dimensions and the limits.
    void GetMinMaxInfo(MINMAXINFO* pInfo) const;
    // On WM_DESTROY: saves the automatic placement and lets go of the controls.
    void OnDestroyImpl();

// Placement in the application's profile
    // Remembers the name (saved again by OnDestroyImpl) and loads the placement.
    BOOL _Resize_AutoLoadPlacement(LPCTSTR lpszName);
    BOOL _Resize_LoadPlacement(LPCTSTR lpszName);
    BOOL _Resize_SavePlacement(LPCTSTR lpszName);

protected:
    DWORD m_dwFlags;
    CWnd* m_pParent;
    CRect m_rcLast;                     // the parent's window rectangle at the last layout
    CRect m_rcInitial;                  // ... when the resize data was made
    CSize m_sizeMin;
    CSize m_sizeMax;
    CString m_strPlacement;             // name of the automatic placement
    CTiSizeIcon m_sizeIcon;
    std::vector<CTiResizeItem*> m_items;

private:
    // Anchors pWnd, or the parent's child nID when pWnd is null; rect (when
    // given and not empty) is the starting rectangle.
    BOOL AddItem(UINT nID, CWnd* pWnd, const CTiResizeRect& anchor, const RECT* pRect);
    // The last item for the window, or -1.
    int FindItem(HWND hWnd) const;
    // The window's rectangle in the parent's client coordinates.
    CRect ChildRect(HWND hWnd) const;
    void RemoveItem(int nIndex);
};
