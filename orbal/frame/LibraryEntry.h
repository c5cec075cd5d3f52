// LibraryEntry.h - the library's extension-module record, internal to Orbal.dll.
#pragma once

#include <afx.h>

// The module whose resources are the library's own.
HINSTANCE TiLibraryResourceHandle();
