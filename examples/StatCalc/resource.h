//{{NO_DEPENDENCIES}}
// Used by StatCalc.rc
//
#define IDM_ABOUTBOX                    0x0010
#define IDD_ABOUTBOX                    100
#define IDS_ABOUTBOX                    101
#define IDD_STATCALC_DIALOG             102
#define IDR_MAINFRAME                   128
// Control IDs 1000 to 1006 name the main dialog's controls; _APS_NEXT_CONTROL_VALUE below is 1007,
// the next free one, so a control added by hand should take 1007 and raise that value to match.
#define IDC_NUMBERS                     1000
#define IDC_DECIMALS                    1001
#define IDC_SUM                         1002
#define IDC_MEAN                        1003
#define IDC_STDDEV                      1004
#define IDC_COPY                        1005
#define IDC_RESULT                      1006

// Next default values for new objects
//
#ifdef APSTUDIO_INVOKED
#ifndef APSTUDIO_READONLY_SYMBOLS
#define _APS_NEXT_RESOURCE_VALUE        130
#define _APS_NEXT_COMMAND_VALUE         32771
#define _APS_NEXT_CONTROL_VALUE         1007
#define _APS_NEXT_SYMED_VALUE           101
#endif
#endif
