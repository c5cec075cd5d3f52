// resource.h - identifiers of the window tests' dialog templates.
#pragma once

#define IDD_DATA        100
#define IDD_CONTROLS    101
#define IDD_CHAIN       200

#define IDC_NAME        1001
#define IDC_COUNT       1002
#define IDC_FLAG        1003
#define IDC_BUTTON      1004
#define IDC_LABEL       1005
#define IDC_CHAIN_TEXT  2001
