// MessagePump.h - driving windows from a test through the framework's pump,
// so that PreTranslateMessage sees what the test posts.
#pragma once

#include <afxwin.h>

#include <functional>

// Pumps until the queue is empty.
void PumpPending();
// Pumps until bDone() holds or nTimeoutMs pass; returns bDone().
bool PumpUntil(const std::function<bool()>& bDone, DWORD nTimeoutMs = 2000);
// Posts a key press (down and up) to the window, as the keyboard would.
void PostKey(HWND hWnd, UINT nVirtKey);
// Posts a left click at a client point of the window.
void PostClick(HWND hWnd, POINT ptClient);
