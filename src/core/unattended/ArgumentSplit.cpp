/*
 * Walks the line once with a Splitter: it skips the program name, then takes each character as a
 * blank, a backslash, a quote or a plain character. Backslashes are only counted until the next
 * character shows whether they are halved before a quote or kept as they are. An argument is
 * pushed when a blank outside quotes or the line's end closes it, and only if something has
 * started it, so a bare "" gives an empty argument while runs of blanks give none.
 */
#include "core/unattended/ArgumentSplit.h"

namespace kv {
namespace {

bool Blank(char16_t c) { return c == u' ' || c == u'\t'; }

// The program's name, which knows no backslash rules; returns where the
// arguments start.
std::size_t SkipProgramName(TextView line) {
  std::size_t at = 0;
  if (at < line.size() && line[at] == u'"') {
    ++at;
    // The closing quote is consumed too, so the arguments start after it; a name whose quote never
    // closes takes the whole line.
    while (at < line.size() && line[at++] != u'"') {
    }
  } else {
    while (at < line.size() && !Blank(line[at])) ++at;
  }
  return at;
}

class Splitter {
 public:
  explicit Splitter(TextView line) : line_(line) {}

  SplitArguments Split() {
    at_ = SkipProgramName(line_);
    while (at_ < line_.size()) {
      if (Blank(line_[at_]) && !quoted_) {
        EndArgument();
        ++at_;
      } else if (line_[at_] == u'\\') {
        ++backslashes_;
        ++at_;
      } else if (line_[at_] == u'"') {
        Quotes();
      } else {
        Put(line_[at_++]);
      }
    }
    EndArgument();
    result_.quoteOpen = quoted_;
    return std::move(result_);
  }

 private:
  void Put(char16_t c) {
    FlushBackslashes(backslashes_);
    current_ += c;
    inArgument_ = true;
  }

  void FlushBackslashes(std::size_t count) {
    current_.append(count, u'\\');
    if (count > 0) inArgument_ = true;
    backslashes_ = 0;
  }

  // A run of quotes, with the backslashes before it.
  void Quotes() {
    inArgument_ = true;
    const bool escaped = backslashes_ % 2 == 1;
    FlushBackslashes(backslashes_ / 2);
    ++at_;
    // Example: outside quotes, a"""b gives count 1 at the first quote, then 2 and 3 at the next
    // two, which add one quote character and reset count to 0; quoted_ ends false and the argument
    // is a"b.
    int count = quoted_ ? 1 : 0;  // the opening quote of a quoted part counts
    if (escaped) {
      current_ += u'"';
    } else {
      ++count;
    }
    for (; at_ < line_.size() && line_[at_] == u'"'; ++at_) {
      if (++count == 3) {
        current_ += u'"';
        count = 0;
      }
    }
    quoted_ = count == 1;
  }

  void EndArgument() {
    FlushBackslashes(backslashes_);
    if (inArgument_) result_.arguments.push_back(std::move(current_));
    current_.clear();
    inArgument_ = false;
  }

  TextView line_;
  std::size_t at_ = 0;
  std::size_t backslashes_ = 0;
  bool quoted_ = false;
  bool inArgument_ = false;
  Text current_;
  SplitArguments result_;
};

}  // namespace

SplitArguments SplitCommandLine(TextView line) { return Splitter(line).Split(); }

}  // namespace kv
