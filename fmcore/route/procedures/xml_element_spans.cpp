/*
 * Walks the XML text once from left to right with a single cursor and records the name, raw
 * attributes and byte range of each element. Read steps over character data to the next '<' and
 * hands over to Markup, which picks a handler by prefix; a handler returning false fails the whole
 * reading. A start tag appends to elements_ and puts its index on open_, and the matching end tag
 * fills in the end offset and takes the index off. Read moves the result out, so a Reader serves
 * one call.
 */
#include "fmcore/route/procedures/xml_element_spans.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Names as the files use them: ASCII letters, digits and "_:.-", or any byte of
// a multi-byte character; not starting with a digit, '.' or '-'.
bool IsNameChar(char c) {
  // Plain char may be signed, so bytes of multi-byte characters could compare as negative; the
  // cast makes the 0x80 test hold for them.
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
         c == '.' || c == '-' || u >= 0x80;
}
bool IsNameStart(char c) { return IsNameChar(c) && !(c >= '0' && c <= '9') && c != '.' && c != '-'; }

class Reader {
 public:
  explicit Reader(std::string_view text) : t_(text) {}

  std::optional<std::vector<XmlElementSpan>> Read() {
    while (i_ < t_.size()) {
      if (t_[i_] != '<') {
        ++i_;
        continue;
      }
      if (!Markup()) return std::nullopt;
    }
    // An index left in open_ is an element whose end was never set, so the list is handed out only
    // when open_ is empty.
    if (!open_.empty() || elements_.empty()) return std::nullopt;
    return std::move(elements_);
  }

 private:
  bool StartsWith(std::string_view s) const { return t_.substr(i_, s.size()) == s; }

  // Moves past the first `close` from here; false when there is none.
  bool SkipPast(std::string_view close) {
    const size_t at = t_.find(close, i_);
    if (at == std::string_view::npos) return false;
    i_ = at + close.size();
    return true;
  }

  void SkipSpace() {
    while (i_ < t_.size() && IsSpace(t_[i_])) ++i_;
  }

  bool Name(std::string* out) {
    if (i_ >= t_.size() || !IsNameStart(t_[i_])) return false;
    const size_t from = i_;
    while (i_ < t_.size() && IsNameChar(t_[i_])) ++i_;
    *out = std::string(t_.substr(from, i_ - from));
    return true;
  }

  // The document type, with an internal subset in brackets and quoted texts.
  bool DocumentType() {
    // A '>' ends the declaration only outside quotes and brackets: in <!DOCTYPE a [<!ENTITY b
    // "x>y">]> the first is quoted, the second stands inside the brackets, and the third ends it.
    int brackets = 0;
    char quote = 0;
    for (; i_ < t_.size(); ++i_) {
      const char c = t_[i_];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '[') {
        ++brackets;
      } else if (c == ']') {
        --brackets;
      } else if (c == '>' && brackets == 0) {
        ++i_;
        return true;
      }
    }
    return false;
  }

  bool Markup() {
    // The specific prefixes are tried before the general start tag. Other "<!" markup falls
    // through to StartTag, where Name refuses the '!'.
    if (StartsWith("<!--")) return SkipPast("-->");
    // CDATA is character data, so it is accepted only while an element is open.
    if (StartsWith("<![CDATA[")) return !open_.empty() && SkipPast("]]>");
    if (StartsWith("<?")) return SkipPast("?>");
    if (StartsWith("<!DOCTYPE")) return elements_.empty() && DocumentType();
    if (StartsWith("</")) return EndTag();
    return StartTag();
  }

  bool EndTag() {
    i_ += 2;
    std::string name;
    if (!Name(&name)) return false;
    SkipSpace();
    if (i_ >= t_.size() || t_[i_] != '>' || open_.empty()) return false;
    // Tags must nest, so the end tag is matched against the innermost open element alone. open_
    // keeps indexes because growing elements_ would leave pointers to its items dangling.
    XmlElementSpan& element = elements_[open_.back()];
    if (element.name != name) return false;
    // The cursor stands on '>', so the increment both steps past it and gives the exclusive end.
    element.end = ++i_;
    open_.pop_back();
    return true;
  }

  bool StartTag() {
    XmlElementSpan element;
    element.begin = i_++;
    // A second root element is not a document.
    if (open_.empty() && !elements_.empty()) return false;
    if (!Name(&element.name)) return false;
    for (;;) {
      const size_t before = i_;
      SkipSpace();
      if (i_ >= t_.size()) return false;
      if (t_[i_] == '>' || StartsWith("/>")) break;
      // In a="1"b="2" the second round starts at b with no space skipped, so the tag is refused.
      if (i_ == before) return false;  // attributes are set apart by white space
      std::string name;
      if (!Name(&name)) return false;
      SkipSpace();
      if (i_ >= t_.size() || t_[i_] != '=') return false;
      ++i_;
      SkipSpace();
      if (i_ >= t_.size() || (t_[i_] != '"' && t_[i_] != '\'')) return false;
      const char quote = t_[i_++];
      const size_t close = t_.find(quote, i_);
      if (close == std::string_view::npos) return false;
      const std::string_view value = t_.substr(i_, close - i_);
      // A raw '<' in a value or a repeated attribute name fails the reading.
      if (value.find('<') != std::string_view::npos || element.Attribute(name) != nullptr) return false;
      element.attributes.emplace_back(std::move(name), std::string(value));
      i_ = close + 1;
    }
    const bool empty = t_[i_] == '/';
    i_ += empty ? 2 : 1;
    // The size before the push below is the index this element is about to get.
    if (empty) element.end = i_;
    else open_.push_back(elements_.size());
    elements_.push_back(std::move(element));
    return true;
  }

  std::string_view t_;
  size_t i_ = 0;
  std::vector<XmlElementSpan> elements_;
  std::vector<size_t> open_;  // indexes of the elements not yet closed
};

}  // namespace

const std::string* XmlElementSpan::Attribute(std::string_view attributeName) const {
  for (const auto& [key, value] : attributes)
    if (key == attributeName) return &value;
  return nullptr;
}

std::optional<std::vector<XmlElementSpan>> ReadXmlElementSpans(std::string_view text) { return Reader(text).Read(); }
