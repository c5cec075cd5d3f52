// afx.h - the framework's core: strings, run-time classes, exceptions, module
// state and the resource chain. Every framework header includes it.
#pragma once

#include "afxver.h"
#include "afxobj.h"
#include "afxstr.h"
#include "afxconv.h"
#include "afxstat.h"
#include "afxtime.h"
#include "afxfile.h"

// Programs written for the platform find the C maths functions through the
// framework's headers, as they do there.
#include <math.h>
