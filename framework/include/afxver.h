// afxver.h - build configuration shared by every framework header: the Windows
// headers, the export macros of the framework and extension DLLs, and the
// framework's debugging macros.
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <windows.h>
#include <tchar.h>

// The framework DLL exports its classes whole; everything that includes these
// headers from outside imports them.
#ifdef _AFX_FRAMEWORK_BUILD
#define AFX_FRAMEWORK_API __declspec(dllexport)
#else
#define AFX_FRAMEWORK_API __declspec(dllimport)
#endif

// An extension DLL defines _AFXEXT while it builds, so AFX_EXT_CLASS exports
// its classes there and imports them in the applications that link it.
#define AFX_CLASS_EXPORT __declspec(dllexport)
#define AFX_CLASS_IMPORT __declspec(dllimport)
#ifdef _AFXEXT
#define AFX_EXT_CLASS AFX_CLASS_EXPORT
#define AFX_EXT_API   AFX_CLASS_EXPORT
#define AFX_EXT_DATA  AFX_CLASS_EXPORT
#else
#define AFX_EXT_CLASS AFX_CLASS_IMPORT
#define AFX_EXT_API   AFX_CLASS_IMPORT
#define AFX_EXT_DATA  AFX_CLASS_IMPORT
#endif

#define AFXAPI __stdcall
#define AFX_CDECL __cdecl

#ifndef ASSERT
#ifdef _DEBUG
#define ASSERT(f) ((f) ? (void)0 : ::DebugBreak())
#else
#define ASSERT(f) ((void)0)
#endif
#endif
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(p) ((void)0)
#define TRACE(...) ((void)0)
#define UNUSED_ALWAYS(x) (void)(x)
// Generated programs write '#define new DEBUG_NEW' in debug builds; the
// framework keeps no allocation records, so it is plain new.
#define DEBUG_NEW new
