// resource.h - identifiers of the window tests' dialog templates.
#pragma once

// Dialog template identifiers for the window tests.
#define IDD_DATA        100
#define IDD_CONTROLS    101
#define IDD_CHAIN       200
#define IDD_PAGE_A      110
#define IDD_PAGE_B      111
#define IDD_FORM        112

// Control identifiers inside those templates.
#define IDC_NAME        1001
#define IDC_COUNT       1002
#define IDC_FLAG        1003
#define IDC_BUTTON      1004
#define IDC_LABEL       1005
#define IDC_CHAIN_TEXT  2001
#define IDC_PAGE_EDIT   1010
#define IDC_FORM_EDIT   1020
#define IDC_FORM_BUTTON 1021
