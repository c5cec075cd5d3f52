// resource.h - identifiers of the showcase's dialog templates and controls.
#pragma once

#define IDD_MAIN            100
#define IDD_PAGE_LIST       101
#define IDD_PAGE_DRAWING    102
#define IDD_PAGE_SYSTEM     103
#define IDD_PAGE_TABS       104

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
