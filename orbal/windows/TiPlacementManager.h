// TiPlacementManager.h - where window placements, list columns and splitter
// positions are kept: the application's profile, behind one replaceable
// process-wide store.
//
// Classes: CTiPlacementManager, CTiWindowPos.
//
// A stored window placement is a 48-byte binary value under the section
// "WindowPos": 4 zero bytes, then the platform's WINDOWPLACEMENT with its
// length written as 48.
#pragma once

#include <afxwin.h>

// Size of a stored window placement.
#define TI_WINDOWPOS_BYTES 48

// The placement store: named integers, texts and binary values in sections,
// passed through to the application's profile functions (CWinApp). Without an
// application object every read gives its default and every write fails.
class AFX_EXT_CLASS CTiPlacementManager
{
public:
    CTiPlacementManager();
    virtual ~CTiPlacementManager();
    CTiPlacementManager(const CTiPlacementManager&) = delete;
    CTiPlacementManager& operator=(const CTiPlacementManager&) = delete;

    // The process's store, created on first use.
    static CTiPlacementManager* GetInstance();
    // Deletes the current store and installs pManager (which the library then
    // owns and deletes in turn); installing the current store again changes
    // nothing; null goes back to a default store made on next use.
    static void SetPlacement(CTiPlacementManager* pManager);
    // "%s[%d.%s]" filled with the three: a per-control entry name.
    static CString CreateSectionString(LPCTSTR lpszSection, int nNumber, LPCTSTR lpszName);

    virtual UINT GetInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    virtual BOOL PutInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    virtual CString GetString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    virtual BOOL PutString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // On success *ppData is a new[] block the caller delete[]s; FALSE with
    // *ppData null and *pBytes 0 when the value is missing.
    virtual BOOL GetBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    virtual BOOL PutBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
};

// Saves and restores a window's placement through the placement store.
class AFX_EXT_CLASS CTiWindowPos
{
public:
    // Stores the placement under "WindowPos"/lpszName; any state other than
    // maximised is stored as normal, so a minimised window comes back normal.
    static BOOL SaveWindowPos(CWnd* pWnd, LPCTSTR lpszName);
    // Applies the stored placement; FALSE when the window does not exist or
    // nothing usable is stored (a value that is not 48 bytes is ignored).
    static BOOL LoadWindowPos(CWnd* pWnd, LPCTSTR lpszName);
};
