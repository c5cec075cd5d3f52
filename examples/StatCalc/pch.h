// pch.h - the precompiled header: what every source file includes first.
// Put only headers here that change rarely, since a change here rebuilds
// every file.

#ifndef PCH_H
#define PCH_H

#include "framework.h"

#endif //PCH_H
