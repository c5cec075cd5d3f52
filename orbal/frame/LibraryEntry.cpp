// LibraryEntry.cpp - the DLL entry point: registers the library with the
// framework as an extension module so that its resources join the chain.
#include "LibraryEntry.h"

namespace {

AFX_EXTENSION_MODULE g_orbalModule = {FALSE, nullptr, nullptr, nullptr, nullptr};

} // namespace

HINSTANCE TiLibraryResourceHandle() { return g_orbalModule.hResource; }

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    switch (dwReason) {
    case DLL_PROCESS_ATTACH:
        if (!AfxInitExtensionModule(g_orbalModule, hInstance))
            return 0;
        // The framework deletes it when the module is terminated.
        new CDynLinkLibrary(g_orbalModule);
        return 1;
    case DLL_PROCESS_DETACH:
        AfxTermExtensionModule(g_orbalModule);
        return 1;
    default:
        return 1;
    }
}
