// DibInfo.h - the pixel layout shared by the drawing code inside Orbal.dll (not exported).
#pragma once

#include <windows.h>

// A 32-bit top-down device-independent bitmap of cx by cy pixels: row 0 is the
// top and each pixel is one DWORD, so the bits read as an array of rows.
inline BITMAPINFO TiTopDownDibInfo(int cx, int cy)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    return bmi;
}
