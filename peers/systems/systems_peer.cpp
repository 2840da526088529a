#include "peers/systems/systems_peer.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/win/host.h"
#include "peers/systems/ground_track.h"
#include "peers/systems/starting_values.h"

namespace systems {

// The block and every record the stand-in serves, zero-filled at Start.
struct SystemsPeer::State {
  SystemsBlock block;
  AutoflightRecord autoflight;
  KeyBindingTable keyBindings;
  ElectricalRecord electrical;
  AlertRecord alerts;
  ApuRecord apu;
  AutothrottleArmRecord autothrottleArm;
  BleedAirRecord bleedAir;
  EngineStartRecord engineStart;
  AntiIceRecord antiIce;
  IrsRecord irs;
  SystemsServiceRecord services;
  SystemsRecord systems;
  XnavExchangeRecord xnavExchange;
  FmcPointerTable fmcPointers;
  CduInputTable cduInput;
  CduScreenBuffer cduScreen;
  int32_t cduUpdateFlag;
  NavRadioPanelRecord navRadioPanel;
  SdkExportRecord sdkExport;
  HWND window;
};

namespace {

// The service functions are plain function pointers: they reach the running peer here.
SystemsPeer* g_running = nullptr;

}  // namespace

SystemsPeer::SystemsPeer() = default;

SystemsPeer::~SystemsPeer() { Stop(); }

bool SystemsPeer::Start(const PeerOptions& options) {
  if (g_running != nullptr) return false;
  options_ = options;
  keys_.Clear();
  sound_.Clear();
  irsUnits_.Reset();
  alerts_.Reset();
  rollAutopilot_.Reset();
  state_ = std::make_unique<State>();
  State& s = *state_;
  void** slot = s.block.slot;
  slot[SLOT_AUTOFLIGHT] = &s.autoflight;
  slot[SLOT_KEY_BINDINGS] = &s.keyBindings;
  slot[SLOT_ELECTRICAL] = &s.electrical;
  slot[SLOT_ALERTS] = &s.alerts;
  slot[SLOT_APU] = &s.apu;
  slot[SLOT_AUTOTHROTTLE_ARM] = &s.autothrottleArm;
  slot[SLOT_BLEED_AIR] = &s.bleedAir;
  slot[SLOT_ENGINE_START] = &s.engineStart;
  slot[SLOT_ANTI_ICE] = &s.antiIce;
  slot[SLOT_IRS] = &s.irs;
  slot[SLOT_SERVICES] = &s.services;
  slot[SLOT_SYSTEMS] = &s.systems;
  slot[SLOT_XNAV_EXCHANGE] = &s.xnavExchange;
  slot[SLOT_FMC_POINTERS] = &s.fmcPointers;
  slot[SLOT_CDU_INPUT] = &s.cduInput;
  slot[SLOT_CDU_SCREEN] = &s.cduScreen;
  slot[SLOT_CDU_UPDATE_FLAG] = &s.cduUpdateFlag;
  slot[SLOT_NAV_RADIO_PANEL] = &s.navRadioPanel;
  slot[SLOT_SDK_EXPORT] = &s.sdkExport;
  s.services.pollKeyBinding = &SystemsPeer::PollService;
  s.services.matchKeyBinding = &SystemsPeer::MatchService;
  s.services.soundControl = &SystemsPeer::SoundControl;
  ApplyStartingValues(s.block);

  keyMessage_ = RegisterWindowMessageA(SYSTEMS_KEY_MESSAGE_NAME);
  if (options_.createWindow) {
    s.window = host::CreateWindow(SYSTEMS_WINDOW_CLASS, "", &SystemsPeer::WindowProc, this);
  }
  if (options_.registerModule) host::RegisterModule(SYSTEMS_MODULE_NAME);
  g_running = this;
  return true;
}

void SystemsPeer::Stop() {
  if (!state_) return;
  if (state_->window != nullptr) host::DestroyWindow(state_->window);
  if (options_.registerModule) host::UnregisterModule(SYSTEMS_MODULE_NAME);
  state_.reset();
  if (g_running == this) g_running = nullptr;
}

SystemsBlock* SystemsPeer::Block() const { return state_ ? &state_->block : nullptr; }

HWND SystemsPeer::Window() const { return state_ ? state_->window : nullptr; }

void SystemsPeer::SetVersion(int32_t version) { options_.version = version; }

void SystemsPeer::SetAnswerNullBlock(bool answerNull) { options_.answerNullBlock = answerNull; }

void SystemsPeer::Put(int32_t code, double value) {
  if (!state_) return;
  state_->services.commandCode = code;
  state_->services.commandValue = value;
}

void SystemsPeer::SetNotReady(int32_t notReady) {
  if (state_) state_->services.notReady = notReady;
}

void SystemsPeer::SetPower(int32_t state) {
  if (state_) SetElectricalPower(state_->electrical, state);
}

bool SystemsPeer::AlignIrs(int unit, uint64_t alignMs) {
  if (!state_ || unit < 0 || unit >= IRS_COUNT) return false;
  irsUnits_.Align(state_->irs, unit, alignMs);
  return true;
}

bool SystemsPeer::SetIrsMode(int unit, int32_t mode) {
  if (!state_ || unit < 0 || unit >= IRS_COUNT) return false;
  state_->irs.irsMode[unit] = mode;
  irsUnits_.ModeSet(unit);
  return true;
}

bool SystemsPeer::SetIrsPosition(int unit, double latitude, double longitude) {
  if (!state_ || unit < 0 || unit >= IRS_COUNT) return false;
  state_->irs.irsLatitude[unit] = latitude;
  state_->irs.irsLongitude[unit] = longitude;
  irsUnits_.PositionSet(unit);
  return true;
}

bool SystemsPeer::SetIrsHeading(int unit, double heading) {
  if (!state_ || unit < 0 || unit >= IRS_COUNT) return false;
  state_->irs.irsHeading[unit] = heading;
  irsUnits_.HeadingSet(unit);
  return true;
}

namespace {

// The saved flight's own file: a small text, as the FMC never reads it.
void WriteFlightFile(std::string_view path) {
  auto native = host::ResolvePath(std::string(path));
  if (!native) return;
  std::error_code ec;
  std::filesystem::create_directories(native->parent_path(), ec);
  std::ofstream(*native, std::ios::binary) << "[flight]\nsaved=1\n";
}

}  // namespace

bool SystemsPeer::RequestFlightSave(std::string_view path) {
  if (!state_ || path.size() >= sizeof(state_->systems.flightFilePath)) return false;
  if (!path.empty()) WriteFlightFile(path);
  return RequestFlight(path, &SystemsRecord::flightSavedFlag);
}

bool SystemsPeer::RequestFlightLoad(std::string_view path) {
  return RequestFlight(path, &SystemsRecord::flightLoadedFlag);
}

// A cut path would name another file, so a path that does not fit is refused.
bool SystemsPeer::RequestFlight(std::string_view path, int32_t SystemsRecord::*flag) {
  if (!state_) return false;
  SystemsRecord& systems = state_->systems;
  if (path.size() >= sizeof(systems.flightFilePath) || path.find('\0') != std::string_view::npos) {
    return false;
  }
  std::memset(systems.flightFilePath, 0, sizeof(systems.flightFilePath));
  std::memcpy(systems.flightFilePath, path.data(), path.size());
  systems.*flag = 1;
  return true;
}

bool SystemsPeer::PressBinding(int32_t entryOffset) { return keys_.Press(entryOffset); }

bool SystemsPeer::AssignKey(int32_t entryOffset, int32_t modifiers, int32_t vk) {
  return keys_.Assign(entryOffset, modifiers, vk);
}

std::optional<FieldRef> SystemsPeer::FindField(std::string_view name) const {
  if (!state_) return std::nullopt;
  return systems::FindField(state_->block, name);
}

bool SystemsPeer::SetMcpHeading(double magneticDeg) { return state_ && rollAutopilot_.SetMcpHeading(magneticDeg); }

bool SystemsPeer::PressHeadingSelect() {
  if (!state_) return false;
  rollAutopilot_.PressHeadingSelect(state_->autoflight);
  return true;
}

bool SystemsPeer::PressHeadingHold() {
  if (!state_) return false;
  rollAutopilot_.PressHeadingHold(state_->autoflight);
  return true;
}

bool SystemsPeer::PressLnav() {
  if (!state_) return false;
  rollAutopilot_.PressLnav(state_->autoflight);
  return true;
}

bool SystemsPeer::PressToga() {
  // Token 60: on the ground.
  return state_ && pitchAutopilot_.PressToga(state_->autoflight, variables_ && variables_(60) != 0.0);
}

bool SystemsPeer::PressVnav() {
  if (!state_) return false;
  pitchAutopilot_.PressVnav(state_->autoflight);
  return true;
}

bool SystemsPeer::SetMcpAltitude(double feet) { return state_ && pitchAutopilot_.SetMcpAltitude(state_->autoflight, feet); }

bool SystemsPeer::SetMcpSpeed(int32_t speed) { return state_ && pitchAutopilot_.SetMcpSpeed(state_->autoflight, speed); }

void SystemsPeer::Tick(uint64_t elapsedMs) {
  if (!state_) return;
  irsUnits_.Tick(state_->irs, elapsedMs, ReadAircraft(variables_));
  if (!followAircraft_ || !variables_) return;
  FollowAircraft(variables_, state_->autoflight, state_->antiIce, state_->irs);
  // Token 81: the magnetic heading, as the MCP and the guidance count it;
  // token 60: on the ground.
  const RollSense rollSense{variables_(81), variables_(60) != 0.0, SensedTrueTrackDeg(variables_)};
  const double bank = rollAutopilot_.Tick(state_->autoflight, state_->systems, rollSense);
  if (controls_.commandBank) controls_.commandBank(bank);
  // Tokens 60 and 74: on the ground, altitude (ft).
  const PitchSense sense{variables_(60) != 0.0, variables_(74), state_->autoflight.radioAltitude};
  const auto pitch = pitchAutopilot_.Tick(state_->autoflight, state_->systems, sense);
  if (pitch && controls_.commandPitch) controls_.commandPitch(*pitch);
}

LRESULT SystemsPeer::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  auto* peer = static_cast<SystemsPeer*>(host::WindowUser(hwnd));
  return peer != nullptr ? peer->OnMessage(msg, wParam) : 0;
}

LRESULT SystemsPeer::OnMessage(UINT msg, WPARAM wParam) {
  if (!state_) return 0;
  if (msg == SYSTEMS_MSG_GET_VERSION) return options_.version;
  if (msg == SYSTEMS_MSG_GET_BLOCK) {
    return options_.answerNullBlock ? 0 : reinterpret_cast<LRESULT>(&state_->block);
  }
  if (keyMessage_ != 0 && msg == keyMessage_) {
    // A hardware CDU key: the code waits in the mailbox for the module that takes it.
    state_->services.commandCode = static_cast<int32_t>(wParam);
    state_->services.commandValue = 0.0;
    return 1;
  }
  return 0;
}

int32_t SystemsPeer::PollService(void* entry, int32_t /*one*/) {
  if (g_running == nullptr || !g_running->state_) return 0;
  const int32_t offset = KeyBindingOffsetOf(&g_running->state_->keyBindings, entry);
  return offset < 0 ? 0 : g_running->keys_.Poll(offset);
}

int32_t SystemsPeer::MatchService(void* entry, int32_t /*one*/, int32_t modifiers, int32_t vk) {
  if (g_running == nullptr || !g_running->state_) return 0;
  const int32_t offset = KeyBindingOffsetOf(&g_running->state_->keyBindings, entry);
  return offset >= 0 && g_running->keys_.Matches(offset, modifiers, vk) ? 1 : 0;
}

int32_t SystemsPeer::SoundControl(void* moduleInstance, int32_t* handle, int32_t* state,
                                  int32_t op, const char* resourceName, int32_t flags) {
  if (g_running == nullptr) return 0;
  return g_running->sound_.Control(moduleInstance, handle, state, op, resourceName, flags);
}

}  // namespace systems
