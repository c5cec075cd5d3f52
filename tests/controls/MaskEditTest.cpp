// The masked, date and time edits in a framework dialog: the mask classes,
// keystroke tables for dates (month and day limits, leap years) and times
// (limits below 10 included), backspace at every position, refused keys
// counted through the beep seam, and keys that come through the message pump.
#include "controls_tests_resource.h"

#include "MessagePump.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// An edit whose refusals are counted instead of beeped (Wine's beep is silent).
template <class Base>
class Counted : public Base
{
public:
    // Each refused key or backspace adds one here instead of sounding, so tests can compare an
    // exact count; every test resets it before the keys it checks.
    void Beep() override { ++beeps; }
    int beeps = 0;
};

// Types each character as the keyboard's translation delivers it.
void Type(CWnd& edit, const wchar_t* keys)
{
    // Sends one WM_CHAR per character, with a repeat count of 1 in lParam, until the terminating
    // zero; no key-down or key-up messages are involved.
    for (; *keys; ++keys)
        edit.SendMessage(WM_CHAR, *keys, 1);
}

CString Text(const CWnd& edit)
{
    CString text;
    edit.GetWindowText(text);
    return text;
}

// Returns the start of the selection, which is the caret position when the selection is empty.
int Caret(const CEdit& edit)
{
    int nStart = 0, nEnd = 0;
    edit.GetSel(nStart, nEnd);
    return nStart;
}

// The texts under test are ASCII; gtest prints narrow strings readably.
std::string Narrow(const CString& text)
{
    std::string narrow;
    // Any character at or above 0x80 becomes '?', so an unexpected accented or wide character
    // still shows up as a mismatch.
    for (int i = 0; i < text.GetLength(); ++i)
        narrow += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return narrow;
}

// The dialog of the tests' resources with its three edits subclassed.
class EditDialog : public testing::Test
{
protected:
    // Subclassing attaches the Counted objects to the dialog's items, so their Beep overrides see
    // the items' keystrokes; a failed Create stops SetUp before any subclassing.
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create(IDD_TEST_EDITS));
        ASSERT_TRUE(mask.SubclassDlgItem(IDC_TEST_MASK, &dialog));
        ASSERT_TRUE(date.SubclassDlgItem(IDC_TEST_DATE, &dialog));
        ASSERT_TRUE(time.SubclassDlgItem(IDC_TEST_TIME, &dialog));
    }
    // The three edits are the dialog's children, so destroying the dialog takes them down too.
    void TearDown() override { dialog.DestroyWindow(); }

    // A date box showing initial, caret at the start, no refusals counted yet.
    void StartDate(const wchar_t* initial)
    {
        date.SetDateTime(initial);
        date.SetSel(0, 0);
        // Cleared last, so nothing counted while the text and selection were being set is charged
        // to the keys that follow.
        date.beeps = 0;
    }

    CDialog dialog;
    Counted<CTiMaskEdit> mask;
    Counted<CTiDateEdit> date;
    Counted<CTiTimeEdit> time;
};

// ---------------------------------------------------------------------------
// The mask classes

TEST_F(EditDialog, MaskCharactersAcceptTheirAsciiClasses)
{
    // One mask character per class, positions 0 to 10; position 11 lies past the end of the mask.
    mask.SetEditMask(_T("#&09?AHLXaZ"), _T("___________"));
    struct Case { int pos; const wchar_t* accepted; const wchar_t* refused; } const cases[] = {
        {0, L"07+- ", L"a*"},          // #
        {1, L"a7 *~", L"\t\x00e9\x4e2d"},  // &: printable ASCII only
        {2, L"09", L" a+"},            // 0
        {3, L"5 ", L"a-"},             // 9
        {4, L"aZ ", L"5_"},            // ?
        {5, L"aZ5", L" -"},            // A
        {6, L"09afAF", L"gG "},        // H
        {7, L"aZ", L"5 \x00e9"},       // L
        {8, L"9fF ", L"g-"},           // X
        {9, L"a5 ", L"-_"},            // a
        {10, L"", L"a5 "},             // any other mask character accepts nothing
        {11, L"", L"a5"},              // past the mask
    };
    // ProcessMask is asked directly about a character at a position; the failure message gives the
    // character's code because some of these characters do not print.
    for (const Case& c : cases) {
        for (const wchar_t* p = c.accepted; *p; ++p)
            EXPECT_TRUE(mask.ProcessMask(*p, c.pos)) << "position " << c.pos << " char " << int(*p);
        for (const wchar_t* p = c.refused; *p; ++p)
            EXPECT_FALSE(mask.ProcessMask(*p, c.pos)) << "position " << c.pos << " char " << int(*p);
    }
}

TEST_F(EditDialog, ValidCharactersPassEveryInputPositionAndLiteralsAreTyped)
{
    // The dash is a literal, and "AA-00" is the template. The valid characters then let '*' pass
    // at letter and digit positions alike.
    mask.SetEditMask(_T("LL-00"), _T("__-__"), _T("AA-00"));
    mask.SetValidChars(_T("*"));
    mask.SetSel(0, 0);
    // x lands at 0 and * at 1; the caret steps over the dash at 2, so 7 lands at 3 and * at 4,
    // giving "x*-7*" with no refusals.
    Type(mask, L"x*7*");
    EXPECT_EQ("x*-7*", Narrow(Text(mask)));
    EXPECT_EQ("x*-7*", Narrow(mask.GetCurrentText()));
    EXPECT_EQ(0, mask.beeps);
    // A non-ASCII letter is refused: it never slips past the mask as an inserted character.
    mask.SetSel(0, 0);
    Type(mask, L"\x00e9");
    EXPECT_EQ("x*-7*", Narrow(Text(mask)));
    EXPECT_EQ(1, mask.beeps);
}

TEST_F(EditDialog, EditMaskTakesTheSystemMessageFont)
{
    mask.SetEditMask(_T("000"), _T("___"), _T("123"));
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    // cbSize has to be set before the call, or SystemParametersInfo rejects the structure.
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    LOGFONTW shown{};
    ASSERT_NE(nullptr, mask.GetFont());
    mask.GetFont()->GetLogFont(&shown);
    EXPECT_STREQ(metrics.lfMessageFont.lfFaceName, shown.lfFaceName);
    EXPECT_EQ(metrics.lfMessageFont.lfHeight, shown.lfHeight);
    // The third SetEditMask argument shows both as the box's text and as its template.
    EXPECT_EQ("123", Narrow(Text(mask)));
    EXPECT_EQ("123", Narrow(mask.GetTemplate()));
}

TEST_F(EditDialog, MaskOffMakesAPlainEditBox)
{
    mask.SetEditMask(_T("00"), _T("__"), _T("12"));
    mask.EnableMask(FALSE);
    // With the mask off, the caret at the end simply appends letters into what was a digit mask,
    // and nothing is refused.
    mask.SetSel(2, 2);
    Type(mask, L"ab");
    EXPECT_EQ("12ab", Narrow(Text(mask)));
    EXPECT_EQ(0, mask.beeps);
}

// ---------------------------------------------------------------------------
// Dates

TEST_F(EditDialog, DateKeystrokesFollowTheCalendar)
{
    // The year comes first and the caret skips the dash. For "201220" the month's tens digit 2 is
    // refused, then 0 takes that place; the units still hold the 0 from "10", so the result is
    // "00" with one beep. For "20110229" the day's 2 is accepted and the 9 is refused in a
    // non-leap February, which leaves "20".
    struct Case { const wchar_t* initial; const wchar_t* keys; const char* expected; int beeps; const char* why; } const cases[] = {
        {L"2000-10-10", L"201200", "2012-00-10", 1, "month 00"},
        {L"2000-10-10", L"201220", "2012-00-10", 1, "tens of the month above 1, then 0 where it stood"},
        {L"2000-10-10", L"201213", "2012-10-10", 1, "month 13"},
        {L"2000-10-10", L"201212", "2012-12-10", 0, "month 12"},
        {L"2000-10-10", L"2012023", "2012-02-10", 1, "day 3x in February"},
        {L"2000-10-10", L"2012033", "2012-03-30", 0, "day 3x in March"},
        {L"2000-10-10", L"2012034", "2012-03-10", 1, "day 4x"},
        {L"2000-10-10", L"20120229", "2012-02-29", 0, "29 February 2012"},
        {L"2000-10-10", L"20110229", "2011-02-20", 1, "29 February 2011"},
        {L"2000-10-10", L"20000229", "2000-02-29", 0, "29 February 2000, divisible by 400"},
        {L"2000-10-10", L"19000229", "1900-02-20", 1, "29 February 1900, divisible by 100"},
        {L"2000-10-10", L"20120430", "2012-04-30", 0, "30 April"},
        {L"2000-10-10", L"20120431", "2012-04-30", 1, "31 April"},
        {L"2000-10-10", L"20120531", "2012-05-31", 0, "31 May"},
        {L"2000-10-10", L"20120532", "2012-05-30", 1, "32 May"},
        {L"2000-10-10", L"20121200", "2012-12-00", 1, "day 00"},
        {L"2000-10-10", L"20120134", "2012-01-30", 1, "34 January"},
        {L"2001-10-10", L"0000", "0001-10-10", 1, "the year 0000"},
        {L"2000-10-10", L"2a", "2000-10-10", 1, "a letter"},
        {L"2000-10-10", L"201210105", "2012-10-10", 1, "past the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        StartDate(c.initial);
        Type(date, c.keys);
        // The window text and GetCurrentText must agree after every case.
        EXPECT_EQ(c.expected, Narrow(Text(date)));
        EXPECT_EQ(c.expected, Narrow(date.GetCurrentText()));
        EXPECT_EQ(c.beeps, date.beeps);
    }
}

TEST_F(EditDialog, MonthUnitsAfterZeroAcceptOneToNine)
{
    for (wchar_t digit = L'1'; digit <= L'9'; ++digit) {
        StartDate(L"2000-10-10");
        // The zero terminator lets Type stop after the sixth key.
        const wchar_t keys[] = {L'2', L'0', L'1', L'2', L'0', digit, 0};
        Type(date, keys);
        EXPECT_EQ(std::string("2012-0") + char(digit) + "-10", Narrow(Text(date)));
        EXPECT_EQ(0, date.beeps);
    }
}

TEST_F(EditDialog, KeysLandAtTheNextInputPosition)
{
    // Before a "-" the caret moves over it; a selection gives way to its start.
    const struct { const wchar_t* initial; int start, end; const wchar_t* keys; const char* expected; } cases[] = {
        {L"2012-05-03", 4, 4, L"1", "2012-15-03"},
        {L"2012-11-03", 5, 10, L"0", "2012-01-03"},
    };
    for (const auto& c : cases) {
        StartDate(c.initial);
        date.SetSel(c.start, c.end);
        Type(date, c.keys);
        EXPECT_EQ(c.expected, Narrow(Text(date)));
        EXPECT_EQ(6, Caret(date));
    }

    // An empty box: the "-" is typed first, and the typed digits still feed the checks.
    StartDate(L"");
    // With an empty box, the dash is inserted after the year and the month's tens digit 0 follows
    // it. The second 0 is refused because the month would be 00, so the text stays unchanged.
    Type(date, L"20120");
    EXPECT_EQ("2012-0", Narrow(Text(date)));
    EXPECT_EQ("2012-0", Narrow(date.GetCurrentText()));
    EXPECT_EQ(6, Caret(date));
    Type(date, L"0");
    EXPECT_EQ("2012-0", Narrow(Text(date)));
    EXPECT_EQ(1, date.beeps);
}

TEST_F(EditDialog, BackspaceRestoresTheTemplateAtEveryPosition)
{
    const CString typed = _T("2012-05-03"), pattern = _T("2000-01-01");
    // Runs from 0 through the full length of the text, so both the start and the end of the text
    // are covered.
    for (int pos = 0; pos <= typed.GetLength(); ++pos) {
        SCOPED_TRACE(pos);
        StartDate(pattern);
        Type(date, L"20120503");
        // An ASSERT inside the loop ends the whole test, because each later position depends on
        // this typing having worked.
        ASSERT_EQ(Narrow(typed), Narrow(Text(date)));
        date.beeps = 0;
        date.SetSel(pos, pos);
        date.SendMessage(WM_CHAR, VK_BACK, 1);
        CString expected = typed;
        // Backspace puts the template's character back at pos - 1. At pos 5, that character is the
        // dash, so the text is unchanged and only the caret moves to 4. At pos 0 nothing changes
        // and the key is refused.
        if (pos > 0)
            expected.SetAt(pos - 1, pattern[pos - 1]);
        EXPECT_EQ(Narrow(expected), Narrow(Text(date)));
        EXPECT_EQ(Narrow(expected), Narrow(date.GetCurrentText()));
        EXPECT_EQ(pos > 0 ? pos - 1 : 0, Caret(date));
        EXPECT_EQ(pos > 0 ? 0 : 1, date.beeps);
    }
}

TEST_F(EditDialog, BackspaceWithASelectionBeeps)
{
    StartDate(L"2012-05-03");
    // A selection is not cleared by backspace: the text stays as it was and the key counts as one
    // refusal.
    date.SetSel(2, 6);
    date.SendMessage(WM_CHAR, VK_BACK, 1);
    EXPECT_EQ("2012-05-03", Narrow(Text(date)));
    EXPECT_EQ(1, date.beeps);
}

TEST_F(EditDialog, BackspaceWithoutTemplateOnlyMovesLeft)
{
    // With no template given, there is nothing to restore, so backspace moves the caret from 3 to
    // 2, leaves "123" as it was, and is not refused.
    mask.SetEditMask(_T("000"), _T("___"));
    mask.SetWindowText(_T(""));
    Type(mask, L"123");
    mask.SendMessage(WM_CHAR, VK_BACK, 1);
    EXPECT_EQ("123", Narrow(Text(mask)));
    EXPECT_EQ(2, Caret(mask));
    EXPECT_EQ(0, mask.beeps);
}

TEST_F(EditDialog, DateTimeRoundTrips)
{
    // The date value sets the text, the template and the window date all at once.
    date.SetDateTime(COleDateTime(2012, 2, 29, 0, 0, 0));
    EXPECT_EQ("2012-02-29", Narrow(Text(date)));
    EXPECT_EQ("2012-02-29", Narrow(date.GetTemplate()));
    EXPECT_EQ("2012-02-29", Narrow(date.GetWindowDateTime()));
    const COleDateTime read = date.GetDateTime();
    ASSERT_EQ(COleDateTime::valid, read.GetStatus());
    EXPECT_EQ(2012, read.GetYear());
    EXPECT_EQ(2, read.GetMonth());
    EXPECT_EQ(29, read.GetDay());

    // A month of 13 and a day of 45 read back as an invalid COleDateTime.
    date.SetDateTime(_T("2012-13-45"));
    EXPECT_EQ(COleDateTime::invalid, date.GetDateTime().GetStatus());

    // 30 December 1899 is COleDateTime's zero date, so only the time part shows. The
    // default-constructed value is midnight, which shows as "00:00".
    time.SetDateTime(COleDateTime(1899, 12, 30, 13, 5, 0));
    EXPECT_EQ("13:05", Narrow(Text(time)));
    time.SetDateTime(COleDateTime());
    EXPECT_EQ("00:00", Narrow(Text(time)));
}

// ---------------------------------------------------------------------------
// Times

TEST_F(EditDialog, TimeKeystrokesStayWithinTheLimits)
{
    // A value of -1 takes the default limits of a fresh edit. With an hour limit of 9, the tens
    // digit can only be 0: the 1 is refused, then the 5 is also refused at the tens position,
    // which makes two beeps. For "48", the 4 is accepted and the 8 is refused.
    struct Case { int hours; int mins; const wchar_t* keys; const char* expected; int beeps; } const cases[] = {
        {-1, -1, L"48", "40:00", 1},   // default 47
        {-1, -1, L"47", "47:00", 0},
        {-1, -1, L"5", "00:00", 1},
        {-1, -1, L"39", "39:00", 0},
        {23, -1, L"24", "20:00", 1},
        {23, -1, L"23", "23:00", 0},
        {9, -1, L"15", "00:00", 2},    // a limit below 10: no tens but 0
        {9, -1, L"09", "09:00", 0},
        {5, -1, L"06", "00:00", 1},
        {5, -1, L"05", "05:00", 0},
        {0, -1, L"01", "00:00", 1},
        {-1, -1, L"0060", "00:00", 1}, // default 59
        {-1, -1, L"0059", "00:59", 0},
        {-1, 30, L"0031", "00:30", 1},
        {-1, 5, L"0006", "00:00", 1},
        {-1, 5, L"0005", "00:05", 0},
        {-1, -1, L"1a", "10:00", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hours " << c.hours << " minutes " << c.mins << " keys "
                                        << Narrow(CString(c.keys)));
        CTiTimeEdit defaults;
        // The limits come back as two-digit text, so _ttoi turns them into numbers for the
        // setters.
        time.SetHours(c.hours < 0 ? _ttoi(defaults.GetHours()) : c.hours);
        time.SetMins(c.mins < 0 ? _ttoi(defaults.GetMins()) : c.mins);
        // Each case starts from "00:00" with the caret at 0 and no refusals counted.
        time.SetDateTime(_T("00:00"));
        time.SetSel(0, 0);
        time.beeps = 0;
        Type(time, c.keys);
        EXPECT_EQ(c.expected, Narrow(Text(time)));
        EXPECT_EQ(c.beeps, time.beeps);
    }
}

TEST_F(EditDialog, TimeLimitsAreTwoDigitTexts)
{
    // Limits are clamped into two digits: 150 becomes "99" and -3 becomes "00".
    const struct { int value; const char* text; } cases[] = {{9, "09"}, {0, "00"}, {23, "23"}, {47, "47"},
                                                             {150, "99"}, {-3, "00"}};
    for (const auto& c : cases) {
        time.SetHours(c.value);
        time.SetMins(c.value);
        EXPECT_EQ(c.text, Narrow(time.GetHours()));
        EXPECT_EQ(c.text, Narrow(time.GetMins()));
    }
    // A fresh edit has limits of 47 and 59, the mask "00:00" and the prompt "__:__".
    CTiTimeEdit fresh;
    EXPECT_EQ("47", Narrow(fresh.GetHours()));
    EXPECT_EQ("59", Narrow(fresh.GetMins()));
    EXPECT_EQ("00:00", Narrow(fresh.GetMask()));
    EXPECT_EQ("__:__", Narrow(fresh.GetPrompt()));
}

// ---------------------------------------------------------------------------
// Keys through the framework's pump

TEST_F(EditDialog, PumpedKeysAreTranslatedAndChecked)
{
    StartDate(L"2000-10-10");
    date.SetFocus();
    // The keys are posted and then pumped, so they reach the edit through the message loop rather
    // than as direct WM_CHAR sends. They must end the same way as the 29 February 2011 case of the
    // date table.
    for (char key : std::string("20110229"))
        PostKey(date.m_hWnd, static_cast<UINT>(key));
    PumpPending();
    EXPECT_EQ("2011-02-20", Narrow(Text(date)));
    EXPECT_EQ(1, date.beeps);
}

TEST_F(EditDialog, DeleteAndInsertAreSwallowedBeforeTheEditSeesThem)
{
    StartDate(L"2012-05-03");
    date.SetFocus();
    date.SetSel(2, 2);
    // With the mask enabled, Delete and Insert leave the text unchanged.
    PostKey(date.m_hWnd, VK_DELETE);
    PostKey(date.m_hWnd, VK_INSERT);
    PumpPending();
    EXPECT_EQ("2012-05-03", Narrow(Text(date)));

    // Without the mask the same keys reach the edit box.
    date.EnableMask(FALSE);
    date.SetSel(2, 2);
    // With the mask off, Delete removes the '1' at index 2, which leaves "202-05-03".
    PostKey(date.m_hWnd, VK_DELETE);
    PumpPending();
    EXPECT_EQ("202-05-03", Narrow(Text(date)));
}

} // namespace
