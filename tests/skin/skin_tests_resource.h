// skin_tests_resource.h - dialog templates of the skin tests.
#pragma once

#define IDD_SKIN_FIXED   100
#define IDD_SKIN_SIZING  101
#define IDC_SKIN_EDIT    1000
