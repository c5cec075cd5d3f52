// ResizePage.cpp - the resizing showcase: a sample form anchored with
// CTiResize inside a frame that the user drags, and buttons that size it.
#include "ResizePage.h"

#include <utility>

namespace {

// An empty dialog: DLGTEMPLATE, then no menu, the default class and no title.
struct EmptyTemplate
{
    DLGTEMPLATE header;
    WORD menu, windowClass, title;
};

// Controls of the sample form.
enum : UINT
{
    // Form ids count up from 100 in this order.
    IDC_FORM_NAME_LABEL = 100,
    IDC_FORM_NAME,
    IDC_FORM_NOTES_LABEL,
    IDC_FORM_NOTES,
    IDC_FORM_LEFT,
    IDC_FORM_RIGHT,
    IDC_FORM_SIZE,
};

// Controls of the page.
enum : UINT
{
    // IDC_SIZE_COMPACT, IDC_SIZE_MEDIUM and IDC_SIZE_WIDE must stay consecutive: the message map
    // takes them as a range and OnSizeButton turns them into 0, 1 and 2 by subtraction.
    IDC_PAGE_HEADING = 200,
    IDC_SIZE_COMPACT,
    IDC_SIZE_MEDIUM,
    IDC_SIZE_WIDE,
    IDC_PAGE_NOTE,
};

// The buttons and note take a column kButtonsWidth wide at the right; kCompact is the form's
// starting size.
constexpr int kMargin = 8;
constexpr int kButtonsWidth = 104;
const CSize kCompact(250, 190);

} // namespace

// ---------------------------------------------------------------------------
// CAnchoredForm
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAnchoredForm, CTiResizeDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CAnchoredForm::Create(CWnd* pParent, const CRect& rect)
{
    // WS_THICKFRAME gives the form its sizing frame, and WS_EX_CONTROLPARENT lets the tab key move
    // into its controls; the 160 by 120 dialog units are replaced by m_rcCreate in OnInitDialog.
    alignas(4) static const EmptyTemplate kTemplate = {
        {WS_CHILD | WS_VISIBLE | WS_THICKFRAME | WS_CLIPSIBLINGS | DS_CONTROL, WS_EX_CONTROLPARENT, 0, 0, 0, 160,
         120},
        0, 0, 0};
    // Stored before CreateIndirect, because OnInitDialog runs inside that call and reads it.
    m_rcCreate = rect;
    return CreateIndirect(&kTemplate.header, pParent);
}

CWnd* CAnchoredForm::AddControl(LPCTSTR lpszClass, LPCTSTR lpszText, DWORD dwStyle, const CRect& rect, UINT nID,
                                DWORD dwExStyle)
{
    // WS_CHILD and WS_VISIBLE are always added to dwStyle; the id goes in as the HMENU argument;
    // the stock GUI font is set without a redraw.
    HWND hWnd = ::CreateWindowExW(dwExStyle, lpszClass, lpszText, WS_CHILD | WS_VISIBLE | dwStyle, rect.left,
                                  rect.top, rect.Width(), rect.Height(), m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), AfxGetInstanceHandle(),
                                  nullptr);
    ::SendMessageW(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // The CWnd from FromHandle is a temporary MFC wrapper: use it at once and do not keep it.
    return CWnd::FromHandle(hWnd);
}

BOOL CAnchoredForm::OnInitDialog()
{
    // The form starts at its compact size: that is its minimum.
    SetWindowPos(nullptr, m_rcCreate.left, m_rcCreate.top, m_rcCreate.Width(), m_rcCreate.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Runs only after the move above, so the window size in place when the resizer starts is
    // m_rcCreate's.
    CTiResizeDialog::OnInitDialog();
    SetBkColor(::GetSysColor(COLOR_BTNFACE), 0);

    CRect client;
    GetClientRect(&client);
    // Controls are laid out from the client size; h / 2 divides the notes above from the lists
    // below.
    const int w = client.Width(), h = client.Height(), m = 8;
    AddControl(_T("STATIC"), _T("Name"), SS_LEFT, CRect(m, m + 3, m + 40, m + 17), IDC_FORM_NAME_LABEL);
    AddControl(_T("EDIT"), _T("Anchored resizing"), ES_AUTOHSCROLL | WS_TABSTOP, CRect(m + 44, m, w - m, m + 20),
               IDC_FORM_NAME, WS_EX_CLIENTEDGE);
    AddControl(_T("STATIC"), _T("Notes"), SS_LEFT, CRect(m, m + 30, m + 40, m + 44), IDC_FORM_NOTES_LABEL);
    AddControl(_T("EDIT"), _T("Each edge follows a share of the window's growth: 0 stays, 1 follows, 0.5 goes half way."),
               ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, CRect(m + 44, m + 27, w - m, h / 2),
               IDC_FORM_NOTES, WS_EX_CLIENTEDGE);
    // The two lists meet at the middle with a 6-pixel gap: for w = 230, middle is 115, the left
    // list ends at 112 and the right one starts at 118.
    const int listTop = h / 2 + 6, listBottom = h - 34, middle = w / 2;
    CWnd* pLeft = AddControl(_T("LISTBOX"), nullptr, LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                             CRect(m, listTop, middle - 3, listBottom), IDC_FORM_LEFT, WS_EX_CLIENTEDGE);
    CWnd* pRight = AddControl(_T("LISTBOX"), nullptr, LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                              CRect(middle + 3, listTop, w - m, listBottom), IDC_FORM_RIGHT, WS_EX_CLIENTEDGE);
    for (LPCTSTR lpszItem : {_T("Left list"), _T("anchor 0, .5, .5, 1"), _T("takes the left half")})
        pLeft->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem));
    for (LPCTSTR lpszItem : {_T("Right list"), _T("anchor .5, .5, 1, 1"), _T("takes the right half")})
        pRight->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem));
    // The label starts empty and ShowSize fills it; it ends at w - 150, just before OK begins at w
    // - 146.
    AddControl(_T("STATIC"), _T(""), SS_LEFT | SS_CENTERIMAGE, CRect(m, h - 28, w - 150, h - 8), IDC_FORM_SIZE);
    AddControl(_T("BUTTON"), _T("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP, CRect(w - 146, h - 30, w - 80, h - 7), IDOK);
    AddControl(_T("BUTTON"), _T("Cancel"), BS_PUSHBUTTON | WS_TABSTOP, CRect(w - 74, h - 30, w - m - 2, h - 7),
               IDCANCEL);

    // SetResize takes fractions for the left, top, right and bottom edges: if the form grows 100
    // wide and 60 tall, the left list's top moves 30, its right edge 50 and its bottom 60.
    CTiResize& resize = GetResizer();
    resize.SetResize(IDC_FORM_NAME, 0, 0, 1, 0);            // stretches in width
    resize.SetResize(IDC_FORM_NOTES, 0, 0, 1, 0.5f);        // width, and half the height
    resize.SetResize(IDC_FORM_NOTES_LABEL, 0, 0, 0, 0);     // stays
    resize.SetResize(IDC_FORM_LEFT, 0, 0.5f, 0.5f, 1);      // left half, lower half
    resize.SetResize(IDC_FORM_RIGHT, 0.5f, 0.5f, 1, 1);     // right half, lower half
    resize.SetResize(IDC_FORM_SIZE, 0, 1, 1, 1);            // sticks to the bottom
    resize.SetResize(IDOK, 1, 1, 1, 1);                     // with the corner
    resize.SetResize(IDCANCEL, 1, 1, 1, 1);
    // The WM_SIZE from the SetWindowPos above arrived before the label existed, so the text is
    // filled in here.
    ShowSize();
    return TRUE;
}

void CAnchoredForm::OnSize(UINT nType, int cx, int cy)
{
    CTiResizeDialog::OnSize(nType, cx, cy);
    // Skips the WM_SIZE that arrives while the form is being created, before its controls exist.
    if (GetDlgItem(IDC_FORM_SIZE) != nullptr)
        ShowSize();
}

void CAnchoredForm::ShowSize()
{
    // The window rectangle counts the frame, so the text shows the outer size, the same size
    // SizeForm sets.
    CRect window;
    GetWindowRect(&window);
    CString text;
    text.Format(_T("%d x %d pixels"), window.Width(), window.Height());
    SetDlgItemText(IDC_FORM_SIZE, text);
}

// ---------------------------------------------------------------------------
// CResizePage
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CResizePage, CShowcasePage)
    ON_WM_SIZE()
    ON_COMMAND_RANGE(IDC_SIZE_COMPACT, IDC_SIZE_WIDE, &CResizePage::OnSizeButton)
END_MESSAGE_MAP()

BOOL CResizePage::Create(UINT, CWnd* pParentWnd)
{
    alignas(4) static const EmptyTemplate kTemplate = {
        {WS_CHILD | DS_CONTROL | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, 0, 0, 0, 330, 170}, 0, 0, 0};
    return CreateIndirect(&kTemplate.header, pParentWnd);
}

BOOL CResizePage::OnInitDialog()
{
    CShowcasePage::OnInitDialog();
    // One stock GUI font for every control the page makes.
    m_font.CreateStockObject(DEFAULT_GUI_FONT);
    CRect client;
    GetClientRect(&client);
    const int right = client.right - kMargin, buttonsLeft = right - kButtonsWidth;
    auto add = [&](LPCTSTR lpszClass, LPCTSTR lpszText, DWORD dwStyle, const CRect& rect, UINT nID) {
        CWnd* pWnd = CWnd::FromHandle(::CreateWindowExW(
            0, lpszClass, lpszText, WS_CHILD | WS_VISIBLE | dwStyle, rect.left, rect.top, rect.Width(), rect.Height(),
            m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), AfxGetInstanceHandle(), nullptr));
        // The font is set without a redraw because the control has only just been made.
        pWnd->SetFont(&m_font, FALSE);
    };
    add(_T("STATIC"), _T("CTiResize: each control follows the form's size by four fractions, one per edge."), SS_LEFT,
        CRect(kMargin, 6, right, 20), IDC_PAGE_HEADING);
    // Buttons stand at y 30, 60 and 90; after the loop y is 120, so the note starts at 126.
    int y = 30;
    for (auto [nID, lpszText] : {std::pair<UINT, LPCTSTR>{IDC_SIZE_COMPACT, _T("Compact")},
                                 {IDC_SIZE_MEDIUM, _T("Medium")}, {IDC_SIZE_WIDE, _T("Wide")}}) {
        add(_T("BUTTON"), lpszText, BS_PUSHBUTTON | WS_TABSTOP, CRect(buttonsLeft, y, right, y + 24), nID);
        y += 30;
    }
    add(_T("STATIC"),
        _T("Or drag the form's frame or its grip. It cannot get smaller than it started: the initial size is its ")
        _T("minimum."),
        SS_LEFT, CRect(buttonsLeft, y + 6, right, client.bottom - kMargin), IDC_PAGE_NOTE);

    // The form sits left of the button column, below the heading, at its compact size.
    m_form.Create(this, CRect(CPoint(kMargin, 28), kCompact));

    // The main dialog sizes the page to its tab strip after this: the
    // heading stretches, the buttons and the note keep to the right edge.
    m_resize.InitResizeData();
    m_resize.SetResize(IDC_PAGE_HEADING, 0, 0, 1, 0);
    for (UINT nID : {IDC_SIZE_COMPACT, IDC_SIZE_MEDIUM, IDC_SIZE_WIDE})
        m_resize.SetResize(nID, 1, 0, 1, 0);
    // The note stays in the right-hand column and stretches down as the page grows taller.
    m_resize.SetResize(IDC_PAGE_NOTE, 1, 0, 1, 1);
    return TRUE;
}

void CResizePage::OnSize(UINT nType, int cx, int cy)
{
    CShowcasePage::OnSize(nType, cx, cy);
    // A minimized page has an empty client area, so the layout is left as it is.
    if (nType != SIZE_MINIMIZED)
        m_resize.Size();
}

void CResizePage::SizeForm(int nSize)
{
    CRect client;
    GetClientRect(&client);
    // The largest form fits between the left margin and the button column and from y 28 down to
    // the bottom margin: a 500 by 300 client gives 372 by 264, so medium becomes 311 by 227.
    const CSize widest(client.right - 2 * kMargin - kButtonsWidth - kMargin, client.bottom - 28 - kMargin);
    const CSize size = nSize == 0   ? kCompact
                       : nSize == 1 ? CSize((kCompact.cx + widest.cx) / 2, (kCompact.cy + widest.cy) / 2)
                                    : widest;
    // Only the size changes; the form's WM_SIZE then moves its controls and updates the size
    // label.
    m_form.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// IDC_SIZE_COMPACT, IDC_SIZE_MEDIUM and IDC_SIZE_WIDE come out as 0, 1 and 2.
void CResizePage::OnSizeButton(UINT nID) { SizeForm(static_cast<int>(nID - IDC_SIZE_COMPACT)); }

CString CResizePage::ShowGalleryState(int nState)
{
    // State 0 gives the compact form and an empty string; any other state gives the widest form
    // and "-wide".
    SizeForm(nState == 0 ? 0 : 2);
    return nState == 0 ? CString() : CString(_T("-wide"));
}
