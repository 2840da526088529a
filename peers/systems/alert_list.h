// The crew alert list the systems module keeps for the EICAS: each entry's level
// and text, the texts held here so the record's pointers stay valid while the
// peer runs.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/systems/alert_record.h"

namespace systems {

// Bits of every EICAS instance: a changed list is drawn anew by each.
constexpr int32_t ALERT_UPDATE_ALL = ALERT_UPDATE_CAPT | ALERT_UPDATE_FO | ALERT_UPDATE_VC;

class AlertList {
 public:
  // Entry 0..9 gets the level and the text (none: a null text pointer); every
  // instance's update bit is raised. False for an entry outside the list.
  bool Set(AlertRecord& record, int entry, int32_t level, std::optional<std::string_view> text);
  // No entries: level 0 and no text everywhere; the update bits raised.
  void Clear(AlertRecord& record);
  // Forgets the texts (the record they were in is gone).
  void Reset();

 private:
  std::array<std::string, ALERT_ENTRY_COUNT> texts_;
};

}  // namespace systems
