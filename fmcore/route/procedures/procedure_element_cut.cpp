// Finding a procedure's element in its file as the procedures library reads
// the file, and the file's text without it.
#include <string>

#include <pugixml.hpp>

#include "fmcore/route/procedures/procedure_file_edit.h"
#include "fmcore/route/procedures/xml_element_bytes.h"
#include "fmcore/route/procedures/xml_file_text.h"

namespace {

constexpr ProcedureKind kKinds[] = {ProcedureKind::kSid, ProcedureKind::kStar, ProcedureKind::kApproach};

// Loaded with the encoding detected, as the procedures library loads a file;
// pugi::encoding_auto when it does not load.
pugi::xml_encoding Load(pugi::xml_document& doc, std::string_view text, unsigned options,
                        pugi::xml_encoding encoding = pugi::encoding_auto) {
  const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options, encoding);
  return result ? result.encoding : pugi::encoding_auto;
}

// The procedure as the library lists it: a child of the root "Airport" of the
// kind, its decoded Name attribute `name`, the `sameNameBefore`+1-th of that name.
pugi::xml_node FindProcedure(const pugi::xml_document& doc, ProcedureKind kind, std::string_view name,
                             int sameNameBefore) {
  for (pugi::xml_node n : doc.child("Airport").children(ProcedureElementName(kind)))
    if (name == n.attribute("Name").as_string() && sameNameBefore-- == 0) return n;
  return {};
}

bool HoldsProcedures(const pugi::xml_document& doc) {
  for (ProcedureKind kind : kKinds)
    if (doc.child("Airport").child(ProcedureElementName(kind))) return true;
  return false;
}

}  // namespace

const char* ProcedureElementName(ProcedureKind kind) {
  switch (kind) {
    case ProcedureKind::kSid: return "Sid";
    case ProcedureKind::kStar: return "Star";
    case ProcedureKind::kApproach: return "Approach";
  }
  return "";
}

std::optional<ProcedureCut> WithoutProcedure(std::string_view text, ProcedureKind kind, std::string_view name,
                                             int sameNameBefore) {
  pugi::xml_document read;  // what the library reads and lists
  const pugi::xml_encoding encoding = Load(read, text, pugi::parse_default);
  if (encoding != pugi::encoding_utf8 && encoding != pugi::encoding_latin1) return std::nullopt;
  // The element's bytes are found in the UTF-8 the parser reads.
  const bool latin1 = encoding == pugi::encoding_latin1;
  const std::string widened = latin1 ? Latin1ToUtf8(text) : std::string();
  const std::string_view utf8 = latin1 ? std::string_view(widened) : text;
  pugi::xml_document placed;
  if (Load(placed, utf8, kXmlPositionParse, pugi::encoding_utf8) != pugi::encoding_utf8) return std::nullopt;
  const pugi::xml_node listed = FindProcedure(read, kind, name, sameNameBefore);
  pugi::xml_node element = FindProcedure(placed, kind, name, sameNameBefore);
  const std::optional<XmlByteRange> bytes = XmlElementBytes(utf8, element);
  if (!listed || !bytes) return std::nullopt;
  const size_t begin = latin1 ? Latin1Offset(text, bytes->begin) : bytes->begin;
  const size_t end = latin1 ? Latin1Offset(text, bytes->end) : bytes->end;
  ProcedureCut out;
  out.text.assign(text.substr(0, begin));
  out.text.append(text.substr(end));

  // Read again: the bytes cut must be the element the library listed, and what
  // is left the file without it, down to its comments and white space.
  pugi::xml_document cut, left, leftPlaced;
  const std::string_view cutText = utf8.substr(bytes->begin, bytes->end - bytes->begin);
  if (Load(cut, cutText, pugi::parse_default, pugi::encoding_utf8) != pugi::encoding_utf8 ||
      XmlPrinted(cut) != XmlPrinted(listed))
    return std::nullopt;
  if (Load(left, out.text, pugi::parse_default) != encoding ||
      Load(leftPlaced, out.text, kXmlPositionParse) != encoding || !element.parent().remove_child(element) ||
      XmlPrinted(leftPlaced) != XmlPrinted(placed))
    return std::nullopt;
  out.holdsProcedures = HoldsProcedures(left);
  return out;
}

