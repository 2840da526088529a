#include "simhost/systems_commands.h"

#include "common/systems/cdu_screen_buffer.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"
#include "simhost/cdu_screen_text.h"
#include "simhost/scenario.h"

#include <cstring>
#include <memory>
#include <sstream>

namespace sim {
namespace {

bool Number(const std::string& w, double* v, std::string* e) {
  if (ScenarioRunner::ParseNumber(w, v)) return true;
  *e = "bad number '" + w + "'";
  return false;
}

std::string FieldValueText(const systems::FieldRef& f) {
  if (f.type == systems::FieldType::Chars) return "\"" + systems::GetFieldText(f).value_or("") + "\"";
  std::ostringstream s;
  s << systems::GetFieldNumber(f).value_or(0.0);
  return s.str();
}

// The simulator loads the systems module before any gauge module and frees it
// after the last: every module keeps the records it bound at its start. While
// one is loaded the running systems module may not go (nor be started afresh,
// which frees it first); the script unloads the gauge modules first.
bool MayFreeSystemsModule(const Simulator& sim, const systems::SystemsPeer& peer, std::string* e) {
  if (!peer.Running() || sim.Modules().empty()) return true;
  std::string names;
  for (const auto& m : sim.Modules()) names += (names.empty() ? "" : ", ") + m->name;
  *e = "the systems module outlives the modules bound to it: unload " + names + " first";
  return false;
}

}  // namespace

void AddSystemsCommands(ScenarioRunner& runner, systems::SystemsPeer& peer) {
  peer.Start();
  ScenarioRunner* r = &runner;
  Simulator* sim = runner.Context().sim;
  // The systems module senses the aircraft through the simulator's variables and
  // runs once a frame on the virtual clock.
  peer.SetSimulatorVariables([sim](int32_t token) { return sim->Token(static_cast<GAUGE_TOKEN>(token)); });
  sim->AddFrameHook([&peer, last = host::NowMs()](uint64_t now) mutable {
    peer.Tick(now - last);
    last = now;
  });

  runner.AddCommand("systems", "start [no-window] [no-module] [null-block] [version N] | stop | version N "
                    "(start and stop only while no module is loaded)",
                    [&peer, sim](const auto& a, std::string* e) {
                      if (a.empty()) {
                        *e = "missing sub-command";
                        return false;
                      }
                      if ((a[0] == "stop" || a[0] == "start") && !MayFreeSystemsModule(*sim, peer, e)) return false;
                      if (a[0] == "stop") {
                        peer.Stop();
                        return true;
                      }
                      if (a[0] == "version" && a.size() == 2) {
                        double v;
                        if (!Number(a[1], &v, e)) return false;
                        peer.SetVersion(static_cast<int32_t>(v));
                        return true;
                      }
                      if (a[0] != "start") {
                        *e = "unknown sub-command " + a[0];
                        return false;
                      }
                      systems::PeerOptions o;
                      for (size_t i = 1; i < a.size(); ++i) {
                        double v;
                        if (a[i] == "no-window") o.createWindow = false;
                        else if (a[i] == "no-module") o.registerModule = false;
                        else if (a[i] == "null-block") o.answerNullBlock = true;
                        else if (a[i] == "version" && i + 1 < a.size() && Number(a[i + 1], &v, e))
                          o.version = static_cast<int32_t>(v), ++i;
                        else {
                          if (e->empty()) *e = "unexpected '" + a[i] + "'";
                          return false;
                        }
                      }
                      peer.Stop();
                      if (!peer.Start(o)) *e = "the systems module did not start";
                      return e->empty();
                    });

  runner.AddCommand("mailbox", "CODE [VALUE]", [&peer](const auto& a, std::string* e) {
    double code, value = 0;
    if (a.empty() || a.size() > 2 || !Number(a[0], &code, e) || (a.size() == 2 && !Number(a[1], &value, e))) {
      if (e->empty()) *e = "expected CODE [VALUE]";
      return false;
    }
    peer.Put(static_cast<int32_t>(code), value);
    return true;
  });
  runner.AddCommand("power", "STATE (2 = powered)", [&peer](const auto& a, std::string* e) {
    double v;
    if (a.size() != 1 || !Number(a[0], &v, e)) return false;
    peer.SetPower(static_cast<int32_t>(v));
    return true;
  });
  runner.AddCommand("notready", "0|1", [&peer](const auto& a, std::string* e) {
    double v;
    if (a.size() != 1 || !Number(a[0], &v, e)) return false;
    peer.SetNotReady(static_cast<int32_t>(v));
    return true;
  });
  runner.AddCommand("irs", "UNIT mode N | position LAT LON | heading DEG (a position or heading holds until irs-align)", [&peer](const auto& a, std::string* e) {
    double unit, x, y = 0;
    if (a.size() < 3 || !Number(a[0], &unit, e) || !Number(a[2], &x, e)) {
      if (e->empty()) *e = "expected UNIT WHAT VALUE";
      return false;
    }
    int u = static_cast<int>(unit);
    bool ok = false;
    if (a[1] == "mode" && a.size() == 3) ok = peer.SetIrsMode(u, static_cast<int32_t>(x));
    else if (a[1] == "heading" && a.size() == 3) ok = peer.SetIrsHeading(u, x);
    else if (a[1] == "position" && a.size() == 4 && Number(a[3], &y, e)) ok = peer.SetIrsPosition(u, x, y);
    if (!ok && e->empty()) *e = "the IRS refused it";
    return ok;
  });
  runner.AddCommand("irs-align", "[UNIT] DURATION|now (NAV after the time, or at once; all three IRS without UNIT)",
                    [&peer](const auto& a, std::string* e) {
                      if (a.empty() || a.size() > 2) {
                        *e = "expected [UNIT] DURATION|now";
                        return false;
                      }
                      uint64_t ms = 0;
                      if (a.back() != "now" && !ScenarioRunner::ParseDuration(a.back(), &ms, e)) return false;
                      int first = 0, last = IRS_COUNT - 1;
                      if (a.size() == 2) {
                        double unit;
                        if (!Number(a[0], &unit, e)) return false;
                        if (unit < 0 || unit >= IRS_COUNT) {
                          *e = "no IRS " + a[0] + " (0 left, 1 centre, 2 right)";
                          return false;
                        }
                        first = last = static_cast<int>(unit);
                      }
                      for (int unit = first; unit <= last; ++unit) {
                        if (!peer.AlignIrs(unit, ms)) {
                          *e = "the systems module is not running";
                          return false;
                        }
                      }
                      return true;
                    });
  runner.AddCommand("flight", "save|load PATH (a save also writes the flight file PATH, making its folders)", [&peer](const auto& a, std::string* e) {
    if (a.size() != 2 || (a[0] != "save" && a[0] != "load")) {
      *e = "expected save|load PATH";
      return false;
    }
    bool ok = a[0] == "save" ? peer.RequestFlightSave(a[1]) : peer.RequestFlightLoad(a[1]);
    if (!ok) *e = "the path does not fit";
    return ok;
  });
  runner.AddCommand("binding", "press OFFSET | assign OFFSET MODIFIERS VK", [&peer](const auto& a, std::string* e) {
    double off, mods, vk;
    if (a.size() == 2 && a[0] == "press" && Number(a[1], &off, e)) return peer.PressBinding(static_cast<int32_t>(off));
    if (a.size() == 4 && a[0] == "assign" && Number(a[1], &off, e) && Number(a[2], &mods, e) && Number(a[3], &vk, e))
      return peer.AssignKey(static_cast<int32_t>(off), static_cast<int32_t>(mods), static_cast<int32_t>(vk));
    if (e->empty()) *e = "bad binding command";
    return false;
  });

  runner.AddCommand("set", "RECORD.FIELD VALUE|\"TEXT\"", [&peer](const auto& a, std::string* e) {
    if (a.size() != 2) {
      *e = "expected FIELD VALUE";
      return false;
    }
    auto f = peer.FindField(a[0]);
    if (!f) {
      *e = "unknown field " + a[0];
      return false;
    }
    if (f->type == systems::FieldType::Chars) return systems::SetFieldText(*f, a[1]);
    double v;
    return Number(a[1], &v, e) && systems::SetFieldNumber(*f, v);
  });
  runner.AddCommand("dump", "RECORD.FIELD | cdu", [r, &peer](const auto& a, std::string* e) {
    if (a.size() != 1) {
      *e = "expected one field";
      return false;
    }
    if (a[0] == "cdu") {
      const SystemsBlock* b = peer.Block();
      const auto* screen = b ? b->cduScreen() : nullptr;
      if (!screen) {
        *e = "no CDU screen";
        return false;
      }
      for (int row = 0; row < CDU_ROWS; ++row) r->Log() << "cdu " << (row < 10 ? " " : "") << row << ": " << CduRowText(*screen, row) << "\n";
      return true;
    }
    auto f = peer.FindField(a[0]);
    if (!f) {
      *e = "unknown field " + a[0];
      return false;
    }
    r->Log() << a[0] << " = " << FieldValueText(*f) << "\n";
    return true;
  });
  runner.AddCommand("expect field", "RECORD.FIELD OP VALUE | RECORD.FIELD \"TEXT\" (also RTE1.leg[N].FIELD, leg 1 "
                    "first: name, lat, lon, kind, altitude, altitudeAbove, altitudeKind, speed, constraintFlags, via, "
                    "refPlace, refBearing, refDistance, procLegType, procCourse, procValue, activeFlag, discontinuity; "
                    "and FmcStateRecord.navRadio.FIELD)", [r, &peer](const auto& a, std::string* e) {
    if (a.size() < 2 || a.size() > 3) {
      *e = "expected FIELD OP VALUE or FIELD \"TEXT\"";
      return false;
    }
    auto f = peer.FindField(a[0]);
    if (!f) {
      *e = "unknown field " + a[0];
      return false;
    }
    if (a.size() == 2) {
      std::string actual = systems::GetFieldText(*f).value_or("");
      r->Expect(actual == a[1], a[0] + " is \"" + actual + "\", expected \"" + a[1] + "\"");
      return true;
    }
    double v;
    bool known = false;
    if (!Number(a[2], &v, e)) return false;
    double actual = systems::GetFieldNumber(*f).value_or(0.0);
    bool ok = ScenarioRunner::Compare(actual, a[1], v, &known);
    if (!known) {
      *e = "unknown operator " + a[1];
      return false;
    }
    std::ostringstream msg;
    msg << a[0] << " is " << actual << ", expected " << a[1] << " " << a[2];
    r->Expect(ok, msg.str());
    return true;
  });
  runner.AddCommand("expect cdu", "ROW \"TEXT\" (the row contains the text)", [r, &peer](const auto& a, std::string* e) {
    double row;
    if (a.size() != 2 || !Number(a[0], &row, e) || row < 0 || row >= CDU_ROWS) {
      if (e->empty()) *e = "expected ROW \"TEXT\"";
      return false;
    }
    const SystemsBlock* b = peer.Block();
    const auto* screen = b ? b->cduScreen() : nullptr;
    std::string text = screen ? CduRowText(*screen, static_cast<int>(row)) : "";
    r->Expect(text.find(a[1]) != std::string::npos,
              "CDU row " + a[0] + " is \"" + text + "\", expected it to contain \"" + a[1] + "\"");
    return true;
  });
  runner.AddCommand("expect sounds", "OP N", [r, &peer](const auto& a, std::string* e) {
    double n;
    bool known = false;
    if (a.size() != 2 || !Number(a[1], &n, e)) {
      if (e->empty()) *e = "expected OP N";
      return false;
    }
    double actual = static_cast<double>(peer.SoundLog().size());
    bool ok = ScenarioRunner::Compare(actual, a[0], n, &known);
    if (!known) {
      *e = "unknown operator";
      return false;
    }
    r->Expect(ok, "sound calls: " + std::to_string(peer.SoundLog().size()));
    return true;
  });
}

}  // namespace sim
