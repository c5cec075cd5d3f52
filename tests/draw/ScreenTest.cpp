// Fonts, dialog sizes, work areas and colour depth.
#include "DibCanvas.h"
#include "draw_tests_resource.h"

#include <Orbal.h>

#include <gtest/gtest.h>

namespace {

// Handles no message itself. Returning FALSE for every message leaves the default dialog handling
// in place, so the dialog can be created only to be measured and then destroyed.
INT_PTR CALLBACK SilentDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST(Fonts, SystemFontsByWhichAndWeight)
{
    NONCLIENTMETRICSW ncm = {};
    ncm.cbSize = sizeof(ncm);
    // The expected fonts are read from the same system metrics the helper is checked against, so
    // the test holds whatever theme or DPI the machine uses.
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0));
    // Selector values 1, 3, 4 and 5 each pick a named non-client font. The values 2, 0 and the
    // out-of-range 9 all expect the menu font, so a value outside the named ones falls back to it.
    const struct { int which; const LOGFONTW* expected; } cases[] = {
        {1, &ncm.lfCaptionFont}, {3, &ncm.lfMessageFont}, {4, &ncm.lfSmCaptionFont},
        {5, &ncm.lfStatusFont}, {2, &ncm.lfMenuFont}, {0, &ncm.lfMenuFont}, {9, &ncm.lfMenuFont},
    };
    for (const auto& c : cases) {
        LOGFONTW lf = {};
        ASSERT_TRUE(CTiGdiHelper::GetSysLogFont(lf, c.which));
        EXPECT_STREQ(c.expected->lfFaceName, lf.lfFaceName) << c.which;
        EXPECT_EQ(c.expected->lfHeight, lf.lfHeight) << c.which;
        EXPECT_EQ(c.expected->lfWeight, lf.lfWeight) << c.which;
    }
    LOGFONTW bold = {};
    // The optional third argument replaces only the weight of the looked-up font; the face still
    // comes from selector 1.
    CTiGdiHelper::GetSysLogFont(bold, 1, FW_HEAVY);
    EXPECT_EQ(FW_HEAVY, bold.lfWeight);

    // Without a parent window: the menu font.
    LOGFONTW parent = {};
    ASSERT_TRUE(CTiGdiHelper::GetParentLogFont(nullptr, parent, 700));
    EXPECT_STREQ(ncm.lfMenuFont.lfFaceName, parent.lfFaceName);
    EXPECT_EQ(700, parent.lfWeight);
}

TEST(Fonts, FamiliesAndFaceNames)
{
    EXPECT_TRUE(CTiGdiHelper::FontExists(_T("Tahoma")));
    // Face-name lookup ignores case.
    EXPECT_TRUE(CTiGdiHelper::FontExists(_T("tAHOMA")));
    EXPECT_FALSE(CTiGdiHelper::FontExists(_T("No Such Face 7f3a")));
    // An empty name and a null pointer are both reported as absent rather than matching some face.
    EXPECT_FALSE(CTiGdiHelper::FontExists(_T("")));
    EXPECT_FALSE(CTiGdiHelper::FontExists(nullptr));

    LOGFONTW gui = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
    EXPECT_EQ(CString(gui.lfFaceName), CTiGdiHelper::GetDefaultFontName());

    // Western character set here: the choice between Tahoma and Arial.
    ASSERT_LE(gui.lfCharSet, SYMBOL_CHARSET);
    // The expected vertical font depends on whether Arial is installed. With Arial, TRUE asks for
    // Tahoma and FALSE for Arial. Without it, both fall back to the default GUI face.
    const BOOL arial = CTiGdiHelper::FontExists(_T("Arial"));
    const CString preferred = CTiGdiHelper::GetVerticalFontName(TRUE);
    const CString plain = CTiGdiHelper::GetVerticalFontName(FALSE);
    if (arial) {
        EXPECT_EQ(CString(_T("Tahoma")), preferred);
        EXPECT_EQ(CString(_T("Arial")), plain);
    } else {
        EXPECT_EQ(CString(gui.lfFaceName), preferred);
        EXPECT_EQ(CString(gui.lfFaceName), plain);
    }
}

TEST(Screen, DialogSizeFromTheResourceChain)
{
    // The helper's size must equal the outer window size, in pixels, that the dialog manager gives
    // the same template.
    const CSize size = CTiGdiHelper::GetDialogSize(IDD_TEST_SIZED_DIALOG);
    // The template measured by the dialog manager itself.
    HWND hDlg = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_TEST_SIZED_DIALOG), nullptr,
                                     SilentDialog, 0);
    ASSERT_NE(nullptr, hDlg);
    RECT rc;
    ::GetWindowRect(hDlg, &rc);
    ::DestroyWindow(hDlg);
    EXPECT_EQ(rc.right - rc.left, size.cx);
    EXPECT_EQ(rc.bottom - rc.top, size.cy);
    EXPECT_GT(size.cx, 160);
    // An id with no dialog template yields an empty size instead of failing.
    EXPECT_EQ(CSize(0, 0), CTiGdiHelper::GetDialogSize(4711));
}

TEST(Screen, WorkAreasAndColourDepth)
{
    RECT primary;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &primary, 0);
    // One monitor under Xvfb: every form gives the primary work area.
    EXPECT_EQ(CRect(primary), CTiGdiHelper::GetWorkArea());
    EXPECT_EQ(CRect(primary), CTiGdiHelper::GetWorkArea(CRect(10, 10, 50, 50)));
    EXPECT_EQ(CRect(primary), CTiGdiHelper::GetWorkArea(static_cast<CWnd*>(nullptr)));
    // Called without a DC, and below with a DIB-section DC, the helper must not report low
    // resolution on the test display.
    EXPECT_FALSE(CTiGdiHelper::IsLowResolution());

    DibCanvas deep(4, 4);
    EXPECT_FALSE(CTiGdiHelper::IsLowResolution(deep.hdc()));
}

} // namespace
