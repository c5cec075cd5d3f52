// resource.h - identifiers of the resources that Orbal.dll loads by number.
#pragma once

// String table: user-interface texts shown by the library.
#define IDS_TI_ABOUT                11000
#define IDS_TI_CHECK_FAILED         11001
#define IDS_TI_UP_TO_DATE           11002
#define IDS_TI_CHECKING_UPDATE      11003
#define IDS_TI_DOWNLOADING_SETUP    11004
#define IDS_TI_SETUP_FAILED         11005
#define IDS_TI_CONFIRM_CLOSE_JOB    11016
#define IDS_TI_CANNOT_CONNECT       11017
#define IDS_TI_FETCHING_DATA        11018

// Dialog templates.
#define IDD_TI_HIDEDIALOG           10004   // the invisible owner of a main dialog: empty, 50 x 10 units
