// ComSupport.cpp - the narrow/BSTR conversions behind the compiler's COM
// helper classes (_variant_t, _bstr_t). comdef.h raises their errors as
// _com_error exceptions; the conversions live here, once for every module.
#include "afx.h"

#include <comdef.h>

#include <cstring>

namespace _com_util {

__declspec(dllexport) BSTR WINAPI ConvertStringToBSTR(const char* pSrc)
{
    if (pSrc == nullptr)
        return nullptr;
    const int length = static_cast<int>(std::strlen(pSrc));
    const int chars = ::MultiByteToWideChar(CP_ACP, 0, pSrc, length, nullptr, 0);
    BSTR result = ::SysAllocStringLen(nullptr, chars);
    if (result == nullptr)
        _com_issue_error(E_OUTOFMEMORY);
    ::MultiByteToWideChar(CP_ACP, 0, pSrc, length, result, chars);
    return result;
}

__declspec(dllexport) char* WINAPI ConvertBSTRToString(BSTR pSrc)
{
    if (pSrc == nullptr)
        return nullptr;
    const int length = static_cast<int>(::SysStringLen(pSrc));
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, pSrc, length, nullptr, 0, nullptr, nullptr);
    char* result = new char[bytes + 1];
    ::WideCharToMultiByte(CP_ACP, 0, pSrc, length, result, bytes, nullptr, nullptr);
    result[bytes] = 0;
    return result;
}

} // namespace _com_util
