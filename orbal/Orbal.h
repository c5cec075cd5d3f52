// Orbal.h - the one header an application includes to use Orbal.dll.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "draw/TiColorManager.h"
#include "draw/TiColorRef.h"
#include "draw/TiDCScope.h"
#include "draw/TiGdiHelper.h"
#include "draw/TiGradientColor.h"
#include "draw/TiImageHelper.h"
#include "frame/TiResourceScope.h"
#include "frame/TiString.h"
#include "system/TiOSVersionInfo.h"
#include "windows/TiWndBase.h"
#include "windows/TiWndHook.h"
