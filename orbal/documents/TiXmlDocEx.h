// TiXmlDocEx.h - CTiXmlDocEx, CTiXmlDoc with typed getters that take a
// default and a formatted attribute setter, for settings-style documents.
#pragma once

#include "TiXmlDoc.h"

// Every getter returns whether the element or attribute was found; when it
// was not, the output receives the default. Numbers are read as the runtime's
// _wtoi, _wtol, wcstoul (base 10) and wcstod read them.
class AFX_EXT_CLASS CTiXmlDocEx : public CTiXmlDoc
{
public:
    using CTiXmlDoc::CTiXmlDoc;
    CTiXmlDocEx() = default;
    CTiXmlDocEx(const CTiXmlDocEx& other) = default;
    CTiXmlDocEx& operator=(const CTiXmlDocEx& other) = default;

// Navigation
    // FindElem(name) and, when found, IntoElem().
    bool IntoElemPro(TiXmlStr name);

// The data of the next sibling element named name
    bool GetElem(TiXmlStr name, int& out, int defaultValue);
    bool GetElem(TiXmlStr name, long& out, long defaultValue);
    bool GetElem(TiXmlStr name, unsigned long& out, unsigned long defaultValue);
    bool GetElem(TiXmlStr name, double& out, double defaultValue);
    bool GetElem(TiXmlStr name, CString& out, LPCTSTR defaultValue);

// The data of the next child element named name
    bool GetChildElem(TiXmlStr name, int& out, int defaultValue);
    bool GetChildElem(TiXmlStr name, long& out, long defaultValue);
    bool GetChildElem(TiXmlStr name, unsigned long& out, unsigned long defaultValue);
    bool GetChildElem(TiXmlStr name, double& out, double defaultValue);
    bool GetChildElem(TiXmlStr name, CString& out, LPCTSTR defaultValue);

// An attribute of the main element; an empty value counts as absent
    bool GetAttribPro(TiXmlStr name, int& out, int defaultValue) const;
    bool GetAttribPro(TiXmlStr name, long& out, long defaultValue) const;
    bool GetAttribPro(TiXmlStr name, unsigned long& out, unsigned long defaultValue) const;
    bool GetAttribPro(TiXmlStr name, double& out, double defaultValue) const;
    bool GetAttribPro(TiXmlStr name, CString& out, LPCTSTR defaultValue) const;

// An attribute of the child element; an empty value counts as absent
    bool GetChildAttribPro(TiXmlStr name, int& out, int defaultValue) const;
    bool GetChildAttribPro(TiXmlStr name, long& out, long defaultValue) const;
    bool GetChildAttribPro(TiXmlStr name, unsigned long& out, unsigned long defaultValue) const;
    bool GetChildAttribPro(TiXmlStr name, double& out, double defaultValue) const;
    bool GetChildAttribPro(TiXmlStr name, CString& out, LPCTSTR defaultValue) const;

// Setting
    // Formats value with the narrow printf format and adds it as an attribute
    // of the main (child) element.
    bool AddAttribPro(TiXmlStr name, double value, const char* format);
    bool AddChildAttribPro(TiXmlStr name, double value, const char* format);

private:
    template <typename T, typename D>
    bool ElemValue(TiXmlStr name, T& out, D defaultValue);
    template <typename T, typename D>
    bool ChildElemValue(TiXmlStr name, T& out, D defaultValue);
    template <typename T, typename D>
    bool AttribValue(const CString& value, T& out, D defaultValue) const;
};
