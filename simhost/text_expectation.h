// Drawn texts that scenarios look for: the text, and optionally its colour and
// where its anchor sits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simhost/drawn_place.h"

namespace sim {

class Simulator;

struct TextQuery {
  std::string gauge;
  std::string text;
  bool contains = false;  // text is a part of the drawn string, not all of it
  DrawnPlace place;       // colour; the point is the text's anchor
};

// Parses GAUGE ["TEXT" | contains "PART"] [colour 0xAARRGGBB] [at X Y [within D]];
// false with *error. A multi-line label is one string: match it whole ("A\nB")
// or by a part of it.
bool ParseTextQuery(const std::vector<std::string>& args, TextQuery* query, std::string* error);

// How many texts of the gauge's last frame match.
int CountDrawnTexts(Simulator& sim, const TextQuery& query);

// The query as a failure message shows it.
std::string DescribeTextQuery(const TextQuery& query);

}  // namespace sim
