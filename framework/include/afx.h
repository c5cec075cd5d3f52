// afx.h - the framework's core: strings, run-time classes, exceptions, module
// state and the resource chain. Every framework header includes it.
#pragma once

#include "afxver.h"
#include "afxobj.h"
#include "afxstr.h"
#include "afxstat.h"
#include "afxtime.h"
#include "afxfile.h"
