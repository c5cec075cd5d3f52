// resource.h - identifiers of the showcase's dialog templates and controls.
#pragma once

// Dialog templates of the main window and its pages, numbered from 100.
#define IDD_MAIN            100
#define IDD_PAGE_LIST       101
#define IDD_PAGE_DRAWING    102
#define IDD_PAGE_SYSTEM     103
#define IDD_PAGE_TABS       104

// Controls of the main window and its pages, numbered from 1000.
#define IDC_TABS            1000
#define IDC_RESULT_LIST     1001
#define IDC_DRAWING_PANEL   1002
#define IDC_OS_VERSION      1003
#define IDC_OS_FLAGS        1004
#define IDC_LIBRARY_TEXT    1005
#define IDC_RUN_COUNT       1006
#define IDC_PROFILE_KEY     1007
#define IDC_PROGRESS        1008
#define IDC_PAGE_TITLE      1009
#define IDC_MEMORY_LABEL    1010
#define IDC_DARK_VISUAL     1011

// The edits and tray page (pages/EditTrayPage.rc).
#define IDD_PAGE_EDITS      104
// Controls of the edits and tray page: the 1100s are its edit fields and the 1110s its tray
// buttons and state line.
#define IDC_EDITS_DATE      1100
#define IDC_EDITS_TIME      1101
#define IDC_EDITS_KEY       1102
#define IDC_EDITS_VALUE     1103
#define IDC_TRAY_TOGGLE     1110
#define IDC_TRAY_MENU       1111
#define IDC_TRAY_ANIMATE    1112
#define IDC_TRAY_BALLOON    1113
#define IDC_TRAY_STATE      1114
// The tray's menu resource and its icons; the three frame icons follow the tray icon in
// consecutive numbers.
#define IDR_DEMO_TRAY       2000
#define IDI_DEMO_TRAY       2010
#define IDI_DEMO_FRAME1     2011
#define IDI_DEMO_FRAME2     2012
#define IDI_DEMO_FRAME3     2013
// Commands of the tray menu, numbered from 2020, apart from the dialog and control numbers.
#define ID_DEMO_TRAY_SHOW   2020
#define ID_DEMO_TRAY_MINIMIZE 2021
#define ID_DEMO_TRAY_ANIMATE 2022
#define ID_DEMO_TRAY_REMOVE 2023
// The menus page: its menu, the toolbar whose bitmap gives the menu its icons, and the commands.
#define IDR_DEMO_MENU       200
#define IDR_DEMO_TOOLBAR    201
// Commands of the menus page, numbered consecutively from 32001 so that no two commands share an
// identifier.
#define ID_DEMO_NEW         32001
#define ID_DEMO_OPEN        32002
#define ID_DEMO_SAVE        32003
#define ID_DEMO_SAVEAS      32004
#define ID_DEMO_RECENT1     32005
#define ID_DEMO_RECENT2     32006
#define ID_DEMO_EXIT        32007
#define ID_DEMO_UNDO        32008
#define ID_DEMO_CUT         32009
#define ID_DEMO_COPY        32010
#define ID_DEMO_PASTE       32011
#define ID_DEMO_FIND        32012
#define ID_DEMO_WORDWRAP    32013
#define ID_DEMO_TOOLBAR     32014
#define ID_DEMO_STATUSBAR   32015
#define ID_DEMO_ZOOMIN      32016
#define ID_DEMO_ZOOMOUT     32017

