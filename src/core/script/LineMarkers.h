#pragma once
// The three single-character marks of lines, fixed once at start-up from the
// interface language.
namespace kv {

struct LineMarkers {
  char16_t child;     // in front of the Action of every second-level line
  char16_t jump;      // in front of the jump word
  char16_t sub_proc;  // in front of the sub-procedure word
};

// Language index 0 (Chinese): "┖", "▼", "●". Any other index: "└", "▼", "@".
constexpr LineMarkers MarkersForLanguage(int language_index) {
  if (language_index == 0) return {u'\u2516', u'\u25BC', u'\u25CF'};
  return {u'\u2514', u'\u25BC', u'@'};
}

}  // namespace kv
