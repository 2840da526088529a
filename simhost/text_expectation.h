// Drawn texts that scenarios look for: the text, and optionally its colour and
// where its anchor sits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

class Simulator;

struct TextQuery {
  std::string gauge;
  std::string text;
  std::optional<uint32_t> colour;  // 0xAARRGGBB
  std::optional<double> x, y;      // anchor, pixels
  double within = 3.0;             // pixels from the anchor
};

// Parses GAUGE "TEXT" [colour 0xAARRGGBB] [at X Y [within D]]; false with *error.
bool ParseTextQuery(const std::vector<std::string>& args, TextQuery* query, std::string* error);

// How many texts of the gauge's last frame match.
int CountDrawnTexts(Simulator& sim, const TextQuery& query);

// The query as a failure message shows it.
std::string DescribeTextQuery(const TextQuery& query);

}  // namespace sim
