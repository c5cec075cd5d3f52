// framework.h - the framework headers the whole program uses.
#pragma once

#ifndef VC_EXTRALEAN
#define VC_EXTRALEAN            // leave out the rarely used parts of the Windows headers
#endif

#include "targetver.h"

#define _ATL_CSTRING_EXPLICIT_CONSTRUCTORS      // CString's converting constructors are explicit

// keep every framework warning visible
#define _AFX_ALL_WARNINGS

#include <afxwin.h>         // the core: windows, dialogs, controls, the application
#include <afxext.h>         // extensions


#include <afxdisp.h>        // automation classes



#ifndef _AFX_NO_OLE_SUPPORT
#include <afxdtctl.h>           // date and time controls
#endif
#ifndef _AFX_NO_AFXCMN_SUPPORT
#include <afxcmn.h>             // common controls
#endif // _AFX_NO_AFXCMN_SUPPORT

#include <afxcontrolbars.h>     // visual managers, shell manager, CWinAppEx
