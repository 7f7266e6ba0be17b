/* dd32.dll: Korvane's virtual input library.
 *
 * Korvane loads this library from its own folder and finds its eleven entry
 * points by name. Every entry point uses the standard Windows calling
 * convention (__stdcall, the callee pops its arguments) and is exported under
 * its plain name (no "@n" suffix). The input goes in through SendInput: keys
 * as scan codes, as a keyboard would send them, and mouse moves as absolute
 * positions on the virtual desktop, so programs that read the keyboard by
 * scan code and games that ignore window messages see it like device input.
 *
 * Return convention of the action entries (DD_mov, DD_btn, DD_whl, DD_key,
 * DD_str, DD_MouseMove, DD_SnapPic): 1 when the system accepted everything,
 * 0 for an argument outside the documented values (nothing is sent then) or
 * when the system refused (SendInput is refused, for example, while another
 * desktop such as the lock screen takes the input).
 *
 * Injected events carry DD_EXTRA_INFO in dwExtraInfo, which low-level hooks
 * (KBDLLHOOKSTRUCT, MSLLHOOKSTRUCT) and GetMessageExtraInfo report, so that
 * Korvane's hooks can tell this library's input from the user's.
 *
 * Key codes (DD_todc, DD_key)
 * ---------------------------
 * A key code names a physical key by its scan code set 1 make code, the byte a
 * PC keyboard sends when the key goes down. Keys whose make code is prefixed
 * with 0xE0 carry DD_CODE_EXTENDED (0xE000) in the high byte. Valid codes are
 * 0x01..0x7F and 0xE001..0xE07F; 0 means "no key".
 *
 * DD_todc(virtual-key code) gives the code of the key that produces that
 * virtual-key code:
 *   - letters, digits and punctuation (VK '0'..'9', 'A'..'Z', VK_OEM_1..
 *     VK_OEM_8, VK_OEM_102): the key that carries them in the keyboard layout
 *     of the foreground window, so that a script made on one layout types the
 *     same characters on another (on AZERTY, 'A' gives 0x10); when the layout
 *     has no such key, the US position below;
 *   - every other key: the fixed code below, whatever the layout;
 *   - anything else (mouse buttons, codes outside 1..254, keys no standard
 *     keyboard has): 0.
 *
 *   VK                       code     VK                        code
 *   VK_ESCAPE     0x1B       0x01     VK_F1..VK_F10  0x70..79   0x3B..0x44
 *   '1'..'9'      0x31..39   0x02..0A VK_F11, VK_F12 0x7A, 7B   0x57, 0x58
 *   '0'           0x30       0x0B     VK_F13..VK_F23 0x7C..86   0x64..0x6E
 *   VK_OEM_MINUS  0xBD       0x0C     VK_F24         0x87       0x76
 *   VK_OEM_PLUS   0xBB       0x0D     VK_SNAPSHOT    0x2C       0xE037
 *   VK_BACK       0x08       0x0E     VK_SCROLL      0x91       0x46
 *   VK_TAB        0x09       0x0F     VK_PAUSE       0x13       0x45
 *   Q W E R T Y U I O P      0x10..19 VK_CANCEL      0x03       0xE046
 *   VK_OEM_4 [    0xDB       0x1A     VK_INSERT      0x2D       0xE052
 *   VK_OEM_6 ]    0xDD       0x1B     VK_HOME        0x24       0xE047
 *   VK_RETURN     0x0D       0x1C     VK_PRIOR       0x21       0xE049
 *   VK_CONTROL    0x11       0x1D     VK_DELETE      0x2E       0xE053
 *   VK_LCONTROL   0xA2       0x1D     VK_END         0x23       0xE04F
 *   A S D F G H J K L        0x1E..26 VK_NEXT        0x22       0xE051
 *   VK_OEM_1 ;    0xBA       0x27     VK_UP          0x26       0xE048
 *   VK_OEM_7 '    0xDE       0x28     VK_LEFT        0x25       0xE04B
 *   VK_OEM_3 `    0xC0       0x29     VK_DOWN        0x28       0xE050
 *   VK_SHIFT      0x10       0x2A     VK_RIGHT       0x27       0xE04D
 *   VK_LSHIFT     0xA0       0x2A     VK_NUMLOCK     0x90       0xE045
 *   VK_OEM_5 \    0xDC       0x2B     VK_DIVIDE      0x6F       0xE035
 *   Z X C V B N M            0x2C..32 VK_MULTIPLY    0x6A       0x37
 *   VK_OEM_COMMA  0xBC       0x33     VK_SUBTRACT    0x6D       0x4A
 *   VK_OEM_PERIOD 0xBE       0x34     VK_ADD         0x6B       0x4E
 *   VK_OEM_2 /    0xBF       0x35     VK_DECIMAL     0x6E       0x53
 *   VK_RSHIFT     0xA1       0x36     VK_NUMPAD7, 8, 9          0x47, 0x48, 0x49
 *   VK_MENU       0x12       0x38     VK_NUMPAD4, 5, 6          0x4B, 0x4C, 0x4D
 *   VK_LMENU      0xA4       0x38     VK_NUMPAD1, 2, 3          0x4F, 0x50, 0x51
 *   VK_SPACE      0x20       0x39     VK_NUMPAD0     0x60       0x52
 *   VK_CAPITAL    0x14       0x3A     VK_CLEAR       0x0C       0x4C
 *   VK_OEM_102    0xE2       0x56     VK_RCONTROL    0xA3       0xE01D
 *   VK_OEM_8      0xDF       (layout) VK_RMENU       0xA5       0xE038
 *   VK_LWIN       0x5B       0xE05B   VK_RWIN        0x5C       0xE05C
 *   VK_APPS       0x5D       0xE05D   VK_SLEEP       0x5F       0xE05F
 *   VK_BROWSER_BACK 0xA6     0xE06A   VK_BROWSER_FORWARD 0xA7   0xE069
 *   VK_BROWSER_REFRESH 0xA8  0xE067   VK_BROWSER_STOP 0xA9      0xE068
 *   VK_BROWSER_SEARCH 0xAA   0xE065   VK_BROWSER_FAVORITES 0xAB 0xE066
 *   VK_BROWSER_HOME 0xAC     0xE032   VK_VOLUME_MUTE 0xAD       0xE020
 *   VK_VOLUME_DOWN 0xAE      0xE02E   VK_VOLUME_UP   0xAF       0xE030
 *   VK_MEDIA_NEXT_TRACK 0xB0 0xE019   VK_MEDIA_PREV_TRACK 0xB1  0xE010
 *   VK_MEDIA_STOP 0xB2       0xE024   VK_MEDIA_PLAY_PAUSE 0xB3  0xE022
 *   VK_LAUNCH_MAIL 0xB4      0xE06C   VK_LAUNCH_MEDIA_SELECT 0xB5 0xE06D
 *   VK_LAUNCH_APP1 0xB6      0xE06B   VK_LAUNCH_APP2 0xB7       0xE021
 *
 * As on a real keyboard, the numeric keypad's digit keys give VK_NUMPAD0..9
 * only while Num Lock is on (otherwise VK_INSERT, VK_END, ... ), and the
 * generic VK_SHIFT, VK_CONTROL and VK_MENU press the left-hand key.
 */
#ifndef KORVANE_DD32_H
#define KORVANE_DD32_H

#include <windows.h>

#include "korvane/MouseHookContract.h"

#ifdef __cplusplus
extern "C" {
#endif

/* dwExtraInfo of every injected event: "KV" followed by 0xDD32. */
#define DD_EXTRA_INFO KV_OWN_INPUT_MARK

/* High byte of the key code of a key whose make code is prefixed with 0xE0. */
#define DD_CODE_EXTENDED 0xE000

/* DD_key, second argument. */
#define DD_KEY_DOWN 1
#define DD_KEY_UP 2

/* DD_btn: one code, or several or-ed together, sent in ascending order
 * (DD_BTN_LEFT_DOWN | DD_BTN_LEFT_UP is one left click). */
#define DD_BTN_LEFT_DOWN 0x001
#define DD_BTN_LEFT_UP 0x002
#define DD_BTN_RIGHT_DOWN 0x004
#define DD_BTN_RIGHT_UP 0x008
#define DD_BTN_MIDDLE_DOWN 0x010
#define DD_BTN_MIDDLE_UP 0x020
#define DD_BTN_X1_DOWN 0x040
#define DD_BTN_X1_UP 0x080
#define DD_BTN_X2_DOWN 0x100
#define DD_BTN_X2_UP 0x200

/* DD_whl: one notch of the wheel. */
#define DD_WHEEL_FORWARD 1  /* away from the user: WM_MOUSEWHEEL +120 */
#define DD_WHEEL_BACKWARD 2 /* towards the user: WM_MOUSEWHEEL -120 */

/* DD_PickColor, fourth argument: the form of the result. */
#define DD_COLOR_COLORREF 0 /* 0x00BBGGRR, red in the low byte, as GetPixel */
#define DD_COLOR_RGB 1      /* 0x00RRGGBB, as written in HTML */

/* Moves the pointer to (x, y), screen pixels of the virtual desktop; a point
 * outside the desktop stops at its edge. */
int __stdcall DD_mov(int x, int y);

/* Presses or releases mouse buttons at the pointer (DD_BTN_...). These are
 * the physical buttons: with the buttons swapped in the mouse settings, the
 * left one gives right-button messages, as on a real mouse. */
int __stdcall DD_btn(int code);

/* Turns the wheel one notch (DD_WHEEL_FORWARD or DD_WHEEL_BACKWARD). */
int __stdcall DD_whl(int direction);

/* Presses (DD_KEY_DOWN) or releases (DD_KEY_UP) the key with that key code. */
int __stdcall DD_key(int code, int downOrUp);

/* Types a NUL-terminated UTF-16 text into the focused window as Unicode
 * keystrokes (surrogate pairs included); a line break ("\r\n", "\r" or "\n")
 * is one press of the Enter key. */
int __stdcall DD_str(const wchar_t* text);

/* 1 when input can reach the user now: the calling thread's desktop is the one
 * that receives input (not while the lock screen or a secure prompt shows). */
int __stdcall DD_chk(void);

/* The key code of a virtual-key code (table above); 0 for none. */
int __stdcall DD_todc(int virtualKey);

/* Moves the pointer to the point (x, y) of the window's client area: the point
 * a WM_MOUSEMOVE with lParam x + y * 65536 would name. 0 when `window` is not a
 * window. */
int __stdcall DD_MouseMove(HWND window, int x, int y);

/* Writes the screen rectangle (x, y, width, height) to `path` as an
 * uncompressed 24-bit bottom-up .bmp file; width and height both 0 take the
 * whole virtual desktop. Parts of the rectangle outside the desktop have no
 * screen content. 0 for an empty or negative size, a file larger than a .bmp
 * can describe, or a file that cannot be written (no file is left then). */
int __stdcall DD_SnapPic(const wchar_t* path, int x, int y, int width, int height);

/* The colour of pixel (x, y) of `dc`, exactly as GetPixel(dc, x, y) gives it,
 * in the form `format` (DD_COLOR_...). A null `dc` reads the screen at screen
 * coordinates. CLR_INVALID where GetPixel fails and for an unknown format. */
COLORREF __stdcall DD_PickColor(HDC dc, int x, int y, int format);

/* The window that currently receives the user's input (the foreground
 * window), or NULL. */
HWND __stdcall DD_GetActiveWindow(void);

/* The entry points as GetProcAddress gives them. */
typedef int(__stdcall* DD_mov_fn)(int, int);
typedef int(__stdcall* DD_btn_fn)(int);
typedef int(__stdcall* DD_whl_fn)(int);
typedef int(__stdcall* DD_key_fn)(int, int);
typedef int(__stdcall* DD_str_fn)(const wchar_t*);
typedef int(__stdcall* DD_chk_fn)(void);
typedef int(__stdcall* DD_todc_fn)(int);
typedef int(__stdcall* DD_MouseMove_fn)(HWND, int, int);
typedef int(__stdcall* DD_SnapPic_fn)(const wchar_t*, int, int, int, int);
typedef COLORREF(__stdcall* DD_PickColor_fn)(HDC, int, int, int);
typedef HWND(__stdcall* DD_GetActiveWindow_fn)(void);

#ifdef __cplusplus
}
#endif

#endif /* KORVANE_DD32_H */
