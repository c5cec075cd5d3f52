// ListsPage.cpp - the report list, the check list box and the splitter bar.
#include "ListsPage.h"

#include "PanelPage.h"

#include <random>

namespace {

// These are the IDs of the page's children. The splitter ID is also the ID given to the static
// created in OnInitDialog, which BindControl looks up.
enum : UINT
{
    IDC_LISTS_ORDERS = 2100,
    IDC_LISTS_SPLITTER,
    IDC_LISTS_WAREHOUSES,
};

// Orders are numbered SO-24100 in steps of 7, so 300 rows end at SO-26193.
const int kRows = 300;
const int kNoteHeight = 34;
const int kMargin = 8;
// kBar is the splitter bar's width in pixels. Layout leaves a 1-pixel gap on each side of it.
const int kBar = 6;

// There are 12 products, and FillOrders draws the index from 0 to 11. Both must change together.
const LPCTSTR kProducts[] = {_T("Copper wire"), _T("Steel bolts"), _T("Oak planks"), _T("Glass panes"),
                             _T("Cable ties"), _T("Brass hinges"), _T("Pine boards"), _T("Roof tiles"),
                             _T("Wall plugs"), _T("Paint, white"), _T("Sand, fine"), _T("Gravel")};
// There are 8 warehouses, which FillWarehouses loops over. Item 5 is greyed and item 7 is
// disabled, so both indexes must stay below 8.
const LPCTSTR kWarehouses[] = {_T("Hamburg"), _T("Rotterdam"), _T("Antwerp"), _T("Le Havre"), _T("Bremen"),
                               _T("Gdansk"), _T("Felixstowe"), _T("Valencia")};

} // namespace

CListsPage::CListsPage() = default;

CListsPage::~CListsPage() = default;

// The page is built from an empty in-memory child template, so the template ID is ignored.
BOOL CListsPage::Create(UINT, CWnd* pParentWnd) { return CreateEmptyChildPage(this, pParentWnd); }

BEGIN_MESSAGE_MAP(CListsPage, CShowcasePage)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_TI_SPLITTER_LAYOUT, &CListsPage::OnSplitterLayout)
END_MESSAGE_MAP()

BOOL CListsPage::OnInitDialog()
{
    CShowcasePage::OnInitDialog();
    // The parent's font is copied, or the default GUI font if it has none, into m_font so the page
    // owns a font that lives as long as its children.
    LOGFONTW lf = {};
    if (CFont* pFont = GetParent()->GetFont())
        pFont->GetLogFont(&lf);
    else
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    m_font.CreateFontIndirect(&lf);

    // All children start with an empty rectangle. Layout sizes them on WM_SIZE.
    const CRect none(0, 0, 0, 0);
    const DWORD dwChild = WS_CHILD | WS_VISIBLE;
    m_note.Create(_T("Click a column header to sort by it, right-click it to choose the columns. The first column ")
                  _T("is frozen. Drag the bar to share the room; its button folds the warehouses away."),
                  dwChild, none, this);
    m_note.SetFont(&m_font, FALSE);

    m_orders.Create(dwChild | WS_TABSTOP | WS_BORDER | LVS_SHOWSELALWAYS, none, this, IDC_LISTS_ORDERS);
    m_orders.SetFont(&m_font, FALSE);
    m_orders.EnableGridLines(TRUE);
    m_orders.EnableCheckBox(TRUE);
    m_orders.SetItemHeight(20, TRUE);
    FillOrders();

    m_warehouses.Create(dwChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL, none, this, IDC_LISTS_WAREHOUSES);
    m_warehouses.SetFont(&m_font, FALSE);
    m_warehouses.SetRowHeight(20);
    FillWarehouses();

    // The bar is a plain static that the splitter takes over.
    ::CreateWindowExW(0, L"STATIC", L"", dwChild, 0, 0, kBar, 10, m_hWnd,
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_LISTS_SPLITTER)), nullptr, nullptr);
    // The splitter is attached only after both lists exist, because AttachLeftOrTop and
    // AttachRightOrBottom take their windows.
    m_splitter.BindControl(this, IDC_LISTS_SPLITTER, TRUE);
    m_splitter.AttachLeftOrTop(&m_orders, TiSplitterResize, 0);
    m_splitter.AttachRightOrBottom(&m_warehouses, TiSplitterResize, 0);
    m_splitter.SetPtOffset(1, 0);
    m_splitter.SetMinSpace(220, 90);
    m_splitter.SetHideStyle(8);
    return TRUE;
}

void CListsPage::FillOrders()
{
    const struct
    {
        LPCTSTR caption;
        int format, width;
        TiSortType type;
    } columns[] = {
        {_T("Order"), LVCFMT_LEFT, 86, TiSortString},      {_T("Product"), LVCFMT_LEFT, 78, TiSortString},
        {_T("Quantity"), LVCFMT_RIGHT, 58, TiSortInteger}, {_T("Shipped"), LVCFMT_LEFT, 74, TiSortDateTime},
        {_T("Price"), LVCFMT_RIGHT, 56, TiSortDecimal},
    };
    // The 5 here matches the number of entries in columns.
    for (int i = 0; i < 5; ++i) {
        m_orders.InsertColumn(i, columns[i].caption, columns[i].format, columns[i].width);
        m_orders.SetColumnSortStype(i, columns[i].type);
    }
    m_orders.GetHeaderCtrl()->FreezeColumn(0);

    // The fixed seed gives the same 300 rows on every run.
    std::mt19937 random(19);
    // Days stop at 28 so every month gives a real date. Cents from 199 to 98000 become prices from
    // 1.99 to 980.00 after dividing by 100.
    std::uniform_int_distribution<int> product(0, 11), quantity(1, 2400), month(1, 12), day(1, 28), cents(199, 98000);
    // Redraw is off during the 300 inserts and the sort, and back on only after the colours are
    // set.
    m_orders.SetRedraw(FALSE);
    for (int i = 0; i < kRows; ++i) {
        CString text;
        text.Format(_T("SO-%05d"), 24100 + i * 7);
        const int nItem = m_orders.InsertItem(i, text);
        m_orders.SetItemText(nItem, 1, kProducts[product(random)]);
        m_orders.SetItemValue(nItem, 2, quantity(random), L"%d");
        text.Format(_T("2024-%02d-%02d"), month(random), day(random));
        m_orders.SetItemText(nItem, 3, text);
        m_orders.SetItemValue(nItem, 4, cents(random) / 100.0, L"%.2f");
        // The item data keeps each row's original insertion index across sorts.
        m_orders.SetItemData(nItem, static_cast<DWORD_PTR>(i));
        // Rows 1, 5, 9 and so on are checked, which is 75 of the 300 rows.
        if (i % 4 == 1)
            ListView_SetCheckState(m_orders.m_hWnd, nItem, TRUE);
    }
    m_orders.SortList(4, false, FALSE);
    // Row colours belong to rows: the first rows of the sorted list are marked.
    m_orders.SetRowTextBold(0, TRUE);
    ApplyColors();
    m_orders.SetRedraw(TRUE);
    m_orders.SelectItem(2, FALSE);
}

void CListsPage::ApplyColors()
{
    // The colours are chosen by whether the current visual manager is the dark one. OnEraseBkgnd
    // calls this on each erase, so a theme change is picked up.
    const BOOL bDark = CTiVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CTiVisualManagerDark));
    m_orders.SetRowBackColor(1, bDark ? RGB(74, 64, 40) : RGB(255, 244, 214));
    m_orders.SetRowTextColor(3, bDark ? RGB(255, 120, 110) : RGB(192, 40, 40));
    m_orders.SetRowBackColor(5, bDark ? RGB(38, 70, 46) : RGB(226, 242, 226));
    m_orders.SetRowTextColor(5, bDark ? RGB(150, 230, 160) : RGB(20, 110, 40));
    m_orders.SetSortColColor(bDark ? RGB(44, 50, 62) : RGB(234, 241, 252));
    m_warehouses.SetItemTextColor(5, bDark ? RGB(120, 120, 128) : RGB(150, 150, 150));
}

BOOL CListsPage::OnEraseBkgnd(CDC* pDC)
{
    // The children paint after the page: their colours follow the visual manager in time.
    ApplyColors();
    return CShowcasePage::OnEraseBkgnd(pDC);
}

void CListsPage::FillWarehouses()
{
    for (int i = 0; i < 8; ++i)
        m_warehouses.AddString(kWarehouses[i]);
    // Only warehouses 0, 1 and 4 start checked.
    for (int i : {0, 1, 4})
        m_warehouses.SetCheck(i, 1);
    m_warehouses.SetItemBold(0, TRUE);
    m_warehouses.EnableItem(7, FALSE);
    m_warehouses.SetCurSel(1);
}

void CListsPage::OnSize(UINT nType, int cx, int cy)
{
    CShowcasePage::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before OnInitDialog has created the splitter, so Layout waits for it.
    if (m_splitter.GetSafeHwnd())
        Layout(cx, cy);
}

void CListsPage::Layout(int cx, int cy)
{
    // The lists start below the note, at 8 + 34 = 42 pixels.
    const int top = kMargin + kNoteHeight;
    const int height = cy - top - kMargin;
    m_note.MoveWindow(kMargin, kMargin, cx - 2 * kMargin, kNoteHeight - 4);
    // The bar keeps its place once laid out; the first layout puts it at three quarters.
    const int barLeft = m_bLaidOut && !m_splitter.GetHideState() ? m_splitter.GetCurrentPos() : (cx - kBar) * 4 / 5;
    m_orders.MoveWindow(kMargin, top, barLeft - 1 - kMargin, height);
    // With cx = 806 and the bar at 640, the warehouses start at 647 and are 806 - 8 - 640 - 6 - 1
    // = 151 pixels wide.
    m_warehouses.MoveWindow(barLeft + kBar + 1, top, cx - kMargin - barLeft - kBar - 1, height);
    m_splitter.MoveWindow(barLeft, top, kBar, height);
    m_bLaidOut = TRUE;
}

LRESULT CListsPage::OnSplitterLayout(WPARAM, LPARAM)
{
    // The orders list is repainted without an erase whenever the splitter reports a layout.
    m_orders.Invalidate(FALSE);
    return 0;
}

CString CListsPage::ShowGalleryState(int nState)
{
    // HideSplitter toggles, so it is called only when the wanted state differs from the current
    // one. For example, state 1 with hide state 0 collapses it, while state 0 with hide state 0
    // does nothing.
    if ((nState == 1) != (m_splitter.GetHideState() == 1))
        m_splitter.HideSplitter();
    // The returned suffix names the state: empty for state 0, "-collapsed" for state 1.
    return nState == 1 ? _T("-collapsed") : _T("");
}
