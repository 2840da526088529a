// The systems module's table of 77 pointer slots through which the gauge
// modules reach every shared record, and the binding messages that hand a copy
// of it to a module. Each module keeps its own copy of the block (the records
// themselves are shared and used in place).
#pragma once

#include "common/systems/alert_record.h"
#include "common/systems/anti_ice_record.h"
#include "common/systems/apu_record.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/autothrottle_arm_record.h"
#include "common/systems/bleed_air_record.h"
#include "common/systems/cdu_input_table.h"
#include "common/systems/cdu_screen_buffer.h"
#include "common/systems/electrical_record.h"
#include "common/systems/engine_start_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/irs_record.h"
#include "common/systems/key_binding_table.h"
#include "common/systems/nav_radio_panel_record.h"
#include "common/systems/record_layout.h"
#include "common/systems/sdk_export_record.h"
#include "common/systems/systems_record.h"
#include "common/systems/systems_service_record.h"
#include "common/systems/xnav_exchange_record.h"

// Window messages to the simulator's main window, answered by the systems module.
constexpr unsigned SYSTEMS_MSG_GET_BLOCK = 0x600;    // -> the block's address
constexpr unsigned SYSTEMS_MSG_GET_VERSION = 0x601;  // -> the interface version
constexpr int32_t SYSTEMS_MIN_VERSION = 202;
constexpr const char* SYSTEMS_WINDOW_CLASS = "FS98MAIN";
constexpr const char* SYSTEMS_MODULE_NAME = "MRVN";
// Registered window message by which a hardware CDU key reaches the mailbox.
constexpr const char* SYSTEMS_KEY_MESSAGE_NAME = "WkqRRog:Uwm9";

constexpr int SYSTEMS_SLOT_COUNT = 77;

enum SystemsSlot : int {
  SLOT_AUTOFLIGHT = 0,
  SLOT_KEY_BINDINGS = 1,
  SLOT_ELECTRICAL = 2,
  SLOT_ALERTS = 3,
  SLOT_APU = 4,
  SLOT_AUTOTHROTTLE_ARM = 5,
  SLOT_BLEED_AIR = 6,
  SLOT_ENGINE_START = 7,
  SLOT_ANTI_ICE = 8,
  SLOT_IRS = 10,
  SLOT_SERVICES = 13,
  SLOT_SYSTEMS = 14,
  SLOT_XNAV_EXCHANGE = 15,
  SLOT_FMC_POINTERS = 16,
  SLOT_CDU_INPUT = 19,
  SLOT_CDU_SCREEN = 22,
  SLOT_CDU_UPDATE_FLAG = 25,
  SLOT_NAV_RADIO_PANEL = 27,
  SLOT_SDK_EXPORT = 28,
};

struct SystemsBlock {
  void* slot[SYSTEMS_SLOT_COUNT];  // slot n is pointer n; null: not bound

  AutoflightRecord* autoflight() const { return As<AutoflightRecord>(SLOT_AUTOFLIGHT); }
  KeyBindingTable* keyBindings() const { return As<KeyBindingTable>(SLOT_KEY_BINDINGS); }
  ElectricalRecord* electrical() const { return As<ElectricalRecord>(SLOT_ELECTRICAL); }
  AlertRecord* alerts() const { return As<AlertRecord>(SLOT_ALERTS); }
  ApuRecord* apu() const { return As<ApuRecord>(SLOT_APU); }
  AutothrottleArmRecord* autothrottleArm() const {
    return As<AutothrottleArmRecord>(SLOT_AUTOTHROTTLE_ARM);
  }
  BleedAirRecord* bleedAir() const { return As<BleedAirRecord>(SLOT_BLEED_AIR); }
  EngineStartRecord* engineStart() const { return As<EngineStartRecord>(SLOT_ENGINE_START); }
  AntiIceRecord* antiIce() const { return As<AntiIceRecord>(SLOT_ANTI_ICE); }
  IrsRecord* irs() const { return As<IrsRecord>(SLOT_IRS); }
  SystemsServiceRecord* services() const { return As<SystemsServiceRecord>(SLOT_SERVICES); }
  SystemsRecord* systems() const { return As<SystemsRecord>(SLOT_SYSTEMS); }
  XnavExchangeRecord* xnavExchange() const { return As<XnavExchangeRecord>(SLOT_XNAV_EXCHANGE); }
  FmcPointerTable* fmcPointers() const { return As<FmcPointerTable>(SLOT_FMC_POINTERS); }
  CduInputTable* cduInput() const { return As<CduInputTable>(SLOT_CDU_INPUT); }
  CduScreenBuffer* cduScreen() const { return As<CduScreenBuffer>(SLOT_CDU_SCREEN); }
  int32_t* cduUpdateFlag() const { return As<int32_t>(SLOT_CDU_UPDATE_FLAG); }
  NavRadioPanelRecord* navRadioPanel() const {
    return As<NavRadioPanelRecord>(SLOT_NAV_RADIO_PANEL);
  }
  SdkExportRecord* sdkExport() const { return As<SdkExportRecord>(SLOT_SDK_EXPORT); }

 private:
  template <typename T>
  T* As(int n) const {
    return static_cast<T*>(slot[n]);
  }
};

static_assert(sizeof(SystemsBlock) == SYSTEMS_SLOT_COUNT * sizeof(void*),
              "the block is exactly its 77 pointer slots");
AV_ASSERT_SIZE_32(SystemsBlock, 308);
