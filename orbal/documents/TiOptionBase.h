// TiOptionBase.h - CTiOptionBase, the base of an application's settings: its
// folders, behaviour, colours, sound, network, saved login and window options,
// kept in one XML file per application.
//
// Classes: CTiWebProxyTarget (what a web dialog offers the options store),
// CTiOptionBase.
#pragma once

#include "TiXmlDocEx.h"
#include "net/TiInternetSession.h"

#include <vector>

// A window that shows web pages and follows the application's proxy. The
// options store hands every registered target the current proxy record.
class AFX_EXT_CLASS CTiWebProxyTarget
{
public:
    virtual ~CTiWebProxyTarget() = default;
    // Takes over the proxy record (copied whole).
    virtual void SetProxy(const TiProxyInfo& proxy) = 0;
};

// An application derives from CTiOptionBase, adds its own members and stores
// them in the same file through SaveHook and LoadHook. The file is
// <data folder>\<application name>.xml; the data folder is the user's
// application-data folder unless m_nUseAppPath asks for the program's folder.
//
// The saved password and the proxy password are kept in the file protected
// with the user's data-protection key (CryptProtectData), as text in their
// usual elements; a plain value written by an older version is still read.
class AFX_EXT_CLASS CTiOptionBase
{
public:
    CTiOptionBase();
    virtual ~CTiOptionBase();

// Folders and files (set by InitData and InitSeting)
    CString m_strAppName;          // the application's name
    CString m_strAppPath;          // the program's folder, ending with "\"
    CString m_strDataPath;         // the settings file's folder, ending with "\"
    CString m_strSettingFile;      // m_strDataPath + m_strAppName + ".xml"
    CString m_strTempPath;         // m_strDataPath + "Temp\"
    CString m_strImagesPath;       // m_strAppPath + "Images\"
    CString m_strMediaPath;        // m_strAppPath + "Media\"

// General
    int m_nAutoRun;                // start with the system
    int m_nStartedToTray;          // start minimised to the notification area
    int m_nAutoCheckUpdate;        // check for updates at start
    unsigned long m_dwBossKey;     // hot key that hides the program: key in the low word, modifiers in the high word

// Interface
    COLORREF m_clrImgTransparent;  // colour treated as transparent in skin images
    COLORREF m_clrBackground;
    COLORREF m_clrTitleBar;
    COLORREF m_clrButtonNormal;    // by default slot 30 of the colour theme
    COLORREF m_clrButtonActive;
    int m_nTransparency;           // window transparency in percent, 0 to 100

// Media
    int m_nPlayMidi;
    int m_nPlayWav;

// Network
    int m_nDelay;                  // network delay in milliseconds
    TiProxyInfo m_proxy;

// Saved login
    int m_nAutoLogin;
    CString m_strUserName;
    CString m_strPassword;         // in memory in plain text; protected in the file
    int m_nCancelSetIePage;        // the browser start-page option's flag

// Window behaviour
    int m_nWndTopmost;
    int m_nHideTaskbarIcon;
    int m_nDockWindow;
    int m_nUseAppPath;             // keep the settings file in the program's folder
    CString m_strVersion;          // the program's product version a.b.c.d as "a.bc.d"

// Operations
    // Sets the name and folders, then InitSeting, InitValue and the version text.
    virtual void InitData(LPCTSTR applicationFolder, LPCTSTR applicationName);
    // Sets the temporary, media and images folders and creates the data and temporary folders.
    virtual void InitSeting();
    // Sets every member to its default.
    virtual void InitValue();
    // Writes the settings file: the standard elements, then SaveHook's. False when it cannot be written.
    virtual bool Save();
    // Reads the settings file into the members (see GetLoadReport). True when
    // values were read from it; a missing file is created with the defaults.
    virtual bool Load();
    // What the last Load found wrong (empty when all went well), e.g. that a
    // damaged file was renamed aside.
    const CString& GetLoadReport() const { return m_strLoadReport; }

// Web dialogs
    void AddWebWnd(CTiWebProxyTarget* target);
    void DelWebWnd(CTiWebProxyTarget* target);
    // Gives the current proxy record to every registered web dialog.
    void SetWebWndProxy();

// Passwords
    // Encrypts (encrypt non-zero) a password into "xx xx ..." hexadecimal bytes
    // with DES and the 8-byte key, or decrypts such a text. Empty text stays empty.
    static CString MagicPassword(const CString& text, int encrypt, const BYTE key[8]);

protected:
// Overridables
    // Adds the derived class's settings; the document is inside "Root", after the standard sections.
    virtual void SaveHook(CTiXmlDocEx& xml) = 0;
    // Reads the derived class's settings; the document is inside "Root", after the standard sections.
    virtual void LoadHook(CTiXmlDocEx& xml) = 0;

private:
    std::vector<CTiWebProxyTarget*> m_webWnds;
    CString m_strLoadReport;

    void ReadValues(CTiXmlDocEx& xml);
    bool WriteDefaults();
};

// Protects a secret for the current user (CryptProtectData) as storable text.
AFX_EXT_API CString WINAPI tiProtectSecret(const CString& plain);
// Reverses tiProtectSecret; text that is not protected is returned as it is.
AFX_EXT_API CString WINAPI tiUnprotectSecret(const CString& stored);
