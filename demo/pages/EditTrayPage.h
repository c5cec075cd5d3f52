// EditTrayPage.h - the showcase page of the masked edits and the tray icon:
// a date, a time and a product-key box, and buttons that put the showcase's
// icon into the notification area and take it out, open its menu, show a
// balloon and animate it.
//
// Classes: CEditTrayPage.
#pragma once

#include <Orbal.h>

#include "../ShowcasePages.h"

// The gallery's "Edits and tray" tab.
class CEditTrayPage : public CShowcasePage
{
public:
    CString GetTitle() const override { return _T("Edits and tray"); }
    CString GetSlug() const override { return _T("edits-tray"); }
    UINT GetTemplateId() const override;

    // Puts the icon into the notification area, or takes it out.
    void ToggleTrayIcon();
    CTiTrayIcon& GetTrayIcon() { return m_tray; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnDateChanged();
    void OnToggle() { ToggleTrayIcon(); }
    void OnOpenMenu();
    void OnBalloon();
    void OnAnimate();
    void OnTrayShow();
    void OnTrayMinimize();
    void OnTrayAnimate();
    void OnTrayRemove();
    DECLARE_MESSAGE_MAP()

private:
    void SetAnimation(BOOL bOn);
    // Writes what the icon is doing into the state line and the button.
    void ShowTrayState(LPCTSTR lpszNote = nullptr);

    CTiDateEdit m_date;
    CTiTimeEdit m_time;
    CTiMaskEdit m_key;
    CTiTrayIcon m_tray;
};
