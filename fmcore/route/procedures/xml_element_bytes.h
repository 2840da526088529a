// Where an element that pugixml parsed lies in the text it was parsed from, so
// that an edit can cut exactly its bytes and keep every other one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

struct XmlByteRange {
  size_t begin = 0;  // the '<' of the start tag
  size_t end = 0;    // one past the '>' of the end tag (or of an empty element's start tag)
};

// Parse options that accept exactly what the default options accept and make
// every part of an element's content a node (comments, instructions and
// whitespace too), so the element's end can be told from its last node.
inline constexpr unsigned kXmlPositionParse =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_ws_pcdata;

// The bytes of `element`, of a document loaded from `text` (UTF-8, unconverted)
// with kXmlPositionParse and not changed since. nullopt when they cannot be told.
std::optional<XmlByteRange> XmlElementBytes(std::string_view text, const pugi::xml_node& element);

// The node as read, without its layout: two readings that print alike hold the
// same elements, attributes, texts, comments and instructions.
std::string XmlPrinted(const pugi::xml_node& node);
