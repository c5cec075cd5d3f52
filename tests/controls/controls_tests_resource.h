// controls_tests_resource.h - identifiers of the controls tests' resources.
#pragma once

#define IDD_TEST_EDITS      100
#define IDC_TEST_MASK       1001
#define IDC_TEST_DATE       1002
#define IDC_TEST_TIME       1003

// The tray icon's identifier doubles as its menu's resource identifier.
#define IDR_TEST_TRAY       200
#define IDR_TEST_NOMENU     201
#define IDI_TEST_TRAY       300
#define IDI_TEST_FRAME1     301
#define IDI_TEST_FRAME2     302
#define IDI_TEST_FRAME3     303
#define IDS_TEST_TIP        400

#define ID_TRAY_OPEN        500
#define ID_TRAY_SETTINGS    501
#define ID_TRAY_EXIT        502
#define ID_TRAY_SHOW        510
#define ID_TRAY_HIDE        511
