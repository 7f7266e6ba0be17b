#pragma once
// Resource and control identifiers of the update window. They start at 210
// and 2101 so that they never meet the main window's or the script editor's.

#define IDD_DISP_UPDATE_INFO 210

#define IDC_UPDATE_LOG 2101       // the change log, read-only
#define IDC_UPDATE_START 2102     // sButton1 "开始升级"
#define IDC_UPDATE_PROGRESS 2103  // the circular indicator, hidden until a download runs
