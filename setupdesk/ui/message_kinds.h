// What each kind of message brings with it: a system sound (by alias) and the
// dialog's picture. Kinds are compared exactly; any other kind brings nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace setupdesk::ui {

struct MessageKindMedia {
  std::string soundAlias;
  std::string picture;  // file in the Media folder
};

std::optional<MessageKindMedia> MessageKindFor(std::string_view kind);

// A message text for a label: carriage returns become line breaks.
std::string DisplayText(std::string_view text);

}  // namespace setupdesk::ui
