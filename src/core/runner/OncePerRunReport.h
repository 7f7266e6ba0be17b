#pragma once
// The image search's reports during a run. A line whose picture cannot be
// loaded fails the same way at every one of its ticks; its message box is
// shown at the first failure only, and each different text once per run.
// The status bar does not stack, so its texts always pass.
#include <set>

#include "core/base/Text.h"
#include "core/capture/FindImageInWindow.h"

namespace kv {

class OncePerRunReport final : public ImageSearchReport {
 public:
  explicit OncePerRunReport(ImageSearchReport& shown) : shown_(shown) {}

  // A run starts: every failure may be said once again.
  void NewRun() { said_.clear(); }

  void ShowMessage(TextView text) override;
  void ShowStatus(TextView text) override { shown_.ShowStatus(text); }

 private:
  ImageSearchReport& shown_;
  std::set<Text, std::less<>> said_;
};

}  // namespace kv
