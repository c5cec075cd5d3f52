// ToolTipProbe.h - looking into the thread's tooltip controls from a test:
// which tool a window has there and the text the tooltip shows for it.
#pragma once

#include <afxwin.h>

// The thread's tooltip that holds a tool of hWndOwner (null when none does),
// and that tool in ti.
HWND FindTool(HWND hWndOwner, TOOLINFOW& ti);
// The text the tooltip holds for a tool, as it asks for it.
CString ToolText(HWND hTip, const TOOLINFOW& tool);
