// Conversions.cpp - the conversions behind CA2W, CW2A and their kin
// (afxconv.h): into the caller's buffer when the text fits, else onto the heap.
#include "afx.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// Where nChars characters go: the caller's buffer when they fit, else a new
// block; throws CMemoryException when there is no room.
template <class TChar>
TChar* Destination(int nChars, TChar* pBuffer, int nBuffer)
{
    if (nChars <= nBuffer)
        return pBuffer;
    auto* pText = static_cast<TChar*>(std::malloc(static_cast<size_t>(nChars) * sizeof(TChar)));
    if (pText == nullptr)
        AfxThrowMemoryException();
    return pText;
}

} // namespace

LPWSTR AFXAPI AfxConvertToWide(LPCSTR psz, UINT nCodePage, LPWSTR pBuffer, int nBuffer)
{
    if (psz == nullptr)
        return nullptr;
    const int nChars = ::MultiByteToWideChar(nCodePage, 0, psz, -1, nullptr, 0);
    if (nChars <= 0) {
        // An unknown code page: empty text rather than garbage.
        pBuffer[0] = 0;
        return pBuffer;
    }
    LPWSTR pText = Destination(nChars, pBuffer, nBuffer);
    ::MultiByteToWideChar(nCodePage, 0, psz, -1, pText, nChars);
    return pText;
}

LPSTR AFXAPI AfxConvertToNarrow(LPCWSTR psz, UINT nCodePage, LPSTR pBuffer, int nBuffer)
{
    if (psz == nullptr)
        return nullptr;
    const int nBytes = ::WideCharToMultiByte(nCodePage, 0, psz, -1, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0) {
        pBuffer[0] = 0;
        return pBuffer;
    }
    LPSTR pText = Destination(nBytes, pBuffer, nBuffer);
    ::WideCharToMultiByte(nCodePage, 0, psz, -1, pText, nBytes, nullptr, nullptr);
    return pText;
}

LPWSTR AFXAPI AfxCopyWideText(LPCWSTR psz, LPWSTR pBuffer, int nBuffer)
{
    if (psz == nullptr)
        return nullptr;
    const int nChars = static_cast<int>(std::wcslen(psz)) + 1;
    LPWSTR pText = Destination(nChars, pBuffer, nBuffer);
    std::wmemcpy(pText, psz, static_cast<size_t>(nChars));
    return pText;
}

LPSTR AFXAPI AfxCopyNarrowText(LPCSTR psz, LPSTR pBuffer, int nBuffer)
{
    if (psz == nullptr)
        return nullptr;
    const int nBytes = static_cast<int>(std::strlen(psz)) + 1;
    LPSTR pText = Destination(nBytes, pBuffer, nBuffer);
    std::memcpy(pText, psz, static_cast<size_t>(nBytes));
    return pText;
}

void AFXAPI AfxFreeConvertedText(void* pText, const void* pBuffer)
{
    if (pText != pBuffer)
        std::free(pText);
}
