// TiResourceScope.cpp - CTiResourceScope.
#include "TiResourceScope.h"

#include "LibraryEntry.h"

CTiResourceScope::CTiResourceScope()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    // The handle current before the scope is saved so the destructor can restore it when scopes
    // nest.
    m_hSavedResource = pState->m_hCurrentResourceHandle;
    pState->m_hCurrentResourceHandle = TiLibraryResourceHandle();
}

CTiResourceScope::~CTiResourceScope() { AfxGetModuleState()->m_hCurrentResourceHandle = m_hSavedResource; }
