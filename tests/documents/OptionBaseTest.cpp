// OptionBaseTest.cpp - CTiOptionBase: defaults written on first run, values
// loaded, sections missing, transparency clamped, damaged files kept aside,
// protected passwords, the version text and MagicPassword.
#include <Orbal.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Reads the whole file as raw bytes with no newline translation. A file that cannot be opened
// yields an empty string, because the stream starts in a failed state.
std::string ReadBytes(LPCTSTR path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file with exactly these bytes, so a test can plant files Load must cope with: older
// layouts, a wrong root, or text that is not XML at all.
void WriteBytes(LPCTSTR path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// An application's options: one setting of its own, kept through the hooks.
class CAppOptions : public CTiOptionBase
{
public:
    // Stands for the application's own setting. SaveHook writes it under App/Theme and LoadHook
    // reads it back, so a round trip of this field shows that both hooks ran in the right place.
    CString m_strTheme = _T("none");
    // Counts SaveHook calls. This tells whether Load wrote the defaults (1) or left the file alone
    // (0).
    int hooksSaved = 0;
    int hooksLoaded = 0;

protected:
    void SaveHook(CTiXmlDocEx& xml) override
    {
        ++hooksSaved;
        xml.AddElem(_T("App"));
        xml.AddChildElem(_T("Theme"), TiXmlStr(m_strTheme));
    }
    // When the file has no App element the theme keeps whatever value it already had.
    void LoadHook(CTiXmlDocEx& xml) override
    {
        ++hooksLoaded;
        if (xml.FindElem(_T("App")))
            xml.GetChildElem(_T("Theme"), m_strTheme, _T("none"));
    }
};

// Records the last proxy it was given and how many times. This lets a test count the broadcasts
// that reach each registered target.
class CTargetSpy : public CTiWebProxyTarget
{
public:
    TiProxyInfo received;
    int calls = 0;
    void SetProxy(const TiProxyInfo& proxy) override
    {
        received = proxy;
        ++calls;
    }
};

// A fresh application folder under the temporary folder, removed afterwards.
class OptionBase : public testing::Test
{
protected:
    // The process id in the name keeps concurrent runs of the test program apart. Any folder left
    // by an earlier run is removed before a fresh one is created.
    void SetUp() override
    {
        TCHAR temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        m_folder.Format(_T("%sorbal-options-%lu"), temp, ::GetCurrentProcessId());
        tiRemoveDirectory(m_folder, 1);
        ::CreateDirectoryW(m_folder, nullptr);
    }
    void TearDown() override { tiRemoveDirectory(m_folder, 1); }

    // Options kept in the application folder; the folder is given with a
    // trailing slash on purpose.
    void Init(CAppOptions& options)
    {
        // Keeps the settings beside the given folder. The roaming object in
        // FoldersFollowTheApplication does not set this, and its data lands under the user's
        // application data folder instead.
        options.m_nUseAppPath = 1;
        // FoldersFollowTheApplication expects this "/" to come back as a single backslash, for
        // example "...\orbal-options-1234\".
        options.InitData(m_folder + _T("/"), _T("Demo"));
    }

    CString m_folder;
};

TEST_F(OptionBase, FoldersFollowTheApplication)
{
    CAppOptions options;
    Init(options);
    EXPECT_STREQ(m_folder + _T("\\"), options.m_strAppPath);
    EXPECT_STREQ(options.m_strAppPath, options.m_strDataPath);
    EXPECT_STREQ(m_folder + _T("\\Demo.xml"), options.m_strSettingFile);
    EXPECT_STREQ(m_folder + _T("\\Temp\\"), options.m_strTempPath);
    EXPECT_STREQ(m_folder + _T("\\Images\\"), options.m_strImagesPath);
    EXPECT_STREQ(m_folder + _T("\\Media\\"), options.m_strMediaPath);
    // InitData creates the Temp folder as well as naming it.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(options.m_strTempPath));

    // Here the data path ignores m_folder. The folder is named after the application under the
    // roaming application data folder, so it is removed explicitly below.
    CAppOptions roaming;
    roaming.InitData(m_folder, _T("OrbalOptionsTest"));
    const CString appData = tiGetSpecialFolderLocation(CSIDL_APPDATA);
    EXPECT_STREQ(appData + _T("\\OrbalOptionsTest\\"), roaming.m_strDataPath);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(roaming.m_strTempPath));
    tiRemoveDirectory(roaming.m_strDataPath, 1);
}

TEST_F(OptionBase, VersionTextComesFromTheProgramsVersionResource)
{
    CAppOptions options;
    Init(options);
    EXPECT_STREQ(_T("2.10.5"), options.m_strVersion);   // product version 2.1.0.5
}

TEST_F(OptionBase, FirstRunWritesTheDefaultsAndASecondLoadReadsThemBack)
{
    CAppOptions options;
    Init(options);
    // Load returns false because there was no file. The report stays empty because a missing file
    // is not treated as damage. The defaults are then written, once, through SaveHook.
    EXPECT_FALSE(options.Load());
    EXPECT_TRUE(options.GetLoadReport().IsEmpty());
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(options.m_strSettingFile));
    EXPECT_EQ(1, options.m_nAutoCheckUpdate);
    EXPECT_EQ(30000, options.m_nDelay);
    EXPECT_EQ(0x845823u, options.m_clrTitleBar);
    // The default button colour is taken from the colour manager's entry 30, so the test asks the
    // manager rather than hard-coding a number.
    EXPECT_EQ(CTiColorManager::Instance()->GetColor(30), options.m_clrButtonNormal);
    EXPECT_EQ(8080u, options.m_proxy.nPort);
    EXPECT_EQ(1, options.hooksSaved);

    CAppOptions again;
    Init(again);
    // These members are set away from their defaults before Load. That way the expected values can
    // only have come from the file.
    again.m_nDelay = 1;
    again.m_clrTitleBar = 0;
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(30000, again.m_nDelay);
    EXPECT_EQ(0x845823u, again.m_clrTitleBar);
    EXPECT_EQ(0xFF00FFu, again.m_clrImgTransparent);
    EXPECT_EQ(1, again.hooksLoaded);
}

TEST_F(OptionBase, ValuesRoundTripAndSecretsAreNotStoredInClear)
{
    CAppOptions options;
    Init(options);
    options.m_nAutoRun = 1;
    options.m_dwBossKey = 0x00030041;
    // The all-ones colour checks that the highest unsigned value comes back unchanged.
    options.m_clrBackground = 0xFFFFFFFF;
    options.m_nTransparency = 40;
    options.m_nPlayWav = 1;
    options.m_proxy.bEnabled = TRUE;
    options.m_proxy.nPort = 3128;
    wcscpy(options.m_proxy.szServer, L"proxy.example");
    wcscpy(options.m_proxy.szUser, L"pat");
    wcscpy(options.m_proxy.szPassword, L"proxy-secret");
    options.m_strUserName = _T("ann");
    options.m_strPassword = _T("login-secret");
    options.m_nDockWindow = 1;
    options.m_strTheme = _T("blue");
    ASSERT_TRUE(options.Save());

    // The saved file is searched as raw bytes. Neither password appears in clear, while the user
    // name is stored plainly, so only the secret fields are transformed.
    const std::string bytes = ReadBytes(options.m_strSettingFile);
    EXPECT_EQ(std::string::npos, bytes.find("proxy-secret"));
    EXPECT_EQ(std::string::npos, bytes.find("login-secret"));
    EXPECT_NE(std::string::npos, bytes.find("<Username>ann</Username>"));

    CAppOptions loaded;
    Init(loaded);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(1, loaded.m_nAutoRun);
    EXPECT_EQ(0x00030041u, loaded.m_dwBossKey);
    EXPECT_EQ(0xFFFFFFFFu, loaded.m_clrBackground);
    EXPECT_EQ(40, loaded.m_nTransparency);
    EXPECT_EQ(1, loaded.m_nPlayWav);
    EXPECT_TRUE(loaded.m_proxy.bEnabled);
    EXPECT_EQ(3128u, loaded.m_proxy.nPort);
    EXPECT_STREQ(L"proxy.example", loaded.m_proxy.szServer);
    EXPECT_STREQ(L"pat", loaded.m_proxy.szUser);
    EXPECT_STREQ(L"proxy-secret", loaded.m_proxy.szPassword);
    EXPECT_STREQ(_T("ann"), loaded.m_strUserName);
    EXPECT_STREQ(_T("login-secret"), loaded.m_strPassword);
    EXPECT_EQ(1, loaded.m_nDockWindow);
    EXPECT_STREQ(_T("blue"), loaded.m_strTheme);
}

TEST_F(OptionBase, PlainPasswordsOfAnOlderFileAreStillRead)
{
    CAppOptions options;
    Init(options);
    // This is an older layout with plain passwords, one as a Proxy attribute and one as an
    // element. They still load because tiUnprotectSecret passes text without its prefix through
    // unchanged (see the Secrets test).
    WriteBytes(options.m_strSettingFile,
               "<Root><NetWork><Proxy Enable=\"1\" Port=\"81\" Server=\"s\" UserID=\"u\" Password=\"old-proxy\"/>"
               "</NetWork><UserInfo><Password>old-login</Password></UserInfo></Root>");
    ASSERT_TRUE(options.Load());
    EXPECT_STREQ(L"old-proxy", options.m_proxy.szPassword);
    EXPECT_STREQ(_T("old-login"), options.m_strPassword);
    EXPECT_EQ(81u, options.m_proxy.nPort);
}

TEST_F(OptionBase, MissingSectionsAndValuesLeaveTheMembersAlone)
{
    CAppOptions options;
    Init(options);
    options.m_nPlayMidi = 1;
    options.m_nPlayWav = 1;
    options.m_nDelay = 5;
    WriteBytes(options.m_strSettingFile,
               "<Root><UI><Transparency>150</Transparency></UI><General><AutoRun>1</AutoRun></General>"
               "<NetWork></NetWork></Root>");
    ASSERT_TRUE(options.Load());
    // A value of 150 is reset to 0, not clamped to 100.
    EXPECT_EQ(0, options.m_nTransparency);   // outside 0..100
    EXPECT_EQ(1, options.m_nAutoRun);        // sections in any order
    // Elements that are absent, including everything inside the empty NetWork section, leave the
    // members as the test set them.
    EXPECT_EQ(1, options.m_nPlayMidi);
    EXPECT_EQ(1, options.m_nPlayWav);
    EXPECT_EQ(5, options.m_nDelay);
}

TEST_F(OptionBase, AFileWithoutRootChangesNothingAndIsNotRewritten)
{
    CAppOptions options;
    Init(options);
    options.m_nDelay = 7;
    // The root element is not Root. Unlike a damaged file, this one is not renamed or replaced:
    // the members keep their values, the bytes stay as written and SaveHook is never called.
    const std::string original = "<Settings><General><AutoRun>1</AutoRun></General></Settings>";
    WriteBytes(options.m_strSettingFile, original);
    EXPECT_FALSE(options.Load());
    EXPECT_EQ(7, options.m_nDelay);
    EXPECT_EQ(0, options.m_nAutoRun);
    EXPECT_EQ(original, ReadBytes(options.m_strSettingFile));
    EXPECT_EQ(0, options.hooksSaved);
}

TEST_F(OptionBase, ADamagedFileIsRenamedAsideBeforeDefaultsReplaceIt)
{
    CAppOptions options;
    Init(options);
    // The AutoRun element is never closed, so the text does not parse.
    const std::string damaged = "<Root><General><AutoRun>1</General>";
    WriteBytes(options.m_strSettingFile, damaged);
    EXPECT_FALSE(options.Load());
    // The load report names the copy that was kept aside.
    EXPECT_NE(-1, options.GetLoadReport().Find(_T(".damaged")));
    EXPECT_EQ(damaged, ReadBytes(options.m_strSettingFile + _T(".damaged")));
    EXPECT_EQ(1, options.hooksSaved);   // defaults written in its place

    // A second damaged file does not overwrite the first copy. It is kept as ".damaged2".
    WriteBytes(options.m_strSettingFile, "not xml at all <");
    EXPECT_FALSE(options.Load());
    EXPECT_EQ(damaged, ReadBytes(options.m_strSettingFile + _T(".damaged")));
    EXPECT_EQ("not xml at all <", ReadBytes(options.m_strSettingFile + _T(".damaged2")));

    // A new object finds the defaults written after the second damage, so its Load succeeds.
    CAppOptions fresh;
    Init(fresh);
    EXPECT_TRUE(fresh.Load());
}

TEST_F(OptionBase, ProxyTextsAreCutToTheirFields)
{
    CAppOptions options;
    Init(options);
    // The 400-character server name is cut to 259 characters. The short user name beside it is
    // read unchanged.
    const std::string longServer(400, 'x');
    WriteBytes(options.m_strSettingFile,
               "<Root><NetWork><Proxy Server=\"" + longServer + "\" UserID=\"u\"/></NetWork></Root>");
    ASSERT_TRUE(options.Load());
    EXPECT_EQ(259u, wcslen(options.m_proxy.szServer));
    EXPECT_STREQ(L"u", options.m_proxy.szUser);
}

TEST_F(OptionBase, WebDialogsReceiveTheProxy)
{
    CAppOptions options;
    CTargetSpy first, second;
    // The first target is added twice but is told only once per broadcast, which gives 2 calls
    // after two broadcasts rather than 4.
    options.AddWebWnd(&first);
    options.AddWebWnd(&second);
    options.AddWebWnd(&first);
    options.m_proxy.nPort = 99;
    options.SetWebWndProxy();
    // After removal the second target misses the next broadcast, so its count stays at 1.
    options.DelWebWnd(&second);
    options.SetWebWndProxy();
    EXPECT_EQ(2, first.calls);
    EXPECT_EQ(1, second.calls);
    EXPECT_EQ(99u, first.received.nPort);
}

TEST(MagicPassword, RoundTripsThroughHexadecimalBytes)
{
    // The third argument selects the direction: 1 encodes and 0 decodes, both with the same
    // eight-byte key.
    const BYTE key[8] = {'O', 'r', 'b', 'a', 'l', 'K', 'e', 'y'};
    const CString coded = CTiOptionBase::MagicPassword(_T("secret"), 1, key);
    // Six characters fill one eight-byte block, which gives 24 characters. The loop then checks
    // that the hex digits are lower case.
    ASSERT_EQ(8 * 3, coded.GetLength());   // one block, "xx " per byte
    for (int i = 0; i < coded.GetLength(); i += 3) {
        EXPECT_TRUE(iswxdigit(coded[i]) && iswxdigit(coded[i + 1]) && coded[i + 2] == _T(' ')) << i;
        EXPECT_FALSE(iswupper(coded[i]) || iswupper(coded[i + 1]));
    }
    EXPECT_STREQ(_T("secret"), CTiOptionBase::MagicPassword(coded, 0, key));

    CString mixed(coded);
    // Decoding accepts other separators: each space here becomes a comma followed by a tab.
    mixed.Replace(_T(" "), _T(",\t"));
    EXPECT_STREQ(_T("secret"), CTiOptionBase::MagicPassword(mixed, 0, key));
    EXPECT_STREQ(_T(""), CTiOptionBase::MagicPassword(_T(""), 1, key));
    EXPECT_STREQ(_T(""), CTiOptionBase::MagicPassword(_T(""), 0, key));

    const BYTE otherKey[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Decoding with a different key does not give back the text.
    EXPECT_STRNE(_T("secret"), CTiOptionBase::MagicPassword(coded, 0, otherKey));
}

TEST(MagicPassword, StaysInsideItsBuffers)
{
    const BYTE key[8] = {'k', 'e', 'y', 'k', 'e', 'y', 'k', 'e'};
    // Only the first 260 characters are encoded. They are padded to whole eight-byte blocks, 264
    // bytes, which makes 792 characters.
    const CString longText(_T('p'), 1000);
    const CString coded = CTiOptionBase::MagicPassword(longText, 1, key);
    EXPECT_EQ(264 * 3, coded.GetLength());   // 260 bytes of text in whole blocks
    EXPECT_STREQ(CString(_T('p'), 260), CTiOptionBase::MagicPassword(coded, 0, key));

    // The 2000 "ff " pairs give 2000 bytes of input. Decoding still returns at most 264
    // characters.
    CString flood;
    for (int i = 0; i < 2000; ++i)
        flood += _T("ff ");
    EXPECT_LE(CTiOptionBase::MagicPassword(flood, 0, key).GetLength(), 264);
}

TEST(Secrets, ProtectedTextIsBoundToTheUserAndPlainTextPassesThrough)
{
    // Protected text starts with "dpapi:" and hides the plain text. A payload that does not decode
    // gives an empty string, and empty input stays empty instead of gaining a prefix.
    const CString stored = tiProtectSecret(_T("pw"));
    EXPECT_EQ(0, stored.Find(_T("dpapi:")));
    EXPECT_EQ(-1, stored.Find(_T("pw")));
    EXPECT_STREQ(_T("pw"), tiUnprotectSecret(stored));
    EXPECT_STREQ(_T("legacy"), tiUnprotectSecret(_T("legacy")));
    EXPECT_STREQ(_T(""), tiUnprotectSecret(_T("dpapi:zz")));
    EXPECT_STREQ(_T(""), tiProtectSecret(_T("")));
}

} // namespace
