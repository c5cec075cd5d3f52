// Conversions.cpp - the conversions behind CA2W, CW2A and their kin
// (afxconv.h): into the caller's buffer when the text fits, else onto the heap.
#include "afx.h"

#include <cstdlib>
#include <string>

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

template <class TChar>
TChar* Copy(const TChar* psz, TChar* pBuffer, int nBuffer)
{
    if (psz == nullptr)
        return nullptr;
    const size_t nChars = std::char_traits<TChar>::length(psz) + 1;
    TChar* pText = Destination(static_cast<int>(nChars), pBuffer, nBuffer);
    std::char_traits<TChar>::copy(pText, psz, nChars);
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

LPWSTR AFXAPI AfxCopyWideText(LPCWSTR psz, UINT, LPWSTR pBuffer, int nBuffer) { return Copy(psz, pBuffer, nBuffer); }

LPSTR AFXAPI AfxCopyNarrowText(LPCSTR psz, UINT, LPSTR pBuffer, int nBuffer) { return Copy(psz, pBuffer, nBuffer); }

void AFXAPI AfxFreeConvertedText(void* pText, const void* pBuffer)
{
    if (pText != pBuffer)
        std::free(pText);
}
