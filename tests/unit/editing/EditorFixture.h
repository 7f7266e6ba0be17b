#pragma once
// The list editor with the Chinese interface, recording message boxes and an
// in-memory "HotKey.ini". The boxes start as the window starts them, except
// for values that make the fields of a line tell apart: loop count 5, delay
// 0.5, and the background method selected.
#include <gtest/gtest.h>

#include "core/editing/ActionAdders.h"
#include "core/editing/ListCommands.h"
#include "core/script/LineVocabulary.h"
#include "editing/EditingFakes.h"

namespace kv {

class EditorFixture : public ::testing::Test {
 protected:
  EditorFixture() {
    state.boxes.loop_count = 5;
    state.boxes.sleep_time = 0.5;
    state.send_type = 1;  // 后台
  }

  // Answered once: the explanations after mouse, colour and find-image lines.
  void SuppressInfoPrompts() {
    for (const char16_t* key : {u"MouseClick", u"Color", u"Imge"}) {
      program_settings.Set(u"DispDlgInfo", key, u"1");
    }
  }

  FakeMessageBoxes boxes;
  FakeSettingsStore program_settings;
  ActionAdders adders{LineBuilder(ChineseLineVocabulary()), TextLookup(), boxes, program_settings};
  ListCommands commands{TextLookup(), boxes};
  EditorState state;
};

}  // namespace kv
