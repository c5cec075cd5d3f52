// CTiWndBase: defaults from the theme, the state word and its colour index,
// cursors, copying, listeners and the window helpers.
#include "DibSurface.h"
#include "TestWindows.h"
#include "windows_tests_resource.h"

#include <Orbal.h>

#include <gtest/gtest.h>

namespace {

// Every system colour distinct, so that each theme slot says where it came from.
DWORD WINAPI NumberedSysColor(int index) { return RGB(index * 7, 255 - index * 3, 40 + index); }

// Each test runs with the theme reading NumberedSysColor and an empty message log; the top-level
// windows made through Window are destroyed afterwards.
class WndBase : public testing::Test
{
protected:
    void SetUp() override
    {
        // Index 5, for example, gives RGB(35, 240, 45), so a theme colour taken from the wrong
        // system colour shows up as a wrong value.
        CTiColorManager::Instance()->SetGetSysColorPtr(NumberedSysColor);
        MessageLog::Instance().Clear();
    }
    void TearDown() override
    {
        // Only top-level windows are listed, since destroying a parent also destroys its children.
        for (HWND hWnd : windows)
            ::DestroyWindow(hWnd);
        // Resets the pointer that SetUp installed.
        CTiColorManager::Instance()->SetGetSysColorPtr(nullptr);
    }
    HWND Window(HWND parent = nullptr, int id = 0, RECT rc = {0, 0, 200, 100})
    {
        HWND hWnd = CreateRecordingWindow(parent, id, rc);
        if (!parent)
            windows.push_back(hWnd);
        return hWnd;
    }
    std::vector<HWND> windows;
};

TEST_F(WndBase, DefaultsComeFromTheThemeAndTheMenuFont)
{
    // The object is const, so every getter used here must be callable on a const object.
    const CTiWndBase base;
    const CTiColorManager* theme = CTiColorManager::Instance();
    // One entry for each of the six colour indexes; for index 4, -1 marks a text colour of fixed
    // white rather than a theme slot.
    const int textSlots[6] = {48, 48, 49, 51, -1, 48};
    const int bkSlots[6] = {30, 43, 44, 37, 53, 54};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(textSlots[i] < 0 ? RGB(255, 255, 255) : theme->GetColor(textSlots[i]), base.GetTextColor(i)) << i;
        EXPECT_EQ(theme->GetColor(bkSlots[i]), base.GetBkColor(i)) << i;
    }
    LOGFONTW menu = {};
    // System log font 2 is the reference: the default font must match its face name and height.
    CTiGdiHelper::GetSysLogFont(menu, 2);
    EXPECT_STREQ(menu.lfFaceName, base.tiGetLogFont().lfFaceName);
    EXPECT_EQ(menu.lfHeight, base.tiGetLogFont().lfHeight);
    EXPECT_EQ(CPoint(0, 0), base.GetTextOffset());
    EXPECT_EQ(37u, base.GetTextFormat());
    // State 1 is the enabled bit on its own: StateBitsSetClearAndRead shows that 0x3E, which lacks
    // it, reads as not enabled.
    EXPECT_EQ(1u, base.GetMwState());
    EXPECT_EQ(1u, base.GetBackDrawMode());
    EXPECT_TRUE(base.GetThemeVisual());
    EXPECT_FALSE(base.IsEnableText3D() || base.IsBkTransparent() || base.IsAutoPlacement() || base.IsShowFocus());
    EXPECT_EQ(nullptr, base.tiGetCursor(0));
    EXPECT_EQ(0, base.GetListenerCount());
}

TEST_F(WndBase, StateWordPicksTheColourIndex)
{
    CTiWndBase base;
    for (int i = 0; i < 6; ++i) {
        // Index i gets red channel i for text and green channel i for background, so a colour read
        // back names the index that was chosen.
        base.SetTextColor(RGB(i, 0, 0), i);
        base.SetBkColor(RGB(0, i, 0), i);
    }
    // Without ENABLED the index is 3 whatever else is set; DOWN gives 2 even with HOVER or
    // SELECTED; SELECTED or HOVER give 1; FOCUSED and CHECKED leave 0.
    const struct { DWORD state; int index; } cases[] = {
        {0, 3},                                            // not enabled
        {TI_STATE_ENABLED, 0},
        {TI_STATE_ENABLED | TI_STATE_DOWN | TI_STATE_HOVER, 2},
        {TI_STATE_ENABLED | TI_STATE_FOCUSED | TI_STATE_CHECKED, 0},
        {TI_STATE_ENABLED | TI_STATE_SELECTED, 1},
        {TI_STATE_ENABLED | TI_STATE_HOVER, 1},
        {TI_STATE_ENABLED | TI_STATE_SELECTED | TI_STATE_DOWN, 2},
        {TI_STATE_DOWN | TI_STATE_HOVER, 3},
        {TI_STATE_SELECTED, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RGB(c.index, 0, 0), base.GetDrawTextColor(c.state)) << c.state;
        EXPECT_EQ(RGB(0, c.index, 0), base.GetDrawBkColor(c.state)) << c.state;
    }
    // Out-of-range indexes are ignored when set and read as index 0.
    base.SetTextColor(RGB(9, 9, 9), 6);
    // Index 6 lies past the six slots: the set is dropped, and the read falls back to index 0,
    // which the loop set to RGB(0,0,0).
    EXPECT_EQ(RGB(0, 0, 0), base.GetTextColor(6));
    // GetBkColors exposes the array itself; slot 5 still holds RGB(0,5,0) from the loop.
    EXPECT_EQ(RGB(0, 5, 0), base.GetBkColors()[5]);
}

TEST_F(WndBase, StateBitsSetClearAndRead)
{
    CTiWndBase base;
    // Starting from 0 lets each setter's bit be seen; SetSelected(5) counts as true.
    base.SetMwState(0);
    base.SetFocusState(1);
    base.SetSelected(5);
    base.SetChecked(1);
    base.SetMouseHove(1);
    base.SetMouseDown(1);
    base.SetEnable(1);
    // 0x3F means the six setters together cover the six low bits.
    EXPECT_EQ(0x3Fu, base.GetMwState());
    EXPECT_TRUE(base.GetEnable() && base.IsFocusState() && base.IsSelected() && base.IsChecked() &&
                base.IsMouseHove() && base.IsMouseDown());
    base.SetSelected(0);
    base.SetMouseHove(0);
    // Clearing selected and hover takes 0x14 off 0x3F, leaving 0x2B.
    EXPECT_EQ(0x2Bu, base.GetMwState());
    EXPECT_FALSE(base.IsSelected());
    // A read of several bits is true if any one of them is set: selected is clear but checked is
    // set.
    EXPECT_TRUE(base.GetMwStateItem(TI_STATE_SELECTED | TI_STATE_CHECKED));
    base.SetMwStateItem(TI_STATE_CHECKED | TI_STATE_DOWN, FALSE);
    // Clearing CHECKED and DOWN in one call leaves none of the three bits set.
    EXPECT_FALSE(base.GetMwStateItem(TI_STATE_SELECTED | TI_STATE_CHECKED | TI_STATE_DOWN));
    EXPECT_TRUE(CTiWndBase::IsMouseHove(0x10));
    EXPECT_FALSE(CTiWndBase::GetEnable(0x3E));
    // 0x21 and 0x30 share bit 0x20, so the read is true.
    EXPECT_TRUE(CTiWndBase::GetMwStateItem(0x21, 0x30));
}

TEST_F(WndBase, CursorsFromResourceFileAndHandle)
{
    CTiWndBase base;
    EXPECT_TRUE(base.tiSetCursor(static_cast<UINT>(IDC_TEST_SQUARE), 0));
    EXPECT_NE(nullptr, base.tiGetCursor(0));

    wchar_t path[MAX_PATH];
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString file(path);
    // Keeps the path up to and including its last backslash, so square.cur is looked for next to
    // the test executable.
    file = file.Left(file.ReverseFind(_T('\\')) + 1) + _T("square.cur");
    EXPECT_TRUE(base.tiSetCursor(static_cast<LPCTSTR>(file), 1));
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(base.tiGetCursor(1), &info));
    // A hotspot of 3,5 is one a stock cursor would not have, so it shows that the file's cursor
    // was loaded.
    EXPECT_EQ(3u, info.xHotspot);
    EXPECT_EQ(5u, info.yHotspot);
    // GetIconInfo creates the mask and colour bitmaps, and the caller must delete them.
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    if (info.hbmColor) ::DeleteObject(info.hbmColor);

    HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    EXPECT_TRUE(base.tiSetCursor(arrow, 2));
    EXPECT_NE(nullptr, base.tiGetCursor(2));
    // The slot holds its own copy of the handle, not the stock arrow itself.
    EXPECT_NE(arrow, base.tiGetCursor(2));   // its own copy

    // Nothing to load: FALSE and the slot keeps its cursor.
    const HCURSOR kept = base.tiGetCursor(0);
    // A zero id, an empty path and a null handle each return FALSE and leave slot 0 holding its
    // cursor.
    EXPECT_FALSE(base.tiSetCursor(0u, 0));
    EXPECT_FALSE(base.tiSetCursor(_T(""), 0));
    EXPECT_FALSE(base.tiSetCursor(static_cast<HICON>(nullptr), 0));
    EXPECT_FALSE(base.tiSetAniCursor(0u, 0));
    EXPECT_EQ(kept, base.tiGetCursor(0));
    // A failed load empties the slot.
    EXPECT_FALSE(base.tiSetCursor(4711u, 0));
    EXPECT_EQ(nullptr, base.tiGetCursor(0));
    EXPECT_FALSE(base.tiSetAniCursor(4711u, 2));
    EXPECT_EQ(nullptr, base.tiGetCursor(2));

    // An animated cursor resource: two frames of the square.
    EXPECT_TRUE(base.tiSetAniCursor(static_cast<UINT>(IDC_TEST_SQUARE_ANI), 2));
    EXPECT_NE(nullptr, base.tiGetCursor(2));

    // FreeResources releases the cursors: slots 1 and 2 read null afterwards.
    base.FreeResources();
    EXPECT_EQ(nullptr, base.tiGetCursor(1));
    EXPECT_EQ(nullptr, base.tiGetCursor(2));
}

TEST_F(WndBase, CopiesOwnTheirCursorsAndKeepEveryField)
{
    CTiWndBase source;
    source.tiSetCursor(::LoadCursorW(nullptr, IDC_ARROW), 1);
    source.SetTextOffset(3, 4);
    source.SetTextFormat(DT_LEFT);
    source.SetBkColor(RGB(1, 2, 3), 4);
    source.EnableText3D();
    source.SetMwState(0x15);
    source.AddListener(reinterpret_cast<HWND>(0x1234));

    // The copy is made on the heap so that it can be deleted while a later copy still uses its
    // cursor.
    CTiWndBase* copy = new CTiWndBase(source);
    EXPECT_NE(nullptr, copy->tiGetCursor(1));
    // The copy holds its own cursor handle, not the source's.
    EXPECT_NE(source.tiGetCursor(1), copy->tiGetCursor(1));
    EXPECT_EQ(CPoint(3, 4), copy->GetTextOffset());
    EXPECT_EQ(static_cast<UINT>(DT_LEFT), copy->GetTextFormat());
    EXPECT_EQ(RGB(1, 2, 3), copy->GetBkColor(4));
    EXPECT_TRUE(copy->IsEnableText3D());
    EXPECT_EQ(0x15u, copy->GetMwState());
    ASSERT_EQ(1, copy->GetListenerCount());
    EXPECT_EQ(reinterpret_cast<HWND>(0x1234), copy->GetListener(0));

    // The target's own cursor in a slot the source fills is replaced; others stay.
    CTiWndBase target;
    target.tiSetCursor(::LoadCursorW(nullptr, IDC_CROSS), 1);
    target.tiSetCursor(::LoadCursorW(nullptr, IDC_CROSS), 2);
    const HCURSOR own2 = target.tiGetCursor(2);
    // The copy fills slot 1, so the target's cross there is replaced by a new handle; the copy's
    // slot 2 is empty, so the target keeps own2.
    target = *copy;
    EXPECT_NE(copy->tiGetCursor(1), target.tiGetCursor(1));
    EXPECT_EQ(own2, target.tiGetCursor(2));

    // The copy's cursor outlives the source.
    const HCURSOR copied = copy->tiGetCursor(1);
    ICONINFO info = {};
    {
        // temporary copies from copy before copy is deleted; GetIconInfo then succeeding shows the
        // cursor held by temporary survived that delete.
        CTiWndBase temporary(*copy);
        delete copy;
        EXPECT_TRUE(::GetIconInfo(temporary.tiGetCursor(1), &info));
        if (info.hbmMask) ::DeleteObject(info.hbmMask);
        if (info.hbmColor) ::DeleteObject(info.hbmColor);
    }
    EXPECT_NE(nullptr, copied);

    // Self-assignment changes nothing.
    const HCURSOR before = target.tiGetCursor(1);
    CTiWndBase& self = target;
    // Assigning the object to itself through a reference must keep the same handle, so the cursor
    // is neither freed nor copied again.
    target = self;
    EXPECT_EQ(before, target.tiGetCursor(1));
}

TEST_F(WndBase, ListenersInOrderWithOrOfResults)
{
    CTiWndBase base;
    // With no listeners, the send returns 0.
    EXPECT_EQ(0, base.SendMessageToListeners(WM_TEST_ECHO, 1, 0));
    HWND a = Window(), b = Window(), dead = Window();
    ::DestroyWindow(dead);
    // dead is taken off the list so TearDown does not destroy it twice; its handle stays among the
    // listeners.
    windows.pop_back();
    base.AddListener(a);
    base.AddListener(dead);
    base.AddListener(b);
    // a is added a second time: duplicates are kept, and each entry gets the message.
    base.AddListener(a);
    MessageLog::Instance().Clear();
    // 3 + 1000 = 1003 from each live window.
    EXPECT_EQ(1003, base.SendMessageToListeners(WM_TEST_ECHO, 3, 0));
    EXPECT_EQ(2, MessageLog::Instance().Count(a, WM_TEST_ECHO));
    EXPECT_EQ(1, MessageLog::Instance().Count(b, WM_TEST_ECHO));
    // Three entries, a, b and a, in list order; nothing is logged for dead.
    ASSERT_EQ(3u, MessageLog::Instance().entries.size());
    EXPECT_EQ(a, MessageLog::Instance().entries[0].hWnd);
    EXPECT_EQ(b, MessageLog::Instance().entries[1].hWnd);

    // Removes only the entry at index 0, and the others move down by one.
    base.RemoveListener(a);   // the first of the two only
    ASSERT_EQ(3, base.GetListenerCount());
    EXPECT_EQ(dead, base.GetListener(0));
    EXPECT_EQ(b, base.GetListener(1));
    EXPECT_EQ(a, base.GetListener(2));

    MessageLog::Instance().Clear();
    EXPECT_EQ(TRUE, base.PostMessageToListeners(WM_TEST_ECHO, 5, 0));
    MSG msg;
    // Posted messages reach the windows only when the queue is pumped; each dispatch runs
    // RecordingWndProc.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
    EXPECT_EQ(1, MessageLog::Instance().Count(a, WM_TEST_ECHO));
    EXPECT_EQ(1, MessageLog::Instance().Count(b, WM_TEST_ECHO));

    // A null or destroyed window yields 0 and logs nothing.
    EXPECT_EQ(0, CTiWndBase::tiSendMessage(static_cast<HWND>(nullptr), WM_TEST_ECHO, 1, 0));
    EXPECT_EQ(0, CTiWndBase::tiSendMessage(dead, WM_TEST_ECHO, 1, 0));
    EXPECT_FALSE(CTiWndBase::tiPostMessage(static_cast<CWnd*>(nullptr), WM_TEST_ECHO, 1, 0));
    // The CWnd overload returns the window's answer: 1 + 1000.
    EXPECT_EQ(1001, CTiWndBase::tiSendMessage(CWnd::FromHandle(b), WM_TEST_ECHO, 1, 0));
}

TEST_F(WndBase, EnableGroupItemHonoursIncludeAndExclude)
{
    HWND parent = Window();
    // Indexed by control id 1 to 4; element 0 is not used.
    HWND child[5];
    for (int id = 1; id <= 4; ++id)
        child[id] = Window(parent, id, RECT{0, 0, 10, 10});
    auto enabled = [&] {
        std::string s;
        for (int id = 1; id <= 4; ++id)
            s += ::IsWindowEnabled(child[id]) ? 'E' : 'd';
        return s;
    };
    CUIntArray include, exclude;
    include.Add(2);
    include.Add(3);
    exclude.Add(3);
    // Include lists 2 and 3 and exclude lists 3, so only child 2 is disabled.
    CTiWndBase::EnableGroupItem(CWnd::FromHandle(parent), FALSE, &include, &exclude);
    EXPECT_EQ("EdEE", enabled());
    CUIntArray none;
    CTiWndBase::EnableGroupItem(CWnd::FromHandle(parent), FALSE, &none, &exclude);
    // An empty include list means every child except the excluded ones: children 1, 2 and 4 are
    // disabled, and 3 keeps its state.
    EXPECT_EQ("ddEd", enabled());
    // With no lists given, every child is enabled.
    CTiWndBase::EnableGroupItem(CWnd::FromHandle(parent), TRUE);
    EXPECT_EQ("EEEE", enabled());
}

TEST_F(WndBase, MoveBesideAReferenceWindow)
{
    HWND reference = Window(nullptr, 0, RECT{100, 100, 300, 200});
    HWND moving = Window(nullptr, 0, RECT{0, 0, 150, 100});
    // Aligned right with gap 5: left = 300 + 5 = 305, right = 305 + 150 = 455, and the top matches
    // the reference's 100; the return names the sides used.
    EXPECT_EQ(static_cast<UINT>(TI_ALIGN_RIGHT | TI_ALIGN_TOP),
              CTiWndBase::MoveWndFromConsultAndDesktop(CWnd::FromHandle(moving), CWnd::FromHandle(reference),
                                                       TI_ALIGN_RIGHT, 5));
    RECT rc;
    ::GetWindowRect(moving, &rc);
    EXPECT_EQ(305, rc.left);
    EXPECT_EQ(100, rc.top);
    EXPECT_EQ(455, rc.right);

    // No room on the left: the window goes to the right instead.
    EXPECT_EQ(static_cast<UINT>(TI_ALIGN_RIGHT | TI_ALIGN_TOP),
              CTiWndBase::MoveWndFromConsultAndDesktop(CWnd::FromHandle(moving), CWnd::FromHandle(reference),
                                                       TI_ALIGN_LEFT, 5));
    ::GetWindowRect(moving, &rc);
    // On the left the window would have to start at 100 - 5 - 150 = -55, so it lands at 305 again.
    EXPECT_EQ(305, rc.left);
    // With no window to move, the result is 0.
    EXPECT_EQ(0u, CTiWndBase::MoveWndFromConsultAndDesktop(nullptr, CWnd::FromHandle(reference), 8, 0));
}

TEST_F(WndBase, TextDrawingAndPlacementDefaults)
{
    CTiWndBase base;
    // A memory DC with a 100 by 40 bitmap gives the text a target without a window.
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HBITMAP bmp = ::CreateCompatibleBitmap(hDC, 100, 40);
    HGDIOBJ old = ::SelectObject(hDC, bmp);
    CDC* pDC = CDC::FromHandle(hDC);
    EXPECT_TRUE(base.DrawTextW(pDC, 2, 2, _T("Orbal"), RGB(0, 0, 0), RGB(200, 200, 200)));
    EXPECT_GT(base.DrawTextW(pDC, CRect(0, 0, 100, 40), _T("Orbal"), 0, 0, DT_SINGLELINE), 0);
    // The same two calls with 3D text on, so that drawing path runs too.
    base.EnableText3D();
    EXPECT_TRUE(base.DrawTextW(pDC, 2, 2, _T("Orbal"), RGB(0, 0, 0), RGB(200, 200, 200)));
    EXPECT_GT(base.DrawTextW(pDC, CRect(0, 0, 100, 40), _T("Orbal"), 0, 0, DT_SINGLELINE), 0);
    ::SelectObject(hDC, old);
    ::DeleteObject(bmp);
    ::DeleteDC(hDC);

    // On a base with no window, saving and loading placement are both expected to fail.
    EXPECT_FALSE(base.SavePlacement(L"section"));
    EXPECT_FALSE(base.LoadPlacement(L"section"));

    CFont font;
    font.CreatePointFont(120, _T("Tahoma"));
    // Setting a font replaces the default menu font; the stored LOGFONT takes its face name.
    base.tiSetFont(font);
    EXPECT_STREQ(L"Tahoma", base.tiGetLogFont().lfFaceName);
}

// A parent that erases its background red left of x = 60 and blue from there on.
LRESULT CALLBACK TwoToneParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        HDC hDC = reinterpret_cast<HDC>(wParam);
        RECT left = {0, 0, 60, 200}, right = {60, 0, 300, 200};
        HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0)), blue = ::CreateSolidBrush(RGB(0, 0, 255));
        ::FillRect(hDC, &left, red);
        ::FillRect(hDC, &right, blue);
        ::DeleteObject(red);
        ::DeleteObject(blue);
        // 77 is an unusual value, so the caller's result can be traced back to this handler.
        return 77;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

TEST_F(WndBase, ParentBackgroundDrawnAtTheChildsPosition)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = TwoToneParentProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrbalTestTwoTone";
    ::RegisterClassW(&wc);
    HWND parent = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                    wc.hInstance, nullptr);
    // Pushed by hand because this parent is not made through Window.
    windows.push_back(parent);
    // The child covers x 50 to 90 of the parent, so the parent's colour boundary at x = 60 falls
    // 10 pixels into the child.
    HWND child = Window(parent, 5, RECT{50, 20, 90, 50});
    CWnd* pChild = CWnd::FromHandle(child);

    CDibSurface surface(40, 30, RGB(0, 255, 0));
    // The parent's background is drawn shifted by the child's position: parent x 50 to 59 (red)
    // lands at surface x 0 to 9, and 60 to 89 (blue) at 10 to 39.
    EXPECT_EQ(77, CTiGdiHelper::DrawParentBackground(pChild, &surface.DC()));
    EXPECT_TRUE(surface.IsFilled(CRect(0, 0, 10, 30), RGB(255, 0, 0)));
    EXPECT_TRUE(surface.IsFilled(CRect(10, 0, 40, 30), RGB(0, 0, 255)));

    // Clipped to a rectangle; the origin of the device is given back afterwards.
    CDibSurface clipped(40, 30, RGB(0, 255, 0));
    const CRect clip(5, 5, 15, 10);
    CTiGdiHelper::DrawParentBackground(pChild, &clipped.DC(), &clip);
    // The clip rectangle is 10 by 5, so exactly 50 pixels change and the rest stay green.
    EXPECT_EQ(50, 40 * 30 - clipped.CountPixels(CRect(0, 0, 40, 30), RGB(0, 255, 0)));
    // x = 9 and x = 10 straddle the red-blue boundary inside the clip.
    EXPECT_EQ(RGB(255, 0, 0), clipped.Pixel(9, 7));
    EXPECT_EQ(RGB(0, 0, 255), clipped.Pixel(10, 7));
    EXPECT_EQ(CPoint(0, 0), clipped.DC().GetWindowOrg());

    // A window without a parent has no background to borrow.
    EXPECT_EQ(0, CTiGdiHelper::DrawParentBackground(CWnd::FromHandle(parent), &surface.DC()));
}

} // namespace
