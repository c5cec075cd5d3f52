// Orbal.h - the one header an application includes to use Orbal.dll.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "frame/TiResourceScope.h"
#include "documents/TiXmlDoc.h"
#include "frame/TiString.h"
#include "system/TiOSVersionInfo.h"
