// afxdlgs.h - the framework's standard dialogs. The window layer has none
// beyond CDialog (afxwin.h) yet; library code includes this header as it
// would on Windows.
#pragma once

#include "afxwin.h"
