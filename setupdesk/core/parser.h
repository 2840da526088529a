// Splits one text into fields at a one-character delimiter. Empty pieces (from
// doubled, leading or trailing delimiters) are skipped; fields are not trimmed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setupdesk {

class Parser {
 public:
  const std::string& Text() const { return text_; }
  // Splits at once with the current delimiter.
  void SetText(std::string_view text);
  const std::string& Parse() const { return delimiter_; }
  // Only the first character counts; an empty delimiter makes the whole text one field.
  void SetParse(std::string_view delimiter);

  int16_t NumberOfFields() const { return static_cast<int16_t>(fields_.size()); }
  // Field 0 is the whole text, 1..NumberOfFields the fields; any other index is an error.
  std::optional<std::string> Field(int index) const;

 private:
  void Split();

  std::string text_;
  std::string delimiter_ = ",";
  std::vector<std::string> fields_;
};

}  // namespace setupdesk
