// Keys by key code and text as Unicode keystrokes reach the focused window
// as the keys and characters they name.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Dd32Fixture.h"

namespace kv::dd32::test {
namespace {

using testing::ElementsAre;
using testing::Field;

// Bits 16 to 23 of a key message's lParam hold the scan code.
int ScanCodeOf(LPARAM lParam) { return static_cast<int>((lParam >> 16) & 0xFF); }
// Bit 24 is set for keys with an extended scan code.
bool ExtendedFlagOf(LPARAM lParam) { return (lParam & (1 << 24)) != 0; }

struct KeyCase {
  const char* name;
  int virtualKey;   // handed to DD_todc
  WPARAM received;  // what the window's WM_KEYDOWN says
  // Whether todc marks the code with DD_CODE_EXTENDED in its high byte, and whether the messages
  // set bit 24.
  bool extended;
};

// Keys whose meaning does not depend on Num Lock, and none that the system
// acts on by itself (the Windows keys, Print Screen).
const KeyCase kKeyCases[] = {
    {"LetterA", 'A', 'A', false},
    {"LetterZ", 'Z', 'Z', false},
    {"Digit0", '0', '0', false},
    {"Digit9", '9', '9', false},
    {"F1", VK_F1, VK_F1, false},
    {"F12", VK_F12, VK_F12, false},
    {"Escape", VK_ESCAPE, VK_ESCAPE, false},
    {"Return", VK_RETURN, VK_RETURN, false},
    {"Space", VK_SPACE, VK_SPACE, false},
    {"Tab", VK_TAB, VK_TAB, false},
    {"Backspace", VK_BACK, VK_BACK, false},
    {"Left", VK_LEFT, VK_LEFT, true},
    {"Up", VK_UP, VK_UP, true},
    {"Right", VK_RIGHT, VK_RIGHT, true},
    {"Down", VK_DOWN, VK_DOWN, true},
    {"Insert", VK_INSERT, VK_INSERT, true},
    {"Delete", VK_DELETE, VK_DELETE, true},
    {"Home", VK_HOME, VK_HOME, true},
    {"End", VK_END, VK_END, true},
    {"PageUp", VK_PRIOR, VK_PRIOR, true},
    {"PageDown", VK_NEXT, VK_NEXT, true},
    {"Semicolon", VK_OEM_1, VK_OEM_1, false},
    {"Equals", VK_OEM_PLUS, VK_OEM_PLUS, false},
    {"Comma", VK_OEM_COMMA, VK_OEM_COMMA, false},
    {"Minus", VK_OEM_MINUS, VK_OEM_MINUS, false},
    {"Period", VK_OEM_PERIOD, VK_OEM_PERIOD, false},
    {"Slash", VK_OEM_2, VK_OEM_2, false},
    {"Backquote", VK_OEM_3, VK_OEM_3, false},
    {"OpenBracket", VK_OEM_4, VK_OEM_4, false},
    {"Backslash", VK_OEM_5, VK_OEM_5, false},
    {"CloseBracket", VK_OEM_6, VK_OEM_6, false},
    {"Quote", VK_OEM_7, VK_OEM_7, false},
    {"Shift", VK_SHIFT, VK_SHIFT, false},
    {"LeftShift", VK_LSHIFT, VK_SHIFT, false},
    {"RightShift", VK_RSHIFT, VK_SHIFT, false},
    {"Control", VK_CONTROL, VK_CONTROL, false},
    {"RightControl", VK_RCONTROL, VK_CONTROL, true},
    {"Alt", VK_MENU, VK_MENU, false},
    {"RightAlt", VK_RMENU, VK_MENU, true},
    {"PadMultiply", VK_MULTIPLY, VK_MULTIPLY, false},
    {"PadSubtract", VK_SUBTRACT, VK_SUBTRACT, false},
    {"PadAdd", VK_ADD, VK_ADD, false},
    {"PadDivide", VK_DIVIDE, VK_DIVIDE, true},
};

// One window for the whole table: each key is a press and a release.
TEST_F(Dd32Test, KeyCodeOfAVirtualKeyGoesDownAndUpAsThatKey) {
  ASSERT_TRUE(window.TakeFocus());
  for (const KeyCase& key : kKeyCases) {
    SCOPED_TRACE(key.name);
    // Each key starts from an empty list, so the previous key's messages are not counted.
    window.ClearMessages();
    // A result of 0 would mean the key has no code, which stops this case.
    const int code = library.todc(key.virtualKey);
    ASSERT_NE(code, 0);
    // The high byte alone tells whether the key is extended.
    EXPECT_EQ((code & 0xFF00) == DD_CODE_EXTENDED, key.extended);
    // The system's own table agrees on the make code.
    EXPECT_EQ(static_cast<UINT>(code & 0xFF), MapVirtualKeyW(key.virtualKey, MAPVK_VK_TO_VSC));
    EXPECT_EQ(library.key(code, DD_KEY_DOWN), 1);
    EXPECT_EQ(library.key(code, DD_KEY_UP), 1);

    // The release comes after the press, so once it arrives both are there; the WM_SYS forms cover
    // Alt, which the system reports as a system key.
    ASSERT_TRUE(WaitUntil([&] { return !window.MessagesOf({WM_KEYUP, WM_SYSKEYUP}).empty(); }));
    const auto downs = window.MessagesOf({WM_KEYDOWN, WM_SYSKEYDOWN});
    const auto ups = window.MessagesOf({WM_KEYUP, WM_SYSKEYUP});
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    // Press and release must both name the key, carry its make code and agree on the extended bit;
    // LeftShift and RightShift still arrive as VK_SHIFT.
    for (const WindowMessage& message : {downs[0], ups[0]}) {
      EXPECT_EQ(message.wParam, key.received);
      EXPECT_EQ(ScanCodeOf(message.lParam), code & 0xFF);
      EXPECT_EQ(ExtendedFlagOf(message.lParam), key.extended);
    }
  }
}

TEST_F(Dd32Test, KeyCodeIsZeroForWhatNoKeyboardKeyProduces) {
  // Mouse buttons, values past one byte and negatives get 0; 0x141 would be 'A' if only its low
  // byte were read, and -1 would be 0xFF.
  for (int virtualKey :
       {0, VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON2, 0xFF, 0x100, 0x141, -1})
    EXPECT_EQ(library.todc(virtualKey), 0) << virtualKey;
}

TEST_F(Dd32Test, KeyRefusesCodesAndDirectionsOutsideItsTablesAndSendsNothing) {
  ASSERT_TRUE(window.TakeFocus());
  // Each pair must be refused: zero, make codes with bit 7 set, unexpected high bytes, -1, and
  // directions other than DD_KEY_DOWN and DD_KEY_UP for the code 0x1E.
  const std::pair<int, int> refused[] = {
      {0, DD_KEY_DOWN},
      {0x80, DD_KEY_DOWN},
      {0x011E, DD_KEY_DOWN},
      {0xE000, DD_KEY_DOWN},
      {0xE080, DD_KEY_DOWN},
      {0x1E1E, DD_KEY_DOWN},
      {-1, DD_KEY_DOWN},
      {0x1E, 0},
      {0x1E, 3},
      {0x1E, -1},
  };
  for (const auto& [code, downOrUp] : refused)
    EXPECT_EQ(library.key(code, downOrUp), 0) << code << " " << downOrUp;

  // Whatever the refused calls might have sent would arrive before this key.
  const int b = library.todc('B');
  library.key(b, DD_KEY_DOWN);
  library.key(b, DD_KEY_UP);
  ASSERT_TRUE(WaitUntil([&] { return window.Received(WM_KEYUP); }));
  // Exactly one press and one release of B shows that the refused calls sent nothing.
  EXPECT_THAT(window.MessagesOf({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}),
              ElementsAre(Field(&WindowMessage::wParam, 'B'), Field(&WindowMessage::wParam, 'B')));
}

struct Press {
  int virtualKey;
  int downOrUp;
};

TEST_F(Dd32Test, ShiftHeldThroughItsKeyCodeTypesACapital) {
  ASSERT_TRUE(window.TakeFocusIntoEdit());
  // Shift is released before '1', so the last key types a digit, not its shifted sign.
  const Press presses[] = {{'A', DD_KEY_DOWN}, {'A', DD_KEY_UP}, {VK_SHIFT, DD_KEY_DOWN},
                           {'A', DD_KEY_DOWN}, {'A', DD_KEY_UP}, {VK_SHIFT, DD_KEY_UP},
                           {'1', DD_KEY_DOWN}, {'1', DD_KEY_UP}};
  for (const Press& press : presses)
    EXPECT_EQ(library.key(library.todc(press.virtualKey), press.downOrUp), 1);
  // The second check repeats the comparison so that a timeout shows the text actually typed.
  EXPECT_TRUE(WaitUntil([&] { return window.EditText() == L"aA1"; }));
  EXPECT_EQ(window.EditText(), L"aA1");
}

struct TextCase {
  const char* name;
  const wchar_t* sent;
  const wchar_t* shown;  // the edit's text afterwards
};

// Names the case in the test list instead of dumping its bytes.
void PrintTo(const TextCase& text, std::ostream* out) { *out << text.name; }

// Every break form, CR LF, LF or CR, becomes one Enter, and the edit stores each as CR LF; the
// emoji is two UTF-16 units.
const TextCase kTextCases[] = {
    {"ChineseAndLatin", L"中A", L"中A"},
    {"SurrogatePair", L"\U0001F600!", L"\U0001F600!"},
    {"LineBreaksOfEveryKindAreOneEnterEach", L"a\r\nb\nc\rd\n\ne", L"a\r\nb\r\nc\r\nd\r\n\r\ne"},
    {"Empty", L"", L""},
};

class Dd32TextTest : public Dd32Test, public testing::WithParamInterface<TextCase> {};

TEST_P(Dd32TextTest, TextAppearsInTheFocusedEdit) {
  const TextCase& text = GetParam();
  ASSERT_TRUE(window.TakeFocusIntoEdit());
  // Returns 1 even for the empty text, which adds nothing before the marker.
  EXPECT_EQ(library.str(text.sent), 1);
  // A last character proves that everything before it has arrived.
  EXPECT_EQ(library.str(L"#"), 1);
  const std::wstring expected = std::wstring(text.shown) + L"#";
  EXPECT_TRUE(WaitUntil([&] { return window.EditText() == expected; }));
  EXPECT_EQ(window.EditText(), expected);
}

// Test names come from the case names, which keep to letters and digits as gtest requires.
INSTANTIATE_TEST_SUITE_P(Texts, Dd32TextTest, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dd32Test, TextRefusesANullPointer) { EXPECT_EQ(library.str(nullptr), 0); }

}  // namespace
}  // namespace kv::dd32::test
