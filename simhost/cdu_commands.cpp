#include "simhost/cdu_commands.h"

#include "common/acsys/air_data_record.h"
#include "common/systems/systems_block.h"
#include "host/sim/simulator.h"
#include "peers/systems/systems_peer.h"
#include "simhost/scenario.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace sim {
namespace {

struct KeyBox {
  int x, y, w, h;
};

std::map<std::string, KeyBox> MakeKeypad() {
  std::map<std::string, KeyBox> k;
  const int lskY[] = {51, 76, 101, 128, 154, 178};
  for (int row = 0; row < 6; ++row) {
    k[std::to_string(row + 1) + "L"] = {6, lskY[row], 22, 17};
    k[std::to_string(row + 1) + "R"] = {292, lskY[row], 22, 17};
  }
  k["BRT_UP"] = {266, 225, 15, 20};
  k["BRT_DOWN"] = {251, 225, 15, 20};
  const char* top[] = {"INIT_REF", "RTE", "DEP_ARR", "INOP", "VNAV"};
  const char* second[] = {"FIX", "LEGS", "HOLD", "INOP_2", "PROG"};
  for (int i = 0; i < 5; ++i) {
    k[top[i]] = {37 + 40 * i, 227, 34, 25};
    k[second[i]] = {37 + 40 * i, 257, 34, 25};
  }
  k["EXEC"] = {245, 256, 34, 25};
  k["MENU"] = {37, 287, 34, 25};
  k["NAV_RAD"] = {77, 287, 34, 25};
  k["PREV_PAGE"] = {37, 317, 34, 25};
  k["NEXT_PAGE"] = {77, 317, 34, 25};
  const char* pad[4][3] = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {".", "0", "+/-"}};
  const int padY[] = {349, 379, 410, 441};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) k[pad[r][c]] = {41 + 30 * c, padY[r], 18, 19};
  const int letterX[] = {132, 163, 194, 226, 256};
  const int letterY[] = {288, 318, 349, 379, 410, 441};
  const char* last[] = {"Z", "SP", "DEL", "/", "CLR"};
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 5; ++c) {
      const std::string name = r < 5 ? std::string(1, static_cast<char>('A' + 5 * r + c)) : last[c];
      k[name] = {letterX[c], letterY[r], 24, 24};
    }
  }
  return k;
}

constexpr int kColumns = 24;

std::string CellGlyphs(const CduCell& cell) {
  std::string text(cell.text, strnlen(cell.text, sizeof cell.text));
  if (text.empty()) return text;
  const auto first = static_cast<uint8_t>(text[0]);
  const int count = cell.align > 0 && cell.align <= kColumns ? cell.align : 0;
  if (first == CDU_BOXES) return std::string(static_cast<size_t>(count), '#');
  if (first == CDU_BOXES_DECIMAL) return std::string(static_cast<size_t>(count), '#') + ".#";
  if (first == CDU_BOXES_LATLON) return "###\xB0##.# ####\xB0##.#";
  return text;
}

std::string Utf8(const std::string& latin1) {
  std::string out;
  for (char c : latin1) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

}  // namespace

namespace {

// One cell's text on the row: its first column and its characters, blanks at
// either end cut (they only hold the text away from its anchor).
struct TextRun {
  int start;
  std::string glyphs;
  int End() const { return start + static_cast<int>(glyphs.size()); }
};

// Where the painter anchors the cell: cell 0 at the left edge, cell 4 at the right
// edge, cells 1-3 by their alignment about their quarter of the width; cut to the
// screen as the picture cuts it.
std::optional<TextRun> RunOf(const CduCell& cell, int column) {
  const std::string glyphs = CellGlyphs(cell);
  if (glyphs.empty()) return std::nullopt;
  const int n = static_cast<int>(glyphs.size());
  const bool box = static_cast<uint8_t>(cell.text[0]) >= CDU_BOXES_LATLON;
  if ((column == 1 || column == 2 || column == 3) && box) return std::nullopt;  // boxes only at the edges
  int start;
  if (column == 0) start = 0;
  else if (column == 4) start = kColumns - n;
  else if (cell.align == CDU_ALIGN_QUARTER_CENTER && column != 2) start = (column == 1 ? 9 : 15) - n / 2;
  else if (cell.align == CDU_ALIGN_RIGHT) start = 6 * column - n;
  else if (cell.align == CDU_ALIGN_CENTER) start = 6 * column - n / 2;
  else start = 6 * column;
  const int from = std::max(start, 0), to = std::min(start + n, kColumns);
  if (from >= to) return std::nullopt;
  std::string shown = glyphs.substr(static_cast<size_t>(from - start), static_cast<size_t>(to - from));
  const size_t first = shown.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  shown = shown.substr(first, shown.find_last_not_of(' ') - first + 1);
  return TextRun{from + static_cast<int>(first), shown};
}

// Texts that would touch or overlap are set apart by one blank, each moved as
// little as it must: first to the right, then, for a row that ran past the right
// edge, back to the left while everything still fits. A row that cannot hold
// them all grows past 24 columns rather than hiding one.
void SetApart(std::vector<TextRun>& runs) {
  std::stable_sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) { return a.start < b.start; });
  for (size_t i = 1; i < runs.size(); ++i) runs[i].start = std::max(runs[i].start, runs[i - 1].End() + 1);
  if (runs.empty() || runs.back().End() <= kColumns) return;
  std::vector<TextRun> packed = runs;
  int limit = kColumns;
  for (size_t i = packed.size(); i-- > 0;) {
    if (packed[i].End() > limit) packed[i].start = limit - static_cast<int>(packed[i].glyphs.size());
    limit = packed[i].start - 1;
  }
  if (packed.front().start >= 0) runs = packed;
}

}  // namespace

std::string CduScreenRow(const CduScreenBuffer& screen, int row) {
  if (row < 0 || row >= CDU_ROWS) return {};
  std::vector<TextRun> runs;
  for (int c = 0; c < CDU_COLUMNS; ++c) {
    if (auto run = RunOf(screen.cells[row][c], c)) runs.push_back(*run);
  }
  SetApart(runs);
  std::string line(static_cast<size_t>(kColumns), ' ');
  for (const TextRun& run : runs) {
    if (run.End() > static_cast<int>(line.size())) line.resize(static_cast<size_t>(run.End()), ' ');
    line.replace(static_cast<size_t>(run.start), run.glyphs.size(), run.glyphs);
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::optional<std::pair<int, int>> CduKeypadPoint(const std::string& name) {
  static const std::map<std::string, KeyBox> keypad = MakeKeypad();
  auto it = keypad.find(name);
  if (it == keypad.end()) return std::nullopt;
  return std::make_pair(it->second.x + it->second.w / 2, it->second.y + it->second.h / 2);
}

void AddCduCommands(ScenarioRunner& runner, systems::SystemsPeer& peer) {
  Simulator* sim = runner.Context().sim;
  static AirDataRecord airData{};
  runner.AddCommand("airdata", "on|off (the air data record acsys publishes)",
                    [&peer](const auto& a, std::string* e) {
                      SystemsBlock* b = peer.Block();
                      if (a.size() != 1 || (a[0] != "on" && a[0] != "off") || !b || !b->systems()) {
                        *e = "usage: airdata on|off, with the systems module running";
                        return false;
                      }
                      b->systems()->airData = a[0] == "on" ? &airData : nullptr;
                      return true;
                    });
  ScenarioRunner* r = &runner;
  auto screenOf = [&peer]() -> const CduScreenBuffer* {
    SystemsBlock* b = peer.Block();
    return b ? b->cduScreen() : nullptr;
  };
  runner.AddCommand("screen", "(prints the CDU screen as the pilot reads it)", [r, screenOf](const auto&, std::string* e) {
    const CduScreenBuffer* screen = screenOf();
    if (!screen) {
      *e = "no CDU screen";
      return false;
    }
    // The frame widens for a row whose texts do not fit side by side in 24 columns.
    std::vector<std::string> lines;
    size_t width = kColumns;
    for (int row = 0; row < CDU_ROWS; ++row) {
      lines.push_back(CduScreenRow(*screen, row));
      width = std::max(width, lines.back().size());
    }
    const std::string edge = "+" + std::string(width, '-') + "+\n";
    r->Log() << edge;
    for (std::string& line : lines) {
      line.resize(width, ' ');
      r->Log() << "|" << Utf8(line) << "|\n";
    }
    r->Log() << edge;
    return true;
  });
  runner.AddCommand("expect screen", "ROW \"TEXT\" (the row as the pilot reads it, exactly)",
                    [r, screenOf](const auto& a, std::string* e) {
                      double row = -1;
                      if (a.size() != 2 || !ScenarioRunner::ParseNumber(a[0], &row) || row < 0 || row >= CDU_ROWS) {
                        *e = "usage: expect screen ROW \"TEXT\"";
                        return false;
                      }
                      const CduScreenBuffer* screen = screenOf();
                      const std::string text = screen ? CduScreenRow(*screen, static_cast<int>(row)) : "";
                      r->Expect(text == a[1], "screen row " + a[0] + " reads \"" + Utf8(text) + "\", expected \"" +
                                                  Utf8(a[1]) + "\"");
                      return true;
                    });
  runner.AddCommand("press", "KEYPAD KEY... (CDU key names; 100 ms after each key)",
                    [sim](const auto& a, std::string* e) {
                      if (a.size() < 2) {
                        *e = "usage: press KEYPAD KEY...";
                        return false;
                      }
                      for (size_t i = 1; i < a.size(); ++i) {
                        auto point = CduKeypadPoint(a[i]);
                        if (!point) {
                          *e = "unknown CDU key " + a[i];
                          return false;
                        }
                        if (!sim->Click(a[0], point->first, point->second)) {
                          *e = "no key at " + a[i] + " on " + a[0];
                          return false;
                        }
                        sim->Advance(100);
                      }
                      return true;
                    });
}

}  // namespace sim
