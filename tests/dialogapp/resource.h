// resource.h - identifiers of the dialog-program tests' resources.
#pragma once

#define IDD_PROGRAM     100
#define IDB_CHECKER     200

#define IDC_TEXT        1001
#define IDC_VALUE       1002
#define IDC_CHECK       1003
