// ShowcasePages.h - the pages of the showcase: CShowcasePage, CListPage and
// one class per page (strings, documents and ciphers, drawing, system).
#pragma once

#include <afxcmn.h>

#include "DrawingPanel.h"
#include "Screenshot.h"
#include "pages/VisualProgress.h"

// A child dialog shown under one tab of the main dialog.
class CShowcasePage : public CDialog
{
public:
    // The tab's text.
    virtual CString GetTitle() const = 0;
    // The page's name in screenshot file names.
    virtual CString GetSlug() const = 0;
    virtual UINT GetTemplateId() const = 0;

    // Keys go on to the main dialog, whose dialog manager moves the focus
    // across pages and takes Enter and Escape.
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }
    // How many shots of the page the gallery takes.
    virtual int GetGalleryStates() const { return 1; }
    // Puts the page into gallery state nState (0 first); returns what the
    // shot's file name adds after the slug.
    virtual CString ShowGalleryState(int) { return CString(); }
    // Writes the shot of the current state; by default the main window's own pixels.
    virtual BOOL WriteGalleryShot(HWND hMain, LPCTSTR lpszPath) { return WriteWindowBitmap(hMain, lpszPath); }

protected:
    // A page never ends by itself.
    void OnOK() override {}
    void OnCancel() override {}
};

// A page that lists calls of the library and what they return.
class CListPage : public CShowcasePage
{
public:
    UINT GetTemplateId() const override;

protected:
    // The line above the list.
    virtual CString GetHeading() const = 0;
    // Adds the page's rows with AddRow.
    virtual void FillRows() = 0;
    void AddRow(LPCTSTR lpszCall, const CString& result);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CListCtrl m_list;
};

// The string functions of Orbal.dll and what they return.
class CStringsPage : public CListPage
{
public:
    CString GetTitle() const override { return _T("Strings"); }
    CString GetSlug() const override { return _T("strings"); }

protected:
    CString GetHeading() const override { return _T("What the string functions of Orbal.dll return:"); }
    void FillRows() override;
};

// XML, INI and settings files, dates, paths, hashing and ciphers.
class CDocumentsPage : public CListPage
{
public:
    CString GetTitle() const override { return _T("Documents"); }
    CString GetSlug() const override { return _T("documents"); }

protected:
    CString GetHeading() const override { return _T("Documents, dates, paths, hashing and ciphers:"); }
    void FillRows() override;
};

// The framework's drawing wrappers at work.
class CDrawingPage : public CShowcasePage
{
public:
    CString GetTitle() const override { return _T("Drawing"); }
    CString GetSlug() const override { return _T("drawing"); }
    UINT GetTemplateId() const override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CDrawingPanel m_panel;
};

// The operating system, the library's own resources and the profile.
class CSystemPage : public CShowcasePage
{
public:
    CString GetTitle() const override { return _T("System"); }
    CString GetSlug() const override { return _T("system"); }
    UINT GetTemplateId() const override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CVisualProgress m_memoryLoad;   // painted by the visual manager
    CFont m_chineseFont;   // for the library's Chinese texts
};
