#include "host/sim/simulator.h"
#include "host/sim/light_toggles.h"
#include "host/sim/transponder_event.h"

#include "host/gfx/cairo_canvas.h"
#include "host/gfx/image.h"
#include "host/gfx/recorded_cairo_canvas.h"
#include "host/gfx/recording_canvas.h"
#include "host/win/host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace sim {
namespace {

Simulator* g_current = nullptr;

// The C table handed to every module; each entry forwards to the current simulator.
void PanelsLookupVar(MODULE_VAR* var) {
  if (g_current && var) g_current->LookupVar(var);
}
void PanelsTriggerKeyEvent(ID32 id, UINT32 value) {
  if (g_current) g_current->TriggerKeyEvent(id, value);
}
ID PanelsRegisterNamed(PCSTRINGZ name) {
  return (g_current && name) ? g_current->RegisterNamedVariable(name) : (ID)-1;
}
ID PanelsCheckNamed(PCSTRINGZ name) {
  if (!g_current || !name) return (ID)-1;
  auto id = g_current->FindNamedVariable(name);
  return id ? *id : (ID)-1;
}
FLOAT64 PanelsGetNamed(ID id) { return g_current ? g_current->NamedVariable(id) : 0.0; }
void PanelsSetNamed(ID id, FLOAT64 v) {
  if (g_current) g_current->SetNamedVariable(id, v);
}
int PanelsPrecompile(PCSTRINGZ* compiled, UINT32* size, PCSTRINGZ source) {
  return g_current ? g_current->Precompile(compiled, size, source) : 0;
}
int PanelsExecute(PCSTRINGZ code, FLOAT64* f, SINT32* i, PCSTRINGZ* s) {
  return g_current ? g_current->Execute(code, f, i, s) : 0;
}
int PanelsWindowVisible(UINT32 ident) { return g_current ? g_current->PanelWindowVisible(ident) : 0; }
void* PanelsQueryInterface(PCSTRINGZ name) {
  return (g_current && name) ? g_current->QueryInterface(name) : nullptr;
}

PANELS g_panels = {PanelsLookupVar,   PanelsTriggerKeyEvent, PanelsRegisterNamed,
                   PanelsCheckNamed,  PanelsGetNamed,        PanelsSetNamed,
                   PanelsPrecompile,  PanelsExecute,         PanelsWindowVisible,
                   PanelsQueryInterface};

// "(A:IS SLEW ACTIVE, number)" -> "IS SLEW ACTIVE"; empty when the text is not an A: read.
std::string AVarName(const char* source) {
  std::string s = source ? source : "";
  auto open = s.find("(A:");
  auto comma = s.find(',', open == std::string::npos ? 0 : open);
  auto close = s.find(')', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || comma == std::string::npos || close == std::string::npos ||
      comma > close)
    return {};
  std::string name = s.substr(open + 3, comma - open - 3);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  return name;
}

std::unique_ptr<gfx::Canvas> MakeCanvas(CanvasKind kind, int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  // A picture keeps its primitives too, so a scenario can assert on the frames it writes.
  if (kind == CanvasKind::kCairo) return std::make_unique<gfx::RecordedCairoCanvas>(w, h);
  return std::make_unique<gfx::RecordingCanvas>(w, h);
}

// Bitmaps are PNG files of a few kilobytes; a table beyond these is broken.
constexpr size_t kMaxBitmaps = 1024;
constexpr UINT32 kMaxBitmapBytes = 16u << 20;
// A panel picture is at most this many pixels on a side.
constexpr int kMaxPanelSide = 8192;
// A gauge's element tree is walked only this far: a list that loops is no hang.
constexpr size_t kMaxElements = 256;
constexpr int kMaxElementDepth = 8;

std::string BitmapName(const std::string& module, ID id) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(id));
  return module + ":" + hex;
}

// The module's GaugeResources, decoded; false with *error for a broken table or picture.
bool DecodeBitmaps(LoadedModule& m, std::string* error) {
  const auto* table = static_cast<const GAUGE_RESOURCE*>(host::NativeSymbol(m.handle, "GaugeResources"));
  if (!table) return true;  // a module without bitmaps
  for (size_t i = 0;; ++i) {
    if (i == kMaxBitmaps) {
      *error = m.name + ": GaugeResources has no end entry within " + std::to_string(kMaxBitmaps);
      return false;
    }
    const GAUGE_RESOURCE& r = table[i];
    if (r.resource_id == 0) return true;
    const std::string name = BitmapName(m.name, r.resource_id);
    if (!r.bytes || r.size == 0 || r.size > kMaxBitmapBytes) {
      *error = "bitmap " + name + " has no bytes or too many";
      return false;
    }
    if (m.bitmaps.count(r.resource_id)) {
      *error = "bitmap " + name + " is listed twice";
      return false;
    }
    std::optional<gfx::Image> image = gfx::DecodePng({r.bytes, r.size}, name, error);
    if (!image) return false;
    m.bitmaps[r.resource_id] = std::make_shared<const gfx::Image>(std::move(*image));
  }
}

// A gauge opened at another size than its first element's: that element takes
// the size, and every element (the first's children with it) keeps its place
// and size in proportion, as the simulator scales a gauge on a panel.
void ScaleElements(std::vector<ELEMENT_HEADER>& elements, std::pair<int, int> firstSize) {
  const ELEMENT_HEADER& first = elements.front();
  const double sx = first.width > 0 ? static_cast<double>(firstSize.first) / first.width : 1.0;
  const double sy = first.height > 0 ? static_cast<double>(firstSize.second) / first.height : 1.0;
  for (ELEMENT_HEADER& e : elements) {
    e.x = static_cast<int>(std::lround(e.x * sx));
    e.y = static_cast<int>(std::lround(e.y * sy));
    e.width = static_cast<int>(std::lround(e.width * sx));
    e.height = static_cast<int>(std::lround(e.height * sy));
  }
  elements.front().width = firstSize.first;
  elements.front().height = firstSize.second;
}

}  // namespace

Simulator::Simulator() {
  host::Reset();
  g_current = this;
  tokens_[1] = 0;
  InstallLightToggles(*this);
  InstallTransponderEvent(*this);
}

Simulator::~Simulator() {
  // Modules unload newest first, as the simulator closes its panels and gauges.
  while (!modules_.empty()) UnloadModule(modules_.back()->name);
  if (g_current == this) g_current = nullptr;
}

Simulator* Simulator::Current() { return g_current; }

void Simulator::SetToken(GAUGE_TOKEN id, double value) { tokens_[id] = value; }
double Simulator::Token(GAUGE_TOKEN id) const {
  auto it = tokens_.find(id);
  return it == tokens_.end() ? 0.0 : it->second;
}
void Simulator::OnKeyEvent(ID32 id, std::function<void(UINT32)> effect) {
  keyEffects_[id] = std::move(effect);
}

ID Simulator::RegisterNamedVariable(const std::string& name) {
  if (auto id = FindNamedVariable(name)) return *id;
  namedNames_.push_back(name);
  namedValues_.push_back(0.0);
  return static_cast<ID>(namedNames_.size() - 1);
}
std::optional<ID> Simulator::FindNamedVariable(const std::string& name) const {
  for (size_t i = 0; i < namedNames_.size(); ++i)
    if (strcasecmp(namedNames_[i].c_str(), name.c_str()) == 0) return static_cast<ID>(i);
  return std::nullopt;
}
double Simulator::NamedVariable(ID id) const {
  return id < namedValues_.size() ? namedValues_[id] : 0.0;
}
void Simulator::SetNamedVariable(ID id, double value) {
  if (id < namedValues_.size()) namedValues_[id] = value;
}

void Simulator::SetCalculatorValue(const std::string& name, double value) { calculator_[name] = value; }
void Simulator::SetPanelWindowVisible(UINT32 ident, bool visible) { panelVisible_[ident] = visible; }
void Simulator::RegisterInterface(const std::string& name, void* provider) { interfaces_[name] = provider; }
PANELS* Simulator::Panels() { return &g_panels; }

void Simulator::LookupVar(MODULE_VAR* var) {
  var->var_old = var->var_value;
  var->var_value.n = Token(var->id);
}

void Simulator::TriggerKeyEvent(ID32 id, UINT32 value) {
  keyEvents_.push_back({host::NowMs(), id, value});
  auto it = keyEffects_.find(id);
  if (it != keyEffects_.end() && it->second) it->second(value);
}

int Simulator::Precompile(PCSTRINGZ* compiled, UINT32* size, PCSTRINGZ source) {
  std::string name = AVarName(source);
  if (name.empty()) return 0;
  // One compiled form per text: gauges compile the same texts every frame.
  std::unique_ptr<std::string>& code = compiled_[source];
  if (!code) code = std::make_unique<std::string>(source);
  if (compiled) *compiled = code->c_str();
  if (size) *size = static_cast<UINT32>(code->size() + 1);
  return 1;
}

int Simulator::Execute(PCSTRINGZ code, FLOAT64* f, SINT32* i, PCSTRINGZ* s) {
  auto it = calculator_.find(AVarName(code));
  if (it == calculator_.end()) return 0;
  if (f) *f = it->second;
  if (i) *i = static_cast<SINT32>(it->second);
  if (s) *s = "";
  return 1;
}

int Simulator::PanelWindowVisible(UINT32 ident) const {
  auto it = panelVisible_.find(ident);
  return (it != panelVisible_.end() && it->second) ? 1 : 0;
}

void* Simulator::QueryInterface(PCSTRINGZ name) const {
  auto it = interfaces_.find(name);
  return it == interfaces_.end() ? nullptr : it->second;
}

LoadedModule* Simulator::LoadModule(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& why) -> LoadedModule* {
    if (error) *error = why;
    return nullptr;
  };
  std::string name = path.stem().string();
  if (FindModule(name)) return fail("module " + name + " is already loaded");
  HMODULE handle = host::LoadNative(path);
  if (!handle) return fail("cannot load " + path.string() + ": " + host::LastLoadError());
  auto* linkage = static_cast<GAUGESLINKAGE*>(host::NativeSymbol(handle, "Linkage"));
  auto* imports = static_cast<GAUGESIMPORT*>(host::NativeSymbol(handle, "ImportTable"));
  if (!linkage) {
    FreeLibrary(handle);
    return fail(path.string() + " exports no Linkage");
  }
  auto m = std::make_unique<LoadedModule>();
  m->name = name;
  m->path = path;
  m->handle = handle;
  m->linkage = linkage;
  m->imports = imports;
  std::string why;
  if (!DecodeBitmaps(*m, &why)) {
    FreeLibrary(handle);
    return fail("cannot load " + path.string() + ": " + why);
  }
  if (imports && imports->PANELSentry.fnID == GAUGE_IMPORT_PANELS) imports->PANELSentry.fnptr = &g_panels;
  modules_.push_back(std::move(m));
  ++moduleChanges_;
  if (linkage->ModuleInit) linkage->ModuleInit();
  return modules_.back().get();
}

bool Simulator::UnloadModule(const std::string& name) {
  auto it = std::find_if(modules_.begin(), modules_.end(),
                         [&](const auto& m) { return m->name == name; });
  if (it == modules_.end()) return false;
  std::vector<std::string> open;
  for (auto& g : gauges_)
    if (g->module == name) open.push_back(g->name);
  for (auto& g : open) CloseGauge(g);
  LoadedModule* m = it->get();
  if (m->linkage && m->linkage->ModuleDeinit) m->linkage->ModuleDeinit();
  if (m->imports) m->imports->PANELSentry.fnptr = nullptr;
  FreeLibrary(m->handle);
  modules_.erase(it);
  ++moduleChanges_;
  return true;
}

LoadedModule* Simulator::FindModule(const std::string& name) {
  for (auto& m : modules_)
    if (m->name == name) return m.get();
  return nullptr;
}

void Simulator::SendService(GaugeInstance& g, SINT32 service, uintptr_t extra) {
  if (g.header.gauge_callback) g.header.gauge_callback(&g.header, service, extra);
}

GaugeInstance* Simulator::OpenGauge(const std::string& module, const std::string& gaugeName,
                                    const std::string& instanceName, const std::string& parameters,
                                    CanvasKind kind, std::string* error) {
  return Open(module, gaugeName, instanceName, parameters, kind, std::nullopt, error);
}

GaugeInstance* Simulator::OpenGaugeSized(const std::string& module, const std::string& gaugeName,
                                         const std::string& instanceName, const std::string& parameters, int width,
                                         int height, CanvasKind kind, std::string* error) {
  if (width <= 0 || height <= 0 || width > kMaxPanelSide || height > kMaxPanelSide) {
    if (error) *error = "an element size must be 1.." + std::to_string(kMaxPanelSide) + " pixels a side";
    return nullptr;
  }
  return Open(module, gaugeName, instanceName, parameters, kind, std::make_pair(width, height), error);
}

GaugeInstance* Simulator::Open(const std::string& module, const std::string& gaugeName,
                               const std::string& instanceName, const std::string& parameters, CanvasKind kind,
                               std::optional<std::pair<int, int>> firstElementSize, std::string* error) {
  auto fail = [&](const std::string& why) -> GaugeInstance* {
    if (error) *error = why;
    return nullptr;
  };
  if (FindGauge(instanceName)) return fail("gauge " + instanceName + " is already open");
  LoadedModule* m = FindModule(module);
  if (!m) return fail("module " + module + " is not loaded");
  GAUGEHDR* tmpl = nullptr;
  for (GAUGEHDR* h : m->linkage->gauge_header_ptr) {
    if (!h) break;
    if (h->gauge_name && gaugeName == h->gauge_name) tmpl = h;
  }
  if (!tmpl) return fail("module " + module + " has no gauge " + gaugeName);

  // The simulator sizes an image element by its bitmap: a bitmap that disagrees
  // with the element's own size would be drawn somewhere the module does not expect.
  for (ELEMENT_HEADER* e = gauge_first_element(tmpl); e; e = e->next_element) {
    auto bitmap = m->bitmaps.find(e->resource_id);
    // A gauge opened at another size stretches its bitmaps with its elements.
    if (firstElementSize) continue;
    if (bitmap != m->bitmaps.end() &&
        (bitmap->second->Width() != e->width || bitmap->second->Height() != e->height))
      return fail("gauge " + gaugeName + ": bitmap " + bitmap->second->Name() + " is " +
                  std::to_string(bitmap->second->Width()) + " x " + std::to_string(bitmap->second->Height()) +
                  ", its element " + std::to_string(e->width) + " x " + std::to_string(e->height));
  }

  auto g = std::make_unique<GaugeInstance>();
  g->name = instanceName;
  g->module = module;
  g->gaugeName = gaugeName;
  g->parameters = parameters;
  g->canvasKind = kind;
  g->header = *tmpl;
  // Each element, then its children (depth first): a child has its own place,
  // surface and value callback like any element.
  std::function<void(ELEMENT_HEADER*, int)> add = [&](ELEMENT_HEADER* e, int depth) {
    g->elements.push_back(*e);
    if (e->children == nullptr || depth >= kMaxElementDepth) return;
    for (ELEMENT_HEADER** child = e->children; *child != nullptr && g->elements.size() < kMaxElements; ++child)
      add(*child, depth + 1);
  };
  for (ELEMENT_HEADER* e = gauge_first_element(tmpl); e && g->elements.size() < kMaxElements; e = e->next_element)
    add(e, 0);
  g->elementValues.assign(g->elements.size(), 0.0);
  if (firstElementSize && !g->elements.empty()) ScaleElements(g->elements, *firstElementSize);
  g->elementPtrs.resize(g->elements.size() + 1, nullptr);
  for (size_t i = 0; i < g->elements.size(); ++i) {
    ELEMENT_HEADER& e = g->elements[i];
    e.next_element = (i + 1 < g->elements.size()) ? &g->elements[i + 1] : nullptr;
    e.gauge = &g->header;
    g->canvases.push_back(MakeCanvas(kind, e.width, e.height));
    e.canvas = g->canvases.back().get();
    g->elementPtrs[i] = &e;
  }
  g->header.elements_list = g->elements.empty() ? nullptr : g->elementPtrs.data();
  g->header.parameters = g->parameters.empty() ? nullptr : g->parameters.c_str();
  gauges_.push_back(std::move(g));
  GaugeInstance& inst = *gauges_.back();
  // The order in which the simulator brings a gauge up on a panel window.
  for (SINT32 s : {PANEL_SERVICE_PRE_QUERY, PANEL_SERVICE_POST_QUERY, PANEL_SERVICE_PRE_INSTALL,
                   PANEL_SERVICE_POST_INSTALL, PANEL_SERVICE_PRE_INITIALIZE,
                   PANEL_SERVICE_POST_INITIALIZE, PANEL_SERVICE_CONNECT_TO_WINDOW,
                   PANEL_SERVICE_PANEL_OPEN})
    SendService(inst, s);
  return &inst;
}

bool Simulator::CloseGauge(const std::string& instanceName) {
  auto it = std::find_if(gauges_.begin(), gauges_.end(),
                         [&](const auto& g) { return g->name == instanceName; });
  if (it == gauges_.end()) return false;
  for (SINT32 s : {PANEL_SERVICE_PANEL_CLOSE, PANEL_SERVICE_DISCONNECT, PANEL_SERVICE_PRE_KILL,
                   PANEL_SERVICE_POST_KILL})
    SendService(**it, s);
  gauges_.erase(it);
  return true;
}

GaugeInstance* Simulator::FindGauge(const std::string& instanceName) {
  for (auto& g : gauges_)
    if (g->name == instanceName) return g.get();
  return nullptr;
}

bool Simulator::Click(const std::string& instanceName, int x, int y, FLAGS32 flags) {
  GaugeInstance* g = FindGauge(instanceName);
  if (!g || !g->header.mouse_rect) return false;
  for (MOUSERECT* r = g->header.mouse_rect; r->rect_type != MOUSE_RECT_EOL; ++r) {
    if (r->rect_type != MOUSE_RECT_CHILD) continue;
    const PIXBOX& b = r->relative_box;
    if (x < b.x || y < b.y || x >= b.x + b.width || y >= b.y + b.height) continue;
    if (!(r->mouse_flags & flags) || !r->mouse_function) return false;
    PIXPOINT p{x - b.x, y - b.y};
    r->mouse_function(&p, flags);
    return true;
  }
  return false;
}

void Simulator::DrawFrame() {
  ++frameCount_;
  tokens_[1] = std::fmod(Token(1) + 1.0, 65536.0);
  // A gauge may close another from its callback: walk by name.
  std::vector<std::string> names;
  for (auto& g : gauges_) names.push_back(g->name);
  for (const auto& n : names) {
    GaugeInstance* g = FindGauge(n);
    if (!g) continue;
    SendService(*g, PANEL_SERVICE_PRE_UPDATE);
    SendService(*g, PANEL_SERVICE_POST_UPDATE);
    for (auto& c : g->canvases) {
      c->ResetState();
      if (auto* rec = gfx::RecordingOf(c.get())) rec->ClearRecording();
    }
    SendService(*g, PANEL_SERVICE_PRE_DRAW);
    SendService(*g, PANEL_SERVICE_POST_DRAW);
    // The simulator asks each element with a value callback for its value.
    for (size_t i = 0; i < g->elements.size(); ++i)
      if (g->elements[i].update_cb != nullptr) g->elementValues[i] = g->elements[i].update_cb(&g->elements[i]);
    ++g->framesDrawn;
  }
}

const gfx::Image* Simulator::Bitmap(const std::string& module, ID resourceId) const {
  for (const auto& m : modules_) {
    if (m->name != module) continue;
    auto it = m->bitmaps.find(resourceId);
    return it == m->bitmaps.end() ? nullptr : it->second.get();
  }
  return nullptr;
}

std::pair<int, int> Simulator::GaugePictureSize(const GaugeInstance& gauge) {
  int w = 0, h = 0;
  for (const ELEMENT_HEADER& e : gauge.elements) {
    w = std::max(w, e.x + std::max(e.width, 0));
    h = std::max(h, e.y + std::max(e.height, 0));
  }
  return {w, h};
}

void Simulator::DrawGaugePicture(const GaugeInstance& gauge, gfx::Canvas& target, int x, int y) const {
  for (size_t i = 0; i < gauge.elements.size(); ++i) {
    const ELEMENT_HEADER& e = gauge.elements[i];
    if (e.image_flags & IMAGE_HIDDEN) continue;
    const gfx::Point at{static_cast<double>(x + e.x), static_cast<double>(y + e.y)};
    // Read the id at every picture: a module may switch an element's bitmap.
    if (const gfx::Image* bitmap = Bitmap(gauge.module, e.resource_id))
      target.DrawImageInRect(*bitmap, gfx::Rect{at.x, at.y, static_cast<double>(e.width), static_cast<double>(e.height)});
    if (auto* surface = dynamic_cast<gfx::CairoCanvas*>(gauge.canvases[i].get()))
      target.DrawImage(surface->ToImage(gauge.name + ":surface" + std::to_string(i)), at);
  }
}

bool Simulator::WritePanelPng(const std::vector<PanelPlacement>& placements, const std::filesystem::path& path,
                              std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (placements.empty()) return fail("no gauge to draw");
  int w = 0, h = 0;
  for (const PanelPlacement& p : placements) {
    const GaugeInstance* g = FindGauge(p.gauge);
    if (!g) return fail("no open gauge " + p.gauge);
    for (const auto& c : g->canvases)
      if (!dynamic_cast<const gfx::CairoCanvas*>(c.get()))
        return fail("gauge " + p.gauge + " has no pixels (open it with 'png')");
    const auto [gw, gh] = GaugePictureSize(*g);
    if (p.x < 0 || p.y < 0 || p.x > kMaxPanelSide - gw || p.y > kMaxPanelSide - gh)
      return fail("gauge " + p.gauge + " lies outside a panel of " + std::to_string(kMaxPanelSide) + " pixels");
    w = std::max(w, p.x + gw);
    h = std::max(h, p.y + gh);
  }
  gfx::CairoCanvas panel(w, h);
  for (const PanelPlacement& p : placements) DrawGaugePicture(*FindGauge(p.gauge), panel, p.x, p.y);
  if (!panel.WritePng(path.string())) return fail("cannot write " + path.string());
  return true;
}

bool Simulator::WritePng(const std::string& instanceName, const std::filesystem::path& path, std::string* error) {
  return WritePanelPng({{instanceName, 0, 0}}, path, error);
}

void Simulator::AddFrameHook(std::function<void(uint64_t)> hook) { frameHooks_.push_back(std::move(hook)); }

void Simulator::AdvanceToNextFrame() {
  const uint64_t frames = frameCount_;
  const uint64_t now = host::NowMs();
  Advance(nextFrameMs_ > now ? nextFrameMs_ - now : 0);
  if (frameCount_ == frames) Advance(framePeriodMs_);
}

void Simulator::Advance(uint64_t ms) {
  const uint64_t target = host::NowMs() + ms;
  if (nextFrameMs_ < host::NowMs()) nextFrameMs_ = host::NowMs();
  while (true) {
    uint64_t now = host::NowMs();
    uint64_t next = std::min(nextFrameMs_, target);
    if (next > now) host::AdvanceMs(next - now);
    else host::PumpMessages();
    if (host::NowMs() >= nextFrameMs_ && nextFrameMs_ <= target) {
      if (frameStep_) frameStep_(framePeriodMs_);
      DrawFrame();
      for (auto& h : frameHooks_) h(host::NowMs());
      nextFrameMs_ += framePeriodMs_ ? framePeriodMs_ : 1;
    }
    if (host::NowMs() >= target && nextFrameMs_ > target) break;
  }
}

}  // namespace sim
