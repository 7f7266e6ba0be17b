#pragma once
// Resource and control identifiers of the script editor window. They start at
// 200 and 2001 so that they never meet the main window's in resource.h.

#define IDD_SCRIPT_EDIT_FORM 200

#define IDC_SCRIPT_EDIT_MEMO 2001    // ScriptEditMemo: the whole script as text
#define IDC_SCRIPT_EDIT_STATUS 2002  // the status bar with the shortcut hints
