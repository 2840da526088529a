// Panel services for the module's code linked into a test: token values the test
// sets, a key event log, named variables and calculator results.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/sim/sim_tokens.h"
#include "host/gauge/gauges.h"

struct LoggedKeyEvent {
  ID32 id;
  UINT32 value;
};

class FakePanel {
 public:
  FakePanel();
  ~FakePanel();
  FakePanel(const FakePanel&) = delete;
  FakePanel& operator=(const FakePanel&) = delete;

  void SetToken(const simtoken::TokenInfo& token, double value) { tokens_[token.id] = value; }
  double Token(const simtoken::TokenInfo& token) const { return Token(token.id); }
  double Token(GAUGE_TOKEN id) const;
  int Lookups() const { return lookups_; }

  const std::vector<LoggedKeyEvent>& Events() const { return events_; }
  int CountEvents(ID32 id) const;
  void ClearEvents() { events_.clear(); }

  // Known names have ids from 0 up; unknown names read as -1.
  ID AddNamedVariable(const std::string& name);
  double NamedValue(ID id) const { return named_.at(id).second; }
  int NamedWrites() const { return namedWrites_; }

  // A calculator expression that compiles and gives this integer.
  void SetCalculatorResult(const std::string& expression, int32_t value) { calculator_[expression] = value; }

 private:
  static FakePanel* current_;
  static void LookupVar(MODULE_VAR* v);
  static void TriggerKeyEvent(ID32 id, UINT32 value);
  static ID CheckNamed(PCSTRINGZ name);
  static void SetNamed(ID id, FLOAT64 value);
  static int Precompile(PCSTRINGZ* compiled, UINT32* size, PCSTRINGZ source);
  static int Execute(PCSTRINGZ code, FLOAT64* f, SINT32* i, PCSTRINGZ* s);

  PANELS panels_{};
  std::map<GAUGE_TOKEN, double> tokens_;
  std::vector<LoggedKeyEvent> events_;
  std::vector<std::pair<std::string, double>> named_;
  int namedWrites_ = 0;
  int lookups_ = 0;
  std::map<std::string, int32_t> calculator_;
  std::string compiledText_;
};
