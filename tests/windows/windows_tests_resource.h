// windows_tests_resource.h - resources of the window test program.
#pragma once

#define IDC_TEST_SQUARE 201
#define IDC_TEST_SQUARE_ANI 202
