// TiXmlDocEx.cpp - CTiXmlDocEx.
#include "TiXmlDocEx.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

// Each Convert overload picks the runtime parser for its output type, so Take is written once for
// all of them; leading digits are used and text that does not start with a number gives 0, so
// "12px" reads as 12 and "abc" as 0.
void Convert(const CString& text, int& out) { out = _wtoi(text); }
void Convert(const CString& text, long& out) { out = _wtol(text); }
void Convert(const CString& text, unsigned long& out) { out = std::wcstoul(text, nullptr, 10); }
void Convert(const CString& text, double& out) { out = std::wcstod(text, nullptr); }
// The string form copies the text unchanged, so a found but empty element gives an empty string,
// not the default.
void Convert(const CString& text, CString& out) { out = text; }

// Stores the converted text when found, the default otherwise.
template <typename T, typename D>
bool Take(bool found, const CString& text, T& out, D defaultValue)
{
    // With GetElem(name, w, 100) and no such element, w becomes 100 and false is returned; an
    // element holding "abc" read into an int gives 0 and true, so only the return value tells
    // absence from bad text.
    if (found)
        Convert(text, out);
    else
        out = defaultValue;
    return found;
}

// Formats one double with a caller-supplied narrow printf format into a fixed 256-byte buffer; the
// value is the format's only argument.
CString FormatNumber(double value, const char* format)
{
    char buffer[256];
    // At most 255 characters are allowed; _snprintf returns a negative count when the text is cut
    // off and then leaves no terminator.
    const int written = _snprintf(buffer, sizeof(buffer) - 1, format, value);
    // Terminates after the written text, or at the last byte when cut off: "%.2f" with 3.14159
    // writes "3.14", so written is 4 and buffer[4] becomes 0.
    buffer[written < 0 ? sizeof(buffer) - 1 : static_cast<size_t>(written)] = 0;
    return CString(buffer);
}

} // namespace

// The short-circuit runs IntoElem only after FindElem matched, so the result is false when no
// element matched or when IntoElem itself fails.
bool CTiXmlDocEx::IntoElemPro(TiXmlStr name) { return FindElem(name) && IntoElem(); }

template <typename T, typename D>
bool CTiXmlDocEx::ElemValue(TiXmlStr name, T& out, D defaultValue)
{
    const bool found = FindElem(name);
    // GetData is called only after FindElem succeeded, so on a miss no data is read and the
    // default goes to out.
    return Take(found, found ? GetData() : CString(), out, defaultValue);
}

template <typename T, typename D>
bool CTiXmlDocEx::ChildElemValue(TiXmlStr name, T& out, D defaultValue)
{
    const bool found = FindChildElem(name);
    // As for ElemValue, GetChildData is read only when FindChildElem matched.
    return Take(found, found ? GetChildData() : CString(), out, defaultValue);
}

template <typename T, typename D>
bool CTiXmlDocEx::AttribValue(const CString& value, T& out, D defaultValue) const
{
    // An attribute present with an empty value cannot be told from a missing one, so both give the
    // default and return false.
    return Take(!value.IsEmpty(), value, out, defaultValue);
}

// The overloads differ only in output type; the CString form takes its default as LPCTSTR, which
// Take assigns into the CString.
bool CTiXmlDocEx::GetElem(TiXmlStr name, int& out, int defaultValue) { return ElemValue(name, out, defaultValue); }
bool CTiXmlDocEx::GetElem(TiXmlStr name, long& out, long defaultValue) { return ElemValue(name, out, defaultValue); }
bool CTiXmlDocEx::GetElem(TiXmlStr name, unsigned long& out, unsigned long defaultValue) { return ElemValue(name, out, defaultValue); }
bool CTiXmlDocEx::GetElem(TiXmlStr name, double& out, double defaultValue) { return ElemValue(name, out, defaultValue); }
bool CTiXmlDocEx::GetElem(TiXmlStr name, CString& out, LPCTSTR defaultValue) { return ElemValue(name, out, defaultValue); }

bool CTiXmlDocEx::GetChildElem(TiXmlStr name, int& out, int defaultValue) { return ChildElemValue(name, out, defaultValue); }
bool CTiXmlDocEx::GetChildElem(TiXmlStr name, long& out, long defaultValue) { return ChildElemValue(name, out, defaultValue); }
bool CTiXmlDocEx::GetChildElem(TiXmlStr name, unsigned long& out, unsigned long defaultValue) { return ChildElemValue(name, out, defaultValue); }
bool CTiXmlDocEx::GetChildElem(TiXmlStr name, double& out, double defaultValue) { return ChildElemValue(name, out, defaultValue); }
bool CTiXmlDocEx::GetChildElem(TiXmlStr name, CString& out, LPCTSTR defaultValue) { return ChildElemValue(name, out, defaultValue); }

bool CTiXmlDocEx::GetAttribPro(TiXmlStr name, int& out, int defaultValue) const { return AttribValue(GetAttrib(name), out, defaultValue); }
bool CTiXmlDocEx::GetAttribPro(TiXmlStr name, long& out, long defaultValue) const { return AttribValue(GetAttrib(name), out, defaultValue); }
bool CTiXmlDocEx::GetAttribPro(TiXmlStr name, unsigned long& out, unsigned long defaultValue) const { return AttribValue(GetAttrib(name), out, defaultValue); }
bool CTiXmlDocEx::GetAttribPro(TiXmlStr name, double& out, double defaultValue) const { return AttribValue(GetAttrib(name), out, defaultValue); }
bool CTiXmlDocEx::GetAttribPro(TiXmlStr name, CString& out, LPCTSTR defaultValue) const { return AttribValue(GetAttrib(name), out, defaultValue); }

bool CTiXmlDocEx::GetChildAttribPro(TiXmlStr name, int& out, int defaultValue) const { return AttribValue(GetChildAttrib(name), out, defaultValue); }
bool CTiXmlDocEx::GetChildAttribPro(TiXmlStr name, long& out, long defaultValue) const { return AttribValue(GetChildAttrib(name), out, defaultValue); }
bool CTiXmlDocEx::GetChildAttribPro(TiXmlStr name, unsigned long& out, unsigned long defaultValue) const { return AttribValue(GetChildAttrib(name), out, defaultValue); }
bool CTiXmlDocEx::GetChildAttribPro(TiXmlStr name, double& out, double defaultValue) const { return AttribValue(GetChildAttrib(name), out, defaultValue); }
bool CTiXmlDocEx::GetChildAttribPro(TiXmlStr name, CString& out, LPCTSTR defaultValue) const { return AttribValue(GetChildAttrib(name), out, defaultValue); }

bool CTiXmlDocEx::AddAttribPro(TiXmlStr name, double value, const char* format)
{
    // The number becomes narrow text, then a CString, before being added, so the format must match
    // a single double as for printf.
    const CString text = FormatNumber(value, format);
    return AddAttrib(name, TiXmlStr(text));
}

bool CTiXmlDocEx::AddChildAttribPro(TiXmlStr name, double value, const char* format)
{
    const CString text = FormatNumber(value, format);
    return AddChildAttrib(name, TiXmlStr(text));
}
