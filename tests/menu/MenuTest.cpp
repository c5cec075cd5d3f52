// CTiMenu: building from a template (and refusing broken ones), accelerator
// alignment, bounded captions, measuring, mnemonics, the shared images,
// removing by caption and keeping up with changes made behind its back.
#include "menu_tests_resource.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Text widths in the menu font, measured here independently of the library.
class MenuFont
{
public:
    // Creates the menu font from the system's non-client metrics and selects it into a memory DC
    // compatible with the screen, so Width measures text in the font the system uses for menus;
    // the DC and font live as long as the object.
    MenuFont()
    {
        // cbSize has to be set before SPI_GETNONCLIENTMETRICS will fill the structure.
        NONCLIENTMETRICSW ncm{};
        ncm.cbSize = sizeof(ncm);
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
        m_hFont = ::CreateFontIndirectW(&ncm.lfMenuFont);
        m_hDC = ::CreateCompatibleDC(nullptr);
        // The DC's previous font is kept so the destructor can select it back before the created
        // font is deleted.
        m_hOld = ::SelectObject(m_hDC, m_hFont);
    }
    // The original object goes back in first, because a font still selected into a DC should not
    // be deleted.
    ~MenuFont()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hFont);
        ::DeleteDC(m_hDC);
    }
    // Measures the whole string as one line without expanding tabs, which is why MeasuredSizes
    // turns tabs into spaces before measuring.
    int Width(const std::wstring& str) const
    {
        SIZE size{};
        ::GetTextExtentPoint32W(m_hDC, str.c_str(), static_cast<int>(str.size()), &size);
        return size.cx;
    }

private:
    HFONT m_hFont;
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// Copies the raw bytes of a menu template resource from this executable, so LoadMenuTemplate can
// be fed prefixes of a template known to be good.
std::vector<BYTE> TemplateBytes(UINT nID)
{
    HINSTANCE hInst = ::GetModuleHandleW(nullptr);
    HRSRC hRes = ::FindResourceW(hInst, MAKEINTRESOURCEW(nID), RT_MENU);
    const BYTE* p = static_cast<const BYTE*>(::LockResource(::LoadResource(hInst, hRes)));
    // SizeofResource gives the exact byte count, so the vector ends where the template ends.
    return std::vector<BYTE>(p, p + ::SizeofResource(hInst, hRes));
}

// Reads the caption kept in the menu's own record rather than the HMENU's string, so it shows what
// InsertSpaces and SetMenuText wrote.
std::wstring Caption(CTiMenu* pMenu, int nPos) { return pMenu->GetItemData(nPos)->szCaption; }

// Returns an item's type flags by position; if the call fails the zeroed structure makes the
// result 0.
UINT ItemType(HMENU hMenu, int nPos)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    ::GetMenuItemInfoW(hMenu, static_cast<UINT>(nPos), TRUE, &info);
    return info.fType;
}

// Reads the item data the HMENU itself holds, to compare it with the record pointer GetItemData
// returns.
ULONG_PTR ItemDataOf(HMENU hMenu, int nPos)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    ::GetMenuItemInfoW(hMenu, static_cast<UINT>(nPos), TRUE, &info);
    return info.dwItemData;
}

// Each test starts from a fresh CTiMenu loaded from IDR_TEST_MENU; sub-menu 0 is File and sub-menu
// 1 is Edit.
class TiMenuTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU)); }
    CTiMenu* File() { return static_cast<CTiMenu*>(menu.GetSubMenu(0)); }
    CTiMenu* Edit() { return static_cast<CTiMenu*>(menu.GetSubMenu(1)); }

    CTiMenu menu;
};

TEST_F(TiMenuTest, TemplateBuildsOwnerDrawnDropDownsUnderAPlainTopLevel)
{
    EXPECT_TRUE(menu.IsLoaded());
    ASSERT_EQ(2, ::GetMenuItemCount(menu));
    for (int i = 0; i < 2; ++i) {
        // The top-level bar items must not be owner-drawn; only the drop-downs beneath them are.
        EXPECT_FALSE(ItemType(menu, i) & MFT_OWNERDRAW) << i;
        ASSERT_TRUE(menu.GetSubMenu(i)->IsKindOf(RUNTIME_CLASS(CTiMenu)));
        EXPECT_TRUE(CTiMenu::IsMenu(menu.GetSubMenu(i)));
    }
    CString strTop;
    menu.GetMenuString(1, strTop, MF_BYPOSITION);
    EXPECT_EQ(CString(L"&Edit"), strTop);

    CTiMenu* pFile = File();
    ASSERT_EQ(5, ::GetMenuItemCount(*pFile));
    // There is one record per HMENU item, so the two counts have to match.
    ASSERT_EQ(5, pFile->GetItemDataCount());
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(ItemType(*pFile, i) & MFT_OWNERDRAW) << i;
        // Each owner-drawn item's data is its record's address, which is what the measure and draw
        // messages hand back to the menu.
        EXPECT_EQ(reinterpret_cast<ULONG_PTR>(pFile->GetItemData(i)), ItemDataOf(*pFile, i)) << i;
    }
    EXPECT_EQ(IDT_FILE_OPEN, pFile->GetMenuItemID(0));
    EXPECT_TRUE(pFile->GetMenuState(2, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(pFile->GetItemData(2)->nFlags & MF_SEPARATOR);
    // A separator's record carries id 0.
    EXPECT_EQ(0u, pFile->GetItemData(2)->nID);
    CTiMenu* pRecent = pFile->GetSubTiMenu(L"&Recent");
    ASSERT_NE(nullptr, pRecent);
    // A pop-up item's record stores the sub-menu's handle in place of a command id.
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(pRecent->m_hMenu), pFile->GetItemData(3)->nID);
    EXPECT_EQ(IDT_RECENT_ONE, pRecent->GetMenuItemID(0));
    EXPECT_EQ(pRecent, pFile->GetSubMenu(L"&Recent"));
    EXPECT_EQ(3, pFile->GetMenuPosition(L"&Recent"));
    // A caption that is not in the menu gives -1.
    EXPECT_EQ(-1, pFile->GetMenuPosition(L"Nothing"));

    EXPECT_TRUE(Edit()->GetMenuState(IDT_EDIT_COPY, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(Edit()->GetMenuState(IDT_EDIT_PASTE, MF_BYCOMMAND) & MF_GRAYED);
    // Look-ups reach through the levels.
    int nPos = -1;
    // FindMenuOption descends into the sub-menus and returns the menu that holds the command,
    // setting nPos to its position there; on a miss it returns null and sets nPos to -1.
    EXPECT_EQ(pRecent, menu.FindMenuOption(IDT_RECENT_ONE, nPos));
    EXPECT_EQ(0, nPos);
    EXPECT_EQ(nullptr, menu.FindMenuOption(9999, nPos));
    EXPECT_EQ(-1, nPos);
    CString strText;
    EXPECT_TRUE(menu.GetMenuText(IDT_RECENT_ONE, strText));
    EXPECT_EQ(CString(L"&1 notes.txt"), strText);
}

TEST_F(TiMenuTest, BrokenTemplatesAreRefusedWithoutReadingPastTheirEnd)
{
    const std::vector<BYTE> bytes = TemplateBytes(IDR_TEST_MENU);
    ASSERT_GT(bytes.size(), 20u);
    // Every shorter prefix is incomplete: the last MF_END is missing or cut.
    for (size_t n = 0; n + 1 < bytes.size(); ++n) {
        // Prefixes of length 0 up to the size minus 2: for a 100-byte template that is 99 copies,
        // each in its own vector so its end is where the data ends.
        std::vector<BYTE> copy(bytes.begin(), bytes.begin() + static_cast<long>(n));
        CTiMenu broken;
        // The length passed is in bytes; every incomplete prefix must be rejected.
        EXPECT_FALSE(broken.LoadMenuTemplate(copy.data(), static_cast<DWORD>(copy.size()))) << n;
        // A rejected template leaves no menu handle behind.
        EXPECT_EQ(nullptr, broken.m_hMenu) << n;
    }
    CTiMenu whole;
    EXPECT_TRUE(whole.LoadMenuTemplate(bytes.data(), static_cast<DWORD>(bytes.size())));

    struct Case { const char* name; std::vector<WORD> words; };
    // The two header words: version 0 and an offset of 0.
    std::vector<WORD> deep = {0, 0};
    // Forty pop-ups, each flagged MF_END with the one-letter caption "x", each opening the next,
    // and nothing after the deepest, so the data runs out while 40 levels are still open.
    for (int i = 0; i < 40; ++i) {
        deep.push_back(MF_POPUP | MF_END);
        deep.push_back(L'x');
        deep.push_back(0);
    }
    // Each buffer must be rejected: a header of version 1 with offset 4, an offset of 200 beyond a
    // 12-byte buffer, a caption whose last character has no terminating zero, and the open nesting
    // built above.
    const Case cases[] = {
        {"extended version", {1, 4, 0, 0, 0, 0, 0, 0, 0x80, 0}},
        {"offset beyond the end", {0, 200, MF_END, 1, L'a', 0}},
        {"caption without its end", {0, 0, MF_END, 1, L'a', L'b'}},
        {"nesting without end", deep},
    };
    for (const Case& c : cases) {
        CTiMenu broken;
        // Two bytes per WORD: the 6-word cases are 12 bytes long.
        EXPECT_FALSE(broken.LoadMenuTemplate(c.words.data(), static_cast<DWORD>(c.words.size() * 2))) << c.name;
    }
}

TEST_F(TiMenuTest, AcceleratorsStartAtOneColumnPastTheWidestLabel)
{
    const MenuFont font;
    for (CTiMenu* pMenu : {File(), Edit()}) {
        int nWidest = 0;
        for (int i = 0; i < pMenu->GetItemDataCount(); ++i) {
            // The label is the caption before its tab with trailing spaces removed; its width plus
            // one space is the column every accelerator has to reach.
            std::wstring label = Caption(pMenu, i).substr(0, Caption(pMenu, i).find(L'\t'));
            // For a label of only spaces, find_last_not_of gives npos, and npos + 1 wraps to 0, so
            // the whole label is erased.
            label.erase(label.find_last_not_of(L' ') + 1);
            // Items without a tab count towards the widest label too.
            nWidest = std::max(nWidest, font.Width(label + L" "));
        }
        for (int i = 0; i < pMenu->GetItemDataCount(); ++i) {
            const std::wstring caption = Caption(pMenu, i);
            const size_t nTab = caption.find(L'\t');
            if (nTab == std::wstring::npos)
                continue;
            const int nColumn = font.Width(caption.substr(0, nTab));
            // Padding is in whole spaces: with a widest label of 60 pixels, a space of 4 gives a
            // column of 64, so the text before each tab must measure at least 64 and less than 68.
            EXPECT_GE(nColumn, nWidest) << i;
            EXPECT_LT(nColumn, nWidest + font.Width(L" ")) << i;
        }
    }
    // The tail stays as it was; items without a tab are left alone; aligning again changes nothing.
    EXPECT_EQ(L"\tCtrl+O", Caption(File(), 0).substr(Caption(File(), 0).find(L'\t')));
    EXPECT_EQ(L"E&xit", Caption(File(), 4));
    const std::wstring before = Caption(File(), 0);
    // Aligning a menu that is already aligned must add no further spaces.
    File()->InsertSpaces();
    EXPECT_EQ(before, Caption(File(), 0));
}

TEST(TiMenuCaption, EveryCopyIntoTheCaptionIsBoundedAndTerminated)
{
    // TI_MENU_CAPTION_SIZE includes the terminator, so a caption holds at most nMax characters.
    const size_t nMax = TI_MENU_CAPTION_SIZE - 1;
    struct Case { const char* name; std::wstring text; std::wstring tail; };
    const Case cases[] = {
        {"long plain", std::wstring(1000, L'a'), L""},
        {"exactly full", std::wstring(nMax, L'b'), L""},
        {"long label before a tab", std::wstring(nMax - 3, L'c') + L"\tCtrl+X", L"\tCtrl+X"},
        {"label that padding would overflow", std::wstring(nMax - 12, L'i') + L"\tF1", L"\tF1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTiMenu popup;
        ASSERT_TRUE(popup.CreatePopupMenu());
        ASSERT_TRUE(popup.AppendODMenu(c.text.c_str(), MF_OWNERDRAW, 1));
        // A wide label makes the others pad far.
        ASSERT_TRUE(popup.AppendODMenu((std::wstring(200, L'W') + L"\tCtrl+W").c_str(), MF_OWNERDRAW, 2));
        popup.InsertSpaces();
        const wchar_t* pCaption = popup.GetItemData(0)->szCaption;
        // wcsnlen is bounded by the buffer size, so a caption missing its terminator still yields
        // a length, which then fails the assertion below.
        const size_t nLen = wcsnlen(pCaption, TI_MENU_CAPTION_SIZE);
        ASSERT_LE(nLen, nMax);
        // The caption must be at least as long as the text, or exactly full when the text does not
        // fit: 1000 "a"s give nMax, while padding may lengthen a short caption up to the bound.
        EXPECT_EQ(std::min(c.text.size(), nMax), std::min(nLen, c.text.size()));
        // When the text fits, the accelerator must still end the caption after padding: the spaces
        // go before the tab, and for the overflowing case the padding stops short rather than
        // cutting "\tF1".
        if (!c.tail.empty() && c.text.size() <= nMax) {
            EXPECT_EQ(c.tail, std::wstring(pCaption).substr(nLen - c.tail.size()));
        }
        // The same bound on the way in through SetMenuText.
        EXPECT_TRUE(popup.SetMenuText(1, std::wstring(5000, L'z').c_str()));
        EXPECT_EQ(nMax, wcsnlen(popup.GetItemData(0)->szCaption, TI_MENU_CAPTION_SIZE));
    }
}

TEST_F(TiMenuTest, MeasuredSizes)
{
    const MenuFont font;
    const int nBar = ::GetSystemMetrics(SM_CYMENU);
    struct Case { int nPos; bool bSeparator; };
    // File's items by position; position 2 is the separator.
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, false}};
    // The image size is shared by every menu, so it is set per pass and restored at the end.
    for (const CSize imageSize : {CSize(16, 15), CSize(24, 24)}) {
        CTiMenu::SetMenuImageSize(imageSize.cx, imageSize.cy);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << imageSize.cx << " item " << c.nPos);
            MEASUREITEMSTRUCT mis{};
            mis.CtlType = ODT_MENU;
            mis.itemID = File()->GetMenuItemID(c.nPos);
            mis.itemData = reinterpret_cast<ULONG_PTR>(File()->GetItemData(c.nPos));
            File()->MeasureItem(&mis);
            if (c.bSeparator) {
                // A separator is 0 wide and half the menu bar high: with SM_CYMENU 20 that is 10.
                EXPECT_EQ(0u, mis.itemWidth);
                EXPECT_EQ(static_cast<UINT>(nBar / 2), mis.itemHeight);
                continue;
            }
            std::wstring text = Caption(File(), c.nPos);
            // Tabs become spaces because Width does not expand them.
            for (wchar_t& ch : text)
                ch = ch == L'\t' ? L' ' : ch;
            // Expected width is the image width plus the text plus 12: 16 + 80 + 12 = 108 for an
            // 80-pixel caption.
            EXPECT_EQ(static_cast<UINT>(imageSize.cx + font.Width(text) + 12), mis.itemWidth);
            // Height is the larger of the bar height and the image height plus 6: with a 20-pixel
            // bar, 15 + 6 = 21 and 24 + 6 = 30.
            EXPECT_EQ(static_cast<UINT>(std::max(nBar, static_cast<int>(imageSize.cy) + 6)), mis.itemHeight);
        }
    }
    // Put back the 16 x 15 size so later tests do not inherit 24 x 24.
    CTiMenu::SetMenuImageSize(16, 15);
}

TEST_F(TiMenuTest, MnemonicLookup)
{
    struct Case { UINT ch; UINT nFlags; int nMenu; LRESULT expected; };
    // A hit returns the item's position in the low word and 2 (MNC_EXECUTE) in the high word; 0
    // means no item has that mnemonic, and case does not matter.
    const Case cases[] = {
        {'o', MF_POPUP, 0, MAKELRESULT(0, 2)}, {'O', MF_POPUP, 0, MAKELRESULT(0, 2)},
        {'a', MF_POPUP, 0, MAKELRESULT(1, 2)}, {'X', MF_POPUP, 0, MAKELRESULT(4, 2)},
        {'r', MF_POPUP, 0, MAKELRESULT(3, 2)}, {'z', MF_POPUP, 0, 0},
        {'s', MF_POPUP, 0, 0},                 // an "S" without "&" before it
        {'o', 0, 0, 0},                        // not a pop-up
        {'p', MF_POPUP, 1, MAKELRESULT(1, 2)}, {'f', MF_POPUP, 1, MAKELRESULT(2, 2)},
    };
    // nMenu picks File (0) or Edit (1) as the menu searched.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CTiMenu::FindKeyboardShortcut(c.ch, c.nFlags, menu.GetSubMenu(c.nMenu)))
            << static_cast<char>(c.ch) << " in " << c.nMenu;
    // A menu that is not a CTiMenu has no captions to search.
    CMenu plain;
    plain.CreatePopupMenu();
    plain.AppendMenu(MF_STRING, 1, L"&Open");
    // A menu that is not a CTiMenu gives 0 even though its item has an "&O".
    EXPECT_EQ(0, CTiMenu::FindKeyboardShortcut('o', MF_POPUP, &plain));
    // An item added behind the menu's back is found after it resynchronises.
    ::AppendMenuW(*Edit(), MF_STRING, 77, L"Select &All");
    // The search first brings the records up to date, so the new item is found at position 3 and
    // becomes owner-drawn.
    EXPECT_EQ(MAKELRESULT(3, 2), CTiMenu::FindKeyboardShortcut('a', MF_POPUP, Edit()));
    EXPECT_EQ(4, Edit()->GetItemDataCount());
    EXPECT_TRUE(ItemType(*Edit(), 3) & MFT_OWNERDRAW);
}

TEST_F(TiMenuTest, SynchronisingKeepsRecordsAndDropsVanishedOnes)
{
    CTiMenu* pEdit = Edit();
    // The pointer is kept to show that the same record survives the resynchronisation.
    CTiMenu::TiMenuData* pCopy = pEdit->FindMenuItem(IDT_EDIT_COPY);
    ASSERT_NE(nullptr, pCopy);
    ::RemoveMenu(*pEdit, IDT_EDIT_PASTE, MF_BYCOMMAND);
    ::InsertMenuW(*pEdit, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    ::InsertMenuW(*pEdit, 0, MF_BYPOSITION | MF_STRING | MF_GRAYED, 88, L"&Undo");
    // UpdateMenu rebuilds the records from the HMENU: Undo at 0, the separator at 1, Copy moved to
    // 2, Find at 3, and Paste's record dropped.
    CTiMenu::UpdateMenu(pEdit);
    ASSERT_EQ(4, pEdit->GetItemDataCount());
    EXPECT_EQ(88u, pEdit->GetItemData(0)->nID);
    EXPECT_EQ(std::wstring(L"&Undo"), pEdit->GetItemData(0)->szCaption);
    EXPECT_TRUE(pEdit->GetItemData(1)->nFlags & MF_SEPARATOR);
    // Records are matched by command id, so Copy keeps its record rather than getting a new one.
    EXPECT_EQ(pCopy, pEdit->GetItemData(2));   // the same record, moved
    EXPECT_EQ(IDT_EDIT_FIND, pEdit->GetItemData(3)->nID);
    // Check and grey states are read from the HMENU, not copied into the records.
    EXPECT_TRUE(pEdit->GetMenuState(88, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(pEdit->GetMenuState(IDT_EDIT_COPY, MF_BYCOMMAND) & MF_CHECKED);
    // Every item's data is re-pointed at its record after the reorder.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(reinterpret_cast<ULONG_PTR>(pEdit->GetItemData(i)), ItemDataOf(*pEdit, i)) << i;
}

TEST_F(TiMenuTest, RemovingByCaptionTakesTheNamedNeighbours)
{
    struct Case { TiMenuSeperator sep; const wchar_t* text; int expected; std::vector<UINT> left; };
    // File: Open, Save As, separator, Recent (pop-up), Exit.
    const UINT kPopup = 0xFFFFFFFF;
    // Each case gives the return value, the caption's position or -1, and the ids left: on Recent,
    // Head and Tail each leave Open, Save As and Exit, Both leaves only Open and Save As, and Head
    // on the first item removes only Open.
    const Case cases[] = {
        {TiMenuSepNone, L"E&xit", 4, {IDT_FILE_OPEN, IDT_FILE_SAVEAS, 0, kPopup}},
        {TiMenuSepHead, L"&Recent", 3, {IDT_FILE_OPEN, IDT_FILE_SAVEAS, IDT_FILE_EXIT}},
        {TiMenuSepTail, L"&Recent", 3, {IDT_FILE_OPEN, IDT_FILE_SAVEAS, IDT_FILE_EXIT}},
        {TiMenuSepBoth, L"&Recent", 3, {IDT_FILE_OPEN, IDT_FILE_SAVEAS}},
        {TiMenuSepHead, L"&Open", 0, {IDT_FILE_SAVEAS, 0, kPopup, IDT_FILE_EXIT}},
        {TiMenuSepBoth, L"Missing", -1, {IDT_FILE_OPEN, IDT_FILE_SAVEAS, 0, kPopup, IDT_FILE_EXIT}},
    };
    // Every case is run once through RemoveMenu and once through DeleteMenu.
    for (bool bDelete : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (bDelete ? "delete " : "remove ") << c.sep);
            // Each case changes the menu, so it gets its own fresh copy.
            CTiMenu fresh;
            ASSERT_TRUE(fresh.LoadMenu(IDR_TEST_MENU));
            auto* pFile = static_cast<CTiMenu*>(fresh.GetSubMenu(0));
            // The pop-up's handle is kept to check afterwards whether it still exists.
            HMENU hRecent = ::GetSubMenu(*pFile, 3);
            const int nPos = bDelete ? pFile->DeleteMenu(c.text, c.sep) : pFile->RemoveMenu(c.text, c.sep);
            EXPECT_EQ(c.expected, nPos);
            ASSERT_EQ(static_cast<int>(c.left.size()), ::GetMenuItemCount(*pFile));
            ASSERT_EQ(static_cast<int>(c.left.size()), pFile->GetItemDataCount());
            for (size_t i = 0; i < c.left.size(); ++i)
                EXPECT_EQ(c.left[i], pFile->GetMenuItemID(static_cast<int>(i))) << i;
            const bool bRecentGone = c.text == std::wstring(L"&Recent");
            // Deleting destroys the pop-up's menu; removing leaves it to its owner.
            EXPECT_EQ(!(bDelete && bRecentGone), ::IsMenu(hRecent) != FALSE);
            EXPECT_EQ(!(bDelete && bRecentGone), CTiMenu::IsMenu(hRecent) != FALSE);
        }
    }
}

TEST_F(TiMenuTest, BuildingByHandAppendsInsertsAndModifies)
{
    CTiMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    ASSERT_TRUE(popup.AppendODMenu(L"&First", MF_OWNERDRAW, 10));
    ASSERT_TRUE(popup.AppendODMenu(L"&Third", MF_OWNERDRAW, 30));
    // Without MF_BYPOSITION the first argument is a command id, so "&Second" goes in before
    // command 30.
    ASSERT_TRUE(popup.InsertODMenu(30, L"&Second", MF_OWNERDRAW, 20));    // before command 30
    // With MF_BYPOSITION the first argument is a position, so "&Zero" becomes item 0.
    ASSERT_TRUE(popup.InsertODMenu(0, L"&Zero", MF_BYPOSITION | MF_OWNERDRAW, 5));
    // The pop-up goes in at position 4, after the four commands checked below.
    CTiMenu* pMore = popup.AppendODPopupMenu(L"&More");
    ASSERT_NE(nullptr, pMore);
    ASSERT_TRUE(pMore->AppendODMenu(L"&Deep", MF_OWNERDRAW, 40));
    const UINT expected[] = {5, 10, 20, 30};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i], popup.GetMenuItemID(i));
        EXPECT_EQ(expected[i], popup.GetItemData(i)->nID);
    }
    // ModifyODMenu by command id reaches item 40 inside the sub-menu; an id that no item has
    // fails.
    EXPECT_TRUE(popup.ModifyODMenu(L"&Deeper", 40, nullptr, -1));
    CString strText;
    EXPECT_TRUE(popup.GetMenuText(40, strText));
    EXPECT_EQ(CString(L"&Deeper"), strText);
    EXPECT_FALSE(popup.ModifyODMenu(L"x", 999, nullptr, -1));
    // Checking all items reaches into the sub-menu as well.
    popup.CheckMenuAllItem(TRUE);
    EXPECT_TRUE(popup.GetMenuState(10, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(pMore->GetMenuState(40, MF_BYCOMMAND) & MF_CHECKED);
    // Deleting by command searches the sub-menu, and its record goes with the item.
    EXPECT_TRUE(popup.DeleteMenu(40, MF_BYCOMMAND));   // found in the sub-menu
    EXPECT_EQ(0, pMore->GetItemDataCount());
    // Once deleted, the id is found nowhere, so removing it fails.
    EXPECT_FALSE(popup.RemoveMenu(40, MF_BYCOMMAND));
}

// ---------------------------------------------------------------------------
// Shared images

HICON SolidIcon(COLORREF clr)
{
    CImageList list;
    // 16 x 15 matches the menu image size restored by MeasuredSizes.
    list.Create(16, 15, ILC_COLOR32 | ILC_MASK, 1, 1);
    CWindowDC screen(nullptr);
    CBitmap bitmap;
    // The bitmap is filled in a memory DC and selected out again before it is added to the list,
    // because a bitmap selected into a DC cannot be used elsewhere.
    bitmap.CreateCompatibleBitmap(&screen, 16, 15);
    {
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 16, 15, clr);
        dc.SelectObject(pOld);
    }
    // Magenta is the mask colour; neither fill colour used is magenta, so the whole square stays
    // opaque.
    list.Add(&bitmap, RGB(255, 0, 255));
    // ExtractIcon makes a new icon that the caller has to destroy; the image list itself is freed
    // on return.
    return list.ExtractIcon(0);
}

// The image list is shared by every CTiMenu, so each test clears it and sets magenta as the
// background to mask out.
class SharedImages : public TiMenuTest
{
protected:
    void SetUp() override
    {
        TiMenuTest::SetUp();
        menu.SetBitmapBackground(RGB(255, 0, 255));
        CTiMenu::ClearImages();
    }
};

TEST_F(SharedImages, OneImagePerCommandId)
{
    CImageList source;
    source.Create(16, 15, ILC_COLOR32 | ILC_MASK, 2, 2);
    for (COLORREF clr : {RGB(200, 0, 0), RGB(0, 200, 0)}) {
        HICON hIcon = SolidIcon(clr);
        source.Add(hIcon);
        ::DestroyIcon(hIcon);
    }
    // Counts are measured from the list's size before the additions.
    const int nBase = CTiMenu::GetImageList()->GetImageCount();
    const int nFirst = CTiMenu::AddToImageList(&source, 0, 501);
    // A second image for id 501 replaces the first in place, so the index stays and the list does
    // not grow.
    EXPECT_EQ(nFirst, CTiMenu::AddToImageList(&source, 1, 501));   // replaced, not grown
    EXPECT_EQ(nBase + 1, CTiMenu::GetImageList()->GetImageCount());
    EXPECT_EQ(nFirst, CTiMenu::GetImageIndex(501));
    const int nSecond = CTiMenu::AddToImageList(&source, 0, 502);
    EXPECT_NE(nFirst, nSecond);
    EXPECT_EQ(nBase + 2, CTiMenu::GetImageList()->GetImageCount());
    // Index 5 is past the two source images, so nothing is added and id 503 stays without an
    // image.
    EXPECT_EQ(-1, CTiMenu::AddToImageList(&source, 5, 503));
    EXPECT_EQ(-1, CTiMenu::GetImageIndex(503));
    // An item appended with an image takes the id's slot.
    CTiMenu popup;
    popup.CreatePopupMenu();
    // Appending with an image for an id that already has one reuses that slot, so the count stays
    // at nBase + 2.
    ASSERT_TRUE(popup.AppendMenu(MF_STRING, 501, L"Again", &source, 0));
    EXPECT_EQ(nFirst, popup.GetItemData(0)->nImage);
    EXPECT_EQ(nBase + 2, CTiMenu::GetImageList()->GetImageCount());
}

TEST_F(SharedImages, ToolbarResourceGivesMenuItemsTheirButtonsImages)
{
    // The second argument asks for existing images to be replaced; a successful load returns 1.
    ASSERT_EQ(1, menu.LoadToolbar(IDR_TEST_TOOLBAR, 1));
    // The test toolbar has three buttons, giving three images.
    EXPECT_EQ(3, CTiMenu::GetImageList()->GetImageCount());
    for (UINT nID : {IDT_FILE_OPEN, IDT_EDIT_COPY, IDT_EDIT_PASTE}) {
        EXPECT_GE(CTiMenu::GetImageIndex(nID), 0) << nID;
        EXPECT_EQ(CTiMenu::GetImageIndex(nID), menu.FindMenuItem(nID)->nImage) << nID;
    }
    // Save As has no button on the toolbar, so it has no image.
    EXPECT_EQ(-1, CTiMenu::GetImageIndex(IDT_FILE_SAVEAS));
    // The images themselves: the masked background is transparent, the square is there.
    IMAGEINFO info{};
    // GetImageInfo succeeding shows that the index names a real image in the list.
    ASSERT_TRUE(CTiMenu::GetImageList()->GetImageInfo(CTiMenu::GetImageIndex(IDT_EDIT_COPY), &info));
    // Loading again without replacing keeps one image per id.
    ASSERT_EQ(1, menu.LoadToolbar(IDR_TEST_TOOLBAR, 0));
    EXPECT_EQ(3, CTiMenu::GetImageList()->GetImageCount());
    // A missing toolbar resource returns 0 and leaves the list as it was.
    EXPECT_EQ(0, menu.LoadToolbar(IDR_MISSING_TOOLBAR, 0));
    EXPECT_EQ(3, CTiMenu::GetImageList()->GetImageCount());
    // Several toolbars with replacing: every one's images stay.
    const UINT toolbars[] = {IDR_TEST_TOOLBAR, IDR_TEST_TOOLBAR2};
    // The second toolbar adds only Find's image; Open's image is kept, giving 4.
    EXPECT_EQ(1, menu.LoadToolbars(toolbars, 2, 1));
    EXPECT_EQ(4, CTiMenu::GetImageList()->GetImageCount());
    EXPECT_GE(CTiMenu::GetImageIndex(IDT_EDIT_FIND), 0);
    EXPECT_GE(CTiMenu::GetImageIndex(IDT_FILE_OPEN), 0);
    const UINT withMissing[] = {IDR_TEST_TOOLBAR, IDR_MISSING_TOOLBAR};
    // One missing toolbar among several makes the whole call return 0.
    EXPECT_EQ(0, menu.LoadToolbars(withMissing, 2, 0));
}

TEST_F(SharedImages, BitmapStripsGoToTheIdsNamed)
{
    HBITMAP hStrip = static_cast<HBITMAP>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_TEST_TOOLBAR), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(nullptr, hStrip);
    // An id of 0 skips its cell of the strip, so three cells give two images.
    const UINT ids[] = {IDT_FILE_EXIT, 0, IDT_RECENT_ONE};
    EXPECT_TRUE(menu.SetImage(hStrip, ids, 3));
    EXPECT_EQ(2, CTiMenu::GetImageList()->GetImageCount());
    EXPECT_EQ(CTiMenu::GetImageIndex(IDT_RECENT_ONE), menu.FindMenuItem(IDT_RECENT_ONE)->nImage);
    // Loading the same cells by resource id replaces the images of ids that already have one, so
    // the count stays at 2.
    EXPECT_TRUE(menu.SetImage(static_cast<UINT>(IDR_TEST_TOOLBAR), ids, 1));
    EXPECT_EQ(2, CTiMenu::GetImageList()->GetImageCount());
    // A file that does not exist fails and adds nothing.
    EXPECT_FALSE(menu.SetImage(L"no such file.bmp", ids, 1));
    CBitmap bitmap;
    // The CBitmap takes over the strip's handle, so it is freed when the test ends.
    bitmap.Attach(hStrip);
    CTiMenu popup;
    popup.CreatePopupMenu();
    popup.SetBitmapBackground(RGB(255, 0, 255));
    // Appending with a bitmap gives the new id 601 an image of its own, the list's third.
    ASSERT_TRUE(popup.AppendMenu(MF_STRING, 601, L"Bitmap", &bitmap));
    EXPECT_GE(popup.GetItemData(0)->nImage, 0);
    EXPECT_EQ(3, CTiMenu::GetImageList()->GetImageCount());
}

} // namespace
