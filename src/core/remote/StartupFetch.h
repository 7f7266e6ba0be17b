#pragma once
// The worker's half of the start-up data load: log in, read the key list and
// the update record. What it brings back is applied on the GUI thread.
#include <optional>
#include <string>
#include <vector>

#include "core/base/Text.h"
#include "core/remote/StartupData.h"
#include "core/remote/TransferFailure.h"
#include "core/remote/UpdateOffer.h"

namespace kv {

struct StartupFetch {
  bool connected = false;
  std::optional<std::string> cached_address;   // the CachedServerAddress to store
  std::optional<std::vector<Text>> key_items;  // the KeyList items, when the list was read
  std::optional<UpdateRecord> update;          // the first row of SoftUpdate
  std::optional<Text> failure;                 // what stopped the task after the login
  // A reply refused for its size or form: named in the interface language.
  TransferFailure refusal = TransferFailure::None;
};

// The service as the task uses it; the queries raise on a server error or a
// lost connection.
class StartupService {
 public:
  virtual ~StartupService() = default;
  virtual ConnectOutcome Connect() = 0;
  // "keyboardVal" of every Keyboard row, in the order received.
  virtual std::vector<Text> KeyRows() = 0;
  // The first SoftUpdate row; none when the table is empty.
  virtual std::optional<UpdateRecord> UpdateRow() = 0;
};

StartupFetch FetchStartupData(StartupService& service);

}  // namespace kv
