// afxres.h - the framework's standard resource identifiers, for resource
// scripts and for code: IDC_STATIC, the standard commands (ID_HELP,
// ID_APP_ABOUT, ID_FILE_..., ID_EDIT_...) and the framework's string ids.
// Resource scripts include it in place of winres.h; afxwin.h includes it too.
// Only #define lines follow, so that the resource compiler can read it.
#pragma once

#ifdef RC_INVOKED
#include <winresrc.h>
#endif

// The id of controls that are never addressed (labels, frames, icons).
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Status-bar separator.
#define ID_SEPARATOR                    0

// The file menu.
#define ID_FILE_NEW                     0xE100
#define ID_FILE_OPEN                    0xE101
#define ID_FILE_CLOSE                   0xE102
#define ID_FILE_SAVE                    0xE103
#define ID_FILE_SAVE_AS                 0xE104
#define ID_FILE_PAGE_SETUP              0xE105
#define ID_FILE_PRINT_SETUP             0xE106
#define ID_FILE_PRINT                   0xE107
#define ID_FILE_PRINT_DIRECT            0xE108
#define ID_FILE_PRINT_PREVIEW           0xE109

// The edit menu.
#define ID_EDIT_CLEAR                   0xE120
#define ID_EDIT_CLEAR_ALL               0xE121
#define ID_EDIT_COPY                    0xE122
#define ID_EDIT_CUT                     0xE123
#define ID_EDIT_FIND                    0xE124
#define ID_EDIT_PASTE                   0xE125
#define ID_EDIT_REPEAT                  0xE128
#define ID_EDIT_REPLACE                 0xE129
#define ID_EDIT_SELECT_ALL              0xE12A
#define ID_EDIT_UNDO                    0xE12B
#define ID_EDIT_REDO                    0xE12C

// The application and help commands.
#define ID_APP_ABOUT                    0xE140
#define ID_APP_EXIT                     0xE141
#define ID_HELP_INDEX                   0xE142
#define ID_HELP_FINDER                  0xE143
#define ID_HELP_USING                   0xE144
#define ID_CONTEXT_HELP                 0xE145
#define ID_HELP                         0xE146
#define ID_DEFAULT_HELP                 0xE147

// The string that names the application (AfxGetAppName).
#ifndef AFX_IDS_APP_TITLE
#define AFX_IDS_APP_TITLE 0xE000
#endif
