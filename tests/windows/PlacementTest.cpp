// PlacementTest.cpp - the placement store and stored window placements:
// normal, minimised and maximised windows through the registry, values of
// the wrong size or state, and replacing the store.
#include "GeometryPrint.h"
#include "PlacementSupport.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The section string is the prefix, then the control ID and the entry inside brackets with a dot
// between them; with a null prefix and a null entry only the brackets, the ID with its sign and
// the dot remain.
TEST(PlacementManager, SectionStringsNameAControlsEntry)
{
    EXPECT_STREQ(_T("List[1012.Width]"), CTiPlacementManager::CreateSectionString(_T("List"), 1012, _T("Width")));
    EXPECT_STREQ(_T("[-1.]"), CTiPlacementManager::CreateSectionString(nullptr, -1, nullptr));
}

// AfxGetApp is null here, so the store has no profile behind it: each getter must return the
// default it was passed, and each putter must return FALSE.
TEST(PlacementManager, WithoutAnApplicationReadsGiveDefaultsAndWritesFail)
{
    ASSERT_EQ(nullptr, AfxGetApp());
    CTiPlacementManager* pStore = CTiPlacementManager::GetInstance();
    EXPECT_EQ(7u, pStore->GetInt(_T("S"), _T("E"), 7));
    EXPECT_FALSE(pStore->PutInt(_T("S"), _T("E"), 1));
    EXPECT_STREQ(_T("d"), pStore->GetString(_T("S"), _T("E"), _T("d")));
    // The pointer and the count start out as junk so that the checks below show GetBinary sets
    // both to empty on failure and does not just leave them alone.
    LPBYTE pData = reinterpret_cast<LPBYTE>(1);
    UINT nBytes = 9;
    EXPECT_FALSE(pStore->GetBinary(_T("S"), _T("E"), &pData, &nBytes));
    EXPECT_EQ(nullptr, pData);
    EXPECT_EQ(0u, nBytes);
}

// ProfileFixture has given m_app its registry key, so every put lands in the Columns section of
// the application's profile; the checks read it back through CWinApp, through the store and as raw
// registry bytes.
TEST_F(ProfileFixture, TheStorePassesThroughToTheProfile)
{
    CTiPlacementManager* pStore = CTiPlacementManager::GetInstance();
    ASSERT_TRUE(pStore->PutInt(_T("Columns"), _T("List[3.Width]"), 120));
    ASSERT_TRUE(pStore->PutString(_T("Columns"), _T("Order"), _T("2,0,1")));
    BYTE bytes[] = {1, 2, 3};
    ASSERT_TRUE(pStore->PutBinary(_T("Columns"), _T("Blob"), bytes, sizeof(bytes)));
    // Reading through m_app directly shows the value went into the application's profile itself.
    EXPECT_EQ(120u, m_app.GetProfileInt(_T("Columns"), _T("List[3.Width]"), 0));
    EXPECT_EQ(120u, pStore->GetInt(_T("Columns"), _T("List[3.Width]"), 0));
    EXPECT_STREQ(_T("2,0,1"), pStore->GetString(_T("Columns"), _T("Order")));
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 3), ReadValue(_T("Columns"), _T("Blob")));
}

// Each store sets its flag from its destructor, so the flags show when SetPlacement deletes a
// store it was given.
TEST(PlacementManager, ReplacingTheStoreDeletesTheOldOneOnce)
{
    bool bFirstGone = false, bSecondGone = false;
    auto* pFirst = new CCountingStore(&bFirstGone);
    CTiPlacementManager::SetPlacement(pFirst);
    EXPECT_EQ(pFirst, CTiPlacementManager::GetInstance());
    // Installing the store in place again keeps it.
    CTiPlacementManager::SetPlacement(pFirst);
    EXPECT_FALSE(bFirstGone);
    EXPECT_EQ(pFirst, CTiPlacementManager::GetInstance());

    // A different store takes the slot and the first one is deleted at that moment.
    CTiPlacementManager::SetPlacement(new CCountingStore(&bSecondGone));
    EXPECT_TRUE(bFirstGone);
    // Null empties the slot and deletes the second store as well.
    CTiPlacementManager::SetPlacement(nullptr);
    EXPECT_TRUE(bSecondGone);
    // A default store comes back on next use.
    EXPECT_NE(nullptr, CTiPlacementManager::GetInstance());
}

// ---------------------------------------------------------------------------
// Stored window placements

class WindowPosTest : public ProfileFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the registry is cleared and the key is set before any
        // placement is saved.
        ProfileFixture::SetUp();
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        // The window is created visible at m_normal, so every test starts from a known normal
        // rectangle.
        ASSERT_TRUE(m_wnd.CreateEx(0, lpszClass, _T("placed"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, m_normal.left,
                                   m_normal.top, m_normal.Width(), m_normal.Height(), nullptr, nullptr));
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        ProfileFixture::TearDown();
    }
    // This is the restored rectangle from GetWindowPlacement, which keeps its value while the
    // window is minimised or maximised; GetWindowRect would give the shown size instead.
    CRect NormalRect()
    {
        WINDOWPLACEMENT placement{};
        m_wnd.GetWindowPlacement(&placement);
        return placement.rcNormalPosition;
    }

    CWnd m_wnd;
    const CRect m_normal{60, 70, 420, 330};
};

TEST_F(WindowPosTest, ARecordOf48BytesRestoresNormalMinimisedAndMaximisedWindows)
{
    struct Case
    {
        int nShow;
        UINT nStoredShow;     // what the record says
        bool bZoomed;         // how the window comes back
    };
    // A minimised window is stored as SW_SHOWNORMAL and comes back restored and visible, not
    // iconic; a maximised one is stored as SW_SHOWMAXIMIZED and comes back zoomed.
    for (const Case& c : {Case{SW_SHOWNORMAL, SW_SHOWNORMAL, false}, Case{SW_MINIMIZE, SW_SHOWNORMAL, false},
                          Case{SW_MAXIMIZE, SW_SHOWMAXIMIZED, true}}) {
        SCOPED_TRACE(c.nShow);
        // Restoring before MoveWindow makes the move set the normal rectangle, even when the
        // previous case left the window maximised or minimised.
        m_wnd.ShowWindow(SW_RESTORE);
        m_wnd.MoveWindow(&m_normal);
        m_wnd.ShowWindow(c.nShow);
        ASSERT_TRUE(CTiWindowPos::SaveWindowPos(&m_wnd, _T("Main")));

        const std::vector<BYTE> stored = ReadValue(_T("WindowPos"), _T("Main"));
        ASSERT_EQ(48u, stored.size());
        // The record is read as UINTs: field 3 holds the show state, and fields 8 to 11 (byte
        // offset 32) hold the normal rectangle.
        const auto* pFields = reinterpret_cast<const UINT*>(stored.data());
        EXPECT_EQ(0u, pFields[0]);
        EXPECT_EQ(48u, pFields[1]);                      // the length as written on disk
        EXPECT_EQ(c.nStoredShow, pFields[3]);
        EXPECT_EQ(m_normal, *reinterpret_cast<const RECT*>(pFields + 8));

        // Somewhere else, then back.
        m_wnd.ShowWindow(SW_RESTORE);
        m_wnd.MoveWindow(300, 200, 200, 150);
        ASSERT_TRUE(CTiWindowPos::LoadWindowPos(&m_wnd, _T("Main")));
        EXPECT_EQ(c.bZoomed, m_wnd.IsZoomed() != FALSE);
        EXPECT_FALSE(m_wnd.IsIconic());
        EXPECT_TRUE(m_wnd.IsWindowVisible());
        // Whatever the show state, the restored rectangle is the saved m_normal and not the
        // 300,200 rectangle the window was moved to.
        EXPECT_EQ(m_normal, NormalRect());
    }
}

TEST_F(WindowPosTest, StoredValuesOfTheWrongSizeOrStateAreNotTakenAsTheyAre)
{
    m_wnd.ShowWindow(SW_RESTORE);
    ASSERT_TRUE(CTiWindowPos::SaveWindowPos(&m_wnd, _T("Main")));
    const std::vector<BYTE> good = ReadValue(_T("WindowPos"), _T("Main"));
    m_wnd.MoveWindow(300, 200, 200, 150);
    // Each rejected record below must leave the normal rectangle at this value.
    const CRect moved = NormalRect();

    // Nothing stored, and records one byte short, one byte long, the bare
    // platform structure, empty: all ignored.
    EXPECT_FALSE(CTiWindowPos::LoadWindowPos(&m_wnd, _T("Nothing")));
    // 47 and 49 fall either side of the required 48 bytes, 44 cuts off the tail, and 0 is an empty
    // value; when a size grows, resize pads the record with zero bytes.
    for (size_t nBytes : {size_t{47}, size_t{49}, size_t{44}, size_t{0}}) {
        std::vector<BYTE> bad(good);
        bad.resize(nBytes, 0);
        WriteValue(_T("WindowPos"), _T("Bad"), bad);
        EXPECT_FALSE(CTiWindowPos::LoadWindowPos(&m_wnd, _T("Bad"))) << nBytes;
        EXPECT_EQ(moved, NormalRect()) << nBytes;
    }

    // A record that would hide the window brings it back normal.
    std::vector<BYTE> hidden(good);
    // Only the show state is overwritten; the rest of the good record stays, including m_normal as
    // the rectangle.
    reinterpret_cast<UINT*>(hidden.data())[3] = SW_HIDE;
    WriteValue(_T("WindowPos"), _T("Hidden"), hidden);
    ASSERT_TRUE(CTiWindowPos::LoadWindowPos(&m_wnd, _T("Hidden")));
    EXPECT_TRUE(m_wnd.IsWindowVisible());
    EXPECT_EQ(m_normal, NormalRect());

    // No window, no placement.
    CWnd none;
    // none has no HWND, so both calls must fail.
    EXPECT_FALSE(CTiWindowPos::SaveWindowPos(&none, _T("Main")));
    EXPECT_FALSE(CTiWindowPos::LoadWindowPos(&none, _T("Main")));
}

TEST_F(WindowPosTest, TheResizerSavesItsAutomaticPlacementWhenTheWindowGoes)
{
    // TI_RESIZE_NOGRIP keeps a grip out of the window. The auto-load finds nothing under "Auto"
    // yet, and after OnDestroyImpl a placement is stored under that same name.
    CTiResize resize(&m_wnd, TI_RESIZE_NOGRIP);
    resize.InitResizeData();
    EXPECT_FALSE(resize._Resize_AutoLoadPlacement(_T("Auto")));
    m_wnd.MoveWindow(100, 110, 300, 200);
    resize.OnDestroyImpl();
    m_wnd.MoveWindow(10, 10, 100, 100);
    EXPECT_TRUE(resize._Resize_LoadPlacement(_T("Auto")));
    // MoveWindow takes an origin and a size, so 100,110 with 300 by 200 is the rectangle from
    // 100,110 to 400,310.
    EXPECT_EQ(CRect(100, 110, 400, 310), NormalRect());
}

} // namespace
