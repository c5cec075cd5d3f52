// EditTrayPage.cpp - the edits and tray page.
#include "EditTrayPage.h"

#include "../resource.h"

#include <iterator>

namespace {

// These are the tray icon's animation frames, in order. The count passed with them comes from
// std::size, so a frame added here needs no other change.
const UINT kFrames[] = {IDI_DEMO_FRAME1, IDI_DEMO_FRAME2, IDI_DEMO_FRAME3};

} // namespace

UINT CEditTrayPage::GetTemplateId() const { return IDD_PAGE_EDITS; }

BEGIN_MESSAGE_MAP(CEditTrayPage, CShowcasePage)
    ON_EN_CHANGE(IDC_EDITS_DATE, &CEditTrayPage::OnDateChanged)
    ON_BN_CLICKED(IDC_TRAY_TOGGLE, &CEditTrayPage::OnToggle)
    ON_BN_CLICKED(IDC_TRAY_MENU, &CEditTrayPage::OnOpenMenu)
    ON_BN_CLICKED(IDC_TRAY_BALLOON, &CEditTrayPage::OnBalloon)
    ON_BN_CLICKED(IDC_TRAY_ANIMATE, &CEditTrayPage::OnAnimate)
    ON_COMMAND(ID_DEMO_TRAY_SHOW, &CEditTrayPage::OnTrayShow)
    ON_COMMAND(ID_DEMO_TRAY_MINIMIZE, &CEditTrayPage::OnTrayMinimize)
    ON_COMMAND(ID_DEMO_TRAY_ANIMATE, &CEditTrayPage::OnTrayAnimate)
    ON_COMMAND(ID_DEMO_TRAY_REMOVE, &CEditTrayPage::OnTrayRemove)
END_MESSAGE_MAP()

void CEditTrayPage::DoDataExchange(CDataExchange* pDX)
{
    CShowcasePage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EDITS_DATE, m_date);
    DDX_Control(pDX, IDC_EDITS_TIME, m_time);
    DDX_Control(pDX, IDC_EDITS_KEY, m_key);
}

BOOL CEditTrayPage::OnInitDialog()
{
    // The base runs first, before the edits are used, because m_date, m_time and m_key only get
    // their windows through DoDataExchange.
    CShowcasePage::OnInitDialog();
    m_date.UpdateFont();
    // 29 February 2024 is a leap day, so this is a valid date and the value line reads a full
    // weekday and date at start.
    m_date.SetDateTime(COleDateTime(2024, 2, 29, 0, 0, 0));
    m_time.UpdateFont();
    m_time.SetHours(23);
    // 30 December 1899 is COleDateTime's zero date, so this value is 9:30 with no day part.
    m_time.SetDateTime(COleDateTime(1899, 12, 30, 9, 30, 0));
    // The mask, the blank template and the starting text are all 14 characters long, so they line
    // up character by character.
    m_key.SetEditMask(_T("LLLL-0000-HHHH"), _T("____-____-____"), _T("ORBL-2024-C0DE"));
    // This is called once by hand, so the value line is filled before any EN_CHANGE arrives from
    // the date edit.
    OnDateChanged();
    ShowTrayState();
    return TRUE;
}

void CEditTrayPage::OnDateChanged()
{
    const COleDateTime date = m_date.GetDateTime();
    CString line;
    // A partly typed date reads back with a status other than valid, so the line says so instead
    // of formatting it.
    if (date.GetStatus() == COleDateTime::valid)
        line = _T("GetDateTime() reads ") + date.Format(_T("%A, %d %B %Y")) + _T(".");
    else
        line = _T("GetDateTime() reads no date: the text is not a date yet.");
    SetDlgItemText(IDC_EDITS_VALUE, line);
}

void CEditTrayPage::ToggleTrayIcon()
{
    // The first toggle creates the tray window. Later toggles add or remove the shell icon on that
    // same window. GetSafeHwnd therefore tells "never created" apart from "removed".
    if (!m_tray.GetSafeHwnd()) {
        // If Create fails, no window exists, the frames are not set, and the next toggle tries to
        // create it again.
        if (!m_tray.Create(_T("Orbal showcase"), this, IDI_DEMO_TRAY, IDR_DEMO_TRAY, 0, TRUE))
            return ShowTrayState(_T("The shell did not take the icon; it is added when a task bar appears."));
        m_tray.SetAnimationIcons(kFrames, static_cast<int>(std::size(kFrames)));
    } else if (m_tray.IsRemoved()) {
        m_tray.AddIcon();
    } else {
        // The animation is stopped before the icon is removed, so neither the frames nor the check
        // box outlive the icon.
        SetAnimation(FALSE);
        m_tray.RemoveIcon();
    }
    ShowTrayState();
}

void CEditTrayPage::OnOpenMenu()
{
    // Because of the short-circuit, ShowPopupMenu is only called on a window that exists; a failed
    // call gives the same note.
    if (!m_tray.GetSafeHwnd() || !m_tray.ShowPopupMenu(0))
        ShowTrayState(_T("Put the icon in the tray first: the menu belongs to it."));
}

void CEditTrayPage::OnBalloon()
{
    // This is FALSE when there is no tray window or when ShowBalloonTip fails; both give the "not
    // in the tray" note.
    const BOOL bShown = m_tray.GetSafeHwnd() &&
                        m_tray.ShowBalloonTip(_T("Everything the showcase does is in its pages."), _T("Orbal showcase"),
                                              NIIF_INFO, 5);
    ShowTrayState(bShown ? _T("A balloon was sent to the shell.") : _T("No balloon: the icon is not in the tray."));
}

void CEditTrayPage::OnAnimate() { SetAnimation(IsDlgButtonChecked(IDC_TRAY_ANIMATE) == BST_CHECKED); }

void CEditTrayPage::SetAnimation(BOOL bOn)
{
    // The animation starts only while the icon is in the tray. In every other case it is stopped,
    // if the window exists.
    if (bOn && m_tray.GetSafeHwnd() && !m_tray.IsRemoved())
        m_tray.StartAnimation(250);
    else if (m_tray.GetSafeHwnd())
        m_tray.StopAnimation(TRUE);
    // The box shows what really happened. Asking to animate with no icon up leaves it unchecked.
    CheckDlgButton(IDC_TRAY_ANIMATE, bOn && m_tray.GetSafeHwnd() && !m_tray.IsRemoved() ? BST_CHECKED : BST_UNCHECKED);
    ShowTrayState();
}

void CEditTrayPage::OnTrayShow() { m_tray.MaximizeFromTray(GetTopLevelParent(), SW_SHOW); }

void CEditTrayPage::OnTrayMinimize() { m_tray.MinimizeToTray(GetTopLevelParent()); }

// The menu command flips the current box state, so the menu and the check box stay in step.
void CEditTrayPage::OnTrayAnimate() { SetAnimation(IsDlgButtonChecked(IDC_TRAY_ANIMATE) != BST_CHECKED); }

void CEditTrayPage::OnTrayRemove()
{
    // The window must not stay hidden once its way back is gone.
    if (!GetTopLevelParent()->IsWindowVisible())
        OnTrayShow();
    // The window is visible again by this point, so removing the icon cannot leave it hidden.
    ToggleTrayIcon();
}

void CEditTrayPage::ShowTrayState(LPCTSTR lpszNote)
{
    // This is the same "icon is up" test that SetAnimation uses.
    const BOOL bUp = m_tray.GetSafeHwnd() && !m_tray.IsRemoved();
    SetDlgItemText(IDC_TRAY_TOGGLE, bUp ? _T("Take the icon out") : _T("Put the icon in the tray"));
    CString state;
    // A note, when one is given, takes the place of the usual state text.
    if (lpszNote)
        state = lpszNote;
    else if (bUp)
        state.Format(_T("In the notification area, tip \"%s\", %d animation frames."),
                     (LPCTSTR)m_tray.GetTooltipText(), m_tray.GetAnimationFrameCount());
    else
        state = _T("The icon is not in the notification area.");
    SetDlgItemText(IDC_TRAY_STATE, state);
}
