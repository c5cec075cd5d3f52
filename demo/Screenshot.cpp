// Screenshot.cpp - the gallery's window and screen captures.
#include "Screenshot.h"

#include <functional>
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

struct PopupSearch
{
    HWND hOwner;
    std::vector<HWND> found;
};

BOOL CALLBACK NoteOwnedPopup(HWND hCandidate, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<PopupSearch*>(lParam);
    if (hCandidate == pSearch->hOwner || !::IsWindowVisible(hCandidate))
        return TRUE;
    for (HWND hOwner = ::GetWindow(hCandidate, GW_OWNER); hOwner; hOwner = ::GetWindow(hOwner, GW_OWNER)) {
        if (hOwner == pSearch->hOwner) {
            pSearch->found.push_back(hCandidate);
            break;
        }
    }
    return TRUE;
}

// The visible windows of this thread that hWnd owns, directly or through
// another, topmost first.
std::vector<HWND> OwnedPopups(HWND hWnd)
{
    PopupSearch search{hWnd, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &NoteOwnedPopup, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Lets compose draw cx by cy pixels into a memory bitmap compatible with
// source, then writes them into a 24-bit BMP file.
BOOL WriteComposed(CDC& source, int cx, int cy, LPCTSTR lpszPath, const std::function<void(CDC&)>& compose)
{
    CDC memory;
    memory.CreateCompatibleDC(&source);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&source, cx, cy))
        return FALSE;
    CBitmap* pOld = memory.SelectObject(&bitmap);
    compose(memory);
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
    return WriteComposed(source, rect.Width(), rect.Height(), lpszPath, [&](CDC& memory) {
        memory.BitBlt(0, 0, rect.Width(), rect.Height(), &source, 0, 0, SRCCOPY);
        // Tips and popups of the window are windows of their own: lay them on top, lowest first.
        std::vector<HWND> popups = OwnedPopups(hWnd);
        for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
            CRect popup;
            ::GetWindowRect(*it, &popup);
            CWindowDC popupDC(CWnd::FromHandle(*it));
            memory.BitBlt(popup.left - rect.left, popup.top - rect.top, popup.Width(), popup.Height(), &popupDC, 0,
                          0, SRCCOPY);
        }
    });
}

BOOL WriteScreenBitmap(const CRect& rect, LPCTSTR lpszPath)
{
    CWindowDC screen(nullptr);
    return WriteComposed(screen, rect.Width(), rect.Height(), lpszPath, [&](CDC& memory) {
        memory.BitBlt(0, 0, rect.Width(), rect.Height(), &screen, rect.left, rect.top, SRCCOPY);
    });
}
