// draw_tests_resource.h - resources of the drawing test program.
#pragma once

#define IDD_TEST_SIZED_DIALOG 101
#define IDB_TEST_STRIP 201
#define IDI_TEST_SQUARE 202
