// The ids of the desktop program's resources and controls, shared by the
// resource script and the code. The dialogs and their controls keep the ids
// of the original program, which its users' macros and tools may know.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_ZANDOR_DIALOG 102
#define IDD_COMPILE 103
#define IDD_MESSAGE 104
#define IDR_MAINFRAME 128
#define IDR_TRANSLATOR 129
#define IDR_CODEVIEW 130

// The window class of the translator window's panes.
#define CODEVIEW_CLASS "ZandorCodeView"

// The About item of the translator window's system menu.
#define IDM_ABOUTBOX 0x0010

// The translator window.
#define IDC_SOURCE 1000
#define IDC_COMPILE_FILE 1001
#define IDC_STATUS 1002
#define IDC_RESULT 1003
#define IDC_TRANSLATE 1004
#define IDC_MODULE 1005
#define IDC_DIALOG 1006
#define ID_FILE_OPEN 32771
#define ID_FILE_SAVE 32772
#define ID_APP_ABOUT 32773

// The compile dialog: the fields and their "..." buttons, in pairs.
#define IDC_BROWSE_ERT 1007
#define IDC_ERT 1008
#define IDC_COMPILE 1009
#define IDC_RESOURCE 1010
#define IDC_BROWSE_RESOURCE 1011
#define IDC_RESOURCE_H 1012
#define IDC_BROWSE_RESOURCE_H 1013
#define IDC_MODULE_CPP 1014
#define IDC_BROWSE_MODULE_CPP 1015
#define IDC_MODULE_H 1016
#define IDC_BROWSE_MODULE_H 1017
#define IDC_OUTPUT 1020
#define IDC_BROWSE_OUTPUT 1021
#define IDC_TEMPLATE 1022
#define IDC_BROWSE_TEMPLATE 1023

// The About box.
#define IDC_VERSION 1030
#define IDC_ADDRESS 1031

// The message box: its icon, the message, details and source lines, and the
// offer to open the output directory.
#define IDC_MESSAGE_ICON 1040
#define IDC_MESSAGE_TEXT 1041
#define IDC_MESSAGE_DETAILS 1042
#define IDC_MESSAGE_SOURCE 1043
#define IDC_OPEN_OUTPUT 1044
