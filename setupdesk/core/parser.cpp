/*
 * Keeps a text together with the fields cut from it; SetText stores the text and splits it with
 * the delimiter in force.
 */
#include "setupdesk/core/parser.h"

namespace setupdesk {

void Parser::SetText(std::string_view text) {
  text_ = std::string(text);
  Split();
}

// The fields are not split again here, so a new delimiter has to be set before the SetText it is
// meant for.
void Parser::SetParse(std::string_view delimiter) {
  delimiter_ = std::string(delimiter.substr(0, 1));
}

void Parser::Split() {
  fields_.clear();
  if (text_.empty()) return;
  if (delimiter_.empty()) {
    fields_.push_back(text_);
    return;
  }
  const char d = delimiter_[0];
  size_t start = 0;
  while (start <= text_.size()) {
    size_t end = text_.find(d, start);
    if (end == std::string::npos) end = text_.size();
    // ",a,,b" yields "a" and "b".
    if (end > start) fields_.push_back(text_.substr(start, end - start));
    start = end + 1;
  }
}

std::optional<std::string> Parser::Field(int index) const {
  if (index == 0) return text_;
  if (index < 1 || index > NumberOfFields()) return std::nullopt;
  return fields_[static_cast<size_t>(index - 1)];
}

}  // namespace setupdesk
