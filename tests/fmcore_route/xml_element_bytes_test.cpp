// The bytes of each element, told from pugixml's node positions, judged by
// pugixml itself: the bytes alone read as that element, and the text without
// them reads as the document without it, over the forms of comment, CDATA,
// instruction, document type, reference, attribute and tag a conforming
// reader accepts (and the few more pugixml accepts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "fmcore/route/procedures/xml_element_bytes.h"

namespace xml_element_bytes_test {

bool Load(pugi::xml_document& doc, const std::string& text, unsigned options) {
  return static_cast<bool>(doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8));
}

std::vector<pugi::xml_node> Elements(const pugi::xml_node& under) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node n = under.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    out.push_back(n);
    for (const pugi::xml_node& e : Elements(n)) out.push_back(e);
  }
  return out;
}

// Every element of the text, in document order.
void ExpectBytesOfEveryElement(const std::string& text) {
  pugi::xml_document placed, read;
  ASSERT_TRUE(Load(placed, text, kXmlPositionParse)) << text;
  ASSERT_TRUE(Load(read, text, pugi::parse_default)) << text;
  const std::vector<pugi::xml_node> elements = Elements(placed);
  ASSERT_EQ(elements.size(), Elements(read).size()) << text;
  for (size_t i = 0; i < elements.size(); ++i) {
    const auto bytes = XmlElementBytes(text, elements[i]);
    ASSERT_TRUE(bytes.has_value()) << elements[i].name() << " #" << i << " in " << text;
    const std::string cut = text.substr(bytes->begin, bytes->end - bytes->begin);
    EXPECT_EQ(cut.substr(0, 1 + std::string(elements[i].name()).size()), "<" + std::string(elements[i].name()));
    EXPECT_EQ(cut.back(), '>');
    pugi::xml_document alone;
    ASSERT_TRUE(Load(alone, cut, pugi::parse_default)) << cut;
    EXPECT_EQ(XmlPrinted(alone), XmlPrinted(Elements(read)[i])) << "#" << i << " in " << text;
    if (i == 0) continue;  // the root: nothing would be left to read
    // Read with every comment, instruction and white space, as the text is.
    pugi::xml_document without, left;
    ASSERT_TRUE(Load(without, text, kXmlPositionParse));
    const pugi::xml_node gone = Elements(without)[i];
    ASSERT_TRUE(gone.parent().remove_child(gone));
    ASSERT_TRUE(Load(left, text.substr(0, bytes->begin) + text.substr(bytes->end), kXmlPositionParse));
    EXPECT_EQ(XmlPrinted(left), XmlPrinted(without)) << "#" << i << " in " << text;
  }
}

TEST(XmlElementBytesTest, EveryElementInEveryFormReadsAsThatElement) {
  const std::vector<std::string> prologs = {
      "",
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- it's -->\n",
      "<!DOCTYPE r>",
      "<!DOCTYPE r [\n <!-- it's <e> --> <!ENTITY f 'x>'> <!ATTLIST e a CDATA \"d'\"> <?p ]>?>\n]>\n",
      "<!DOCTYPE r SYSTEM \"r'.dtd\" [<!ELEMENT r ANY>]>",
  };
  const std::vector<std::string> parts = {
      "",
      " \r\n\t",
      "<!---->",
      "<!-- <e a='1'> </e> -->",
      "<!--><-->",
      "<!--->-->",
      "<!-- ' \" > -->",
      "<![CDATA[]]>",
      "<![CDATA[ <e> </e> ]] > --> ]]>",
      "<?p?>",
      "<?p <e/> </e> ?>",
      "<?xml version='1.0'?>",
      "t &amp; &lt;/e&gt; &#60; &#x3E; &f; > ]]",
      "\r\n  text\r\n",
      "<x/>",
      "<x\r\n/>",
      "<x a='>' b=\"/>\" c='\"' d = \"'&amp;&#9;\"></x >",
      "<x><y><z/></y></x\n>",
      "<e/>",
      "<e a=\"</e>\"><e></e></e>",
  };
  for (const std::string& prolog : prologs)
    for (const std::string& p : parts)
      for (const std::string& q : parts)
        ASSERT_NO_FATAL_FAILURE(ExpectBytesOfEveryElement(
            prolog + "<r>" + p + "<e a=\"v\"\tb='w'>" + q + p + "</e >" + q + "<e/>" + p + "</r>" + q.substr(0, 0)));
}

// Elements nested deeper than a call stack would hold.
TEST(XmlElementBytesTest, DeepNesting) {
  constexpr int kDepth = 200000;
  std::string text = "<r>";
  for (int i = 0; i < kDepth; ++i) text += "<e>";
  text += "<!-- deepest -->";
  for (int i = 0; i < kDepth; ++i) text += "</e>";
  text += "<e/></r>";
  pugi::xml_document placed;
  ASSERT_TRUE(Load(placed, text, kXmlPositionParse));
  const auto bytes = XmlElementBytes(text, placed.child("r").first_child());
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->begin, 3u);
  EXPECT_EQ(bytes->end, text.size() - std::string("<e/></r>").size());
}

}  // namespace xml_element_bytes_test
