// TiMaskEdit.h - single-line edit boxes that take input only where a mask
// allows it: a general masked edit, a date edit and a time edit.
//
// Classes: CTiMaskEdit, CTiDateEdit, CTiTimeEdit.
//
// Mask characters, one per position (the classes are the ASCII ones):
//   "#" digit, "+", "-" or space    "&" any printable character   "0" digit
//   "9" digit or space               "?" letter or space           "A" letter or digit
//   "H" hexadecimal digit            "L" letter                    "X" hexadecimal digit or space
//   "a" letter, digit or space       any other character accepts nothing
// In the prompt, "_" marks an input position; any other character is a
// literal that the box keeps in place and steps over.
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

// An edit box that overwrites instead of inserting, accepts at each input
// position only what the mask allows, and keeps the prompt's literals.
class AFX_EXT_CLASS CTiMaskEdit : public CEdit
{
    DECLARE_DYNAMIC(CTiMaskEdit)
public:
    CTiMaskEdit();
    ~CTiMaskEdit() override;

// Attributes
    // Whether the mask rules apply (on by default); off, the box is a plain edit box.
    void EnableMask(BOOL bEnable = TRUE) { m_bUseMask = bEnable != FALSE; }
    BOOL IsMaskEnabled() const { return m_bUseMask; }
    // One mask character per position.
    const CString& GetMask() const { return m_strMask; }
    // What the box shows for empty input: "_" at input positions, literals elsewhere.
    const CString& GetPrompt() const { return m_strPrompt; }
    // Characters accepted at every input position whatever the mask says.
    void SetValidChars(LPCTSTR lpszValid) { m_strValid = lpszValid ? lpszValid : _T(""); }
    const CString& GetValidChars() const { return m_strValid; }
    // The text as typed, one character per mask position; follows every accepted key.
    const CString& GetCurrentText() const { return m_strCurrent; }
    // The text that backspace restores, position by position.
    const CString& GetTemplate() const { return m_strTemplate; }

// Operations
    // Sets mask and prompt; a non-null initial text becomes the current text,
    // the template and the window text. Then takes the system's message font.
    void SetEditMask(LPCTSTR lpszMask, LPCTSTR lpszPrompt, LPCTSTR lpszInitial = nullptr);
    // Sets the message font of the system's non-client metrics on the window.
    void UpdateFont();

// Overridables, in the order of the virtual table
    // Whether ch may stand at position nPos of the mask.
    virtual bool ProcessMask(TCHAR ch, int nPos);
    // The text the box shows for a date-time; the base form is the locale's.
    virtual void FormatOleDateTime(CString& strText, const COleDateTime& dt);
    // Tells the user a key was refused; the platform's default beep.
    virtual void Beep();

    // Swallows Insert and Delete while the mask is in use: they would shift
    // the text against the mask.
    BOOL PreTranslateMessage(MSG* pMsg) override;

// Message map and handlers
protected:
    // Checks the key, then overwrites (or, for backspace, restores the template) and steps over literals.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

// Implementation
protected:
    // Whether ch passes the mask at the caret; moves the caret to the next
    // input position first, typing a literal that stands in the way.
    bool CheckChar(TCHAR ch);
    // Types ch into the box as if the user had, past the mask check.
    void SendChar(TCHAR ch);
    // Whether ch is a character the mask governs (not a control character).
    static bool IsPrintable(TCHAR ch) { return ch >= 0x20 && ch != 0x7F; }

    bool m_bUseMask = true;
    bool m_bSending = false;
    CString m_strCurrent;
    CString m_strMask;
    CString m_strPrompt;
    CString m_strValid;
    CString m_strTemplate;
    CFont m_font;
};

// A date written year-month-day ("0000-00-00"), refusing impossible months
// and days (leap years included) while they are typed.
class AFX_EXT_CLASS CTiDateEdit : public CTiMaskEdit
{
    DECLARE_DYNAMIC(CTiDateEdit)
public:
    CTiDateEdit();

// Operations
    // Shows the date-time as FormatOleDateTime writes it; it becomes the template too.
    void SetDateTime(const COleDateTime& dt);
    // Shows a ready text; it becomes the current text and the template too.
    void SetDateTime(LPCTSTR lpszText);
    // The window text read as a date-time for the user's language; invalid when it does not parse.
    COleDateTime GetDateTime();
    // The window text.
    CString GetWindowDateTime() const;
    // The text read as a date-time for the user's language; invalid when it does not parse.
    static COleDateTime ReadOleDateTime(LPCTSTR lpszText);

// Overridables
    // Digits only, and none that makes an impossible year 0000, month or day,
    // judged with the digits already typed (leap years included).
    bool ProcessMask(TCHAR ch, int nPos) override;
    // "%Y-%m-%d".
    void FormatOleDateTime(CString& strText, const COleDateTime& dt) override;
};

// A time written hours:minutes ("00:00") under an hour limit (47 by default)
// and a minute limit (59).
class AFX_EXT_CLASS CTiTimeEdit : public CTiDateEdit
{
    DECLARE_DYNAMIC(CTiTimeEdit)
public:
    CTiTimeEdit();

// Attributes
    // The highest hour the box accepts, 0 to 99.
    void SetHours(int nHours);
    // The highest minute the box accepts, 0 to 99.
    void SetMins(int nMins);
    // The limits as the two-digit texts that the keys are compared with.
    const CString& GetHours() const { return m_strHours; }
    const CString& GetMins() const { return m_strMins; }

// Overridables
    // Digits only, and none that takes hours or minutes past their limits.
    bool ProcessMask(TCHAR ch, int nPos) override;
    // "%H:%M"; "00:00" for the zero date-time.
    void FormatOleDateTime(CString& strText, const COleDateTime& dt) override;

protected:
    CString m_strHours = _T("47");
    CString m_strMins = _T("59");
};
