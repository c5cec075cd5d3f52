// IniFileTest.cpp - CTiINIFile: reading with and without case, the value
// hook, round trips byte for byte, long lines and the failure paths.
#include <Orbal.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file in the temporary folder, removed when the test ends.
class TempIni
{
public:
    // With 0 as the number, GetTempFileNameW creates an empty file with a unique name. Write then
    // replaces its contents.
    explicit TempIni(const std::string& bytes)
    {
        wchar_t folder[MAX_PATH];
        ::GetTempPathW(MAX_PATH, folder);
        ::GetTempFileNameW(folder, L"ini", 0, m_path);
        Write(bytes);
    }
    // The file is deleted when the object leaves scope, even after a failed ASSERT.
    ~TempIni() { ::DeleteFileW(m_path); }

    LPCWSTR Path() const { return m_path; }
    void Write(const std::string& bytes) const
    {
        // Binary mode writes CR and LF bytes exactly as given, with no translation.
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string Read() const
    {
        std::ifstream in(m_path, std::ios::binary);
        // Reads every byte, so the tests compare the whole file including its line ends.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    wchar_t m_path[MAX_PATH];
};

// Keeps values reversed on disk, to show which text the hook sees.
class CReversingIni : public CTiINIFile
{
public:
    using CTiINIFile::CTiINIFile;
    CString lastWritten;

protected:
    // The hook reverses the text in both directions. On write it also records the text it was
    // handed, before reversing.
    CString ReplaceValue(const CString& text, bool reading) override
    {
        CString turned(text);
        turned.MakeReverse();
        if (!reading)
            lastWritten = text;
        return turned;
    }
};

TEST(IniFile, CaseOptionDecidesWhetherSectionsMerge)
{
    // The sections [A] and [a] differ only in case.
    TempIni file("[A]\r\nx=1\r\n[a]\r\ny=2\r\n");
    CTiINIFile folded(file.Path());
    // true folds case. [a] merges into [A], the first spelling is kept, and that section holds
    // both items.
    ASSERT_TRUE(folded.ReadFile(true));
    ASSERT_EQ(1, folded.GetKeySzie());
    EXPECT_STREQ(_T("A"), folded.GetKeyName(0));
    EXPECT_EQ(2, folded.GetItemSize(_T("a")));
    EXPECT_STREQ(_T("2"), folded.GetValueS(_T("A"), _T("Y")));

    CTiINIFile exact(file.Path());
    // false keeps case, giving two sections. Each name is found only in its exact spelling.
    ASSERT_TRUE(exact.ReadFile(false));
    ASSERT_EQ(2, exact.GetKeySzie());
    EXPECT_STREQ(_T("a"), exact.GetKeyName(1));
    EXPECT_FALSE(exact.IsHaveItem(_T("A"), _T("y")));
    EXPECT_TRUE(exact.IsHaveItem(_T("a"), _T("y")));
}

TEST(IniFile, LinesAreSplitAtTheFirstEqualsWithoutTrimming)
{
    // The line before any section goes to the section with the empty name. "k = v" splits into
    // name "k " and value " v". "url=a=b" splits at the first '=', and "bare line" has an empty
    // name. "[[Odd]]" is read as the third section, "Odd", with an empty value for z.
    TempIni file("before=section\n[S]\nk = v\nurl=a=b\nbare line\n\n[[Odd]]\nz=\n");
    CTiINIFile ini(file.Path());
    ASSERT_TRUE(ini.ReadFile());
    EXPECT_STREQ(_T("section"), ini.GetValueS(_T(""), _T("before")));
    EXPECT_FALSE(ini.IsHaveItem(_T("S"), _T("k")));
    EXPECT_STREQ(_T(" v"), ini.GetValueS(_T("S"), _T("k ")));
    EXPECT_STREQ(_T("a=b"), ini.GetValueS(_T("S"), _T("url")));
    EXPECT_STREQ(_T("bare line"), ini.GetValueS(_T("S"), _T("")));
    EXPECT_STREQ(_T("Odd"), ini.GetKeyName(2));
    EXPECT_EQ(7, ini.GetValueI(_T("Odd"), _T("z"), 7));   // empty value: the default
    EXPECT_STREQ(_T("dflt"), ini.GetValueS(_T("Odd"), _T("missing"), _T("dflt")));
    EXPECT_STREQ(_T("dflt"), ini.GetValueS(_T("Nowhere"), _T("z"), _T("dflt")));
}

TEST(IniFile, SetValueCreatesOnlyWhenAsked)
{
    CTiINIFile ini;
    // false forbids creating, so a missing section or item makes SetValue fail and add nothing.
    EXPECT_FALSE(ini.SetValue(_T("S"), _T("a"), _T("1"), false));
    EXPECT_EQ(0, ini.GetKeySzie());
    EXPECT_TRUE(ini.SetValue(_T("S"), _T("a"), _T("1")));
    EXPECT_FALSE(ini.SetValue(_T("S"), _T("b"), _T("2"), false));
    EXPECT_EQ(1, ini.GetItemSize(_T("S")));
    // Names match without case by default. The whole line is rewritten, so the new spelling "A"
    // replaces "a".
    EXPECT_TRUE(ini.SetValue(_T("s"), _T("A"), _T("3"), false));
    EXPECT_STREQ(_T("A=3"), (*ini.GetItemList(_T("S")))[0]);

    EXPECT_TRUE(ini.SetValue(_T("N"), _T("d"), 1.5));
    EXPECT_TRUE(ini.SetValue(_T("N"), _T("i"), -12));
    EXPECT_TRUE(ini.SetValue(_T("N"), _T("u"), 4000000000ul));
    // Doubles are written in exponent form, and GetValueF reads them back exactly.
    EXPECT_STREQ(_T("d=1.500000e+000"), (*ini.GetItemList(_T("N")))[0]);
    EXPECT_DOUBLE_EQ(1.5, ini.GetValueF(_T("N"), _T("d")));
    EXPECT_EQ(-12, ini.GetValueI(_T("N"), _T("i")));
    EXPECT_EQ(4000000000ul, ini.GetValueC(_T("N"), _T("u")));
    // An unknown section yields a null list and an empty item name.
    EXPECT_EQ(nullptr, ini.GetItemList(_T("none")));
    EXPECT_STREQ(_T("u"), ini.GetItemName(_T("N"), 2));
    EXPECT_STREQ(_T(""), ini.GetItemName(_T("none"), 0));
}

TEST(IniFile, DeletingSectionsAndItems)
{
    CTiINIFile ini;
    ini.SetValue(_T("A"), _T("x"), _T("1"));
    ini.SetValue(_T("A"), _T("y"), _T("2"));
    ini.SetValue(_T("B"), _T("z"), _T("3"));
    // Deleting an item moves the next one up. Deleting it again, or from a missing section, fails.
    EXPECT_TRUE(ini.DeleteItem(_T("A"), _T("x")));
    EXPECT_STREQ(_T("y"), ini.GetItemName(_T("A"), 0));
    EXPECT_FALSE(ini.DeleteItem(_T("A"), _T("x")));
    EXPECT_FALSE(ini.DeleteItem(_T("C"), _T("x")));
    // DeleteKey also ignores case; the second call fails because "a" has already removed [A].
    EXPECT_TRUE(ini.DeleteKey(_T("a")));
    EXPECT_FALSE(ini.DeleteKey(_T("A")));
    EXPECT_EQ(1, ini.GetKeySzie());

    // The copy keeps its own data, so Reset on the original leaves it whole.
    CTiINIFile copy(ini);
    ini.Reset();
    EXPECT_EQ(0, ini.GetKeySzie());
    EXPECT_STREQ(_T("3"), copy.GetValueS(_T("B"), _T("z")));
}

TEST(IniFile, ReadingThenWritingReproducesTheFile)
{
    // Already in the written form: CR LF, one empty line after each section.
    const std::string original = "[First]\r\na=1\r\nb=two\r\n\r\n[Second]\r\nc=\r\n\r\n";
    TempIni file(original);
    CTiINIFile ini(file.Path());
    ASSERT_TRUE(ini.ReadFile());
    // The file is emptied first, so its final contents can only come from WriteFile.
    file.Write("");
    ASSERT_TRUE(ini.WriteFile());
    EXPECT_EQ(original, file.Read());
}

// Reading then writing keeps every line in its place, whatever the line
// ends; the written file uses CR LF and one empty line after each section.
TEST(IniFile, ReadingThenWritingKeepsEveryLine)
{
    const struct
    {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"lines without =", "; top\r\n[S]\r\n; one\r\n; one\r\na=1\r\n  continued\r\n=x\r\n=x\r\n",
         "; top\r\n\r\n[S]\r\n; one\r\n; one\r\na=1\r\n  continued\r\n=x\r\n=x\r\n\r\n"},
        {"keys before the first section", "k=v\r\nj=w\r\n[S]\r\nx=1\r\n", "k=v\r\nj=w\r\n\r\n[S]\r\nx=1\r\n\r\n"},
        {"empty sections", "[A]\r\n[B]\r\nx=1\r\n[C]", "[A]\r\n\r\n[B]\r\nx=1\r\n\r\n[C]\r\n\r\n"},
        {"CR line ends", "[A]\rx=1\ry=2\r\r[B]\rz=3", "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n\r\n"},
        {"mixed line ends", "[A]\nx=1\r\n\ny=2\r\r\n[B]\n", "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\n\r\n"},
        {"kept as designed", "[b] \r\nk = v\r\nk=1\r\nK=2\r\n[b]\r\n[B]\r\nz=\r\n",
         "[b] \r\nk = v\r\nK=2\r\n\r\n[b]\r\nz=\r\n\r\n"},
        {"nothing", "", ""},
    };
    // Each case is written back over its own input file and then read again. The model read from
    // the written file must match the first one, section by section.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempIni file(c.in);
        CTiINIFile ini(file.Path());
        ASSERT_TRUE(ini.ReadFile());
        ASSERT_TRUE(ini.WriteFile());
        EXPECT_EQ(c.out, file.Read());
        CTiINIFile again(file.Path());   // reading the written file gives the same model
        ASSERT_TRUE(again.ReadFile());
        ASSERT_EQ(ini.GetKeySzie(), again.GetKeySzie());
        for (int k = 0; k < ini.GetKeySzie(); ++k) {
            EXPECT_STREQ(ini.GetKeyName(k), again.GetKeyName(k));
            EXPECT_EQ(*ini.GetItemList(ini.GetKeyName(k)), *again.GetItemList(again.GetKeyName(k)));
        }
    }
}

TEST(IniFile, LinesWithoutANameStayItemsOfTheirOwn)
{
    // The comment before any section goes to the empty-name section. Unnamed lines inside [S] stay
    // as items in their own places.
    TempIni file("; note\r\n[S]\r\n# first\r\na=1\r\n# second\r\n");
    CTiINIFile ini(file.Path());
    ASSERT_TRUE(ini.ReadFile());
    ASSERT_EQ(2, ini.GetKeySzie());
    EXPECT_STREQ(_T(""), ini.GetKeyName(0));
    EXPECT_STREQ(_T("; note"), ini.GetValueS(_T(""), _T("")));
    ASSERT_EQ(3, ini.GetItemSize(_T("S")));
    EXPECT_STREQ(_T(""), ini.GetItemName(_T("S"), 0));
    EXPECT_STREQ(_T("# first"), ini.GetValueS(_T("S"), _T("")));   // the first unnamed line
    EXPECT_STREQ(_T("a"), ini.GetItemName(_T("S"), 1));
    EXPECT_STREQ(_T("# second"), (*ini.GetItemList(_T("S")))[2]);

    // A section with the empty name made in memory goes first, without a section line.
    CTiINIFile built(file.Path());
    built.SetValue(_T("A"), _T("x"), _T("1"));
    built.SetValue(_T(""), _T("top"), _T("2"));
    ASSERT_TRUE(built.WriteFile());
    EXPECT_EQ("top=2\r\n\r\n[A]\r\nx=1\r\n\r\n", file.Read());
}

// Sections and items are found by a hash of their names; these are the
// cases where that index has to follow changes made around it.
TEST(IniFile, LookupsFollowEveryChange)
{
    TempIni file("[A]\r\nx=1\r\n[a]\r\ny=2\r\n");
    CTiINIFile ini(file.Path());
    // Read with exact case, so "A" and "Y" do not find the item in [a].
    ASSERT_TRUE(ini.ReadFile(false));
    EXPECT_STREQ(_T("2"), ini.GetValueS(_T("a"), _T("y")));
    EXPECT_STREQ(_T("-"), ini.GetValueS(_T("A"), _T("Y"), _T("-")));
    // Folding names now: of two sections that compare equal the first one is found.
    TempIni empty("");
    ini.SetFilePath(empty.Path());
    // The empty file adds nothing, but it turns on case folding over the sections already in
    // memory.
    ASSERT_TRUE(ini.ReadFile(true));
    EXPECT_STREQ(_T("1"), ini.GetValueS(_T("a"), _T("X")));
    EXPECT_STREQ(_T("-"), ini.GetValueS(_T("a"), _T("y"), _T("-")));
    // Removes the first match, [A], after which "A" finds the remaining [a].
    EXPECT_TRUE(ini.DeleteKey(_T("a")));
    EXPECT_STREQ(_T("2"), ini.GetValueS(_T("A"), _T("Y")));

    // Lines changed through the handed-out list are what lookups see.
    ini.SetValue(_T("L"), _T("one"), _T("1"));
    ini.SetValue(_T("L"), _T("two"), _T("2"));
    // The pointer leads to the stored lines themselves. Editing through it renames "one", and the
    // inserted "two=0" comes before the old "two" line.
    std::vector<CString>* lines = ini.GetItemList(_T("L"));
    ASSERT_NE(nullptr, lines);
    (*lines)[0] = _T("renamed=9");
    lines->insert(lines->begin(), _T("two=0"));
    EXPECT_FALSE(ini.IsHaveItem(_T("L"), _T("one")));
    EXPECT_STREQ(_T("9"), ini.GetValueS(_T("L"), _T("renamed")));
    EXPECT_STREQ(_T("0"), ini.GetValueS(_T("L"), _T("two")));
    // The first matching line is the one rewritten.
    EXPECT_TRUE(ini.SetValue(_T("L"), _T("two"), _T("3"), false));
    EXPECT_STREQ(_T("two=3"), (*lines)[0]);

    // Deleting an item moves the later ones up, and they are still found.
    for (int i = 0; i < 50; ++i)
        ini.SetValue(_T("M"), CTiString(i), i);
    // The 50 items are named "0" to "49". After "10" is deleted, index 10 holds "11" and later
    // names are still found.
    EXPECT_TRUE(ini.DeleteItem(_T("M"), _T("10")));
    EXPECT_FALSE(ini.IsHaveItem(_T("M"), _T("10")));
    EXPECT_EQ(49, ini.GetValueI(_T("M"), _T("49"), -1));
    EXPECT_STREQ(_T("11"), ini.GetItemName(_T("M"), 10));

    CTiINIFile copy(ini);
    // The copy finds items and ignores case just like the original.
    EXPECT_EQ(48, copy.GetValueI(_T("m"), _T("48"), -1));
}

TEST(IniFile, ReadingAddsToWhatIsInMemory)
{
    TempIni file("[S]\r\na=file\r\n");
    CTiINIFile ini(file.Path());
    ini.SetValue(_T("S"), _T("a"), _T("memory"));
    ini.SetValue(_T("S"), _T("b"), _T("kept"));
    // ReadFile merges the file into memory. The file's value replaces a, while b, which only
    // memory has, survives.
    ASSERT_TRUE(ini.ReadFile());
    EXPECT_STREQ(_T("file"), ini.GetValueS(_T("S"), _T("a")));
    EXPECT_STREQ(_T("kept"), ini.GetValueS(_T("S"), _T("b")));
}

TEST(IniFile, HookSeesValuesOnReadAndWholeLinesOnWrite)
{
    // The file holds the value reversed. The read hook gets just the value and turns "eulav" into
    // "value".
    TempIni file("[S]\r\nkey=eulav\r\n");
    CReversingIni ini(file.Path());
    ASSERT_TRUE(ini.ReadFile());
    EXPECT_STREQ(_T("value"), ini.GetValueS(_T("S"), _T("key")));
    ASSERT_TRUE(ini.WriteFile());
    // On write the hook gets the whole line "key=value". Its reversal, "eulav=yek", is what lands
    // in the file.
    EXPECT_STREQ(_T("key=value"), ini.lastWritten);
    EXPECT_EQ("[S]\r\neulav=yek\r\n\r\n", file.Read());
}

TEST(IniFile, ALongLineIsCutAndReadingGoesOn)
{
    const std::string longValue(5000, 'v');
    TempIni file("[S]\r\nlong=" + longValue + "\r\nafter=1\r\n[T]\r\nz=2\r\n");
    CTiINIFile ini(file.Path());
    ASSERT_TRUE(ini.ReadFile());
    // A line is cut to 1023 bytes. Taking away the five bytes of "long=" leaves a 1018-byte value,
    // and the next lines are still read.
    EXPECT_EQ(1023 - 5, ini.GetValueS(_T("S"), _T("long")).GetLength());
    EXPECT_EQ(1, ini.GetValueI(_T("S"), _T("after")));
    EXPECT_EQ(2, ini.GetValueI(_T("T"), _T("z")));
    EXPECT_EQ(1, ini.GetCutLineCount());

    // Lines of 1023, 1024 and 3000 bytes: only the first fits, so two lines are cut.
    file.Write("[S]\r" + std::string(1023, 'x') + "\r" + std::string(1024, 'y') + "\r" + std::string(3000, 'z'));
    ASSERT_TRUE(ini.ReadFile());
    EXPECT_EQ(2, ini.GetCutLineCount());   // 1,023 bytes fit
}

TEST(IniFile, FilesThatCannotBeOpenedLeaveMemoryAlone)
{
    // The path cannot be opened. ReadFile and WriteFile both fail, and the value in memory stays.
    CTiINIFile ini(_T("Z:\\no\\such\\folder\\settings.ini"));
    ini.SetValue(_T("S"), _T("a"), _T("1"));
    EXPECT_FALSE(ini.ReadFile());
    EXPECT_FALSE(ini.WriteFile());
    EXPECT_STREQ(_T("1"), ini.GetValueS(_T("S"), _T("a")));
}

TEST(IniFile, TextIsStoredInTheAnsiCodePage)
{
    TempIni file("");
    CTiINIFile ini(file.Path());
    // The sample is chosen to fit the current ANSI code page, so it can survive the trip through
    // that page.
    const wchar_t* sample = ::GetACP() == 936 ? L"\u4e2d\u6587" : L"caf\u00e9";
    ini.SetValue(L"S", L"name", sample);
    ASSERT_TRUE(ini.WriteFile());
    const std::string bytes = file.Read();
    // No zero byte in the file shows the text was stored as single- or multi-byte ANSI text, not
    // UTF-16.
    EXPECT_EQ(std::string::npos, bytes.find('\0'));
    CTiINIFile back(file.Path());
    ASSERT_TRUE(back.ReadFile());
    EXPECT_STREQ(sample, back.GetValueS(L"S", L"name"));
}

} // namespace
