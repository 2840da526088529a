#include "simhost/scenario.h"

#include "host/gfx/recording_canvas.h"
#include "host/sim/key_names.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "simhost/stroke_expectation.h"
#include "simhost/text_expectation.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace sim {

ScenarioRunner::ScenarioRunner(ScenarioContext ctx) : ctx_(std::move(ctx)) { AddBuiltins(); }

std::ostream& ScenarioRunner::Log() { return ctx_.out ? *ctx_.out : std::cout; }

void ScenarioRunner::AddCommand(const std::string& name, const std::string& usage, Handler handler) {
  commands_[name] = Command{usage, std::move(handler)};
}

std::string ScenarioRunner::Usage() const {
  std::string text;
  for (const auto& [name, command] : commands_) text += "  " + name + " " + command.usage + "\n";
  return text;
}

std::vector<std::string> ScenarioRunner::SplitWords(const std::string& line, std::string* error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size()) {
          char n = line[i++];
          w += (n == 'n') ? '\n' : n;
        } else {
          w += c;
        }
      }
      if (!closed && error) *error = "unterminated quote";
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
    }
    words.push_back(w);
  }
  return words;
}

bool ScenarioRunner::ParseNumber(const std::string& word, double* value) {
  if (word.empty()) return false;
  char* end = nullptr;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    unsigned long long v = std::strtoull(word.c_str() + 2, &end, 16);
    if (*end) return false;
    *value = static_cast<double>(v);
    return true;
  }
  double v = std::strtod(word.c_str(), &end);
  if (*end || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

bool ScenarioRunner::Compare(double a, const std::string& op, double e, bool* known) {
  *known = true;
  const double tol = 1e-6 * std::max(1.0, std::fabs(e));
  if (op == "==") return std::fabs(a - e) <= tol;
  if (op == "!=") return std::fabs(a - e) > tol;
  if (op == "<") return a < e;
  if (op == "<=") return a <= e + tol;
  if (op == ">") return a > e;
  if (op == ">=") return a >= e - tol;
  *known = false;
  return false;
}

void ScenarioRunner::Expect(bool ok, const std::string& what) {
  if (ok) {
    ++passed_;
  } else {
    ++failed_;
    Log() << where_ << ": expectation failed: " << what << "\n";
  }
}

bool ScenarioRunner::RunFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log() << file.string() << ": cannot open\n";
    ++errors_;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return RunText(ss.str(), file.filename().string());
}

bool ScenarioRunner::RunText(const std::string& text, const std::string& sourceName) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  const int failedBefore = failed_;
  while (std::getline(in, line)) {
    ++lineNo;
    where_ = sourceName + ":" + std::to_string(lineNo);
    if (!RunLine(line)) return false;
  }
  return failed_ == failedBefore;
}

bool ScenarioRunner::RunLine(const std::string& line) {
  std::string error;
  std::vector<std::string> words = SplitWords(line, &error);
  if (!error.empty()) {
    Log() << where_ << ": " << error << "\n";
    ++errors_;
    return false;
  }
  if (words.empty()) return true;
  std::string name = words[0];
  size_t first = 1;
  // Two-word commands ("expect token", "advance until") go before one-word ones.
  if (words.size() > 1 && (name == "expect" || commands_.count(name + " " + words[1]))) {
    name = name + " " + words[1];
    first = 2;
  }
  auto it = commands_.find(name);
  if (it == commands_.end()) {
    Log() << where_ << ": unknown command '" << name << "'\n";
    ++errors_;
    return false;
  }
  std::vector<std::string> args(words.begin() + static_cast<long>(first), words.end());
  if (!it->second.handler(args, &error)) {
    Log() << where_ << ": " << (error.empty() ? "bad arguments" : error) << " (usage: " << name << " "
          << it->second.usage << ")\n";
    ++errors_;
    return false;
  }
  return true;
}

namespace {

bool NeedArgs(const std::vector<std::string>& a, size_t min, size_t max, std::string* error) {
  if (a.size() < min || a.size() > max) {
    *error = "wrong number of arguments";
    return false;
  }
  return true;
}

}  // namespace

bool ScenarioRunner::ParseDuration(const std::string& w, uint64_t* ms, std::string* error) {
  double scale = 1.0;
  std::string num = w;
  auto ends = [&](const std::string& suffix) {
    return num.size() > suffix.size() && num.compare(num.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  if (ends("ms")) {
    num.resize(num.size() - 2);
  } else if (ends("min")) {
    num.resize(num.size() - 3);
    scale = 60000.0;
  } else if (ends("s")) {
    num.resize(num.size() - 1);
    scale = 1000.0;
  }
  double v = 0;
  if (!ScenarioRunner::ParseNumber(num, &v) || v < 0) {
    if (error) *error = "bad duration";
    return false;
  }
  // Checked before the conversion: a huge value does not fit the clock's integer.
  const double rounded = std::round(v * scale);
  if (rounded > static_cast<double>(kMaxDurationMs)) {
    if (error) *error = "duration out of range (at most " + std::to_string(kMaxDurationMs / 60000) + "min)";
    return false;
  }
  *ms = static_cast<uint64_t>(rounded);
  return true;
}

namespace {

// "CDU@32,24" -> gauge CDU at (32, 24); "KEYPAD" -> at (0, 0).
bool ParsePlacement(const std::string& w, PanelPlacement* place) {
  const size_t at = w.find('@');
  place->gauge = w.substr(0, at);
  if (place->gauge.empty()) return false;
  if (at == std::string::npos) return true;
  const std::string xy = w.substr(at + 1);
  const size_t comma = xy.find(',');
  double x = 0, y = 0;
  if (comma == std::string::npos || !ScenarioRunner::ParseNumber(xy.substr(0, comma), &x) ||
      !ScenarioRunner::ParseNumber(xy.substr(comma + 1), &y) || x != std::floor(x) || y != std::floor(y) ||
      x < 0 || y < 0 || x > 1e6 || y > 1e6)
    return false;
  place->x = static_cast<int>(x);
  place->y = static_cast<int>(y);
  return true;
}

}  // namespace

void ScenarioRunner::AddBuiltins() {
  auto& sim = *ctx_.sim;

  AddCommand("echo", "TEXT...", [this](const auto& a, std::string*) {
    for (size_t i = 0; i < a.size(); ++i) Log() << (i ? " " : "") << a[i];
    Log() << "\n";
    return true;
  });

  AddCommand("load", "MODULE", [this, &sim](const auto& a, std::string* e) {
    if (!NeedArgs(a, 1, 1, e)) return false;
    return sim.LoadModule(ctx_.moduleDir / (a[0] + ".so"), e) != nullptr;
  });
  AddCommand("unload", "MODULE", [&sim](const auto& a, std::string* e) {
    if (!NeedArgs(a, 1, 1, e)) return false;
    if (!sim.UnloadModule(a[0])) *e = "module " + a[0] + " is not loaded";
    return e->empty();
  });

  // open MODULE GAUGE [as NAME] [param P] [png]
  AddCommand("open", "MODULE GAUGE [as NAME] [param P] [size W H] [png]", [&sim](const auto& a, std::string* e) {
    if (a.size() < 2) return NeedArgs(a, 2, 2, e);
    std::string name = a[1], params;
    CanvasKind kind = CanvasKind::kRecording;
    double w = 0, h = 0;
    bool sized = false;
    for (size_t i = 2; i < a.size(); ++i) {
      if (a[i] == "as" && i + 1 < a.size()) name = a[++i];
      else if (a[i] == "param" && i + 1 < a.size()) params = a[++i];
      else if (a[i] == "png") kind = CanvasKind::kCairo;
      else if (a[i] == "size" && i + 2 < a.size() && ParseNumber(a[i + 1], &w) && ParseNumber(a[i + 2], &h) &&
               w == std::floor(w) && h == std::floor(h) && w >= 1 && h >= 1 && w <= 8192 && h <= 8192) {
        sized = true;
        i += 2;
      } else {
        *e = "unexpected '" + a[i] + "'";
        return false;
      }
    }
    if (sized)
      return sim.OpenGaugeSized(a[0], a[1], name, params, static_cast<int>(w), static_cast<int>(h), kind, e) != nullptr;
    return sim.OpenGauge(a[0], a[1], name, params, kind, e) != nullptr;
  });
  AddCommand("close", "NAME", [&sim](const auto& a, std::string* e) {
    if (!NeedArgs(a, 1, 1, e)) return false;
    if (!sim.CloseGauge(a[0])) *e = "no open gauge " + a[0];
    return e->empty();
  });

  AddCommand("token", "ID VALUE", [&sim](const auto& a, std::string* e) {
    double id, v;
    if (!NeedArgs(a, 2, 2, e) || !ParseNumber(a[0], &id) || !ParseNumber(a[1], &v)) {
      if (e->empty()) *e = "bad number";
      return false;
    }
    sim.SetToken(static_cast<GAUGE_TOKEN>(id), v);
    return true;
  });
  AddCommand("calc", "\"A:VAR NAME\" VALUE", [&sim](const auto& a, std::string* e) {
    double v;
    if (!NeedArgs(a, 2, 2, e) || !ParseNumber(a[1], &v)) {
      if (e->empty()) *e = "bad number";
      return false;
    }
    sim.SetCalculatorValue(a[0], v);
    return true;
  });
  AddCommand("panel-window", "IDENT visible|hidden", [&sim](const auto& a, std::string* e) {
    double id;
    if (!NeedArgs(a, 2, 2, e) || !ParseNumber(a[0], &id)) {
      if (e->empty()) *e = "bad ident";
      return false;
    }
    sim.SetPanelWindowVisible(static_cast<UINT32>(id), a[1] == "visible");
    return true;
  });
  AddCommand("named", "NAME VALUE", [&sim](const auto& a, std::string* e) {
    double v;
    if (!NeedArgs(a, 2, 2, e) || !ParseNumber(a[1], &v)) {
      if (e->empty()) *e = "bad number";
      return false;
    }
    sim.SetNamedVariable(sim.RegisterNamedVariable(a[0]), v);
    return true;
  });

  AddCommand("advance", "DURATION (ms, or with s/min; at most 1440min)", [&sim](const auto& a, std::string* e) {
    uint64_t ms;
    if (!NeedArgs(a, 1, 1, e) || !ParseDuration(a[0], &ms, e)) return false;
    sim.Advance(ms);
    return true;
  });
  AddCommand("realtime", "on|off", [](const auto& a, std::string* e) {
    if (!NeedArgs(a, 1, 1, e)) return false;
    host::SetRealtime(a[0] == "on");
    return true;
  });

  AddCommand("click", "NAME X Y", [&sim](const auto& a, std::string* e) {
    double x, y;
    if (!NeedArgs(a, 3, 3, e) || !ParseNumber(a[1], &x) || !ParseNumber(a[2], &y)) {
      if (e->empty()) *e = "bad coordinates";
      return false;
    }
    if (!sim.FindGauge(a[0])) {
      *e = "no open gauge " + a[0];
      return false;
    }
    sim.Click(a[0], static_cast<int>(x), static_cast<int>(y));
    return true;
  });
  AddCommand("key", "KEY... (names such as A, 5, F1, BACK, DELETE, or 0xNN)", [](const auto& a, std::string* e) {
    if (a.empty()) return NeedArgs(a, 1, 1, e);
    for (const auto& k : a) {
      int vk = VirtualKeyFromName(k);
      if (vk < 0) {
        *e = "unknown key " + k;
        return false;
      }
      host::PressKey(static_cast<WPARAM>(vk));
    }
    return true;
  });
  AddCommand("keydown", "KEY", [](const auto& a, std::string* e) {
    int vk = a.size() == 1 ? VirtualKeyFromName(a[0]) : -1;
    if (vk < 0) return NeedArgs(a, 99, 99, e);
    host::SetKeyDown(vk, true);
    return true;
  });
  AddCommand("keyup", "KEY", [](const auto& a, std::string* e) {
    int vk = a.size() == 1 ? VirtualKeyFromName(a[0]) : -1;
    if (vk < 0) return NeedArgs(a, 99, 99, e);
    host::SetKeyDown(vk, false);
    return true;
  });
  AddCommand("type", "\"TEXT\"", [](const auto& a, std::string* e) {
    if (!NeedArgs(a, 1, 1, e)) return false;
    for (char c : a[0]) {
      int vk = VirtualKeyForChar(c);
      if (vk < 0) {
        *e = std::string("no key types '") + c + "'";
        return false;
      }
      host::PressKey(static_cast<WPARAM>(vk));
    }
    return true;
  });
  AddCommand("clipboard", "\"TEXT\" | none", [](const auto& a, std::string* e) {
    if (!NeedArgs(a, 1, 1, e)) return false;
    if (a[0] == "none") host::SetClipboardText(std::nullopt);
    else host::SetClipboardText(a[0]);
    return true;
  });

  // The picture the pilot sees next: the snapshot waits for the next drawn frame.
  AddCommand("snapshot", "NAME FILE.png (after the next frame)", [this, &sim](const auto& a, std::string* e) {
    if (!NeedArgs(a, 2, 2, e)) return false;
    sim.AdvanceToNextFrame();
    std::filesystem::path p = ctx_.outDir / a[1];
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::string why;
    if (!sim.WritePng(a[0], p, &why)) {
      *e = "cannot snapshot " + a[0] + ": " + why;
      return false;
    }
    Log() << "snapshot " << p.string() << "\n";
    return true;
  });
  // Several gauges as they sit on one panel, such as the CDU's screen in its key pad.
  AddCommand("snapshot-panel",
             "FILE.png NAME[@X,Y]... (gauges laid out on one panel, later over earlier; after the next frame)",
             [this, &sim](const auto& a, std::string* e) {
               if (a.size() < 2) return NeedArgs(a, 2, 2, e);
               std::vector<PanelPlacement> placements;
               for (size_t i = 1; i < a.size(); ++i) {
                 PanelPlacement place;
                 if (!ParsePlacement(a[i], &place)) {
                   *e = "bad gauge place '" + a[i] + "'";
                   return false;
                 }
                 placements.push_back(place);
               }
               sim.AdvanceToNextFrame();
               std::filesystem::path p = ctx_.outDir / a[0];
               std::error_code ec;
               std::filesystem::create_directories(p.parent_path(), ec);
               std::string why;
               if (!sim.WritePanelPng(placements, p, &why)) {
                 *e = "cannot snapshot the panel: " + why;
                 return false;
               }
               Log() << "snapshot " << p.string() << "\n";
               return true;
             });

  // ---- expectations ----
  auto numberExpect = [this](const std::string& what, double actual, const std::vector<std::string>& a,
                             size_t opAt, std::string* e) {
    double v;
    bool known = false;
    if (a.size() != opAt + 2 || !ParseNumber(a[opAt + 1], &v)) {
      *e = "expected OP VALUE";
      return false;
    }
    bool ok = Compare(actual, a[opAt], v, &known);
    if (!known) {
      *e = "unknown operator " + a[opAt];
      return false;
    }
    std::ostringstream msg;
    msg << what << " is " << actual << ", expected " << a[opAt] << " " << a[opAt + 1];
    Expect(ok, msg.str());
    return true;
  };
  AddCommand("expect token", "ID OP VALUE", [&sim, numberExpect](const auto& a, std::string* e) {
    double id;
    if (a.empty() || !ParseNumber(a[0], &id)) {
      *e = "bad token";
      return false;
    }
    return numberExpect("token " + a[0], sim.Token(static_cast<GAUGE_TOKEN>(id)), a, 1, e);
  });
  AddCommand("expect named", "NAME OP VALUE", [&sim, numberExpect](const auto& a, std::string* e) {
    if (a.empty()) return NeedArgs(a, 3, 3, e);
    auto id = sim.FindNamedVariable(a[0]);
    return numberExpect("named " + a[0], id ? sim.NamedVariable(*id) : NAN, a, 1, e);
  });
  AddCommand("expect boxes", "OP N", [numberExpect](const auto& a, std::string* e) {
    return numberExpect("message box count", static_cast<double>(host::MessageBoxes().size()), a, 0, e);
  });
  AddCommand("expect box", "\"TEXT\" [\"CAPTION\"]", [this](const auto& a, std::string* e) {
    if (!NeedArgs(a, 1, 2, e)) return false;
    bool found = false;
    for (const auto& b : host::MessageBoxes())
      if (b.text == a[0] && (a.size() < 2 || b.caption == a[1])) found = true;
    Expect(found, "no message box with text \"" + a[0] + "\"");
    return true;
  });
  AddCommand("expect quits", "OP N", [numberExpect](const auto& a, std::string* e) {
    return numberExpect("quit requests", static_cast<double>(host::QuitRequests().size()), a, 0, e);
  });
  AddCommand("expect timers", "OP N", [numberExpect](const auto& a, std::string* e) {
    return numberExpect("live timers", static_cast<double>(host::LiveTimerCount()), a, 0, e);
  });
  AddCommand("expect hooks", "OP N", [numberExpect](const auto& a, std::string* e) {
    return numberExpect("keyboard hooks", static_cast<double>(host::HookCount()), a, 0, e);
  });
  AddCommand("expect loaded", "MODULE yes|no", [this, &sim](const auto& a, std::string* e) {
    if (!NeedArgs(a, 2, 2, e)) return false;
    bool loaded = sim.FindModule(a[0]) != nullptr;
    Expect(loaded == (a[1] == "yes"), "module " + a[0] + (loaded ? " is" : " is not") + " loaded");
    return true;
  });
  AddCommand("expect keyevents", "ID [VALUE] OP N", [&sim, numberExpect](const auto& a, std::string* e) {
    double id, value = 0;
    if (a.size() < 3 || !ParseNumber(a[0], &id)) {
      *e = "expected ID [VALUE] OP N";
      return false;
    }
    bool byValue = a.size() == 4;
    if (byValue && !ParseNumber(a[1], &value)) {
      *e = "bad value";
      return false;
    }
    double count = 0;
    for (const auto& k : sim.KeyEvents())
      if (k.id == static_cast<ID32>(id) && (!byValue || k.value == static_cast<UINT32>(value))) ++count;
    return numberExpect("key events " + a[0], count, a, byValue ? 2 : 1, e);
  });
  AddCommand("expect element", "GAUGE INDEX shown|hidden (image element INDEX of the gauge, 0 first)",
             [this, &sim](const auto& a, std::string* e) {
               double index = -1;
               if (!NeedArgs(a, 3, 3, e)) return false;
               GaugeInstance* g = sim.FindGauge(a[0]);
               if (!g || !ParseNumber(a[1], &index) || index < 0 || index != std::floor(index) ||
                   index >= static_cast<double>(g->elements.size()) || (a[2] != "shown" && a[2] != "hidden")) {
                 *e = g ? "expected an element of " + a[0] + " and shown or hidden" : "no open gauge " + a[0];
                 return false;
               }
               const bool shown = (g->elements[static_cast<size_t>(index)].image_flags & IMAGE_HIDDEN) == 0;
               Expect(shown == (a[2] == "shown"),
                      "element " + a[1] + " of " + a[0] + " is " + (shown ? "shown" : "hidden"));
               return true;
             });
  AddCommand("expect text", "GAUGE \"TEXT\"|contains \"PART\" [colour 0xAARRGGBB] [at X Y [within D]] (in its last frame)",
             [this, &sim](const auto& a, std::string* e) {
               TextQuery q;
               if (!ParseTextQuery(a, &q, e)) return false;
               Expect(CountDrawnTexts(sim, q) > 0, "gauge " + a[0] + " drew no text " + DescribeTextQuery(q));
               return true;
             });
  AddCommand("expect no-text", "GAUGE \"TEXT\"|contains \"PART\" [colour 0xAARRGGBB] [at X Y [within D]] (in its last frame)",
             [this, &sim](const auto& a, std::string* e) {
               TextQuery q;
               if (!ParseTextQuery(a, &q, e)) return false;
               const int n = CountDrawnTexts(sim, q);
               Expect(n == 0, "gauge " + a[0] + " drew the text " + DescribeTextQuery(q) + " " + std::to_string(n) +
                                  " time(s)");
               return true;
             });
  AddCommand("expect stroke", "GAUGE [colour 0xAARRGGBB] [dashes A B ...] [through X Y [within D]] [on-screen] (in its last frame)",
             [this, &sim](const auto& a, std::string* e) {
               StrokeQuery q;
               if (!ParseStrokeQuery(a, &q, e)) return false;
               Expect(CountDrawnStrokes(sim, q) > 0, "gauge " + a[0] + " drew no stroke" + DescribeStrokeQuery(q));
               return true;
             });
}

}  // namespace sim
