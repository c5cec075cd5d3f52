// TiHyperLink.h - a static text made into a web link: underlined text in
// link, hover and visited colours, a hand cursor over the text, a tooltip
// with the address, and the address opened through the shell on a click.
//
// Classes: CTiHyperLink.
//
// Text colours of the window base: index 0 the link (0x800000), 1 the hover
// colour (0xFF0000), 2 the visited colour (0x800080). Cursor slot 1 is the
// system's hand. Only the text itself is the link: in a wide static the
// area beside the text is not (hot-testing follows the alignment style). An
// image static is a link over its whole area.
//
// While the cursor rests on the text, timer 211 (10 ms) watches for it to
// leave; it stops when it does and when the window goes.
#pragma once

#include "TiStatic.h"
#include "TiToolTipCtrl.h"

// A web link on a static control.
class AFX_EXT_CLASS CTiHyperLink : public CTiStatic
{
    DECLARE_DYNAMIC(CTiHyperLink)
public:
    CTiHyperLink();
    ~CTiHyperLink() override;

// Attributes
    // The address; becomes the tooltip's text when the tooltip exists.
    void SetURL(LPCTSTR lpszURL);
    const CString& GetURL() const { return m_strURL; }
    // The tooltip's text and, when given, its label.
    void SetTipText(LPCTSTR lpszText, LPCTSTR lpszLabel = nullptr);
    const CString& GetTipText() const { return m_strTipText; }
    // Marks the link followed (or not) and redraws it.
    void SetVisited(BOOL bVisited = TRUE);
    BOOL IsVisited() const { return m_bVisited; }
    // Underlines the text (on by default); rebuilds the font.
    void SetUnderline(BOOL bUnderline = TRUE);
    BOOL IsUnderline() const { return m_bUnderline; }
    // Activates the tooltip (off by default).
    void EnableToolTips(BOOL bEnable = TRUE);
    BOOL IsToolTipsEnabled() const { return m_bToolTips; }
    // A click opens the address itself (on by default); off, it marks the link
    // visited and lets the parent have the click.
    void EnableShellExecute(BOOL bEnable = TRUE) { m_bShellExecute = bEnable != FALSE; }
    BOOL IsShellExecute() const { return m_bShellExecute; }
    // True while the cursor rests on the link text.
    BOOL IsHot() const { return m_bHot; }
    // True when the static shows text (left, centred or right aligned), not an image.
    BOOL IsTextControl() const;
    // The tooltip showing the address (its window exists once the link is set up).
    CTiToolTipCtrl& GetToolTipCtrl() { return m_toolTip; }
    // The link's area in screen coordinates: the text's width placed by the
    // alignment, the full height; the whole window for an image static.
    CRect GetLinkRect() const;
    // True when a screen point (by default the cursor) is on the link.
    BOOL IsLinkHot() const;
    BOOL IsLinkHot(CPoint ptScreen) const;

// Overridables
    // Draws the text in the colour of its state in the link font, or has the platform draw an image.
    void OnDraw(CDC* pDC, const CRect& rect) override;
    // Opens the address (null: the stored one) with the shell's "open"; TRUE when the shell succeeded.
    virtual BOOL GotoURL(LPCTSTR lpszURL = nullptr, int nShowCmd = SW_SHOWNORMAL);
    // Told the shell's answer when opening failed; does nothing here.
    virtual void ReportError(int nError);

// Message map and handlers
protected:
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    UINT OnNcHitTest(CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnPaint();
    void OnDestroy();
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

// Implementation
protected:
    // The colour of the text in its present state: hover, else visited, else link.
    COLORREF GetLinkColor() const;
    // Makes the underlined (or plain) font from the window base's font and sets it.
    void ApplyFont();
    // The window text's width in the window's font, measured once per text and font.
    int GetTextWidth() const;

    bool m_bShellExecute = true;
    bool m_bHot = false;
    bool m_bVisited = false;
    bool m_bToolTips = false;
    bool m_bUnderline = true;
    CFont m_font;
    CString m_strURL;
    CString m_strTipText;
    CTiToolTipCtrl m_toolTip;

private:
    mutable int m_nTextWidth = -1;     // -1: not measured since the text or font changed
};
