// afxobj.h - the root of the framework's class tree and its run-time class
// information.
//
// Classes: CRuntimeClass, CObject, CException and the framework's simple
// exceptions. Macros: DECLARE_/IMPLEMENT_DYNAMIC, DECLARE_/IMPLEMENT_DYNCREATE,
// RUNTIME_CLASS.
#pragma once

#include "afxver.h"

class CObject;

// One record per class that declares itself dynamic. Base classes are reached
// through a function so that a record may name a base living in another DLL
// without depending on the order of static initialisation.
struct AFX_FRAMEWORK_API CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (PASCAL* m_pfnCreateObject)();            // null unless the class is DYNCREATE
    CRuntimeClass* (PASCAL* m_pfnGetBaseClass)();       // null for CObject

    // A new object of the class, or null when it cannot be created dynamically.
    CObject* CreateObject() const;
    // True when this class is pBaseClass or derives from it.
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class AFX_FRAMEWORK_API CObject
{
public:
    static const CRuntimeClass classCObject;
    static CRuntimeClass* PASCAL _GetBaseClass();

    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    // True when the object's class is pClass or derives from it.
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    virtual void AssertValid() const {}

protected:
    CObject() = default;

private:
    CObject(const CObject&) = delete;
    void operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)                                  \
protected:                                                           \
    static CRuntimeClass* PASCAL _GetBaseClass();                    \
public:                                                              \
    static const CRuntimeClass class##class_name;                    \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name)                                \
    DECLARE_DYNAMIC(class_name)                                      \
    static CObject* PASCAL CreateObject();

#define _IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)               \
    CRuntimeClass* PASCAL class_name::_GetBaseClass() { return RUNTIME_CLASS(base_class_name); } \
    const CRuntimeClass class_name::class##class_name = {                                    \
        #class_name, sizeof(class_name), wSchema, pfnNew, &class_name::_GetBaseClass};       \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    _IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                      \
    CObject* PASCAL class_name::CreateObject() { return new class_name; }     \
    _IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Framework exceptions are thrown by pointer and released by the catcher
// with Delete().
class AFX_FRAMEWORK_API CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

    // Copies a description of the error into the caller's buffer; FALSE when there is none.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr);
    // Shows the description in a message box.
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);
    // Frees a heap-allocated exception; harmless on one that is not auto-deleted.
    void Delete();

protected:
    BOOL m_bAutoDelete;
};

class AFX_FRAMEWORK_API CMemoryException : public CException
{
    DECLARE_DYNAMIC(CMemoryException)
};

class AFX_FRAMEWORK_API CNotSupportedException : public CException
{
    DECLARE_DYNAMIC(CNotSupportedException)
};

class AFX_FRAMEWORK_API CResourceException : public CException
{
    DECLARE_DYNAMIC(CResourceException)
};

class AFX_FRAMEWORK_API CUserException : public CException
{
    DECLARE_DYNAMIC(CUserException)
};

[[noreturn]] AFX_FRAMEWORK_API void AFXAPI AfxThrowMemoryException();
[[noreturn]] AFX_FRAMEWORK_API void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] AFX_FRAMEWORK_API void AFXAPI AfxThrowResourceException();
[[noreturn]] AFX_FRAMEWORK_API void AFXAPI AfxThrowUserException();
