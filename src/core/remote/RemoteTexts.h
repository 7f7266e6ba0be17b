#pragma once
// The texts the dataset pool and the write-back raise or show. They travel
// as their Chinese text (inside a RemoteError, or as a write-back refusal)
// and are put in the interface language where they are shown.
#include "core/base/Text.h"
#include "core/language/TextLookup.h"

namespace kv::remote_texts {

inline constexpr TranslatableText kPoolFull = {
    "PoolFull_lang",
    u"AdoQuery已经达到最大限制数量！缓冲池不允许再添加新对象\r请检查是否由于忘记回归ADOQUERY所"
    u"导致"};
inline constexpr TranslatableText kNoSelectRecorded = {"WriteBackNoSelect_lang",
                                                       u"无法自动提交，请先执行select"};
inline constexpr TranslatableText kBadSelect = {"WriteBackSqlErr_lang", u"SQL语句错误！"};

// `reason` in the interface language when it is one of these texts.
inline Text RemoteFailureText(TextView reason, const TextLookup& lookup) {
  static constexpr TranslatableText kKnown[] = {kPoolFull, kNoSelectRecorded, kBadSelect};
  return TranslatedKnownText(reason, kKnown, lookup);
}

}  // namespace kv::remote_texts
