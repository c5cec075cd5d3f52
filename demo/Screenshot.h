// Screenshot.h - writing a window's pixels to a bitmap file, for the gallery.
#pragma once

#include <afxwin.h>

// Pumps the framework's messages for about nMilliseconds, so windows paint.
void PumpFor(DWORD nMilliseconds);
// Writes the whole window, frame included, with the visible tips and popups
// it owns on top, as a 24-bit BMP file.
BOOL WriteWindowBitmap(HWND hWnd, LPCTSTR lpszPath);
// Writes what the screen shows in rect (windows on top included) as a 24-bit BMP file.
BOOL WriteScreenBitmap(const CRect& rect, LPCTSTR lpszPath);
