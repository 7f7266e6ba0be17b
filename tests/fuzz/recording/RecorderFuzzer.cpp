// Any stream of input events, in any order and at any times (a stalled hook
// thread, a clock that jumps back, releases without presses), gives lines of
// the line format: eight fields (ten for a drag), a key or mouse action and a
// positive delay.
#include <cstddef>
#include <cstdint>

#include "FuzzRequire.h"
#include "core/recording/Recorder.h"
#include "core/script/LineVocabulary.h"
#include "core/script/SplitLine.h"

namespace {

// Eight bytes an event: kind, key or button, time step (ms), x, y (signed),
// flags (own input, place, moves option).
struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool More() const { return at + 8 <= size; }
  const std::uint8_t* Next() {
    const std::uint8_t* bytes = data + at;
    at += 8;
    return bytes;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kv;
  if (size < 1) return 0;
  RecordingOptions options;
  options.send_type_text = u"前台";
  options.record_moves = (data[0] & 1) != 0;
  options.move_tolerance = data[0] >> 4;
  options.background = (data[0] & 2) != 0;
  Recorder recorder(
      LineBuilder(ChineseLineVocabulary()), [](int) { return Text(u"K"); }, {}, options, 0);
  Reader reader{data + 1, size - 1};
  std::int64_t time = 0;
  while (reader.More()) {
    const std::uint8_t* b = reader.Next();
    RecordedEvent e;
    e.kind = static_cast<RecordedEventKind>(b[0] % 6);
    e.key_code = b[1];
    e.button = static_cast<RecordedButton>(b[1] % 4);
    time += static_cast<std::int8_t>(b[2]) * 1000 + b[7];  // may go back
    e.time_us = time;
    e.point = {static_cast<std::int8_t>(b[3]) * 100 + b[4], static_cast<std::int8_t>(b[5]) * 100};
    e.own_input = (b[6] & 1) != 0;
    e.place = static_cast<EventPlace>((b[6] >> 1) % 3);
    recorder.Add(e);
  }
  const RecordingResult result =
      recorder.Finish((data[0] & 4) != 0 ? std::optional<int>(65) : std::nullopt);
  for (const ScriptLine& line : result.lines) {
    const auto fields = SplitLine(line);
    Require(fields.size() == 8 || fields.size() == 10, "a line has eight or ten fields");
    Require(fields[0] == u"按键正常" || fields[0] == u"按键按下" || fields[0] == u"按键抬起" ||
                fields[0] == u"点击",
            "a line is a key or mouse line");
    const Text delay = fields.back();
    Require(!delay.empty() && delay != u"0" && delay[0] != u'-', "a delay is positive");
  }
  return 0;
}
