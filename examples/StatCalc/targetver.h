// targetver.h - the Windows version the program is built for: the newest one
// the SDK knows, unless _WIN32_WINNT is set before this point. (The Orbal
// package sets it to Windows 7, the framework's own target.)
#pragma once

#include <sdkddkver.h>
