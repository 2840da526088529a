/*
 * Turns the alert record into plain values ready to draw: the page number becomes the RECALL flag
 * and page text, the entries become coloured lines with a row.
 */
#include "eicasview/alerts/alert_lines.h"

#include <cstdio>
#include <cstring>

AlertPageTexts MakeAlertPageTexts(uint8_t alertPage) {
  AlertPageTexts t;
  if (alertPage == 0) return t;
  // 103 gives RECALL with PAGE 3, 3 gives PAGE 3 alone, and 100 gives RECALL with a blank page
  // text.
  t.recall = alertPage >= 100;
  t.pageShown = true;
  if (alertPage == 100) {
    t.page = "        ";
  } else {
    char buf[32];
    std::snprintf(buf, sizeof buf, " PAGE %d", alertPage > 100 ? alertPage - 100 : alertPage);
    t.page = buf;
  }
  return t;
}

std::vector<AlertLine> ReadAlertLines(const AlertRecord& record) {
  std::vector<AlertLine> lines;
  for (int n = 0; n < ALERT_ENTRY_COUNT; ++n) {
    const AlertEntry& e = record.alertEntries[n];
    if (e.level < 0 || e.level > 2) break;
    if (e.text == nullptr) continue;
    AlertLine line;
    // Keeps the entry index, so an entry skipped for its missing text leaves a blank row.
    line.row = n;
    line.indented = e.level == 0;
    line.colour = e.level == 2 ? AlertColour::Red : AlertColour::Yellow;
    line.text.assign(e.text, strnlen(e.text, kAlertTextMax));
    lines.push_back(std::move(line));
  }
  return lines;
}
