#pragma once
// Resource and control identifiers of Korvane's main window and its action
// pages. Control identifiers are unique across the window and all its pages,
// so a command names its control wherever the control lives.

// Dialogs.
#define IDD_MAIN_FORM 100
#define IDD_PAGE_KEY 101
#define IDD_PAGE_MOUSE 102
#define IDD_PAGE_REMAP 103
#define IDD_PAGE_FIND_IMAGE 104
#define IDD_PAGE_COLOR 105
#define IDD_PAGE_TEXT 106
#define IDD_PAGE_SOUND 107
#define IDD_PAGE_FILTER 108
#define IDD_PAGE_SKIN 109
#define IDD_PAGE_LANGUAGE 110

// Menus and accelerator tables.
#define IDR_LIST_MENU 150     // the script list's pop-up menu
#define IDR_OPTIONS_MENU 151  // PopupMenu1: the option toggles
#define IDR_LIST_ACCEL 152    // shortcuts while the script list has the focus
#define IDR_MAIN_ACCEL 153    // shortcuts of the option toggles
// SetHotKey: the drop-down menu of "热键".
#define IDR_SET_HOT_KEY_MENU 154

// The main window.
#define IDC_SCRIPT_GROUP 1001     // group box "当前脚本"
#define IDC_LST1 1002             // the script list
#define IDC_PAGE_CONTROL 1003     // sPageControl1: the action pages
#define IDC_LBL7 1004             // the imported script's file name
#define IDC_SEND_TYPE_GROUP 1010  // SendType radio group
#define IDC_SEND_TYPE_FIRST 1011  // five radio items in SendMethod order
#define IDC_SEND_TYPE_LAST 1015
#define IDC_BTN1 1020      // run / stop
#define IDC_BTN3 1021      // export
#define IDC_BTN4 1022      // import
#define IDC_BTN6 1023      // hot keys
#define IDC_SBUTTON3 1024  // quit
#define IDC_PNL1 1030      // target icon panel
#define IDC_IMG_DRAG 1031  // the target icon inside it
#define IDC_PNL1_TEXT 1032
#define IDC_STATUS_BAR 1040
#define IDC_HK1 1041            // the hot key editor
#define IDC_SUI_CHECKBOX1 1042  // "停止时是否唤出"
#define IDC_LBL_HELP 1043  // "使用方法": opens the help window (Chinese systems only)

// aSleep: the common values of the next line.
#define IDC_ASLEEP 1050
#define IDC_LOOP_COUNT 1051
#define IDC_SLEEP_TIME 1052
#define IDC_STEP 1053
#define IDC_TWO_LEVL_TIME 1054

// ChangFootText: the line editor.
#define IDC_CHANG_FOOT_TEXT 1060
#define IDC_FOOT_CAPTION 1061
#define IDC_EDT_FOOT_TEXT 1062
#define IDC_FOOT_HELP 1063

// "键盘"
#define IDC_FUNC_KEY_LIST 1101
#define IDC_KEY_LIST 1102
#define IDC_PRESS_TYPE 1103
#define IDC_SBUTTON2 1104
#define IDC_KEY_SHIFT_HINT 1105  // the Shift combination note

// "鼠标"
#define IDC_MOUSE_TYPE 1201
#define IDC_MOUSE_FROM 1202
#define IDC_MOUSE_X_FROM 1203
#define IDC_MOUSE_Y_FROM 1204
#define IDC_MOUSE_TO 1205
#define IDC_MOUSE_X 1206
#define IDC_MOUSE_Y 1207
#define IDC_SCHCKBX1 1208
#define IDC_DB_CLICK_SLEEP_TIME 1209
#define IDC_SBUTTON1 1210

// "改键"
#define IDC_CHANG_KEY 1301
#define IDC_SBUTTON14 1302
#define IDC_CHANG_MOUSE_KEY 1303
#define IDC_SBUTTON13 1304

// "找图"
#define IDC_IS_PICTURE 1401
#define IDC_IMAG_LIST 1402
#define IDC_FIND_BMP_LEFT 1403
#define IDC_FIND_BMP_TOP 1404
#define IDC_FIND_BMP_WIDTH 1405
#define IDC_FIND_BMP_HEIGH 1406
#define IDC_SBUTTON11 1407
#define IDC_SBUTTON12 1408   // capture
#define IDC_SBUTTON9 1409    // save the picture
#define IDC_SBUTTON10 1410   // remove the image list entry
#define IDC_SCHECKBOX7 1411  // top-left corner picker
#define IDC_SCHECKBOX8 1412  // bottom-right corner picker
#define IDC_IMAGE1 1413      // the preview picture

// "取色"
#define IDC_IF_COLOR 1501
#define IDC_SHAPE1 1502
#define IDC_COLOR_X 1503
#define IDC_COLOR_Y 1504
#define IDC_SBUTTON4 1505

// "喊话"
#define IDC_EDT_TEXTSTRING 1601
#define IDC_AUTO_ADD_RANDOM 1602
#define IDC_SUIBUTTON1 1603

// "声音"
#define IDC_SOUND_FILE 1701
#define IDC_SBUTTON5 1702  // add a sound
#define IDC_SBUTTON6 1703  // remove the sound list entry
#define IDC_SBUTTON8 1704  // listen
#define IDC_SBUTTON7 1705

// "屏蔽": the six system-key boxes and "保存设置".
#define IDC_FLITE_SYS_KEY_FIRST 1801
#define IDC_FLITE_SYS_KEY_LAST 1806
#define IDC_FILTER_SAVE 1807

// "换肤" and "语言"
#define IDC_SKIN_LIST 1851
#define IDC_LANGUAGE_LIST 1901
#define IDC_LANGUAGE_SAVE 1902

// The script list's pop-up menu.
#define IDM_N1 40001   // delete the line
#define IDM_N2 40002   // delete all
#define IDM_N3 40003   // edit the line
#define IDM_N7 40007   // copy to the end
#define IDM_N8 40008   // copy below
#define IDM_N9 40009   // first-level jump
#define IDM_N17 40017  // script editor
#define IDM_N19 40019  // second-level jump
#define IDM_N20 40020  // sub-procedure start

// PopupMenu1: the option toggles.
#define IDM_IS_USE_HOU_TAI_FIND_IMAGE 40101
#define IDM_N11 40102  // colour tolerance
#define IDM_N10 40103  // search by the top-left colour
#define IDM_AUTO_CHANG_SCRIPT_SEND_TYPE 40104
#define IDM_CHANG_EXE_TYPE 40105

// SetHotKey.
#define IDM_SET_RUN_SCRIPT_HOTKEY 40201
#define IDM_SET_CAPT_IMAGE_HOTKEY 40202
#define IDM_SET_RECORD_HOTKEY 40203

// The record control and its drop-down menu.
#define IDC_BTN_RECORD 1950
#define IDM_RECORD_MOVES 40301
#define IDM_RECORD_FIXED_DELAY 40302
#define IDM_RECORD_TOLERANCE_FIRST 40310  // one item per kMoveTolerances entry
