#include "XmlTestSupport.h"
#include <gtest/gtest.h>
