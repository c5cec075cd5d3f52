// The showcase's edits and tray page: its boxes check keys that come through
// the pump, its button puts a real icon into Wine's tray and takes it out,
// and its menu opens for real. With ORBAL_SCREENSHOT_DIR set, the screen with
// the page, the icon in Wine's tray and the menu open is written there as
// edits_tray_menu.bmp, for the docs.
#include "MessagePump.h"
#include "Screenshot.h"
#include "WineTray.h"
#include "pages/EditTrayPage.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

int g_nMenuTicks = 0;

// Runs inside the menu's own loop: one tick to let it paint, then the
// picture, then the menu ends.
void CALLBACK CaptureOpenMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND hMenu = ::FindWindowW(L"#32768", nullptr);
    if (!hMenu || !::IsWindowVisible(hMenu))
        return;
    if (++g_nMenuTicks < 2)
        return;
    if (const char* dir = std::getenv("ORBAL_SCREENSHOT_DIR"))
        WriteWindowBitmap(::GetDesktopWindow(), CString(dir) + _T("\\edits_tray_menu.bmp"));
    ::EndMenu();
}

TEST(EditTrayPage, EditsIconAndMenuWork)
{
    ASSERT_NE(nullptr, WaitForWineTray()) << "Wine's explorer shows no tray window";
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)),
                              _T("Edits and tray"), WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_CLIPCHILDREN, 200, 80,
                              700, 320, nullptr, nullptr));
    CEditTrayPage page;
    ASSERT_TRUE(page.Create(page.GetTemplateId(), &host));
    page.SetWindowPos(nullptr, 8, 8, 520, 280, SWP_NOZORDER | SWP_SHOWWINDOW);

    // The date box is a date edit: the keys are checked as they come.
    CEdit* pDate = static_cast<CEdit*>(page.GetDlgItem(IDC_EDITS_DATE));
    pDate->SetFocus();
    pDate->SetSel(0, 0);
    for (char key : std::string("20240301"))
        PostKey(pDate->m_hWnd, static_cast<UINT>(key));
    PumpPending();
    CString text;
    pDate->GetWindowText(text);
    EXPECT_EQ(CString(_T("2024-03-01")), text);
    page.GetDlgItemText(IDC_EDITS_VALUE, text);
    EXPECT_GE(text.Find(_T("March 2024")), 0);

    // The button puts the icon into Wine's tray.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TRAY_TOGGLE, BN_CLICKED), 0);
    EXPECT_FALSE(page.GetTrayIcon().IsRemoved());
    EXPECT_TRUE(PumpUntil([] { return FindWineIconWindow() != nullptr; }, 5000));
    page.GetDlgItemText(IDC_TRAY_TOGGLE, text);
    EXPECT_EQ(CString(_T("Take the icon out")), text);

    // Its menu opens at the cursor: beside the page, where it hides nothing.
    CRect button;
    page.GetDlgItem(IDC_TRAY_MENU)->GetWindowRect(&button);
    ::SetCursorPos(button.right + 24, button.top);
    PumpFor(200);
    g_nMenuTicks = 0;
    host.SetTimer(9, 150, CaptureOpenMenu);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TRAY_MENU, BN_CLICKED), 0);
    host.KillTimer(9);
    EXPECT_GE(g_nMenuTicks, 2);

    // And takes it out again.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TRAY_TOGGLE, BN_CLICKED), 0);
    EXPECT_TRUE(page.GetTrayIcon().IsRemoved());
    EXPECT_TRUE(PumpUntil([] { return FindWineIconWindow() == nullptr; }, 5000));
    page.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
