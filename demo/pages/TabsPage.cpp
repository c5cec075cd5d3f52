// TabsPage.cpp - the tab strips page: ten CTiTabControl windows, two per
// appearance, and the labels of the rows.
#include "TabsPage.h"

#include "resource.h"

#include <algorithm>

namespace {

// One row of the page: the appearance its two strips use and the name painted in bold in the row's
// label.
struct Look
{
    TiTabAppearanceStyle appearance;
    LPCTSTR name;
};

// The order here sets the row order and the strip indices: appearance i owns m_strips[2 * i] on
// top and m_strips[2 * i + 1] at the bottom.
const Look kLooks[] = {
    {TiTabAppearancePropertyPage2003, _T("Property page 2003")},
    {TiTabAppearancePropertyPageFlat, _T("Property page")},
    {TiTabAppearanceFlat, _T("Flat")},
    {TiTabAppearanceExcel, _T("Excel")},
    {TiTabAppearanceVisio, _T("Visio")},
};
// Five entries here, so OnInitDialog makes ten strips.
const int kLookCount = static_cast<int>(sizeof(kLooks) / sizeof(kLooks[0]));

// Gives the grey second line of a row's label from the colour style of its top strip; any style
// not named here falls to the default text.
LPCTSTR ColorName(TiTabColorStyle color)
{
    switch (color) {
    case TiTabColorOffice2003: return _T("Office 2003 colours");
    case TiTabColorWhidbey: return _T("Whidbey colours");
    default: return _T("Default colours");
    }
}

// Strip ids run up from here, one per strip index, so the ten strips take 100 to 109.
const UINT kFirstStripId = 100;

} // namespace

// Copies the item's rectangle, id and place in the tab order to the new tabs, then destroys the
// item; FALSE when the item is missing or Create fails.
BOOL CreateTabsInPlaceOf(CTiTabControl& tabs, CWnd* pParent, UINT nID, DWORD dwStyle)
{
    CWnd* pPlace = pParent->GetDlgItem(static_cast<int>(nID));
    if (!pPlace)
        return FALSE;
    CRect rc;
    // GetWindowRect gives screen coordinates; Create needs the parent's client coordinates.
    pPlace->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    // The item's id goes to the tabs, so the item gives it up first.
    pPlace->SetDlgCtrlID(0);
    if (!tabs.Create(WS_VISIBLE | WS_CLIPCHILDREN | dwStyle, rc, pParent, nID))
        return FALSE;
    // The item's place in the tab order too.
    tabs.SetWindowPos(pPlace, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Destroyed only after SetWindowPos, which needs the item's window to find the place in the
    // order.
    pPlace->DestroyWindow();
    return TRUE;
}

CTabsPage::CTabsPage() = default;

CTabsPage::~CTabsPage() = default;

UINT CTabsPage::GetTemplateId() const { return IDD_PAGE_TABS; }

CTiTabControl* CTabsPage::GetStrip(int nAppearance, BOOL bBottom) const
{
    // Worked example: appearance 3 at the bottom is index 7; any index past the vector, including
    // every index before OnInitDialog fills it, gives nullptr.
    const size_t nIndex = static_cast<size_t>(nAppearance * 2 + (bBottom ? 1 : 0));
    return nIndex < m_strips.size() ? m_strips[nIndex].get() : nullptr;
}

BEGIN_MESSAGE_MAP(CTabsPage, CShowcasePage)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CTabsPage::OnInitDialog()
{
    CShowcasePage::OnInitDialog();
    const LPCTSTR captions[] = {_T("General"), _T("Layout"), _T("Colours"), _T("Advanced")};
    for (int i = 0; i < kLookCount * 2; ++i) {
        // Even i is a top strip and odd i a bottom one, the same split GetStrip uses.
        const BOOL bBottom = i % 2;
        auto pStrip = std::make_unique<CTiTabControl>();
        // The rectangle is only for creation; Layout moves each strip to its row.
        pStrip->Create(WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 200, 60), this, kFirstStripId + i);
        pStrip->SetAppearance(kLooks[i / 2].appearance);
        pStrip->SetPosition(bBottom ? TiTabPositionBottom : TiTabPositionTop);
        pStrip->GetPaintManager()->m_bHotTracking = TRUE;
        // Spreadsheet tabs overlap by their slants: room on both sides keeps
        // the captions clear of them.
        if (kLooks[i / 2].appearance == TiTabAppearanceExcel)
            pStrip->GetPaintManager()->m_rcButtonMargin.SetRect(8, 0, 8, 0);
        // At the bottom: four tabs in their own tints, the last behind the arrows.
        if (bBottom)
            pStrip->GetPaintManager()->SetOneNoteColors(TRUE);
        // Top strips get the first three captions, bottom strips all four.
        for (int nTab = 0; nTab < (bBottom ? 4 : 3); ++nTab)
            pStrip->InsertItem(-1, captions[nTab])->SetTooltip(captions[nTab]);
        // Top strips select their first tab; bottom strips select the second, except the last
        // appearance's, which selects the fourth.
        pStrip->SetCurSel(bBottom ? (kLooks[i / 2].appearance == TiTabAppearanceVisio ? 3 : 1) : 0);
        m_strips.push_back(std::move(pStrip));
    }
    CRect client;
    GetClientRect(&client);
    // Laid out here because OnSize skips Layout while m_strips is still empty.
    Layout(client);
    return TRUE;
}

void CTabsPage::Layout(const CRect& client)
{
    // Four rows of one tab band and a short page each, and a taller row for
    // the Visio bars, which stack down the strip.
    const int margin = 6, gap = 6, label = 118;
    // Worked example for a 640 by 420 client: height = 420 - 12 - 24 = 384, visio = max(84, 115) =
    // 115, row = (384 - 115) / 4 = 67 and width = (640 - 12 - 118 - 6) / 2 = 252.
    const int height = client.Height() - 2 * margin - (kLookCount - 1) * gap;
    const int visio = std::max(84, height * 3 / 10);
    const int row = (height - visio) / (kLookCount - 1);
    const int width = (client.Width() - 2 * margin - label - gap) / 2;
    // Rebuilt on each layout, one rectangle per kLooks entry in the same order, which OnPaint
    // indexes by.
    m_labels.clear();
    int y = client.top + margin;
    for (int i = 0; i < kLookCount; ++i) {
        const int h = kLooks[i].appearance == TiTabAppearanceVisio ? visio : row;
        const int x = client.left + margin + label;
        // The label ends 4 pixels short of the strips' left edge.
        m_labels.emplace_back(client.left + margin, y, x - 4, y + h);
        if (CTiTabControl* pTop = GetStrip(i, FALSE))
            pTop->MoveWindow(x, y, width, h);
        if (CTiTabControl* pBottom = GetStrip(i, TRUE))
            pBottom->MoveWindow(x + width + gap, y, width, h);
        y += h + gap;
    }
    // The labels are painted by the page, so it repaints after they move.
    Invalidate();
}

void CTabsPage::OnSize(UINT nType, int cx, int cy)
{
    CShowcasePage::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before OnInitDialog has made the strips; an empty vector skips the
    // layout.
    if (!m_strips.empty())
        Layout(CRect(0, 0, cx, cy));
}

// Nothing is erased: OnPaint fills the whole client area itself.
BOOL CTabsPage::OnEraseBkgnd(CDC*) { return TRUE; }

void CTabsPage::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, CTiColorManager::Instance()->GetColor(COLOR_BTNFACE));

    // The stock GUI font's description is copied so a normal and a bold font can be made from it.
    LOGFONT lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    CFont normal, bold;
    normal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    bold.CreateFontIndirect(&lf);
    for (size_t i = 0; i < m_labels.size(); ++i) {
        const CTiTabControl* pStrip = GetStrip(static_cast<int>(i), FALSE);
        CRect rc = m_labels[i];
        rc.top += 4;
        {
            CTiTextDC text(dc.GetSafeHdc(), CTiColorManager::Instance()->GetColor(COLOR_BTNTEXT), TRANSPARENT, bold);
            dc.DrawText(kLooks[i].name, &rc, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        // The colour line sits 15 pixels below the name.
        rc.top += 15;
        CTiTextDC text(dc.GetSafeHdc(), CTiColorManager::Instance()->GetColor(COLOR_GRAYTEXT), TRANSPARENT, normal);
        dc.DrawText(ColorName(const_cast<CTiTabControl*>(pStrip)->GetColor()), &rc,
                    DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}
