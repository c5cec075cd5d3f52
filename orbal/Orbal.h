// Orbal.h - the one header an application includes to use Orbal.dll.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "crypto/TiDigitalEncrypt.h"
#include "crypto/TiEncryption.h"
#include "crypto/TiEtnDes.h"
#include "crypto/TiEtnMd5.h"
#include "crypto/TiStringCipher.h"
#include "documents/TiINIFile.h"
#include "documents/TiSimpleExcel.h"
#include "documents/TiXmlDoc.h"
#include "documents/TiXmlDocEx.h"
#include "draw/TiColorManager.h"
#include "draw/TiColorRef.h"
#include "draw/TiDCScope.h"
#include "draw/TiGdiHelper.h"
#include "draw/TiGradientColor.h"
#include "draw/TiImageHelper.h"
#include "frame/TiBuffer.h"
#include "frame/TiFile.h"
#include "frame/TiFileFunctions.h"
#include "frame/TiMyTime.h"
#include "frame/TiRegistry.h"
#include "frame/TiResourceScope.h"
#include "frame/TiSplitPath.h"
#include "frame/TiString.h"
#include "system/TiOSVersionInfo.h"
#include "windows/TiWndBase.h"
#include "windows/TiWndHook.h"
