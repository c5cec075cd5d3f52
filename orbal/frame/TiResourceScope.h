// TiResourceScope.h - CTiResourceScope, the stack object that makes the
// library's own resources current while a library class loads them.
#pragma once

#include <afx.h>

// Switches the module state's resource handle to the library for its
// lifetime and restores the previous handle when it ends. Scopes nest; each
// must end on the thread that began it, in reverse order.
class AFX_EXT_CLASS CTiResourceScope
{
public:
    CTiResourceScope();
    virtual ~CTiResourceScope();

    CTiResourceScope(const CTiResourceScope&) = delete;
    CTiResourceScope& operator=(const CTiResourceScope&) = delete;

private:
    HINSTANCE m_hSavedResource;   // the resource handle to restore
};
