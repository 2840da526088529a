#include "simhost/cdu_commands.h"

#include "common/acsys/air_data_record.h"
#include "common/systems/systems_block.h"
#include "host/sim/simulator.h"
#include "peers/systems/systems_peer.h"
#include "simhost/cdu_screen_text.h"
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
    size_t width = kCduTextColumns;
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
  runner.AddCommand("expect screen", "ROW \"TEXT\" (the row as the pilot reads it and screen prints it, exactly)",
                    [r, screenOf](const auto& a, std::string* e) {
                      double row = -1;
                      if (a.size() != 2 || !ScenarioRunner::ParseNumber(a[0], &row) || row < 0 || row >= CDU_ROWS) {
                        *e = "usage: expect screen ROW \"TEXT\"";
                        return false;
                      }
                      const CduScreenBuffer* screen = screenOf();
                      const std::string text = screen ? CduScreenRow(*screen, static_cast<int>(row)) : "";
                      r->Expect(Utf8(text) == a[1],
                                "screen row " + a[0] + " reads \"" + Utf8(text) + "\", expected \"" + a[1] + "\"");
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
