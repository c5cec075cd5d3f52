// menu_tests_resource.h - ids of the menu tests' resources.
#pragma once

// Resource ids used by the menu tests; IDR_MISSING_TOOLBAR is expected to make Load fail.
#define IDR_TEST_MENU       3001
#define IDR_TEST_TOOLBAR    3002
#define IDR_MISSING_TOOLBAR 3003
#define IDR_TEST_TOOLBAR2   3004

// Command ids of the buttons; the toolbar tests use 0 for separators.
#define IDT_FILE_OPEN        4001
#define IDT_FILE_SAVEAS      4002
#define IDT_FILE_EXIT        4003
#define IDT_RECENT_ONE       4004
#define IDT_EDIT_COPY        4005
#define IDT_EDIT_PASTE       4006
#define IDT_EDIT_FIND        4007
