// DialogExTest.cpp - CDialogEx: its background colour behind the dialog and
// its labels, the background picture in each place, and who deletes it.
#include <afxdialogex.h>

#include "DibSurface.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The colour under test, with each channel set to a different value.
constexpr COLORREF kBackground = RGB(10, 120, 200);
// The checker bitmap: top row red, blue; bottom row green, white.
constexpr COLORREF kChecker[2][2] = {{RGB(255, 0, 0), RGB(0, 0, 255)}, {RGB(0, 255, 0), RGB(255, 255, 255)}};

class DialogExTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dlg.Create(IDD_PROGRAM));
        // m_client is taken once after Create. Every surface Erase makes has this size.
        m_dlg.GetClientRect(&m_client);
    }
    void TearDown() override { m_dlg.DestroyWindow(); }

    // The dialog's background as WM_ERASEBKGND paints it.
    std::unique_ptr<CDibSurface> Erase(CWnd& dlg)
    {
        // The surface is first filled with RGB(1, 2, 3). A pixel the dialog leaves unpainted keeps
        // that colour, which no test expects.
        auto pSurface = std::make_unique<CDibSurface>(m_client.Width(), m_client.Height(), RGB(1, 2, 3));
        // The surface's DC goes in wParam, so the dialog paints its background into memory, where
        // Pixel and IsFilled can read it.
        dlg.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pSurface->DC().m_hDC));
        return pSurface;
    }

    // Built with the template id here and created from the same template in SetUp.
    CDialogEx m_dlg{IDD_PROGRAM};
    CRect m_client;
};

TEST_F(DialogExTest, BackgroundColourFillsTheDialogAndSitsBehindItsLabels)
{
    m_dlg.SetBackgroundColor(kBackground);
    EXPECT_TRUE(Erase(m_dlg)->IsFilled(m_client, kBackground));

    CDibSurface surface(4, 4);
    for (int nID : {IDC_TEXT, IDC_CHECK}) {
        // The label is asked with WM_CTLCOLORSTATIC and the check box with WM_CTLCOLORBTN. Both
        // replies must carry kBackground, as the brush colour and as the DC's background colour.
        const UINT nMsg = nID == IDC_TEXT ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN;
        auto hbr = reinterpret_cast<HBRUSH>(m_dlg.SendMessage(nMsg, reinterpret_cast<WPARAM>(surface.DC().m_hDC),
                                                              reinterpret_cast<LPARAM>(::GetDlgItem(m_dlg, nID))));
        LOGBRUSH lb = {};
        // GetObjectW returns the number of bytes it wrote. A full LOGBRUSH means hbr really is a
        // brush.
        ASSERT_EQ(static_cast<int>(sizeof(lb)), ::GetObjectW(hbr, sizeof(lb), &lb)) << nID;
        EXPECT_EQ(kBackground, lb.lbColor) << nID;
        EXPECT_EQ(kBackground, surface.DC().GetBkColor()) << nID;
    }
    // An edit box keeps the system's colours.
    auto hbrEdit = reinterpret_cast<HBRUSH>(m_dlg.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(surface.DC().m_hDC),
                                                              reinterpret_cast<LPARAM>(::GetDlgItem(m_dlg, IDC_VALUE))));
    LOGBRUSH lbEdit = {};
    ::GetObjectW(hbrEdit, sizeof(lbEdit), &lbEdit);
    // The edit box's brush must differ from the dialog colour; the colour reaches labels and
    // buttons but not edits.
    EXPECT_NE(kBackground, lbEdit.lbColor);
}

TEST_F(DialogExTest, WithoutAColourTheDialogPaintsAsAPlainDialog)
{
    // A plain CDialog from the same template gives the reference colour of an uncoloured dialog.
    CDialog plain(IDD_PROGRAM);
    ASSERT_TRUE(plain.Create(IDD_PROGRAM));
    // Pixel (5, 5) is sampled as the plain dialog's background colour.
    const COLORREF clrPlain = Erase(plain)->Pixel(5, 5);
    plain.DestroyWindow();

    EXPECT_EQ(clrPlain, Erase(m_dlg)->Pixel(5, 5));
    m_dlg.SetBackgroundColor(kBackground);
    // Setting the colour to -1 removes it again. The whole client area must then match the plain
    // dialog.
    m_dlg.SetBackgroundColor(static_cast<COLORREF>(-1));
    EXPECT_TRUE(Erase(m_dlg)->IsFilled(m_client, clrPlain));
}

TEST_F(DialogExTest, BackgroundPictureTilesOrSitsInItsCorner)
{
    m_dlg.SetBackgroundColor(kBackground);
    const int cx = m_client.Width();
    const int cy = m_client.Height();
    // Each case gives where the 2×2 checker's top-left pixel lands: cx - 2 or cy - 2 for the right
    // and bottom placements. It also gives a pixel outside the picture. For the tiled case that
    // pixel is moved to even coordinates so it starts a tile. For example, with cx = 301, 300 -
    // 300 % 2 = 300, which shows red.
    const struct
    {
        CDialogEx::BackgroundLocation location;
        POINT ptOrigin;      // where the picture's top-left pixel lands
        POINT ptElsewhere;   // a pixel that shows the colour, or the tiling
    } cases[] = {
        {CDialogEx::BACKGR_TILE, {0, 0}, {cx - 1 - (cx - 1) % 2, cy - 1 - (cy - 1) % 2}},
        {CDialogEx::BACKGR_TOPLEFT, {0, 0}, {cx - 1, cy - 1}},
        {CDialogEx::BACKGR_TOPRIGHT, {cx - 2, 0}, {0, cy - 1}},
        {CDialogEx::BACKGR_BOTTOMLEFT, {0, cy - 2}, {cx - 1, 0}},
        {CDialogEx::BACKGR_BOTTOMRIGHT, {cx - 2, cy - 2}, {0, 0}},
    };
    for (const auto& c : cases) {
        // Each call replaces the previous picture, so the cases do not mix.
        ASSERT_TRUE(m_dlg.SetBackgroundImage(IDB_CHECKER, c.location));
        const auto pSurface = Erase(m_dlg);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(kChecker[y][x], pSurface->Pixel(c.ptOrigin.x + x, c.ptOrigin.y + y)) << c.location;
        }
        const COLORREF clrElsewhere = pSurface->Pixel(c.ptElsewhere.x, c.ptElsewhere.y);
        // Only tiling repeats the picture over the whole dialog. Every corner placement leaves the
        // opposite corner in the background colour.
        EXPECT_EQ(c.location == CDialogEx::BACKGR_TILE ? kChecker[0][0] : kBackground, clrElsewhere) << c.location;
    }
    // A null bitmap removes the picture, and the colour alone must fill the client area again.
    m_dlg.SetBackgroundImage(static_cast<HBITMAP>(nullptr));
    EXPECT_TRUE(Erase(m_dlg)->IsFilled(m_client, kBackground));
}

TEST_F(DialogExTest, PicturesAreDeletedOnlyWhenTheDialogOwnsThem)
{
    const DWORD bits = 0x00FF00FF;
    // Two separate one-pixel bitmaps: one is handed over to the dialog, the other only lent.
    HBITMAP hOwned = ::CreateBitmap(1, 1, 1, 32, &bits);
    HBITMAP hLent = ::CreateBitmap(1, 1, 1, 32, &bits);
    {
        CDialogEx dlg(IDD_PROGRAM);
        // The third argument TRUE gives the dialog ownership of hOwned. Setting hLent next, with
        // FALSE, makes the dialog delete hOwned right away.
        dlg.SetBackgroundImage(hOwned, CDialogEx::BACKGR_TILE, TRUE, FALSE);
        dlg.SetBackgroundImage(hLent, CDialogEx::BACKGR_TILE, FALSE, FALSE);
        // GetObjectType returns 0 for a handle that is no longer a GDI object.
        EXPECT_EQ(0u, static_cast<UINT>(::GetObjectType(hOwned)));
    }
    // The lent bitmap outlives the dialog, so the test must delete it itself.
    EXPECT_EQ(static_cast<UINT>(OBJ_BITMAP), static_cast<UINT>(::GetObjectType(hLent)));
    ::DeleteObject(hLent);
}

} // namespace
