// frame_tests_resource.h - resources of the frame test program.
#pragma once

#define IDS_TEST_OWN_11000 11000
#define IDS_TEST_FORMAT    12000
