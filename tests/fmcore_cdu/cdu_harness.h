// fmcore.so loaded in the simulator stand-in beside the systems module, with its
// CDU and Keyboard gauges open: keys go in through the real key sources (key-pad
// clicks, the PC keyboard hook, key assignments, mailbox codes), virtual time
// moves in 100 ms ticks, and the screen is read back row by row as text.
#pragma once

#include <filesystem>
#include <string>

#include "common/acsys/air_data_record.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"
#include "host/sim/simulator.h"
#include "peers/systems/systems_peer.h"
#include "tests/support/sim_folder.h"

// What the simulator folder holds besides the module: only the IDENT page's file,
// or the whole sample world (navigation data, procedures and proclib, company
// routes and flight plans) as simhost lays it out.
enum class CduWorld { kIdentOnly, kSample };

class CduHarness {
 public:
  // On the ground at 47.45N 122.31W with power, air data and the panel window of
  // keyboard entry shown.
  explicit CduHarness(CduWorld world = CduWorld::kIdentOnly);
  ~CduHarness();

  sim::Simulator& Sim() { return sim_; }
  systems::SystemsPeer& Peer() { return peer_; }
  SystemsBlock& Block() { return *peer_.Block(); }
  AirDataRecord& AirData() { return airData_; }

  // Virtual time in whole FMC ticks.
  void Tick(int ticks = 1) { sim_.Advance(100ull * static_cast<uint64_t>(ticks)); }
  void AdvanceMs(uint64_t ms) { sim_.Advance(ms); }

  // A key-pad click at the middle of the named key, then one tick.
  void Press(const std::string& key);
  // Only the click, no tick.
  void Click(const std::string& key);
  // Each character as its key-pad key, one tick apart.
  void Type(const std::string& text);
  // The text typed, then the line-select key ("1L".."6R").
  void Enter(const std::string& text, const std::string& lineSelectKey);
  // A click on the CDU screen's keyboard-entry corner, then one tick.
  void ClickScreen();
  // RTE 1 loaded from the company route `name` (RTE 3R), activated and executed.
  void ActivateCompanyRoute(const std::string& name);
  // PERF INIT by INIT REF: GR WT, RESERVES, COST INDEX and CRZ ALT as typed.
  void EnterPerfInit(const std::string& grossWeight, const std::string& reserves, const std::string& costIndex,
                     const std::string& cruiseAltitude);

  // What the FMC publishes.
  FmcStateRecord& State() { return *Block().fmcPointers()->fmcState; }
  PerfRecord& PerfAct() { return *Block().fmcPointers()->perfAct; }
  int32_t PageId() { return *Block().fmcPointers()->pageId; }
  std::string Scratchpad() { return Block().fmcPointers()->scratchpad; }
  int32_t ScratchpadLength() { return *Block().fmcPointers()->scratchpadLength; }
  int32_t UpdateFlag() { return *Block().cduUpdateFlag(); }
  CduInputTable& Input() { return *Block().cduInput(); }

  // Row r: its non-empty cells joined by " | "; box prompts as "#" per box.
  std::string Row(int r);
  std::string Cell(int r, int c);
  // All 14 rows, for assertion messages.
  std::string Screen();

  // The simulator position in degrees.
  void SetPosition(double lat, double lon);
  void SetToken(const simtoken::TokenInfo& token, double value) { sim_.SetToken(token.id, value); }
  // The fuel the performance pages start from: 6000 gallons in the first tank and
  // 2000 in each of the others at 10 lb a gallon, 100.0 thousand lb in all.
  void LoadFuel();
  std::filesystem::path Root() const { return root_; }

 private:
  avtest::TempSimFolder root_{"cdu"};
  sim::Simulator sim_;
  systems::SystemsPeer peer_;
  AirDataRecord airData_{};
};
