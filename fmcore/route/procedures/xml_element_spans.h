// The elements of an XML text with the bytes each one covers, read as an XML
// reader reads them: comments, CDATA sections, processing instructions and the
// document type are skipped, attributes may stand on their own lines and be
// quoted either way, and an empty element ends with its own start tag. The
// text is only read, so an edit made from the spans keeps every other byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct XmlElementSpan {
  std::string name;
  // As written between the quotes (no entity is expanded).
  std::vector<std::pair<std::string, std::string>> attributes;
  size_t begin = 0;  // the '<' of the start tag
  size_t end = 0;    // one past the '>' of the end tag (or of an empty element's start tag)

  const std::string* Attribute(std::string_view attributeName) const;
};

// Every element in document order (a parent before its children); nullopt when
// the text is not a well-formed document: an unclosed comment, CDATA section,
// instruction or tag, a bad name or attribute, an end tag that does not match
// its start tag, an element left open, or no element at all.
std::optional<std::vector<XmlElementSpan>> ReadXmlElementSpans(std::string_view text);
