// Orbal.h - the one header an application includes to use Orbal.dll.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "frame/TiFileFunctions.h"
#include "frame/TiResourceScope.h"
#include "frame/TiSplitPath.h"
#include "frame/TiString.h"
#include "system/TiOSVersionInfo.h"
