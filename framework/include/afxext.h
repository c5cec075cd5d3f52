// afxext.h - the framework's extension classes. The window layer has none
// beyond afxwin.h yet; library code includes this header as it would on
// Windows.
#pragma once

#include "afxwin.h"
