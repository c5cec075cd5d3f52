// AppModule.cpp - the framework's WinMain, linked into each application
// (library OrbalAfxMain): the program's life is AfxWinMain in the framework DLL.
#include "afxwin.h"

extern "C" int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
