// windows_tests_resource.h - resources of the window test program.
#pragma once

#define IDC_TEST_SQUARE 201
#define IDC_TEST_SQUARE_ANI 202

// Dialog templates of the resizing and dialog-base tests.
#define IDD_TI_BASE     300
#define IDD_TI_RESIZE   301
#define IDD_TI_FIXED    302
#define IDD_TI_PAGE     303
#define IDD_TI_FORM     304
#define IDD_TI_SIZING   305

#define IDC_TI_EDIT     1100
#define IDC_TI_LABEL    1101
#define IDC_TI_FIXED    1110
#define IDC_TI_STRETCH  1111
#define IDC_TI_CORNER   1112
#define IDC_TI_BOTTOM   1113
#define IDC_TI_HALF     1114
#define IDC_TI_CENTRE   1115
#define IDC_TI_LIST     1116
