#include "fmcore/route/procedures/xml_element_bytes.h"

#include <vector>

namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The node's offset as pugixml keeps it: past the '<' of an element or an
// instruction's '<?', past '<!--' or '<![CDATA[', at a text's first byte.
std::optional<size_t> Offset(std::string_view text, const pugi::xml_node& node) {
  const ptrdiff_t offset = node.offset_debug();
  if (offset < 0 || static_cast<size_t>(offset) > text.size()) return std::nullopt;
  return static_cast<size_t>(offset);
}

std::optional<size_t> After(std::string_view text, size_t from, std::string_view closing) {
  const size_t at = text.find(closing, from);
  if (at == std::string_view::npos) return std::nullopt;
  return at + closing.size();
}

// One past the '>' of a start tag whose name ends at `from`. The parser has
// accepted the tag, so a '>' outside quotes is its end.
std::optional<size_t> StartTagEnd(std::string_view text, size_t from) {
  char quote = 0;
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return std::nullopt;
}

// An XML declaration inside an element is skipped by the parser without a node.
size_t SkipInstructions(std::string_view text, size_t at) {
  while (text.substr(at, 2) == "<?") {
    const std::optional<size_t> end = After(text, at + 2, "?>");
    if (!end) return at;
    at = *end;
  }
  return at;
}

// One past the '>' of the end tag `</name S? >` that begins at `at`.
std::optional<size_t> EndTagEnd(std::string_view text, size_t at, std::string_view name) {
  at = SkipInstructions(text, at);
  if (text.substr(at, 2) != "</" || text.substr(at + 2, name.size()) != name) return std::nullopt;
  size_t i = at + 2 + name.size();
  while (i < text.size() && IsXmlSpace(text[i])) ++i;
  if (i >= text.size() || text[i] != '>') return std::nullopt;
  return i + 1;
}

// The end of a node without child nodes.
std::optional<size_t> LeafEnd(std::string_view text, const pugi::xml_node& node) {
  const std::optional<size_t> at = Offset(text, node);
  if (!at) return std::nullopt;
  switch (node.type()) {
    case pugi::node_pcdata: {
      const size_t next = text.find('<', *at);  // a text ends at the next markup
      if (next == std::string_view::npos) return std::nullopt;
      return next;
    }
    case pugi::node_cdata: return After(text, *at, "]]>");
    case pugi::node_comment: return After(text, *at, "-->");
    case pugi::node_pi:
    case pugi::node_declaration: return After(text, *at, "?>");
    case pugi::node_element: {
      const std::string_view name = node.name();
      const std::optional<size_t> tagEnd = StartTagEnd(text, *at + name.size());
      if (!tagEnd) return std::nullopt;
      if (text[*tagEnd - 2] == '/') return tagEnd;
      return EndTagEnd(text, *tagEnd, name);
    }
    default: return std::nullopt;
  }
}

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

std::string XmlPrinted(const pugi::xml_node& node) {
  StringWriter w;
  node.print(w, "", pugi::format_raw);
  return w.text;
}

std::optional<XmlByteRange> XmlElementBytes(std::string_view text, const pugi::xml_node& element) {
  if (element.type() != pugi::node_element) return std::nullopt;
  const std::optional<size_t> at = Offset(text, element);
  if (!at || *at == 0 || text[*at - 1] != '<') return std::nullopt;
  // Down the last children to the element's last node; each element passed on
  // the way ends with its end tag right after the content before it.
  std::vector<pugi::xml_node> open;
  pugi::xml_node last = element;
  while (last.type() == pugi::node_element && last.first_child()) {
    open.push_back(last);
    last = last.last_child();
  }
  std::optional<size_t> end = LeafEnd(text, last);
  for (auto e = open.rbegin(); e != open.rend() && end; ++e) end = EndTagEnd(text, *end, e->name());
  if (!end) return std::nullopt;
  return XmlByteRange{*at - 1, *end};
}
