// Screenshot.cpp - the gallery's window captures.
#include "Screenshot.h"

#include <vector>

void PumpFor(DWORD nMilliseconds)
{
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < nMilliseconds) {
        MSG msg;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (msg.message == WM_QUIT || !AfxPumpMessage())
                return;
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
}

namespace {

// Copies cx by cy pixels from (x, y) of source into a BMP file.
BOOL WriteBitmapFrom(CDC& source, int x, int y, int cx, int cy, LPCTSTR lpszPath)
{
    CDC memory;
    memory.CreateCompatibleDC(&source);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&source, cx, cy))
        return FALSE;
    CBitmap* pOld = memory.SelectObject(&bitmap);
    memory.BitBlt(0, 0, cx, cy, &source, x, y, SRCCOPY);
    memory.SelectObject(pOld);

    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = cx;
    header.biHeight = cy;   // bottom-up, as BMP files store it
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const DWORD cbRow = static_cast<DWORD>((cx * 3 + 3) & ~3);
    std::vector<BYTE> bits(static_cast<size_t>(cbRow) * static_cast<size_t>(cy));
    if (!::GetDIBits(memory, bitmap, 0, static_cast<UINT>(cy), bits.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS))
        return FALSE;

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;   // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(bits.size());

    HANDLE hFile = ::CreateFileW(lpszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD cbWritten = 0;
    BOOL bOk = ::WriteFile(hFile, &file, sizeof(file), &cbWritten, nullptr) &&
               ::WriteFile(hFile, &header, sizeof(header), &cbWritten, nullptr) &&
               ::WriteFile(hFile, bits.data(), static_cast<DWORD>(bits.size()), &cbWritten, nullptr);
    ::CloseHandle(hFile);
    return bOk;
}

} // namespace

BOOL WriteWindowBitmap(HWND hWnd, LPCTSTR lpszPath)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    // PrintWindow draws nothing under Wine: copy from the window's own DC.
    CWindowDC source(CWnd::FromHandle(hWnd));
    return WriteBitmapFrom(source, 0, 0, rect.Width(), rect.Height(), lpszPath);
}

BOOL WriteScreenBitmap(const CRect& rect, LPCTSTR lpszPath)
{
    CWindowDC screen(nullptr);
    return WriteBitmapFrom(screen, rect.left, rect.top, rect.Width(), rect.Height(), lpszPath);
}
