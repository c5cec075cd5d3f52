// ShowcasePages.h - the pages of the showcase: CShowcasePage and one class
// per page (strings, drawing, system).
#pragma once

#include <afxcmn.h>

#include "DrawingPanel.h"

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

protected:
    // A page never ends by itself.
    void OnOK() override {}
    void OnCancel() override {}
};

// The string functions of Orbal.dll and what they return.
class CStringsPage : public CShowcasePage
{
public:
    CString GetTitle() const override { return _T("Strings"); }
    CString GetSlug() const override { return _T("strings"); }
    UINT GetTemplateId() const override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void AddRow(LPCTSTR lpszFunction, const CString& result);

    CListCtrl m_list;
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
    CProgressCtrl m_memoryLoad;
    CFont m_chineseFont;   // for the library's Chinese texts
};
