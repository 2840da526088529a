// What the crew alert area shows: RECALL, the page text and the message lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/systems/alert_record.h"

struct AlertPageTexts {
  bool recall = false;
  bool pageShown = false;
  std::string page;  // right-aligned at (0.3 w, 0.6 h)
};

AlertPageTexts MakeAlertPageTexts(uint8_t alertPage);

enum class AlertColour { Yellow, Red };

struct AlertLine {
  int row = 0;           // entry index; drawn at y = (row + 2) x 0.055 h
  bool indented = false; // level 0: x = 0.03 w
  AlertColour colour = AlertColour::Yellow;
  std::string text;
};

constexpr int kAlertTextMax = 254;

// The lines of the list: an entry with a level other than 0..2 ends it; an entry
// without a text is skipped; texts are read to at most 254 characters.
std::vector<AlertLine> ReadAlertLines(const AlertRecord& record);
