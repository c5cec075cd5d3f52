// CObject.cpp - run-time class information and the framework's exceptions.
#include "afx.h"

CObject* CRuntimeClass::CreateObject() const
{
    // A class without a factory function yields null instead of an object.
    return m_pfnCreateObject == nullptr ? nullptr : m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // The walk starts at this class, so a class counts as derived from itself, and it ends at a
    // class with no base function or a null base.
    for (const CRuntimeClass* p = this; p != nullptr;
         p = p->m_pfnGetBaseClass == nullptr ? nullptr : p->m_pfnGetBaseClass()) {
        // Classes match by address of their CRuntimeClass, not by name.
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

CRuntimeClass* PASCAL CObject::_GetBaseClass() { return nullptr; }

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    // The base class has no message: the buffer is emptied and FALSE tells ReportError to use a
    // fallback.
    if (lpszError != nullptr && nMaxError > 0)
        *lpszError = 0;
    return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    TCHAR szMessage[512];
    CString text;
    // The text is chosen in order: the exception's own message, then the resource string
    // nMessageID, then the class name.
    if (GetErrorMessage(szMessage, _countof(szMessage)))
        text = szMessage;
    else if (nMessageID != 0)
        text.LoadString(nMessageID);
    else
        text = GetRuntimeClass()->m_lpszClassName;
    return ::MessageBoxW(::GetActiveWindow(), text, nullptr, nType);
}

void CException::Delete()
{
    // An exception that does not own itself is left alone, so Delete may be called on any caught
    // pointer.
    if (m_bAutoDelete)
        delete this;
}

void AFXAPI AfxThrowMemoryException() { throw new CMemoryException; }
void AFXAPI AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AFXAPI AfxThrowResourceException() { throw new CResourceException; }
void AFXAPI AfxThrowUserException() { throw new CUserException; }
