// A display module loaded into the simulator stand-in beside the systems
// module, with the records it reads filled directly by the test (no fmcore, no
// acsys): FmcPointerTable entries pointing at test-owned FMC records, the
// navigation arrays, nearby stations, traffic, tokens and calculator values.
// Frames are drawn on the recording canvas and read back as primitives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/acsys/air_data_record.h"
#include "common/fmc/approach_ref_record.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/nav_radio_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_record.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"
#include "host/gfx/recording_canvas.h"
#include "host/sim/simulator.h"
#include "peers/systems/systems_peer.h"
#include "tests/support/mag_dec_file.h"
#include "tests/support/sim_folder.h"

namespace avtest {

struct NavaidEntry {
  float lat = 0, lon = 0;
  int32_t kind = 2;
  char cls = 'H';
  std::string ident;
  float frequency = 113.0f;
};
struct PlaceEntry {  // an airport or a waypoint
  float lat = 0, lon = 0;
  std::string ident;
};

// Options of the world before the module is loaded.
struct DisplayWorldOptions {
  bool startSystems = true;
  systems::PeerOptions peer;
  // Bytes of the simulator's variation grid file; none when empty.
  std::vector<uint8_t> magDecFile;
};

class DisplayWorld {
 public:
  explicit DisplayWorld(const std::string& module, DisplayWorldOptions options = {});
  ~DisplayWorld();
  DisplayWorld(const DisplayWorld&) = delete;
  DisplayWorld& operator=(const DisplayWorld&) = delete;

  sim::Simulator& Sim() { return sim_; }
  systems::SystemsPeer& Peer() { return peer_; }
  SystemsBlock& Block() { return *peer_.Block(); }
  SystemsRecord& Systems() { return *Block().systems(); }
  IrsRecord& Irs() { return *Block().irs(); }
  ElectricalRecord& Electrical() { return *Block().electrical(); }
  AutoflightRecord& Autoflight() { return *Block().autoflight(); }

  // Test-owned FMC records, published through FmcPointerTable by PublishFmc.
  FmcStateRecord& FmcState() { return *fmcState_; }
  NavRadioRecord& NavRadio() { return *navRadio_; }
  RouteRecord& Rte1() { return *rte1_; }
  RouteRecord& Rte2() { return *rte2_; }
  RouteRecord& ModBackup() { return *modBackup_; }
  PerfRecord& Perf() { return *perf_; }
  ApproachRefRecord& ApproachRef() { return *approachRef_; }
  void PublishFmc();
  void WithdrawFmc();

  // The aircraft where the simulator and the FMC place it, IRS valid there.
  void SetPosition(double lat, double lon);
  void SetHeading(double trueHeading);
  void SetToken(const simtoken::TokenInfo& token, double value) { sim_.SetToken(token.id, value); }
  void SetCalculator(const std::string& name, double value) { sim_.SetCalculatorValue(name, value); }

  // Navigation arrays as acsys publishes them (sorted by latitude here).
  void SetNavaids(std::vector<NavaidEntry> navaids);
  void SetAirports(std::vector<PlaceEntry> airports);
  void SetWaypoints(std::vector<PlaceEntry> waypoints);
  void SetStation(int entry, const std::string& ident, int32_t kind, double lat, double lon, float bearingRad = 0,
                  float distanceNm = 0);
  // TCAS traffic as acsys publishes it (at most TRAFFIC_ENTRY_COUNT entries).
  void SetTraffic(const std::vector<TrafficEntry>& traffic);
  // The air data record acsys publishes, owned by the world.
  AirDataRecord& AirData() { return airData_; }

  // Opens a gauge of the module; width and height 0 keep the element's own size.
  // kCairo draws real pixels (with the pinned fonts) and keeps the primitives too.
  sim::GaugeInstance* Open(const std::string& gauge, const std::string& instance, const std::string& parameters,
                           int width = 0, int height = 0, sim::CanvasKind kind = sim::CanvasKind::kRecording);
  // Frames drawn by the simulator (every open gauge each).
  void Draw(int frames = 1);

  const gfx::RecordingCanvas& Canvas(const std::string& instance);
  std::vector<const gfx::Primitive*> Texts(const std::string& instance, const std::string& text);
  const gfx::Primitive* Text(const std::string& instance, const std::string& text);
  // Primitives of a kind with a point (or, for ellipses, the centre) within
  // radius of p; any kind when kind is not given.
  std::vector<const gfx::Primitive*> Near(const std::string& instance, gfx::Point p, double radius);
  std::vector<const gfx::Primitive*> NearOfKind(const std::string& instance, gfx::PrimitiveKind kind, gfx::Point p,
                                                double radius);
  // Primitives of the last frame whose clip hides the point p.
  std::vector<const gfx::Primitive*> ClippedAt(const std::string& instance, gfx::Point p);
  // Whether anything at all was drawn in the last frame.
  bool DrewAnything(const std::string& instance);

  const std::filesystem::path& Root() const { return root_.Path(); }

 private:
  TempSimFolder root_{"display"};
  sim::Simulator sim_;
  systems::SystemsPeer peer_;
  std::string module_;
  std::unique_ptr<FmcStateRecord> fmcState_;
  std::unique_ptr<NavRadioRecord> navRadio_;
  std::unique_ptr<RouteRecord> rte1_, rte2_, modBackup_;
  std::unique_ptr<PerfRecord> perf_;
  std::unique_ptr<ApproachRefRecord> approachRef_;
  int32_t pageId_ = 0;
  AirDataRecord airData_{};
  std::vector<TrafficEntry> traffic_;
  int32_t trafficCount_ = 0;
  // Storage behind the published arrays.
  std::vector<float> navLat_, navLon_, navFreq_, aptLat_, aptLon_, wptLat_, wptLon_;
  std::vector<int32_t> navKind_;
  std::vector<char> navIdent_, navClass_, aptIdent_, wptIdent_;
};

}  // namespace avtest
