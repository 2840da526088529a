/*
 * Maps a message kind to its sound and picture, and turns message text into the line breaks a
 * label expects.
 */
#include "setupdesk/ui/message_kinds.h"

namespace setupdesk::ui {

std::optional<MessageKindMedia> MessageKindFor(std::string_view kind) {
  if (kind == "info") return MessageKindMedia{"SystemNotification", "Info_Dialog.bmp"};
  if (kind == "warn") return MessageKindMedia{"SystemExclamation", "Error_Dialog.bmp"};
  if (kind == "stop") return MessageKindMedia{"SystemAsterisk", "Error_Dialog.bmp"};
  if (kind == "progress") return MessageKindMedia{"SystemNotification", "Progress_Dialog.bmp"};
  return std::nullopt;
}

std::string DisplayText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out.push_back('\n');
      // Skips the line feed of a pair, so "a\r\nb" gives one break, while "a\r\rb" gives two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace setupdesk::ui
