// afxmsg_.h - the entries of a message map: ON_WM_..., ON_MESSAGE,
// ON_REGISTERED_MESSAGE, ON_COMMAND, ON_CONTROL, ON_NOTIFY(_EX),
// ON_UPDATE_COMMAND_UI and the reflected forms. Included by afxwin.h; never
// include it on its own.
//
// Entries that take a handler take it qualified, as current programs write
// them (ON_BN_CLICKED(IDC_OK, &CMyDlg::OnOK)); the ON_WM_... entries name the
// framework's handler through ThisClass, which BEGIN_MESSAGE_MAP defines.
// Every handler is cast to the type the framework calls, so a handler with
// the wrong signature fails to compile.
#pragma once

// Handler signatures. The dispatcher in CWnd::OnWndMsg and CCmdTarget::OnCmdMsg
// switches on these; the names read as result_arguments.
enum AfxSig : UINT_PTR
{
    AfxSig_end = 0,
    AfxSig_vv,        // void ()
    AfxSig_bv,        // BOOL ()
    AfxSig_uv,        // UINT ()
    AfxSig_is,        // int (LPCREATESTRUCT)
    AfxSig_bs,        // BOOL (LPCREATESTRUCT)
    AfxSig_bD,        // BOOL (CDC*)
    AfxSig_vD,        // void (CDC*)
    AfxSig_vW,        // void (CWnd*)
    AfxSig_vb,        // void (BOOL)
    AfxSig_bb,        // BOOL (BOOL)
    AfxSig_vbw,       // void (BOOL, UINT)
    AfxSig_vbh,       // void (BOOL, DWORD)
    AfxSig_vwii,      // void (UINT, int, int)
    AfxSig_vii,       // void (int, int)
    AfxSig_vw,        // void (UINT)
    AfxSig_vwp,       // void (UINT, CPoint)
    AfxSig_vww,       // void (UINT, UINT)
    AfxSig_bwsp,      // BOOL (UINT, short, CPoint)
    AfxSig_vwww,      // void (UINT, UINT, UINT)
    AfxSig_vwWb,      // void (UINT, CWnd*, BOOL)
    AfxSig_iWww,      // int (CWnd*, UINT, UINT)
    AfxSig_bWww,      // BOOL (CWnd*, UINT, UINT)
    AfxSig_hDWw,      // HBRUSH (CDC*, CWnd*, UINT)
    AfxSig_hDw,       // HBRUSH (CDC*, UINT), the reflected colour request
    AfxSig_vbp,       // void (BOOL, NCCALCSIZE_PARAMS*)
    AfxSig_up,        // UINT (CPoint)
    AfxSig_vWp,       // void (CWnd*, CPoint)
    AfxSig_vPOS,      // void (WINDOWPOS*)
    AfxSig_vMMI,      // void (MINMAXINFO*)
    AfxSig_vwl,       // void (UINT, LPARAM)
    AfxSig_vwwx,      // void (UINT, UINT, CScrollBar*)
    AfxSig_vOWNER,    // void (int, LPDRAWITEMSTRUCT or LPMEASUREITEMSTRUCT)
    AfxSig_iis,       // int (int, LPCOMPAREITEMSTRUCT)
    AfxSig_vis,       // void (int, LPDELETEITEMSTRUCT)
    AfxSig_vs,        // void (LPDRAWITEMSTRUCT or LPMEASUREITEMSTRUCT), reflected
    AfxSig_vMwb,      // void (CMenu*, UINT, BOOL)
    AfxSig_vwl_parent,// void (UINT, LPARAM) for WM_PARENTNOTIFY
    AfxSig_vwSIZING,  // void (UINT, LPRECT)
    AfxSig_vws,       // void (UINT, LPCTSTR) for WM_SETTINGCHANGE
    AfxSig_lwl,       // LRESULT (WPARAM, LPARAM)
    AfxSig_vw_timer,  // void (UINT_PTR)
    AfxSig_bHELPINFO, // BOOL (HELPINFO*)
    AfxSig_viSS,      // void (int, LPSTYLESTRUCT)
    AfxSig_bWCDS,     // BOOL (CWnd*, COPYDATASTRUCT*)
    AfxSig_vwwh,      // void (UINT, UINT, HMENU)
    AfxSig_vww_scroll,// void (UINT, UINT), a reflected scroll: the position sign-extended
    AfxSig_vwsp_h,    // void (UINT, short, CPoint), the horizontal wheel
    AfxSig_bwwp,      // BOOL (UINT, UINT, CPoint) for WM_XBUTTON..., the handler's void answers TRUE
    AfxSig_vM,        // void (CMenu*)
    AfxSig_vDw,       // void (CDC*, UINT)
    AfxSig_lv,        // LRESULT ()
    AfxSig_lhl,       // LRESULT (DWORD, LONG)
    AfxSig_vwwR,      // void (UINT, UINT, LPRECT)
    AfxSig_vFb,       // void (CFont*, BOOL)
    AfxSig_Fv,        // HFONT ()

    // command targets
    AfxSigCmd_v,      // void ()
    AfxSigCmd_b,      // BOOL (), the _EX forms: FALSE lets others see it too
    AfxSigCmd_EX,     // BOOL (UINT), ON_COMMAND_EX
    AfxSigCmd_RANGE,  // void (UINT)
    AfxSigNotify_v,   // void (NMHDR*, LRESULT*)
    AfxSigNotify_b,   // BOOL (NMHDR*, LRESULT*)
    AfxSigNotify_EX,  // BOOL (UINT, NMHDR*, LRESULT*), ON_NOTIFY_EX: FALSE lets others see it too
    AfxSigCmdUI,      // void (CCmdUI*), ON_UPDATE_COMMAND_UI

    // HCURSOR (): dispatched as UINT (), since on this 32-bit target a handle
    // comes back in the same register as a UINT.
    AfxSig_hv = AfxSig_uv,
};

// Reflected messages come back to the control at this offset; WM_CTLCOLOR is
// the one colour request that stands for the six WM_CTLCOLOR... messages.
#define WM_REFLECT_BASE 0xBC00
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif
// The marker of an entry whose message number is registered at run time;
// above every window message, so that no message can be taken for it.
#define AFX_REGISTERED_MESSAGE_MARKER 0x0001C000u
#define CN_COMMAND 0
// The code of the command-state requests that ON_UPDATE_COMMAND_UI answers.
#define CN_UPDATE_COMMAND_UI 0xFFFF

// Casts used by the entries: the handler as the framework calls it, then the
// stored form.
#define AFX_WND_HANDLER(pmf, ...) \
    reinterpret_cast<AFX_PMSG>(static_cast<AfxWndHandler<__VA_ARGS__>>(pmf))
#define AFX_CMD_HANDLER(pmf, ...) \
    reinterpret_cast<AFX_PMSG>(static_cast<AfxCmdHandler<__VA_ARGS__>>(pmf))

// ---------------------------------------------------------------------------
// Commands and control notifications
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_v, AFX_CMD_HANDLER(memberFxn, void())},
#define ON_COMMAND_EX(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_EX, AFX_CMD_HANDLER(memberFxn, BOOL(UINT))},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSigCmd_RANGE, AFX_CMD_HANDLER(memberFxn, void(UINT))},
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigCmd_v, AFX_CMD_HANDLER(memberFxn, void())},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigCmd_RANGE, AFX_CMD_HANDLER(memberFxn, void(UINT))},
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigNotify_v, \
     AFX_CMD_HANDLER(memberFxn, void(NMHDR*, LRESULT*))},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigNotify_v, \
     AFX_CMD_HANDLER(memberFxn, void(NMHDR*, LRESULT*))},
// The handler gets the id and answers whether it took the notification; FALSE
// lets later entries (a base class's) and the window's procedure see it.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigNotify_EX, \
     AFX_CMD_HANDLER(memberFxn, BOOL(UINT, NMHDR*, LRESULT*))},
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigNotify_EX, \
     AFX_CMD_HANDLER(memberFxn, BOOL(UINT, NMHDR*, LRESULT*))},
// Decides a command's state (enabled, checked, text); see CCmdUI.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(id), AfxSigCmdUI, AFX_CMD_HANDLER(memberFxn, void(CCmdUI*))},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(idLast), AfxSigCmdUI, AFX_CMD_HANDLER(memberFxn, void(CCmdUI*))},

#define ON_BN_CLICKED(id, memberFxn)     ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn)    ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn)   ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn)      ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn)      ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn)    ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn)   ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn)  ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn)     ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn)  ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn)    ON_CONTROL(STN_CLICKED, id, memberFxn)

// ---------------------------------------------------------------------------
// Reflected notifications: handled by the control that sent them
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    {WM_COMMAND + WM_REFLECT_BASE, (WORD)(wNotifyCode), 0, 0, AfxSigCmd_v, AFX_CMD_HANDLER(memberFxn, void())},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_COMMAND + WM_REFLECT_BASE, (WORD)(wNotifyCode), 0, 0, AfxSigCmd_b, AFX_CMD_HANDLER(memberFxn, BOOL())},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    {WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_v, \
     AFX_CMD_HANDLER(memberFxn, void(NMHDR*, LRESULT*))},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_b, \
     AFX_CMD_HANDLER(memberFxn, BOOL(NMHDR*, LRESULT*))},
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
#define ON_WM_CTLCOLOR_REFLECT() \
    {WM_CTLCOLOR + WM_REFLECT_BASE, 0, 0, 0, AfxSig_hDw, AFX_WND_HANDLER(&ThisClass::CtlColor, HBRUSH(CDC*, UINT))},
#define ON_WM_DRAWITEM_REFLECT() \
    {WM_DRAWITEM + WM_REFLECT_BASE, 0, 0, 0, AfxSig_vs, AFX_WND_HANDLER(&ThisClass::DrawItem, void(LPDRAWITEMSTRUCT))},
#define ON_WM_MEASUREITEM_REFLECT() \
    {WM_MEASUREITEM + WM_REFLECT_BASE, 0, 0, 0, AfxSig_vs, AFX_WND_HANDLER(&ThisClass::MeasureItem, void(LPMEASUREITEMSTRUCT))},
// The position is sign-extended, as the parent's OnHScroll and OnVScroll get it.
#define ON_WM_HSCROLL_REFLECT() \
    {WM_HSCROLL + WM_REFLECT_BASE, 0, 0, 0, AfxSig_vww_scroll, AFX_WND_HANDLER(&ThisClass::HScroll, void(UINT, UINT))},
#define ON_WM_VSCROLL_REFLECT() \
    {WM_VSCROLL + WM_REFLECT_BASE, 0, 0, 0, AfxSig_vww_scroll, AFX_WND_HANDLER(&ThisClass::VScroll, void(UINT, UINT))},

// ---------------------------------------------------------------------------
// User-defined and registered messages. ON_MESSAGE(WM_COMMAND) and
// ON_MESSAGE(WM_NOTIFY) see those messages before the command routing; call
// OnCommand or OnNotify from the handler to route them on.
#define ON_MESSAGE(message, memberFxn) \
    {(UINT)(message), 0, 0, 0, AfxSig_lwl, AFX_WND_HANDLER(memberFxn, LRESULT(WPARAM, LPARAM))},
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {AFX_REGISTERED_MESSAGE_MARKER, 0, 0, 0, (UINT_PTR)(const UINT*)(&nMessageVariable), \
     AFX_WND_HANDLER(memberFxn, LRESULT(WPARAM, LPARAM))},

// ---------------------------------------------------------------------------
// Window messages, with the framework's handler names and signatures
#define AFX_ON_WM(msg, sig, fn, ...) {msg, 0, 0, 0, sig, AFX_WND_HANDLER(&ThisClass::fn, __VA_ARGS__)},

#define ON_WM_CREATE()          AFX_ON_WM(WM_CREATE, AfxSig_is, OnCreate, int(LPCREATESTRUCT))
#define ON_WM_NCCREATE()        AFX_ON_WM(WM_NCCREATE, AfxSig_bs, OnNcCreate, BOOL(LPCREATESTRUCT))
#define ON_WM_DESTROY()         AFX_ON_WM(WM_DESTROY, AfxSig_vv, OnDestroy, void())
#define ON_WM_NCDESTROY()       AFX_ON_WM(WM_NCDESTROY, AfxSig_vv, OnNcDestroy, void())
#define ON_WM_CLOSE()           AFX_ON_WM(WM_CLOSE, AfxSig_vv, OnClose, void())
#define ON_WM_PAINT()           AFX_ON_WM(WM_PAINT, AfxSig_vv, OnPaint, void())
#define ON_WM_NCPAINT()         AFX_ON_WM(WM_NCPAINT, AfxSig_vv, OnNcPaint, void())
#define ON_WM_ERASEBKGND()      AFX_ON_WM(WM_ERASEBKGND, AfxSig_bD, OnEraseBkgnd, BOOL(CDC*))
#define ON_WM_NCCALCSIZE()      AFX_ON_WM(WM_NCCALCSIZE, AfxSig_vbp, OnNcCalcSize, void(BOOL, NCCALCSIZE_PARAMS*))
#define ON_WM_NCHITTEST()       AFX_ON_WM(WM_NCHITTEST, AfxSig_up, OnNcHitTest, UINT(CPoint))
#define ON_WM_NCACTIVATE()      AFX_ON_WM(WM_NCACTIVATE, AfxSig_bb, OnNcActivate, BOOL(BOOL))
#define ON_WM_SIZE()            AFX_ON_WM(WM_SIZE, AfxSig_vwii, OnSize, void(UINT, int, int))
#define ON_WM_SIZING()          AFX_ON_WM(WM_SIZING, AfxSig_vwSIZING, OnSizing, void(UINT, LPRECT))
#define ON_WM_MOVE()            AFX_ON_WM(WM_MOVE, AfxSig_vii, OnMove, void(int, int))
#define ON_WM_GETMINMAXINFO()   AFX_ON_WM(WM_GETMINMAXINFO, AfxSig_vMMI, OnGetMinMaxInfo, void(MINMAXINFO*))
#define ON_WM_WINDOWPOSCHANGING() \
    AFX_ON_WM(WM_WINDOWPOSCHANGING, AfxSig_vPOS, OnWindowPosChanging, void(WINDOWPOS*))
#define ON_WM_WINDOWPOSCHANGED() \
    AFX_ON_WM(WM_WINDOWPOSCHANGED, AfxSig_vPOS, OnWindowPosChanged, void(WINDOWPOS*))
#define ON_WM_SHOWWINDOW()      AFX_ON_WM(WM_SHOWWINDOW, AfxSig_vbw, OnShowWindow, void(BOOL, UINT))
#define ON_WM_ACTIVATE()        AFX_ON_WM(WM_ACTIVATE, AfxSig_vwWb, OnActivate, void(UINT, CWnd*, BOOL))
#define ON_WM_ACTIVATEAPP()     AFX_ON_WM(WM_ACTIVATEAPP, AfxSig_vbh, OnActivateApp, void(BOOL, DWORD))
#define ON_WM_MOUSEACTIVATE()   AFX_ON_WM(WM_MOUSEACTIVATE, AfxSig_iWww, OnMouseActivate, int(CWnd*, UINT, UINT))
#define ON_WM_ENABLE()          AFX_ON_WM(WM_ENABLE, AfxSig_vb, OnEnable, void(BOOL))
#define ON_WM_SETFOCUS()        AFX_ON_WM(WM_SETFOCUS, AfxSig_vW, OnSetFocus, void(CWnd*))
#define ON_WM_KILLFOCUS()       AFX_ON_WM(WM_KILLFOCUS, AfxSig_vW, OnKillFocus, void(CWnd*))
#define ON_WM_CAPTURECHANGED()  AFX_ON_WM(WM_CAPTURECHANGED, AfxSig_vW, OnCaptureChanged, void(CWnd*))
#define ON_WM_SETCURSOR()       AFX_ON_WM(WM_SETCURSOR, AfxSig_bWww, OnSetCursor, BOOL(CWnd*, UINT, UINT))
#define ON_WM_TIMER()           AFX_ON_WM(WM_TIMER, AfxSig_vw_timer, OnTimer, void(UINT_PTR))
#define ON_WM_GETDLGCODE()      AFX_ON_WM(WM_GETDLGCODE, AfxSig_uv, OnGetDlgCode, UINT())
#define ON_WM_CTLCOLOR()        AFX_ON_WM(WM_CTLCOLOR, AfxSig_hDWw, OnCtlColor, HBRUSH(CDC*, CWnd*, UINT))
#define ON_WM_DRAWITEM()        AFX_ON_WM(WM_DRAWITEM, AfxSig_vOWNER, OnDrawItem, void(int, LPDRAWITEMSTRUCT))
#define ON_WM_MEASUREITEM()     AFX_ON_WM(WM_MEASUREITEM, AfxSig_vOWNER, OnMeasureItem, void(int, LPMEASUREITEMSTRUCT))
#define ON_WM_COMPAREITEM()     AFX_ON_WM(WM_COMPAREITEM, AfxSig_iis, OnCompareItem, int(int, LPCOMPAREITEMSTRUCT))
#define ON_WM_DELETEITEM()      AFX_ON_WM(WM_DELETEITEM, AfxSig_vis, OnDeleteItem, void(int, LPDELETEITEMSTRUCT))
#define ON_WM_HSCROLL()         AFX_ON_WM(WM_HSCROLL, AfxSig_vwwx, OnHScroll, void(UINT, UINT, CScrollBar*))
#define ON_WM_VSCROLL()         AFX_ON_WM(WM_VSCROLL, AfxSig_vwwx, OnVScroll, void(UINT, UINT, CScrollBar*))
#define ON_WM_PARENTNOTIFY()    AFX_ON_WM(WM_PARENTNOTIFY, AfxSig_vwl_parent, OnParentNotify, void(UINT, LPARAM))
#define ON_WM_SYSCOMMAND()      AFX_ON_WM(WM_SYSCOMMAND, AfxSig_vwl, OnSysCommand, void(UINT, LPARAM))
#define ON_WM_CONTEXTMENU()     AFX_ON_WM(WM_CONTEXTMENU, AfxSig_vWp, OnContextMenu, void(CWnd*, CPoint))
#define ON_WM_INITMENUPOPUP()   AFX_ON_WM(WM_INITMENUPOPUP, AfxSig_vMwb, OnInitMenuPopup, void(CMenu*, UINT, BOOL))
#define ON_WM_SYSCOLORCHANGE()  AFX_ON_WM(WM_SYSCOLORCHANGE, AfxSig_vv, OnSysColorChange, void())
#define ON_WM_SETTINGCHANGE()   AFX_ON_WM(WM_SETTINGCHANGE, AfxSig_vws, OnSettingChange, void(UINT, LPCTSTR))
#define ON_WM_HOTKEY()          AFX_ON_WM(WM_HOTKEY, AfxSig_vwww, OnHotKey, void(UINT, UINT, UINT))
#define ON_WM_MOVING()          AFX_ON_WM(WM_MOVING, AfxSig_vwSIZING, OnMoving, void(UINT, LPRECT))
#define ON_WM_ENTERSIZEMOVE()   AFX_ON_WM(WM_ENTERSIZEMOVE, AfxSig_vv, OnEnterSizeMove, void())
#define ON_WM_EXITSIZEMOVE()    AFX_ON_WM(WM_EXITSIZEMOVE, AfxSig_vv, OnExitSizeMove, void())
#define ON_WM_STYLECHANGING()   AFX_ON_WM(WM_STYLECHANGING, AfxSig_viSS, OnStyleChanging, void(int, LPSTYLESTRUCT))
#define ON_WM_STYLECHANGED()    AFX_ON_WM(WM_STYLECHANGED, AfxSig_viSS, OnStyleChanged, void(int, LPSTYLESTRUCT))
#define ON_WM_COPYDATA()        AFX_ON_WM(WM_COPYDATA, AfxSig_bWCDS, OnCopyData, BOOL(CWnd*, COPYDATASTRUCT*))
#define ON_WM_MENUSELECT()      AFX_ON_WM(WM_MENUSELECT, AfxSig_vwwh, OnMenuSelect, void(UINT, UINT, HMENU))
#define ON_WM_HELPINFO()        AFX_ON_WM(WM_HELPINFO, AfxSig_bHELPINFO, OnHelpInfo, BOOL(HELPINFO*))
#define ON_WM_QUERYDRAGICON()   AFX_ON_WM(WM_QUERYDRAGICON, AfxSig_hv, OnQueryDragIcon, HCURSOR())

#define ON_WM_MOUSEMOVE()       AFX_ON_WM(WM_MOUSEMOVE, AfxSig_vwp, OnMouseMove, void(UINT, CPoint))
#define ON_WM_MOUSEWHEEL()      AFX_ON_WM(WM_MOUSEWHEEL, AfxSig_bwsp, OnMouseWheel, BOOL(UINT, short, CPoint))
#define ON_WM_MOUSELEAVE()      AFX_ON_WM(WM_MOUSELEAVE, AfxSig_vv, OnMouseLeave, void())
#define ON_WM_MOUSEHOVER()      AFX_ON_WM(WM_MOUSEHOVER, AfxSig_vwp, OnMouseHover, void(UINT, CPoint))
#define ON_WM_NCMOUSELEAVE()    AFX_ON_WM(WM_NCMOUSELEAVE, AfxSig_vv, OnNcMouseLeave, void())
#define ON_WM_LBUTTONDOWN()     AFX_ON_WM(WM_LBUTTONDOWN, AfxSig_vwp, OnLButtonDown, void(UINT, CPoint))
#define ON_WM_LBUTTONUP()       AFX_ON_WM(WM_LBUTTONUP, AfxSig_vwp, OnLButtonUp, void(UINT, CPoint))
#define ON_WM_LBUTTONDBLCLK()   AFX_ON_WM(WM_LBUTTONDBLCLK, AfxSig_vwp, OnLButtonDblClk, void(UINT, CPoint))
#define ON_WM_RBUTTONDOWN()     AFX_ON_WM(WM_RBUTTONDOWN, AfxSig_vwp, OnRButtonDown, void(UINT, CPoint))
#define ON_WM_RBUTTONUP()       AFX_ON_WM(WM_RBUTTONUP, AfxSig_vwp, OnRButtonUp, void(UINT, CPoint))
#define ON_WM_RBUTTONDBLCLK()   AFX_ON_WM(WM_RBUTTONDBLCLK, AfxSig_vwp, OnRButtonDblClk, void(UINT, CPoint))
#define ON_WM_MBUTTONDOWN()     AFX_ON_WM(WM_MBUTTONDOWN, AfxSig_vwp, OnMButtonDown, void(UINT, CPoint))
#define ON_WM_MBUTTONUP()       AFX_ON_WM(WM_MBUTTONUP, AfxSig_vwp, OnMButtonUp, void(UINT, CPoint))
#define ON_WM_NCMOUSEMOVE()     AFX_ON_WM(WM_NCMOUSEMOVE, AfxSig_vwp, OnNcMouseMove, void(UINT, CPoint))
#define ON_WM_NCLBUTTONDOWN()   AFX_ON_WM(WM_NCLBUTTONDOWN, AfxSig_vwp, OnNcLButtonDown, void(UINT, CPoint))
#define ON_WM_NCLBUTTONUP()     AFX_ON_WM(WM_NCLBUTTONUP, AfxSig_vwp, OnNcLButtonUp, void(UINT, CPoint))
#define ON_WM_NCLBUTTONDBLCLK() AFX_ON_WM(WM_NCLBUTTONDBLCLK, AfxSig_vwp, OnNcLButtonDblClk, void(UINT, CPoint))
#define ON_WM_NCRBUTTONDOWN()   AFX_ON_WM(WM_NCRBUTTONDOWN, AfxSig_vwp, OnNcRButtonDown, void(UINT, CPoint))
#define ON_WM_NCRBUTTONUP()     AFX_ON_WM(WM_NCRBUTTONUP, AfxSig_vwp, OnNcRButtonUp, void(UINT, CPoint))
#define ON_WM_MBUTTONDBLCLK()   AFX_ON_WM(WM_MBUTTONDBLCLK, AfxSig_vwp, OnMButtonDblClk, void(UINT, CPoint))
#define ON_WM_KEYDOWN()         AFX_ON_WM(WM_KEYDOWN, AfxSig_vwww, OnKeyDown, void(UINT, UINT, UINT))
#define ON_WM_KEYUP()           AFX_ON_WM(WM_KEYUP, AfxSig_vwww, OnKeyUp, void(UINT, UINT, UINT))
#define ON_WM_CHAR()            AFX_ON_WM(WM_CHAR, AfxSig_vwww, OnChar, void(UINT, UINT, UINT))
#define ON_WM_SYSKEYDOWN()      AFX_ON_WM(WM_SYSKEYDOWN, AfxSig_vwww, OnSysKeyDown, void(UINT, UINT, UINT))
#define ON_WM_SYSKEYUP()        AFX_ON_WM(WM_SYSKEYUP, AfxSig_vwww, OnSysKeyUp, void(UINT, UINT, UINT))
#define ON_WM_SYSCHAR()         AFX_ON_WM(WM_SYSCHAR, AfxSig_vwww, OnSysChar, void(UINT, UINT, UINT))
#define ON_WM_CANCELMODE()      AFX_ON_WM(WM_CANCELMODE, AfxSig_vv, OnCancelMode, void())
#define ON_WM_MOUSEHWHEEL()     AFX_ON_WM(WM_MOUSEHWHEEL, AfxSig_vwsp_h, OnMouseHWheel, void(UINT, short, CPoint))
#define ON_WM_XBUTTONDOWN()     AFX_ON_WM(WM_XBUTTONDOWN, AfxSig_bwwp, OnXButtonDown, void(UINT, UINT, CPoint))
#define ON_WM_XBUTTONUP()       AFX_ON_WM(WM_XBUTTONUP, AfxSig_bwwp, OnXButtonUp, void(UINT, UINT, CPoint))
#define ON_WM_XBUTTONDBLCLK()   AFX_ON_WM(WM_XBUTTONDBLCLK, AfxSig_bwwp, OnXButtonDblClk, void(UINT, UINT, CPoint))
#define ON_WM_INITMENU()        AFX_ON_WM(WM_INITMENU, AfxSig_vM, OnInitMenu, void(CMenu*))
#define ON_WM_ENTERMENULOOP()   AFX_ON_WM(WM_ENTERMENULOOP, AfxSig_vb, OnEnterMenuLoop, void(BOOL))
#define ON_WM_EXITMENULOOP()    AFX_ON_WM(WM_EXITMENULOOP, AfxSig_vb, OnExitMenuLoop, void(BOOL))
#define ON_WM_PRINTCLIENT()     AFX_ON_WM(WM_PRINTCLIENT, AfxSig_vDw, OnPrintClient, void(CDC*, UINT))
#define ON_WM_THEMECHANGED()    AFX_ON_WM(WM_THEMECHANGED, AfxSig_lv, OnThemeChanged, LRESULT())
#define ON_WM_UPDATEUISTATE()   AFX_ON_WM(WM_UPDATEUISTATE, AfxSig_vww, OnUpdateUIState, void(UINT, UINT))
#define ON_WM_CHANGEUISTATE()   AFX_ON_WM(WM_CHANGEUISTATE, AfxSig_vww, OnChangeUIState, void(UINT, UINT))
#define ON_WM_GETOBJECT()       AFX_ON_WM(WM_GETOBJECT, AfxSig_lhl, OnGetObject, LRESULT(DWORD, LONG))
#define ON_WM_DPICHANGED()      AFX_ON_WM(WM_DPICHANGED, AfxSig_vwwR, OnDpiChanged, void(UINT, UINT, LPRECT))
#define ON_WM_SETFONT()         AFX_ON_WM(WM_SETFONT, AfxSig_vFb, OnSetFont, void(CFont*, BOOL))
#define ON_WM_GETFONT()         AFX_ON_WM(WM_GETFONT, AfxSig_Fv, OnGetFont, HFONT())
