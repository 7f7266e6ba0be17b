/*
 * Builds comma-separated script lines for the runner tests from typed arguments. Each helper joins
 * an action word, its fields, the fixed note field and the delay as written by Num. Child puts the
 * second-level marker in front of any built line, so it combines with every other helper.
 */
#pragma once
// Script lines as the editor writes them (Chinese interface), in UTF-8, for
// building test scripts. Delays in seconds; 0.01 is a 10 ms timer.
#include <string>

namespace kv::runner_test {

// std::to_string always writes six decimals, so 0.01 becomes "0.010000" and then "0.01" once
// trailing zeros go. A whole value such as 1.0 first becomes "1." and then loses the point, giving
// "1". Zero, and anything that rounds to "0.000000", comes out as "0".
inline std::string Num(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

inline std::string Child(const std::string& line) { return "┖" + line; }

inline std::string Key(int code, int loops, double delay = 0.01,
                       const std::string& method = "前台") {
  return "按键正常,,K," + std::to_string(code) + "," + std::to_string(loops) + "," + method +
         ",【脚本说明】," + Num(delay);
}

inline std::string Click(int x, int y, int loops, double delay = 0.01,
                         const std::string& method = "前台",
                         const std::string& action = "鼠标左键单击") {
  return "点击," + action + "," + std::to_string(x) + "," + std::to_string(y) + "," +
         std::to_string(loops) + "," + method + ",【脚本说明】," + Num(delay);
}

// The loop count is fixed at 1 and the method at foreground. The target coordinates sit after the
// method field and before the note.
inline std::string Drag(int x, int y, int to_x, int to_y, double delay = 0.01) {
  return "点击,鼠标拖拽模拟," + std::to_string(x) + "," + std::to_string(y) + ",1,前台," +
         std::to_string(to_x) + "," + std::to_string(to_y) + ",【脚本说明】," + Num(delay);
}

// Looks for the picture named "pic" (the tests map it to an existing file).
inline std::string Find(const std::string& form, int loops, double delay = 0.01,
                        const std::string& method = "前台") {
  // The -1 pairs fill the area fields on both sides of the method. These are the same values
  // LineBuilder writes for a default FindImageArea.
  return "找图" + form + ",pic,-1,-1," + std::to_string(loops) + "," + method +
         ",-1,-1,【脚本说明】," + Num(delay);
}

// Tests the colour 255:0:0 at (10, 10).
inline std::string Colour(const std::string& form, int loops, double delay = 0.01) {
  return "取色" + form + ",255:0:0,10,10," + std::to_string(loops) + ",前台,【脚本说明】," +
         Num(delay);
}

inline std::string Jump(const std::string& target) { return "▼跳转,[" + target + "]"; }
inline std::string SubProc(const std::string& name) { return "●子过程开始,[" + name + "]"; }

// The key name is fixed as F2 while only the code varies; the tests pass 113 for it. The method
// field is left empty.
inline std::string RemapKey(int code, double delay = 0.01) {
  return "改键,,F2," + std::to_string(code) + ",1,,【脚本说明】," + Num(delay);
}

// The loop count is fixed at 1; only the mouse event word and the method vary.
inline std::string RemapMouse(const std::string& event, const std::string& method = "前台",
                              double delay = 0.01) {
  return "改鼠,," + event + ",0,1," + method + ",【脚本说明】," + Num(delay);
}

}  // namespace kv::runner_test
