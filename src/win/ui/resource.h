#pragma once
// Resource and control identifiers of Korvane's windows.

#define IDD_MAIN_FORM 100

#define IDC_SCRIPT_GROUP 1001    // group box "当前脚本"
#define IDC_LST1 1002            // the script list
#define IDC_PAGE_CONTROL 1003    // sPageControl1: the action pages
#define IDC_SEND_TYPE_GROUP 1010 // SendType radio group
#define IDC_SEND_TYPE_FIRST 1011 // five radio items in SendMethod order
#define IDC_SEND_TYPE_LAST 1015
#define IDC_BTN1 1020      // run / stop
#define IDC_BTN3 1021      // export
#define IDC_BTN4 1022      // import
#define IDC_BTN6 1023      // hot keys
#define IDC_SBUTTON3 1024  // quit
#define IDC_PNL1 1030      // target icon panel
#define IDC_STATUS_BAR 1040
