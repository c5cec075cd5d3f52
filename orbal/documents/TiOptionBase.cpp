// TiOptionBase.cpp - CTiOptionBase and the secret protection of its file.
//
// Sections: secrets, construction and defaults, folders and version, saving,
// loading, web dialogs, passwords.
#include "TiOptionBase.h"

#include "crypto/TiEtnDes.h"
#include "draw/TiColorManager.h"
#include "frame/TiFileFunctions.h"
#include "frame/TiString.h"

#include <shlobj.h>
#include <wincrypt.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <memory>

namespace {

// Marks a value protected with CryptProtectData; what follows is the
// protected blob in hexadecimal.
const TCHAR kProtectedPrefix[] = _T("dpapi:");

// Frees memory that the data-protection functions hand out.
struct LocalFreer
{
    // Called by LocalBlob's destructor, so an output buffer from CryptProtectData or
    // CryptUnprotectData is released on every return path once it is wrapped.
    void operator()(BYTE* p) const { ::LocalFree(p); }
};
using LocalBlob = std::unique_ptr<BYTE, LocalFreer>;

CString ToHex(const BYTE* bytes, DWORD count)
{
    // The per-byte format has no separator, so count bytes give 2 × count characters; FromHex
    // reads this form back.
    return tiGetHexString(bytes, static_cast<int>(count), _T("%02x"));
}

// Reads pairs of hex digits; false on any other character or an odd count.
bool FromHex(LPCTSTR text, std::string& bytes)
{
    bytes.clear();
    const size_t length = std::wcslen(text);
    // An odd length cannot hold whole bytes, e.g. "abc"; the check also lets the loop read text[i
    // + 1] without passing the terminator.
    if (length % 2 != 0)
        return false;
    for (size_t i = 0; i < length; i += 2) {
        // Both digits are checked first, so wcstoul below always takes the whole pair: "0aff"
        // gives the bytes 0x0a and 0xff, while "0g" fails.
        if (!std::iswxdigit(text[i]) || !std::iswxdigit(text[i + 1]))
            return false;
        const wchar_t pair[3] = {text[i], text[i + 1], 0};
        bytes.push_back(static_cast<char>(std::wcstoul(pair, nullptr, 16)));
    }
    return true;
}

// Copies text into a fixed field, cut to fit and always terminated.
template <size_t N>
void CopyField(WCHAR (&field)[N], const CString& text)
{
    // Leaves room for the terminator, so a field of 64 characters takes at most 63; longer text is
    // cut, not refused.
    const size_t count = std::min(static_cast<size_t>(text.GetLength()), N - 1);
    std::wmemcpy(field, text, count);
    field[count] = 0;
}

CString ProductVersionText()
{
    TCHAR program[MAX_PATH];
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    DWORD handle = 0;
    // A size of 0 means no version resource could be read, which gives an empty version text.
    const DWORD size = ::GetFileVersionInfoSizeW(program, &handle);
    if (size == 0)
        return CString();
    std::vector<BYTE> info(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    // The root block "\\" yields the fixed-size VS_FIXEDFILEINFO that holds the numeric product
    // version.
    if (!::GetFileVersionInfoW(program, 0, size, info.data()) ||
        !::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) || fixed == nullptr)
        return CString();
    CString text;
    text.Format(_T("%d.%d%d.%d"), HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
                HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS));
    return text;
}

CString WithOneBackslash(CString folder)
{
    // Every trailing slash or backslash is removed before one backslash is added, so "C:\App\\"
    // and "C:\App/" both give "C:\App\".
    folder.TrimRight(_T("\\/"));
    return folder + _T("\\");
}

// The first of path.damaged, path.damaged2, ... that does not exist yet.
CString AsideName(const CString& path)
{
    CString aside = path + _T(".damaged");
    // Names are probed until one has no attributes: with x.xml.damaged and x.xml.damaged2 present,
    // the result is x.xml.damaged3.
    for (int n = 2; ::GetFileAttributesW(aside) != INVALID_FILE_ATTRIBUTES; ++n)
        aside.Format(_T("%s.damaged%d"), static_cast<LPCTSTR>(path), n);
    return aside;
}

} // namespace

// --- secrets ------------------------------------------------------------------------------

CString WINAPI tiProtectSecret(const CString& plain)
{
    // An empty secret is stored as empty text without the prefix, so it reads back unchanged as a
    // plain value.
    if (plain.IsEmpty())
        return CString();
    // The characters are protected as raw bytes without the terminator; tiUnprotectSecret divides
    // the byte count by sizeof(TCHAR) to rebuild the length.
    DATA_BLOB in{static_cast<DWORD>(plain.GetLength() * sizeof(TCHAR)),
                 reinterpret_cast<BYTE*>(const_cast<LPTSTR>(static_cast<LPCTSTR>(plain)))};
    DATA_BLOB out{};
    if (!::CryptProtectData(&in, L"Orbal", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return CString();   // never fall back to the clear text
    LocalBlob owner(out.pbData);
    // The prefix is what lets tiUnprotectSecret tell protected text from plain text written by
    // older files.
    return kProtectedPrefix + ToHex(out.pbData, out.cbData);
}

CString WINAPI tiUnprotectSecret(const CString& stored)
{
    // The array's size counts its terminator, so subtracting 1 gives the 6 characters of the
    // prefix.
    const int prefixLength = static_cast<int>(std::size(kProtectedPrefix)) - 1;
    if (stored.Left(prefixLength) != kProtectedPrefix)
        return stored;   // a plain value from an older file
    std::string blob;
    // Text after the prefix that is not whole hexadecimal bytes gives an empty secret, as does a
    // blob that cannot be unprotected, e.g. one protected under another user's account.
    if (!FromHex(static_cast<LPCTSTR>(stored) + prefixLength, blob))
        return CString();
    DATA_BLOB in{static_cast<DWORD>(blob.size()), reinterpret_cast<BYTE*>(blob.data())};
    DATA_BLOB out{};
    if (!::CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return CString();
    LocalBlob owner(out.pbData);
    return CString(reinterpret_cast<LPCTSTR>(out.pbData), static_cast<int>(out.cbData / sizeof(TCHAR)));
}

// --- construction and defaults --------------------------------------------------------------

CTiOptionBase::CTiOptionBase()
    : m_nAutoRun(0), m_nStartedToTray(0), m_nAutoCheckUpdate(0), m_dwBossKey(0), m_clrImgTransparent(0),
      m_clrBackground(0), m_clrTitleBar(0), m_clrButtonNormal(0), m_clrButtonActive(0), m_nTransparency(0),
      m_nPlayMidi(0), m_nPlayWav(0), m_nDelay(0), m_nAutoLogin(0), m_nCancelSetIePage(0), m_nWndTopmost(0),
      m_nHideTaskbarIcon(0), m_nDockWindow(0), m_nUseAppPath(0)
{
}

CTiOptionBase::~CTiOptionBase() = default;

void CTiOptionBase::InitValue()
{
    // Only the members below are reset here; the folders, m_nUseAppPath, m_nAutoLogin, the user
    // name and the password keep their values.
    m_nAutoRun = 0;
    m_nStartedToTray = 0;
    m_nAutoCheckUpdate = 1;
    m_dwBossKey = 0;
    m_clrImgTransparent = 0xFF00FF;
    m_clrBackground = 0xFFFFFF;
    m_clrTitleBar = 0x845823;
    m_clrButtonNormal = CTiColorManager::Instance()->GetColor(30);
    m_clrButtonActive = 0x0099FF;
    m_nTransparency = 0;
    m_nPlayMidi = 0;
    m_nPlayWav = 0;
    m_nDelay = 30000;
    // Assigning a freshly constructed record replaces the whole proxy setting at once, server,
    // user and password included.
    m_proxy = TiProxyInfo();
    m_nCancelSetIePage = 0;
    m_nWndTopmost = 0;
    m_nHideTaskbarIcon = 0;
    m_nDockWindow = 0;
}

// --- folders and version ---------------------------------------------------------------------

void CTiOptionBase::InitData(LPCTSTR applicationFolder, LPCTSTR applicationName)
{
    // The order matters: the data folder depends on m_nUseAppPath as set before the call, the
    // settings file on the data folder, and InitSeting needs both folders before it creates
    // directories.
    m_strAppName = applicationName;
    m_strAppPath = WithOneBackslash(applicationFolder);
    m_strDataPath = m_nUseAppPath ? m_strAppPath
                                  : WithOneBackslash(tiGetSpecialFolderLocation(CSIDL_APPDATA)) + m_strAppName + _T("\\");
    m_strSettingFile = m_strDataPath + m_strAppName + _T(".xml");
    InitSeting();
    InitValue();
    // The version text comes from the running executable's resource, not from the settings file.
    m_strVersion = ProductVersionText();
}

void CTiOptionBase::InitSeting()
{
    // Temp lives under the data folder while media and images come from the program's folder; the
    // two CreateDirectoryW calls below create one level each, and a failure, such as the folder
    // already existing, is not checked.
    m_strTempPath = m_strDataPath + _T("Temp\\");
    m_strMediaPath = m_strAppPath + _T("Media\\");
    m_strImagesPath = m_strAppPath + _T("Images\\");
    ::CreateDirectoryW(m_strDataPath, nullptr);
    ::CreateDirectoryW(m_strTempPath, nullptr);
}

// --- saving -------------------------------------------------------------------------------------

bool CTiOptionBase::Save()
{
    CTiXmlDocEx xml;
    // Writes an unsigned value as decimal text, used for the colours and the hot key: 0x0099FF
    // becomes "39423".
    auto number = [&](LPCTSTR name, unsigned long value) {
        CString text;
        text.Format(_T("%lu"), value);
        xml.AddChildElem(name, TiXmlStr(text));
    };
    // Each AddElem below starts a sibling section inside Root, and the AddChildElem calls after it
    // fill that section, so this order is the order of the file.
    xml.AddElem(_T("Root"));
    xml.IntoElem();

    xml.AddElem(_T("General"));
    xml.AddChildElem(_T("AutoRun"), m_nAutoRun);
    xml.AddChildElem(_T("StartedToTray"), m_nStartedToTray);
    xml.AddChildElem(_T("AutoCheckUpdate"), m_nAutoCheckUpdate);
    number(_T("BossKey"), m_dwBossKey);

    xml.AddElem(_T("UI"));
    number(_T("ImgTranColor"), m_clrImgTransparent);
    number(_T("BackgroundColor"), m_clrBackground);
    number(_T("TitleBarColor"), m_clrTitleBar);
    number(_T("ButtonNolColor"), m_clrButtonNormal);
    number(_T("ButtonActColor"), m_clrButtonActive);
    xml.AddChildElem(_T("Transparency"), m_nTransparency);

    xml.AddElem(_T("Media"));
    xml.AddChildElem(_T("PlayMid"), m_nPlayMidi);
    xml.AddChildElem(_T("PlayWav"), m_nPlayWav);

    xml.AddElem(_T("NetWork"));
    xml.AddChildElem(_T("Delay"), m_nDelay);
    // The proxy is one element whose settings are attributes; the port goes through an int for the
    // attribute call.
    xml.AddChildElem(_T("Proxy"));
    xml.AddChildAttrib(_T("Enable"), m_proxy.bEnabled);
    xml.AddChildAttrib(_T("Port"), static_cast<int>(m_proxy.nPort));
    xml.AddChildAttrib(_T("Server"), m_proxy.szServer);
    xml.AddChildAttrib(_T("UserID"), m_proxy.szUser);
    // Only the protected form is written; when protection fails the attribute is written empty
    // rather than in clear text.
    xml.AddChildAttrib(_T("Password"), TiXmlStr(tiProtectSecret(m_proxy.szPassword)));

    xml.AddElem(_T("UserInfo"));
    xml.AddChildElem(_T("AutoLogin"), m_nAutoLogin);
    xml.AddChildElem(_T("Username"), TiXmlStr(m_strUserName));
    xml.AddChildElem(_T("Password"), TiXmlStr(tiProtectSecret(m_strPassword)));
    xml.AddChildElem(_T("CanclSetIePage"), m_nCancelSetIePage);

    xml.AddElem(_T("WndControl"));
    xml.AddChildElem(_T("Wndtopmost"), m_nWndTopmost);
    xml.AddChildElem(_T("HideTaskbarIcon"), m_nHideTaskbarIcon);
    xml.AddChildElem(_T("DockWindow"), m_nDockWindow);

    // Derived settings are added last at the Root level, so they follow the standard sections in
    // the file.
    SaveHook(xml);
    return xml.Save(m_strSettingFile);
}

// --- loading ------------------------------------------------------------------------------------

bool CTiOptionBase::WriteDefaults()
{
    // The members are reset and written to the settings file; Load ignores whether the write
    // succeeded.
    InitValue();
    return Save();
}

bool CTiOptionBase::Load()
{
    m_strLoadReport.Empty();
    // A missing file is normal on first start: defaults are written and false is returned with an
    // empty report.
    if (::GetFileAttributesW(m_strSettingFile) == INVALID_FILE_ATTRIBUTES) {
        WriteDefaults();
        return false;
    }
    CTiXmlDocEx xml;
    if (!xml.Load(m_strSettingFile)) {
        // A file that exists but cannot be read is never overwritten: it is
        // moved aside first, and only then replaced by the defaults.
        const CString aside = AsideName(m_strSettingFile);
        // When the rename fails the unreadable file stays in place, nothing is written and the
        // members keep their values.
        if (!::MoveFileW(m_strSettingFile, aside)) {
            m_strLoadReport.Format(_T("Settings file %s could not be read (%s) and was left as it is"),
                                   static_cast<LPCTSTR>(m_strSettingFile), static_cast<LPCTSTR>(xml.GetError()));
            return false;
        }
        m_strLoadReport.Format(_T("Settings file %s could not be read (%s); it was renamed to %s and defaults were written"),
                               static_cast<LPCTSTR>(m_strSettingFile), static_cast<LPCTSTR>(xml.GetError()),
                               static_cast<LPCTSTR>(aside));
        // Defaults are written at the original path only after the damaged file was renamed aside.
        WriteDefaults();
        return false;
    }
    xml.ResetPos();
    // A readable document without Root is reported but neither renamed nor overwritten, and the
    // members are not changed.
    if (!xml.FindElem(_T("Root"))) {
        m_strLoadReport.Format(_T("Settings file %s has no Root element"), static_cast<LPCTSTR>(m_strSettingFile));
        return false;
    }
    xml.IntoElem();
    ReadValues(xml);
    // Returns to the top of Root's level so LoadHook finds its own sections wherever ReadValues
    // stopped.
    xml.ResetMainPos();
    LoadHook(xml);
    return true;
}

void CTiOptionBase::ReadValues(CTiXmlDocEx& xml)
{
    // Each lookup starts from the top of its level, so sections and values
    // may stand in any order; a missing one leaves its member as it was.
    auto section = [&](LPCTSTR name) {
        xml.ResetMainPos();
        return xml.FindElem(name);
    };
    auto value = [&](LPCTSTR name, auto& member) {
        // The member's present value serves as the default, so an absent element leaves it
        // unchanged; the generic lambda fits int, unsigned long and COLORREF members alike.
        const auto current = member;
        xml.ResetChildPos();
        xml.GetChildElem(name, member, current);
    };
    auto text = [&](LPCTSTR name, CString& member) {
        const CString current = member;
        xml.ResetChildPos();
        xml.GetChildElem(name, member, static_cast<LPCTSTR>(current));
    };

    if (section(_T("General"))) {
        value(_T("AutoRun"), m_nAutoRun);
        value(_T("StartedToTray"), m_nStartedToTray);
        value(_T("AutoCheckUpdate"), m_nAutoCheckUpdate);
        value(_T("BossKey"), m_dwBossKey);
    }
    if (section(_T("UI"))) {
        value(_T("ImgTranColor"), m_clrImgTransparent);
        value(_T("BackgroundColor"), m_clrBackground);
        value(_T("TitleBarColor"), m_clrTitleBar);
        value(_T("ButtonNolColor"), m_clrButtonNormal);
        value(_T("ButtonActColor"), m_clrButtonActive);
        value(_T("Transparency"), m_nTransparency);
        // An out-of-range value such as 150 or -5 becomes 0 rather than the nearest bound.
        if (m_nTransparency < 0 || m_nTransparency > 100)
            m_nTransparency = 0;
    }
    if (section(_T("Media"))) {
        value(_T("PlayMid"), m_nPlayMidi);
        value(_T("PlayWav"), m_nPlayWav);
    }
    if (section(_T("NetWork"))) {
        value(_T("Delay"), m_nDelay);
        xml.ResetChildPos();
        if (xml.FindChildElem(_T("Proxy"))) {
            // The enable flag and port are read through int and unsigned long temporaries that
            // start from the current values, then copied back into the record.
            int enabled = m_proxy.bEnabled;
            xml.GetChildAttribPro(_T("Enable"), enabled, enabled);
            m_proxy.bEnabled = enabled;
            unsigned long port = m_proxy.nPort;
            xml.GetChildAttribPro(_T("Port"), port, port);
            m_proxy.nPort = port;
            // The text attributes go into the record's fixed character fields and are cut to fit
            // by CopyField.
            CopyField(m_proxy.szServer, xml.GetChildAttrib(_T("Server")));
            CopyField(m_proxy.szUser, xml.GetChildAttrib(_T("UserID")));
            CopyField(m_proxy.szPassword, tiUnprotectSecret(xml.GetChildAttrib(_T("Password"))));
        }
    }
    if (section(_T("UserInfo"))) {
        value(_T("AutoLogin"), m_nAutoLogin);
        text(_T("Username"), m_strUserName);
        CString stored;
        xml.ResetChildPos();
        // Only a Password element that is found replaces the password; protected text is
        // unprotected, plain text from older files is taken as it is, and a failing unprotect
        // gives an empty password.
        if (xml.GetChildElem(_T("Password"), stored, _T("")))
            m_strPassword = tiUnprotectSecret(stored);
        value(_T("CanclSetIePage"), m_nCancelSetIePage);
    }
    if (section(_T("WndControl"))) {
        value(_T("Wndtopmost"), m_nWndTopmost);
        value(_T("HideTaskbarIcon"), m_nHideTaskbarIcon);
        value(_T("DockWindow"), m_nDockWindow);
    }
}

// --- web dialogs ----------------------------------------------------------------------------------

void CTiOptionBase::AddWebWnd(CTiWebProxyTarget* target)
{
    // Null targets and targets already registered are ignored, so each target gets one SetProxy
    // per SetWebWndProxy call.
    if (target != nullptr && std::find(m_webWnds.begin(), m_webWnds.end(), target) == m_webWnds.end())
        m_webWnds.push_back(target);
}

void CTiOptionBase::DelWebWnd(CTiWebProxyTarget* target)
{
    // Removes every occurrence, and an unknown target changes nothing; the list holds raw pointers
    // and never deletes them, so a target must be removed before it is destroyed.
    m_webWnds.erase(std::remove(m_webWnds.begin(), m_webWnds.end(), target), m_webWnds.end());
}

void CTiOptionBase::SetWebWndProxy()
{
    // Each target receives the record as it is now; later proxy changes reach targets only through
    // another call.
    for (CTiWebProxyTarget* target : m_webWnds)
        target->SetProxy(m_proxy);
}

// --- passwords ------------------------------------------------------------------------------------

CString CTiOptionBase::MagicPassword(const CString& text, int encrypt, const BYTE key[8])
{
    if (text.IsEmpty())
        return text;
    // 260 bytes of text, rounded up to whole cipher blocks.
    constexpr int kTextBytes = 260;
    // (260 + 7) / 8 * 8 = 264, so the buffers hold 33 blocks of 8 bytes; plain has one byte more
    // for a terminator after decryption.
    constexpr int kBlockBytes = (kTextBytes + 7) / 8 * 8;
    BYTE plain[kBlockBytes + 1] = {};
    BYTE coded[kBlockBytes] = {};
    CTiEtnDes des;

    if (encrypt) {
        // The limit kTextBytes + 1 leaves room for the terminator, and strlen then gives the
        // number of bytes to encrypt.
        tiTCHAR2char_Static(text, reinterpret_cast<char*>(plain), kTextBytes + 1);
        const long length = static_cast<long>(std::strlen(reinterpret_cast<char*>(plain)));
        const long done = des.Startup(coded, plain, length, key, 8, FALSE);
        // done is the byte count Startup returned; each byte is printed as two hex digits followed
        // by a space.
        return tiGetHexString(coded, static_cast<int>(done), _T("%02x "));
    }

    // Hexadecimal byte values separated by spaces, commas, semicolons, tabs or
    // line feeds; no more than the buffer holds is read.
    long length = 0;
    // Each pass skips one token and one separator; consecutive separators yield empty tokens that
    // are skipped, so "1a,,2b" gives two bytes, and no more than 264 bytes are taken.
    for (int pos = 0; pos < text.GetLength() && length < kBlockBytes;) {
        const CString token = text.Mid(pos).SpanExcluding(_T(" ,;\t\n"));
        if (!token.IsEmpty())
            coded[length++] = static_cast<BYTE>(std::wcstoul(token, nullptr, 16));
        pos += token.GetLength() + 1;
    }
    // Text with no tokens decrypts to an empty string.
    if (length == 0)
        return CString();
    des.Startup(plain, coded, length, key, 8, TRUE);
    // Terminates plain after its last block so the conversion below stops even when the decrypted
    // bytes hold no zero.
    plain[kBlockBytes] = 0;
    return CString(reinterpret_cast<const char*>(plain));
}
