/*
 * Holds the five send-method captions in one static table, built on first use. LoadItemTexts
 * translates them, and FindItem locates a stored caption among them by exact comparison.
 */
#include "core/script/SendTypeCaptions.h"

#include "core/script/TranslatableList.h"

namespace kv {

const std::array<TranslatableText, 5>& SendTypeCaptionTable() {
  static const std::array<TranslatableText, 5> table = {{
      {"SendType.Items[0]", u"前台"},
      {"SendType.Items[1]", u"后台"},
      {"SendType.Items[2]", u"硬件"},
      {"SendType.Items[3]", u"API"},
      {"SendType.Items[4]", u"驱动"},
  }};
  return table;
}

SendTypeCaptions LoadSendTypeCaptions(const TextLookup& lookup) {
  return LoadItemTexts(SendTypeCaptionTable(), lookup);
}

std::optional<std::size_t> FindSendTypeIndex(const SendTypeCaptions& captions,
                                             TextView send_type_text) {
  return FindItem(captions, send_type_text);
}

}  // namespace kv
