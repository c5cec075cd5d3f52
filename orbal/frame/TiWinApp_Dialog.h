// TiWinApp_Dialog.h - the application class of a dialog program and the
// invisible owner that keeps its main dialog off the task bar.
//
// Classes: CTiWinApp_Dialog, CTiHideDialog.
#pragma once

#include <afxwin.h>

#include <locale>
#include <vector>

class CTiOptionBase;

// The application object of a dialog program. The application derives from
// it, hands its options to the constructor, loads them before calling
// CTiWinApp_Dialog::InitInstance, and implements CreateMainDialog. The whole
// program then runs inside InitInstance: single instance, registry root,
// start with Windows, browser refresh mode, proxy, the hidden task-bar
// button, and the modal main dialog. ExitInstance saves the options, restores
// the browser setting and empties the temporary folder.
//
// An instance that another one refused (the single-instance rule) runs none of
// the shut-down: the options, the browser setting and the temporary folder
// belong to the instance that runs. The temporary folder is also kept while
// any other instance of the program is still running.
class AFX_EXT_CLASS CTiWinApp_Dialog : public CWinApp
{
public:
    // options is the application's options object: not owned, and only used
    // from InitInstance on (the derived class may still be constructing it).
    explicit CTiWinApp_Dialog(CTiOptionBase* options);
    ~CTiWinApp_Dialog() override;

// Overridables of the framework
    // The start-up sequence and the modal main dialog; always FALSE, so that
    // the framework ends the program when the dialog has closed.
    BOOL InitInstance() override;
    // The shut-down sequence, then the framework's own.
    int ExitInstance() override;

// Overridables
    // Registers (enable non-zero) or unregisters the program under the
    // machine-wide start-up key, as its quoted module path; an existing entry
    // is replaced only when force is non-zero.
    virtual void AutoRun(int enable, int force);
    // Saves the options and ends the process (exit code 0) after seconds, from
    // a thread of its own, whatever the program is doing by then.
    virtual void ForceClose(int seconds);
    // Non-zero when this is the only instance. Otherwise wakes, restores and
    // raises the other instance's main window and returns 0.
    virtual int RunSingleInstance();
    // Writes the browser's "SyncMode5" setting: 3 (check every visit), or with
    // restore the mode saved at start. Returns the value found before (4 when
    // the setting is missing or its key cannot be opened).
    virtual DWORD SetIeAccessWebPageMode(BOOL restore);
    // Saves the options.
    virtual void SaveAppion();
    // Creates the main dialog on the heap with parent as its parent (null when
    // no hiding owner exists); the frame runs it modally and deletes it.
    virtual CDialog* CreateMainDialog(CWnd* parent) = 0;

protected:
    int m_nForceCloseDelay;       // seconds ForceClose waits, 5 until ForceClose sets it
    int m_nSingleInstance;        // non-zero: a second instance wakes the first and ends
    UINT m_nWakeupMessage;        // sent to the first instance's hidden main window; 0 sends nothing
    std::locale m_previousLocale; // the global locale before construction, restored on destruction
    CTiOptionBase* m_pOptions;    // the application's options, not owned
    DWORD m_dwSavedRefreshMode;   // "SyncMode5" found at start, written back at exit

private:
    static DWORD WINAPI ForceCloseThread(LPVOID frame);
    // Opens the instance mutex (named after the application) without the
    // single-instance rule; true when no other instance held it.
    bool HoldInstanceMutex();
    // Whether another process still holds the instance mutex; closes this process's handle.
    bool ReleaseInstanceMutex();
    // Ends the waiting force-close threads and waits for them.
    void StopForceClose();

    HANDLE m_hInstanceMutex;      // held for the life of the running instance
    bool m_bStarted;              // the start-up sequence passed the single-instance rule
    bool m_bOwnsRefreshMode;      // this instance changed "SyncMode5" and restores it
    HANDLE m_hForceCloseStop;     // ends waiting force-close threads when the object goes
    std::vector<HANDLE> m_forceCloseThreads;
};

// The invisible owner of a main dialog: a tool window, so that neither it nor
// the windows it owns get a task-bar button. Built on the library's template
// 10004.
class AFX_EXT_CLASS CTiHideDialog : public CDialog
{
public:
    CTiHideDialog();

// Attributes
    // The main window it hides (not owned); null until set.
    void SetHideWnd(CWnd* wnd) { m_pHideWnd = wnd; }
    CWnd* GetHideWnd() const { return m_pHideWnd; }

// Operations
    // Creates the window, owned by the desktop's program-manager window when
    // there is one; non-zero on success.
    BOOL Create();

// Overridables
    // Makes the window a tool window without a task-bar button.
    BOOL OnInitDialog() override;

protected:
    // A close request closes the hidden main window when it is not visible;
    // the owner itself stays.
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    using CDialog::Create;
    CWnd* m_pHideWnd;
};
