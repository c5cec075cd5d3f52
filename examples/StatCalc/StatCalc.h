// StatCalc.h : the application class
//

#pragma once

#ifndef __AFXWIN_H__
	#error "include 'pch.h' before including this file"
#endif

#include "resource.h"		// resource identifiers


// CStatCalcApp:
// runs the main dialog; see StatCalc.cpp
//

class CStatCalcApp : public CWinApp
{
public:
	CStatCalcApp();

// Overrides
public:
	virtual BOOL InitInstance();

// Implementation

	DECLARE_MESSAGE_MAP()
};

extern CStatCalcApp theApp;
