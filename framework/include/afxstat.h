// afxstat.h - module state, extension modules and the resource chain.
//
// Classes: AFX_MODULE_STATE, AFX_EXTENSION_MODULE, CDynLinkLibrary.
//
// There is one module state per process, kept by the framework DLL and shared
// by the application and every extension DLL. Resources are looked up first in
// the current resource module, then in each extension DLL in the order they
// registered.
#pragma once

#include "afxobj.h"

class CWinApp;
class CDynLinkLibrary;

struct AFX_FRAMEWORK_API AFX_MODULE_STATE
{
    CWinApp* m_pCurrentWinApp = nullptr;
    HINSTANCE m_hCurrentInstanceHandle = nullptr;   // null until set: the executable
    HINSTANCE m_hCurrentResourceHandle = nullptr;   // null until set: the executable
    LPCTSTR m_lpszCurrentAppName = nullptr;
    CDynLinkLibrary* m_pFirstDLL = nullptr;          // the resource chain, oldest first
};

// The process's module state.
AFX_FRAMEWORK_API AFX_MODULE_STATE* AFXAPI AfxGetModuleState();

// The module whose resources are searched first.
AFX_FRAMEWORK_API HINSTANCE AFXAPI AfxGetResourceHandle();
AFX_FRAMEWORK_API void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
AFX_FRAMEWORK_API HINSTANCE AFXAPI AfxGetInstanceHandle();
// The first module of the resource chain that holds the resource; the current
// resource module when none does.
AFX_FRAMEWORK_API HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
// The first module of the resource chain that holds string nID itself (strings
// are stored sixteen to a block, and a module may hold only some of a block);
// null when none does.
AFX_FRAMEWORK_API HINSTANCE AFXAPI AfxFindStringResourceHandle(UINT nID);

struct AFX_EXTENSION_MODULE
{
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
    CRuntimeClass* pFirstSharedClass;
    void* pFirstSharedFactory;
};

// Records the extension DLL's module; FALSE when hMod is not a module.
AFX_FRAMEWORK_API BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hMod);
// Drops the DLL from the resource chain, deleting its CDynLinkLibrary objects.
AFX_FRAMEWORK_API void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// Puts an extension DLL on the resource chain for as long as the object lives.
class AFX_FRAMEWORK_API CDynLinkLibrary : public CObject
{
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    ~CDynLinkLibrary() override;

    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;
    CDynLinkLibrary* m_pNextDLL = nullptr;
};
