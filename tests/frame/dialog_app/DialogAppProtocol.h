// DialogAppProtocol.h - what dialog_app.exe (a small program on
// CTiWinApp_Dialog) and the tests that start it agree on.
//
// Command line, every switch optional:
//   --data <folder>      the options folder (settings file and Temp\)
//   --name <name>        the options' application name, also the instance mutex
//   --log <file>         appends one UTF-8 line per event (below)
//   --mark <text>        a value of its own saved in the settings file as <Mark>
//   --single             the single-instance switch on
//   --wake               the wake-up message set to kWakeMessage
//   --autorun <0|1>      the options' "AutoRun" flag
//   --hide               the options' "HideTaskbarIcon" flag
//   --proxy <host:port>  the options' proxy, enabled
//   --show <hidden|minimized>  how the main dialog shows itself once up
//   --force-close <s>    calls ForceClose(s) once the main dialog is up
//
// Log lines: "<pid> <event> <details>"; events: proxy <text or "direct">,
// ready <main dialog handle> <owner handle> <locale name>, woken, exit.
#pragma once

#include <windows.h>

// The wake-up message of --wake.
const UINT kWakeMessage = WM_APP + 7;
// The file the program leaves in its temporary folder while it runs.
const wchar_t kTempFileName[] = L"download.part";
