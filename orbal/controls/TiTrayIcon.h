// TiTrayIcon.h - one icon in the task bar's notification area, managed for an
// application window: icon and tip, hiding and showing, balloon tips, icon
// animation, menus on clicks, the default command on double-click, re-adding
// after the task bar is re-created, and minimising a window to the tray.
//
// Classes: CTiTrayIcon. Records: TiTrayFrame, TiTrayChildWnd.
// Messages: TI_WM_TRAYNOTIFY (0x2B33), the default callback message and the
// message the parent window receives for every notification.
#pragma once

#include <afxwin.h>
#include <shellapi.h>

#include <vector>

#define TI_WM_TRAYNOTIFY        0x2B33

// Timers of the icon's hidden window.
#define TI_TRAY_TIMER_DBLCLK    201    // clears the double-click guard after 500 ms
#define TI_TRAY_TIMER_ANIMATE   202    // the default animation timer

// One animation frame: an icon the frame list owns and the tip shown with it.
struct TiTrayFrame
{
    HICON hIcon;
    CString strTip;
};

// A child window of the task bar, for working out where the notification area is.
struct TiTrayChildWnd
{
    CString strClass;   // its window class
    CRect rect;         // its screen rectangle
};

// The notification-area icon. Its hidden window receives the shell's callback
// messages and forwards them to the parent window as TI_WM_TRAYNOTIFY first;
// menus come from the menu resource whose identifier is the icon identifier
// (first submenu on a right click, second on a left click when enabled).
// Every call is made on the thread that created the object.
class AFX_EXT_CLASS CTiTrayIcon : public CWnd
{
    DECLARE_DYNCREATE(CTiTrayIcon)
public:
    CTiTrayIcon();
    ~CTiTrayIcon() override;

// Attributes
    // Resets every field to its default: hidden and removed, no parent, no frames.
    void SetDefaultValues();
    // Sends the shell's callback messages to another window, which must
    // exist; an icon in the notification area moves there with its state.
    BOOL SetNotificationWnd(CWnd* pNotifyWnd);
    // The window the shell sends callback messages to: this object's hidden window after Create.
    CWnd* GetNotificationWnd() const { return CWnd::FromHandle(m_nid.hWnd); }
    // The message the shell sends for mouse events on the icon (TI_WM_TRAYNOTIFY by default).
    BOOL SetCallbackMessage(UINT nCallbackMessage);
    UINT GetCallbackMessage() const { return m_nid.uCallbackMessage; }
    // The window that receives forwarded notifications and menu commands, or null.
    CWnd* GetParentWnd() const { return CWnd::FromHandle(m_hParentWnd); }
    // The icon identifier of the shell's record, also the menu's resource identifier.
    UINT GetIconID() const { return m_nid.uID; }
    // The shell's record as it was last sent (or as it will be sent).
    const NOTIFYICONDATAW& GetNotifyData() const { return m_nid; }
    // Not visible in the notification area (hidden or removed).
    BOOL IsHidden() const { return m_bHidden; }
    // Not in the notification area at all.
    BOOL IsRemoved() const { return m_bRemoved; }
    // Should be in the notification area, but the shell has not taken it yet.
    BOOL IsPending() const { return m_bPending; }
    // The most characters of a tip the record takes: 127.
    int GetMaxTipLength() const { return m_nMaxTipLength; }
    // The frames the animation cycles through.
    int GetAnimationFrameCount() const { return static_cast<int>(m_frames.size()); }
    // The message the shell broadcasts when the task bar is created (again), registered at load time.
    static UINT GetTaskbarCreatedMessage();

// Icon and tip (while the icon is hidden these only change the record, with success)
    // No change for the current handle. With bCopy the icon is copied and the
    // copy owned (the previously owned icon is destroyed); otherwise the
    // caller keeps owning hIcon.
    BOOL SetIcon(HICON hIcon, BOOL bCopy = FALSE);
    // Loads the icon at the small-icon size and owns it; FALSE, keeping the
    // present icon, when it does not load.
    BOOL SetIcon(LPCTSTR lpszResourceName);
    BOOL SetIcon(UINT nIDResource);
    // The icon in the record; owned by this object or by whoever set it without copying.
    HICON GetIcon() const { return m_nid.hIcon; }
    // Copies at most GetMaxTipLength (127) characters.
    BOOL SetTooltipText(LPCTSTR lpszTip);
    // FALSE when the string resource does not load.
    BOOL SetTooltipText(UINT nIDResource);
    // The tip in the record.
    CString GetTooltipText() const { return m_nid.szTip; }

// Showing and hiding
    // Puts the icon into the notification area (taking it out first when it is there).
    BOOL AddIcon();
    // Takes the icon out of the notification area.
    BOOL RemoveIcon();
    // Keeps the icon in the notification area but invisible.
    BOOL HideIcon();
    // Makes the icon visible, sending icon, tip and callback message with it.
    BOOL ShowIcon();
    // A balloon (text at most 255 characters, title at most 63, null title
    // for none) with the shell's NIIF_ icon flags, for nSeconds. FALSE for a
    // null text, before Windows 2000, or while the icon is hidden.
    BOOL ShowBalloonTip(LPCTSTR lpszText, LPCTSTR lpszTitle = nullptr, DWORD dwInfoFlags = NIIF_NONE,
                        UINT nSeconds = 10);

// Menus
    // The item a double-click chooses, by identifier or by position in the
    // first submenu; FALSE when the menu does not load or the item cannot be made default.
    BOOL SetDefaultMenuItem(UINT nItem, BOOL bByPosition);
    // The item a double-click chooses and whether it is a position.
    void GetDefaultMenuItem(UINT& nItem, BOOL& bByPosition) const;
    // Whether a left click opens the second submenu.
    void EnableLbPopupMenu(BOOL bEnable = TRUE) { m_bLbPopupMenu = bEnable != FALSE; }
    // Whether a left click opens the second submenu.
    BOOL IsLbPopupMenuEnabled() const { return m_bLbPopupMenu; }

// Minimising to the tray
    // Animates the window's caption into the notification area (when the
    // system animates), takes the window off the task bar and hides it.
    void MinimizeToTray(CWnd* pWnd);
    // Puts the window back on the task bar and shows it (maximised when it was
    // zoomed, otherwise with nCmdShow), redrawn and in the foreground.
    void MaximizeFromTray(CWnd* pWnd, int nCmdShow = SW_SHOW);
    // The hidden popup that owns a window minimised to the tray, or null before the first minimise.
    CWnd* GetMinimizeWnd() { return m_wndMinimize.GetSafeHwnd() ? &m_wndMinimize : nullptr; }
    // The notification area's screen rectangle, from the task bar windows or the shell.
    static CRect GetTrayWindowRect();
    // The notification area's rectangle worked out from what the platform
    // tells: the visible "Shell_TrayWnd" window's rectangle and its children in walk
    // order (pShellTray null when there is no such window), else the task bar
    // the shell reports (pTaskBar null when it reports none), else the work area.
    static CRect CalcTrayWindowRect(const CRect* pShellTray, const std::vector<TiTrayChildWnd>& children,
                                    const APPBARDATA* pTaskBar, const CRect& rectWork);
    // The system's minimise and maximise animation is on.
    static BOOL CanAnimate();

// Overridables, in the order of the virtual table
    // The shell's callback message (nID the icon identifier, nMsg the mouse
    // message): forwarded to the parent, then the built-in click handling.
    virtual LRESULT OnTrayNotification(WPARAM nID, LPARAM nMsg);
    // Adds the icon again when it should be visible but is not in the notification area.
    virtual void InstallIconPending();
    // Creates the hidden minimise window once.
    virtual BOOL CreateMinimizeWnd();
    // Removes every animation frame, destroying its icon.
    virtual void RemoveAnimationIcons();
    // Opens submenu nSubMenu of the icon's menu at the cursor for the parent window; 0 when it does not load.
    virtual BOOL ShowPopupMenu(int nSubMenu);
    // Creates the hidden window and adds the icon (nIconResource loaded as
    // the base icon, nIconID the icon and menu identifier); the result of AddIcon.
    virtual BOOL Create(LPCTSTR lpszTip, CWnd* pParentWnd, UINT nIconResource, UINT nIconID,
                        UINT nDefaultItem = 0, BOOL bDefaultByPos = TRUE);
    // The full form with icon identifier 0 and default item 0 by identifier; nFlags is not used.
    virtual BOOL Create(LPCTSTR lpszTip, UINT nFlags, CWnd* pParentWnd, UINT nIconResource);
    // SetTooltipText.
    virtual BOOL SetTooltip(LPCTSTR lpszTip);
    // SetIcon by resource identifier; nFlags is not used.
    virtual BOOL SetTrayIcon(UINT nIDResource, UINT nFlags = 0);
    // Replaces the frames with the icons of nCount resources, each with the
    // tip at the same index (the base tip without tips). FALSE at the first
    // icon that does not load; TRUE with no frames for a count below 1.
    virtual BOOL SetAnimationIcons(const UINT* pIDs, int nCount, const LPCTSTR* ppTips = nullptr);
    // The same with the count last.
    virtual BOOL SetAnimationIcons(const UINT* pIDs, const LPCTSTR* ppTips, int nCount);
    // StopAnimation(TRUE).
    virtual void KillTimer();
    // Takes nIDEvent as the animation timer and starts the animation.
    virtual BOOL SetTimer(UINT nIDEvent, UINT nElapse);
    // Stops the animation and shows the base icon again (and the base tip with bRestoreTip).
    virtual void StopAnimation(BOOL bRestoreTip = TRUE);
    // Shows the next frame every nElapse milliseconds; FALSE without frames.
    virtual BOOL StartAnimation(UINT nElapse);
    // Appends a frame with a copy of hIcon; FALSE for a null handle.
    virtual BOOL AddAnimationIcons(HICON hIcon, LPCTSTR lpszTip);
    // Every call to the shell goes through here: NIM_ADD, NIM_MODIFY,
    // NIM_DELETE or NIM_SETFOCUS with the record; TRUE when the shell took it.
    virtual BOOL NotifyShell(DWORD dwMessage, NOTIFYICONDATAW* pData);
    // Tracks the icon's popup menu for pOwner at a screen point; blocks until
    // it closes. An owner-drawn menu class plugs in here.
    virtual BOOL TrackTrayMenu(CMenu* pPopup, CPoint point, CWnd* pOwner);

    // The callback message goes to OnTrayNotification, everything else to the map.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

// Message map and handlers
protected:
    // The double-click guard's end, and the animation's next frame.
    void OnTimer(UINT_PTR nIDEvent);
    // A new work area may mean a new task bar: a waiting icon is added.
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    // The shell forgot every icon: one that should be visible is added again.
    LRESULT OnTaskbarCreated(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

// Implementation
protected:
    // NIM_MODIFY with the record, skipped with success while the icon is hidden.
    BOOL ModifyIcon();
    // The first add and every re-add: message, icon and tip.
    BOOL AddToShell();
    // Loads the icon's menu into menu; FALSE when there is none.
    BOOL LoadTrayMenu(CMenu& menu) const;
    void DestroyOwnedIcon();
    void ReleaseMinimizeWnd();

    std::vector<TiTrayFrame> m_frames;
    UINT m_nCreationFlags = 0;
    UINT m_nBaseIcon = 0;
    UINT m_nAnimationTimer = TI_TRAY_TIMER_ANIMATE;
    int m_nCurrentFrame = 0;
    UINT m_nDefaultItem = 0;
    BOOL m_bDefaultByPos = TRUE;
    BOOL m_bHidden = TRUE;
    BOOL m_bRemoved = TRUE;
    BOOL m_bPending = FALSE;
    HWND m_hParentWnd = nullptr;
    CWnd m_wndMinimize;
    int m_nMaxTipLength = 127;
    HICON m_hOwnedIcon = nullptr;
    CString m_strBaseTip;
    NOTIFYICONDATAW m_nid;
    BOOL m_bLbPopupMenu = FALSE;
    BOOL m_bDblClkGuard = FALSE;
};
