// Orbal.h - the one header an application includes to use Orbal.dll.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "frame/TiBuffer.h"
#include "frame/TiFile.h"
#include "frame/TiFileFunctions.h"
#include "frame/TiMyTime.h"
#include "frame/TiRegistry.h"
#include "frame/TiResourceScope.h"
#include "frame/TiSplitPath.h"
#include "frame/TiString.h"
#include "net/TiFtpClient.h"
#include "net/TiHttpClient.h"
#include "net/TiHttpPostFile.h"
#include "net/TiInternetSession.h"
#include "net/TiWebGrabBase.h"
#include "system/TiOSVersionInfo.h"
