// resource.h - dialog_app.exe's resources.
#pragma once

#define IDD_APP_MAIN 100
