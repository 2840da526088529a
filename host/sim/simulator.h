// The simulator stand-in: the main thread's loop on the host clock, the token
// variables, the key event log, named variables, calculator code, the gauge
// modules it loads and the gauge instances it opens, draws and clicks.
//
// One Simulator exists at a time; the PANELS services the modules call reach it.
#pragma once

#include "host/gauge/gauges.h"
#include "host/win/windows.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gfx {
class Canvas;
class Image;
}

namespace sim {

struct KeyEvent {
  uint64_t timeMs;
  ID32 id;
  UINT32 value;
};

enum class CanvasKind { kRecording, kCairo };

// One open gauge: the simulator's own copy of the module's gauge header and
// elements, with the instance's parameter string and drawing surface.
struct GaugeInstance {
  std::string name;        // instance name used by scenarios ("CDU", "EHSI_FO" ...)
  std::string module;      // module name ("fmcore")
  std::string gaugeName;   // the header's gauge_name
  std::string parameters;  // "CP", "FO", "VC" or empty
  GAUGEHDR header{};
  std::vector<ELEMENT_HEADER> elements;   // copies, the module's list with each element's children after it
  std::vector<double> elementValues;      // what each element's value callback gave in the last frame
  std::vector<ELEMENT_HEADER*> elementPtrs;
  std::vector<std::unique_ptr<gfx::Canvas>> canvases;  // one per element
  CanvasKind canvasKind = CanvasKind::kRecording;
  uint64_t framesDrawn = 0;
};

struct LoadedModule {
  std::string name;  // file stem
  std::filesystem::path path;
  HMODULE handle = nullptr;
  GAUGESLINKAGE* linkage = nullptr;
  GAUGESIMPORT* imports = nullptr;
  // The module's bitmaps (its GaugeResources) by resource id, decoded at load.
  std::map<ID, std::shared_ptr<const gfx::Image>> bitmaps;
};

// One gauge on a picture of the panel: its instance name and where its top-left
// corner sits, in panel pixels.
struct PanelPlacement {
  std::string gauge;
  int x = 0, y = 0;
};

class Simulator {
 public:
  // Resets the Windows stand-in (this thread becomes the main thread) and makes
  // this the current simulator.
  Simulator();
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  static Simulator* Current();

  // ---- simulator variables -------------------------------------------------
  void SetToken(GAUGE_TOKEN id, double value);
  double Token(GAUGE_TOKEN id) const;
  // Every token set so far, by id.
  const std::map<GAUGE_TOKEN, double>& Tokens() const { return tokens_; }
  const std::vector<KeyEvent>& KeyEvents() const { return keyEvents_; }
  void ClearKeyEvents() { keyEvents_.clear(); }
  // Optional effect of a key event on the simulator's state (a throttle event
  // moving the lever token ...).
  void OnKeyEvent(ID32 id, std::function<void(UINT32 value)> effect);

  ID RegisterNamedVariable(const std::string& name);
  std::optional<ID> FindNamedVariable(const std::string& name) const;
  double NamedVariable(ID id) const;
  void SetNamedVariable(ID id, double value);
  const std::vector<std::string>& NamedVariableNames() const { return namedNames_; }

  // Calculator code: "(A:NAME, unit)" reads. Execute fails for a name with no value.
  void SetCalculatorValue(const std::string& aVarName, double value);
  // Compiled forms the calculator keeps: one per distinct text compiled.
  size_t CompiledCodeCount() const { return compiled_.size(); }
  void SetPanelWindowVisible(UINT32 ident, bool visible);
  void RegisterInterface(const std::string& name, void* provider);

  PANELS* Panels();

  // ---- modules -------------------------------------------------------------------
  // Loads a gauge module (.so), decodes its bitmaps, fills its ImportTable and calls
  // ModuleInit. A bitmap that is no PNG picture refuses the module.
  LoadedModule* LoadModule(const std::filesystem::path& path, std::string* error = nullptr);
  // Closes the module's gauges, calls ModuleDeinit and unloads it.
  bool UnloadModule(const std::string& name);
  LoadedModule* FindModule(const std::string& name);
  const std::vector<std::unique_ptr<LoadedModule>>& Modules() const { return modules_; }
  // Counts every load and unload: readers that keep addresses inside modules
  // look them up again when it moves (a module loaded again may lie elsewhere).
  uint64_t ModuleChanges() const { return moduleChanges_; }

  // ---- gauges ----------------------------------------------------------------------
  // Installs a gauge of a loaded module under an instance name and connects it to
  // its window; kCairo gives it real pixels for snapshots. An element whose bitmap
  // differs in size from what the element says refuses the gauge.
  GaugeInstance* OpenGauge(const std::string& module, const std::string& gaugeName,
                           const std::string& instanceName, const std::string& parameters,
                           CanvasKind kind = CanvasKind::kRecording,
                           std::string* error = nullptr);
  // The same with the gauge's first element (its display) sized width x height
  // pixels instead of its bitmap's size, as a panel that scales the gauge.
  GaugeInstance* OpenGaugeSized(const std::string& module, const std::string& gaugeName,
                                const std::string& instanceName, const std::string& parameters, int width,
                                int height, CanvasKind kind = CanvasKind::kRecording, std::string* error = nullptr);
  bool CloseGauge(const std::string& instanceName);
  GaugeInstance* FindGauge(const std::string& instanceName);
  // Left single click at gauge pixel (x, y): the first child mouse rectangle that
  // contains the point gets it. False when none does.
  bool Click(const std::string& instanceName, int x, int y, FLAGS32 flags = MOUSE_LEFTSINGLE);
  // One simulator frame: update and draw every open gauge, in opening order.
  void DrawFrame();

  // ---- pictures -----------------------------------------------------------------------
  // The bitmap a module carries under a resource id, or null.
  const gfx::Image* Bitmap(const std::string& module, ID resourceId) const;
  // The gauge's picture as the panel shows it, its top-left corner at (x, y): the
  // image elements in list order, each one that is not hidden drawn at its place
  // as its bitmap (when the module has one) with the element's surface over it. A
  // recording surface adds no pixels; it shows as its bitmap alone.
  void DrawGaugePicture(const GaugeInstance& gauge, gfx::Canvas& target, int x = 0, int y = 0) const;
  // The picture's size: every element's box, from the gauge's top-left corner.
  static std::pair<int, int> GaugePictureSize(const GaugeInstance& gauge);
  // A PNG of several gauges laid out as on a panel, later ones over earlier ones;
  // each gauge must have been opened with real pixels (kCairo). False with *error.
  bool WritePanelPng(const std::vector<PanelPlacement>& placements, const std::filesystem::path& path,
                     std::string* error = nullptr);
  // One gauge's picture alone.
  bool WritePng(const std::string& instanceName, const std::filesystem::path& path, std::string* error = nullptr);

  // ---- time --------------------------------------------------------------------------
  // Runs the main loop for ms of virtual time: timers fire on the host clock and a
  // frame is drawn every frame period; the 18 Hz tick token 1 counts frames.
  void Advance(uint64_t ms);
  // Runs until the next frame has been drawn (at most one frame period).
  void AdvanceToNextFrame();
  void SetFramePeriodMs(uint32_t ms) { framePeriodMs_ = ms; }
  uint32_t FramePeriodMs() const { return framePeriodMs_; }
  uint64_t FrameCount() const { return frameCount_; }

  // Called after each frame, before timers continue (the systems peer's tick ...).
  void AddFrameHook(std::function<void(uint64_t nowMs)> hook);
  // The simulation's own step at the start of every frame, before the gauges
  // draw, with the frame period (the aircraft); null for none.
  void SetFrameStep(std::function<void(uint32_t periodMs)> step) { frameStep_ = std::move(step); }

  // ---- PANELS entry points (public so the C table can reach them) ---------------
  void LookupVar(MODULE_VAR* var);
  void TriggerKeyEvent(ID32 id, UINT32 value);
  int Precompile(PCSTRINGZ* compiled, UINT32* size, PCSTRINGZ source);
  int Execute(PCSTRINGZ code, FLOAT64* f, SINT32* i, PCSTRINGZ* s);
  int PanelWindowVisible(UINT32 ident) const;
  void* QueryInterface(PCSTRINGZ name) const;

 private:
  void SendService(GaugeInstance& g, SINT32 service, uintptr_t extra = 0);
  GaugeInstance* Open(const std::string& module, const std::string& gaugeName, const std::string& instanceName,
                      const std::string& parameters, CanvasKind kind,
                      std::optional<std::pair<int, int>> firstElementSize, std::string* error);

  std::map<GAUGE_TOKEN, double> tokens_;
  std::vector<KeyEvent> keyEvents_;
  std::map<ID32, std::function<void(UINT32)>> keyEffects_;
  std::vector<std::string> namedNames_;
  std::vector<double> namedValues_;
  std::map<std::string, double> calculator_;
  std::map<std::string, std::unique_ptr<std::string>> compiled_;
  std::map<UINT32, bool> panelVisible_;
  std::map<std::string, void*> interfaces_;
  std::vector<std::unique_ptr<LoadedModule>> modules_;
  uint64_t moduleChanges_ = 0;
  std::vector<std::unique_ptr<GaugeInstance>> gauges_;
  std::vector<std::function<void(uint64_t)>> frameHooks_;
  std::function<void(uint32_t)> frameStep_;
  uint32_t framePeriodMs_ = 55;
  uint64_t nextFrameMs_ = 0;
  uint64_t frameCount_ = 0;
};

}  // namespace sim
