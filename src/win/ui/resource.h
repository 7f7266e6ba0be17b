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
#define IDR_OPTIONS_MENU 151  // the option toggles
#define IDR_LIST_ACCEL 152    // shortcuts while the script list has the focus
#define IDR_MAIN_ACCEL 153    // shortcuts of the option toggles
// The drop-down menu of "热键".
#define IDR_SET_HOT_KEY_MENU 154

// The main window.
#define IDC_SCRIPT_GROUP 1001     // group box "当前脚本"
#define IDC_SCRIPT_LIST 1002      // the script list
#define IDC_PAGE_CONTROL 1003     // the action pages
#define IDC_SCRIPT_FILE_NAME 1004  // the imported script's file name
#define IDC_SEND_TYPE_GROUP 1010   // the send method radio group
#define IDC_SEND_TYPE_FIRST 1011  // five radio items in SendMethod order
#define IDC_SEND_TYPE_LAST 1015
#define IDC_RUN_BUTTON 1020       // run / stop
#define IDC_EXPORT_BUTTON 1021    // export
#define IDC_IMPORT_BUTTON 1022    // import
#define IDC_HOT_KEYS_BUTTON 1023  // hot keys
#define IDC_QUIT_BUTTON 1024      // quit
#define IDC_TARGET_PANEL 1030     // target icon panel
#define IDC_TARGET_ICON 1031      // the target icon inside it
#define IDC_TARGET_PANEL_TEXT 1032
#define IDC_STATUS_BAR 1040
#define IDC_HOT_KEY_EDIT 1041  // the hot key editor
#define IDC_SHOW_ON_STOP 1042  // "停止时是否唤出"
#define IDC_LBL_HELP 1043  // "使用方法": opens the help window (Chinese systems only)

// The common values of the next line: loop count, delay, step.
#define IDC_NEXT_LINE_VALUES 1050
#define IDC_LOOP_COUNT 1051
#define IDC_SLEEP_TIME 1052
#define IDC_STEP 1053
#define IDC_SECOND_LEVEL_TIME 1054

// The inline line editor.
#define IDC_LINE_EDITOR 1060
#define IDC_LINE_EDITOR_CAPTION 1061
#define IDC_LINE_EDITOR_EDIT 1062
#define IDC_LINE_EDITOR_HELP 1063

// "键盘"
#define IDC_FUNC_KEY_LIST 1101
#define IDC_KEY_LIST 1102
#define IDC_PRESS_TYPE 1103
#define IDC_KEY_ADD 1104
#define IDC_KEY_SHIFT_HINT 1105  // the Shift combination note

// "鼠标"
#define IDC_MOUSE_TYPE 1201
#define IDC_MOUSE_FROM 1202
#define IDC_MOUSE_X_FROM 1203
#define IDC_MOUSE_Y_FROM 1204
#define IDC_MOUSE_TO 1205
#define IDC_MOUSE_X 1206
#define IDC_MOUSE_Y 1207
#define IDC_MOUSE_FLOATING_POINT 1208
#define IDC_DB_CLICK_SLEEP_TIME 1209
#define IDC_MOUSE_ADD 1210

// "改键"
#define IDC_REMAP_KEY 1301
#define IDC_REMAP_KEY_ADD 1302
#define IDC_REMAP_MOUSE_KEY 1303
#define IDC_REMAP_MOUSE_ADD 1304

// "找图"
#define IDC_FIND_IMAGE_CONDITION 1401
#define IDC_IMAGE_LIST 1402
#define IDC_FIND_BMP_LEFT 1403
#define IDC_FIND_BMP_TOP 1404
#define IDC_FIND_BMP_WIDTH 1405
#define IDC_FIND_BMP_HEIGHT 1406
#define IDC_FIND_IMAGE_ADD 1407
#define IDC_CAPTURE_BUTTON 1408     // capture
#define IDC_SAVE_PICTURE 1409       // save the picture
#define IDC_REMOVE_PICTURE 1410     // remove the image list entry
#define IDC_PICK_TOP_LEFT 1411      // top-left corner picker
#define IDC_PICK_BOTTOM_RIGHT 1412  // bottom-right corner picker
#define IDC_PICTURE_PREVIEW 1413    // the preview picture

// "取色"
#define IDC_COLOR_CONDITION 1501
#define IDC_COLOR_SWATCH 1502
#define IDC_COLOR_X 1503
#define IDC_COLOR_Y 1504
#define IDC_COLOR_ADD 1505

// "喊话"
#define IDC_TEXT_TO_SEND 1601
#define IDC_AUTO_ADD_RANDOM 1602
#define IDC_TEXT_ADD 1603

// "声音"
#define IDC_SOUND_FILE 1701
#define IDC_ADD_SOUND 1702     // add a sound
#define IDC_REMOVE_SOUND 1703  // remove the sound list entry
#define IDC_LISTEN_SOUND 1704  // listen
#define IDC_SOUND_ADD 1705

// "屏蔽": the six system-key boxes and "保存设置".
#define IDC_FILTER_SYS_KEY_FIRST 1801
#define IDC_FILTER_SYS_KEY_LAST 1806
#define IDC_FILTER_SAVE 1807

// "换肤" and "语言"
#define IDC_SKIN_LIST 1851
#define IDC_LANGUAGE_LIST 1901
#define IDC_LANGUAGE_SAVE 1902

// The script list's pop-up menu.
#define IDM_DELETE_LINE 40001          // delete the line
#define IDM_DELETE_ALL 40002           // delete all
#define IDM_EDIT_LINE 40003            // edit the line
#define IDM_COPY_TO_END 40007          // copy to the end
#define IDM_COPY_BELOW 40008           // copy below
#define IDM_FIRST_LEVEL_JUMP 40009     // first-level jump
#define IDM_SCRIPT_EDITOR 40017        // script editor
#define IDM_SECOND_LEVEL_JUMP 40019    // second-level jump
#define IDM_SUB_PROCEDURE_START 40020  // sub-procedure start

// The option toggles.
#define IDM_BACKGROUND_FIND_IMAGE 40101
#define IDM_COLOR_TOLERANCE 40102           // colour tolerance
#define IDM_SEARCH_BY_TOP_LEFT_COLOR 40103  // search by the top-left colour
#define IDM_REWRITE_SEND_METHOD 40104
#define IDM_EXECUTION_MODE 40105

// The drop-down menu of "热键".
#define IDM_SET_RUN_SCRIPT_HOTKEY 40201
#define IDM_SET_CAPTURE_HOTKEY 40202
#define IDM_SET_RECORD_HOTKEY 40203

// The record control and its drop-down menu.
#define IDC_BTN_RECORD 1950
#define IDM_RECORD_MOVES 40301
#define IDM_RECORD_FIXED_DELAY 40302
#define IDM_RECORD_TOLERANCE_FIRST 40310  // one item per kMoveTolerances entry
