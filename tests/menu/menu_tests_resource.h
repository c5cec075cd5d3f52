// menu_tests_resource.h - ids of the menu tests' resources.
#pragma once

#define IDR_TEST_MENU       3001
#define IDR_TEST_TOOLBAR    3002
#define IDR_MISSING_TOOLBAR 3003
#define IDR_TEST_TOOLBAR2   3004

#define ID_FILE_OPEN        4001
#define ID_FILE_SAVEAS      4002
#define ID_FILE_EXIT        4003
#define ID_RECENT_ONE       4004
#define ID_EDIT_COPY        4005
#define ID_EDIT_PASTE       4006
#define ID_EDIT_FIND        4007
