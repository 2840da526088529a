#include "fake_panel.h"

#include <cstring>

// The module's exports, which the module itself defines in its entry file.
GAUGESIMPORT ImportTable{};
GAUGESLINKAGE Linkage{};

FakePanel* FakePanel::current_ = nullptr;

FakePanel::FakePanel() {
  panels_.lookup_var = LookupVar;
  panels_.trigger_key_event = TriggerKeyEvent;
  panels_.check_named_variable = CheckNamed;
  panels_.set_named_variable_value = SetNamed;
  panels_.gauge_calculator_code_precompile = Precompile;
  panels_.execute_calculator_code = Execute;
  ImportTable.PANELSentry.fnID = GAUGE_IMPORT_PANELS;
  ImportTable.PANELSentry.fnptr = &panels_;
  current_ = this;
}

FakePanel::~FakePanel() {
  ImportTable.PANELSentry.fnptr = nullptr;
  current_ = nullptr;
}

double FakePanel::Token(GAUGE_TOKEN id) const {
  auto it = tokens_.find(id);
  return it == tokens_.end() ? 0.0 : it->second;
}

int FakePanel::CountEvents(ID32 id) const {
  int n = 0;
  for (const LoggedKeyEvent& e : events_) n += e.id == id;
  return n;
}

ID FakePanel::AddNamedVariable(const std::string& name) {
  named_.emplace_back(name, 0.0);
  return static_cast<ID>(named_.size() - 1);
}

void FakePanel::LookupVar(MODULE_VAR* v) {
  ++current_->lookups_;
  v->var_value.n = current_->Token(v->id);
}

void FakePanel::TriggerKeyEvent(ID32 id, UINT32 value) { current_->events_.push_back({id, value}); }

ID FakePanel::CheckNamed(PCSTRINGZ name) {
  for (size_t i = 0; i < current_->named_.size(); ++i)
    if (current_->named_[i].first == name) return static_cast<ID>(i);
  return static_cast<ID>(-1);
}

void FakePanel::SetNamed(ID id, FLOAT64 value) {
  ++current_->namedWrites_;
  if (id < current_->named_.size()) current_->named_[id].second = value;
}

int FakePanel::Precompile(PCSTRINGZ* compiled, UINT32* size, PCSTRINGZ source) {
  if (current_->calculator_.count(source) == 0) return 0;
  current_->compiledText_ = source;
  *compiled = current_->compiledText_.c_str();
  *size = static_cast<UINT32>(current_->compiledText_.size() + 1);
  return 1;
}

int FakePanel::Execute(PCSTRINGZ code, FLOAT64*, SINT32* i, PCSTRINGZ*) {
  // The module must run its own copy, not the service's compiled text.
  if (code == current_->compiledText_.c_str()) return 0;
  auto it = current_->calculator_.find(code);
  if (it == current_->calculator_.end()) return 0;
  if (i) *i = it->second;
  return 1;
}
