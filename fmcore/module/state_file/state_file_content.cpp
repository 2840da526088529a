#include "fmcore/module/state_file/state_file_content.h"

#include <algorithm>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "fmcore/module/state_file/stored_texts.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/route_files/ident_file.h"
#include "fmcore/state/cdu_key_state.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/record_defaults.h"

static_assert(STATE_FILE_TEXT_BYTES == SCRATCHPAD_SIZE);
static_assert(STATE_FILE_WORK_AREA_BYTES == FMC_STATE_WORK_AREA_BYTES);
static_assert(STATE_FILE_IDENT_MATCH_RECORDS == IDENT_MATCH_WORK_RECORDS);

namespace {

constexpr int32_t kLongestScratchpad = SCRATCHPAD_SIZE - 1;

// A page number the page table has; the blank page is never shown on its own.
int32_t BoundedPageId(int32_t pageId) {
  if (pageId < 0 || pageId >= CDU_PAGE_COUNT || pageId == PAGE_BLANK) return PAGE_ID_MENU;
  return pageId;
}

template <class T>
void AtLeastOne(T& page) {
  if (page < 1) page = 1;
}

// A route number from 1 to `last` (RTE 1, RTE 2 and, on the DEP/ARR pages,
// another airport).
template <class T>
void RouteNumber(T& route, int last) {
  if (route < 1 || route > last) route = 1;
}

void BoundPages(FmcStateRecord& s) {
  AtLeastOne(s.rtePage);
  AtLeastOne(s.legsPage);
  AtLeastOne(s.selectPage);
  AtLeastOne(s.depPage);
  AtLeastOne(s.arrPage);
  AtLeastOne(s.takeoffRefPage);
  AtLeastOne(s.vnavPageShown);
  AtLeastOne(s.posPage);
  AtLeastOne(s.progressPage);
  AtLeastOne(s.saveRoutePage);
  RouteNumber(s.rteRouteShown, 2);
  RouteNumber(s.legsRouteShown, 2);
  RouteNumber(s.departuresRouteShown, 3);
  RouteNumber(s.arrivalsRouteShown, 3);
}

void TakeRoute(const RouteRecord& route, StateFileRoute& stored) {
  std::memcpy(static_cast<void*>(&stored.record), &route, sizeof route);
  stored.record.legs = nullptr;
  stored.legs.clear();
  for (const RouteLeg* leg = FirstLeg(route.legs);
       leg != nullptr && static_cast<int32_t>(stored.legs.size()) < route.legCount; leg = leg->next) {
    stored.legs.push_back(*leg);
  }
}

void PutRoute(const StateFileRoute& stored, RouteRecord& route) {
  std::memcpy(static_cast<void*>(&route), &stored.record, sizeof route);
  route.legs = nullptr;
  route.legCount = 0;
  for (const RouteLeg& storedLeg : stored.legs) {
    RouteLeg* leg = AppendLeg(route, 0.0, 0.0, 0.0f, "READ");
    if (leg == nullptr) break;
    RouteLeg* next = leg->next;
    RouteLeg* prev = leg->prev;
    const int16_t number = leg->legNumber;
    *leg = storedLeg;
    leg->next = next;
    leg->prev = prev;
    leg->legNumber = number;
  }
}

}  // namespace

void TakeStateFileContent(const FmcModule& m, FmcStateFileContent& c) {
  c.version = FMC_FILE_VERSION;
  std::memcpy(c.scratchpad, m.Scratchpad, SCRATCHPAD_SIZE);
  std::memcpy(c.savedScratchpad, m.savedScratchpad, SCRATCHPAD_SIZE);
  c.scratchpadLength = m.scratchpadLength;
  c.pageId = m.PageId;
  c.fromPointRequest = m.fromPointRequest;
  c.offsetPathDirty = m.offsetPathDirty;
  c.brightnessKnob = m.keys.brightnessKnob;
  std::memcpy(static_cast<void*>(&c.state), &m.fmcState, sizeof c.state);
  c.perfAct = m.perfAct;
  c.perfMod = m.perfMod;
  c.fuelInputs = m.fuelInputs;
  c.fuelBurn = m.fuelBurn;
  std::copy(std::begin(m.identMatches), std::end(m.identMatches), c.identMatches);
  c.approachRef = m.approachRef;
  c.navRadio = m.navRadio;
  std::memcpy(static_cast<void*>(&c.xnavLegSaved), &m.xnavLegSaved, sizeof c.xnavLegSaved);
  if (m.xnavExchange != nullptr) {
    std::copy(std::begin(m.xnavExchange->exchangeValue), std::end(m.xnavExchange->exchangeValue),
              c.exchangeValues);
  }
  c.holdPath = m.holdPath;
  for (int32_t slot = 0; slot < ROUTE_SLOT_COUNT; ++slot) TakeRoute(m.routes[slot], c.routes[slot]);
  std::memcpy(static_cast<void*>(c.fixInfo), m.fixInfo, sizeof c.fixInfo);
  c.fixInfoPage = m.fixInfoShown;
  std::memcpy(c.workArea, m.stateWorkArea, sizeof c.workArea);
}

void PutStateFileContent(FmcModule& m, FmcStateFileContent& c) {
  TerminateStoredTexts(c);
  std::memcpy(m.Scratchpad, c.scratchpad, SCRATCHPAD_SIZE);
  std::memcpy(m.savedScratchpad, c.savedScratchpad, SCRATCHPAD_SIZE);
  // The length indexes the scratchpad: one that does not fit is the text's own.
  m.scratchpadLength = c.scratchpadLength >= 0 && c.scratchpadLength <= kLongestScratchpad
                           ? c.scratchpadLength
                           : static_cast<int32_t>(strnlen(m.Scratchpad, kLongestScratchpad));
  m.PageId = BoundedPageId(c.pageId);
  m.fromPointRequest = c.fromPointRequest;
  m.offsetPathDirty = c.offsetPathDirty;
  m.keys.brightnessKnob = std::clamp(c.brightnessKnob, 0, CDU_BRIGHTNESS_MAX);

  std::memcpy(static_cast<void*>(&m.fmcState), &c.state, sizeof m.fmcState);
  BoundPages(m.fmcState);
  LoadIdentTexts(m.fmcState, m.identTexts);
  m.perfAct = c.perfAct;
  m.perfMod = c.perfMod;
  m.fuelInputs = c.fuelInputs;
  m.fuelBurn = c.fuelBurn;
  std::copy(std::begin(c.identMatches), std::end(c.identMatches), m.identMatches);
  m.approachRef = c.approachRef;
  m.navRadio = c.navRadio;
  std::memcpy(static_cast<void*>(&m.xnavLegSaved), &c.xnavLegSaved, sizeof m.xnavLegSaved);
  if (m.xnavExchange != nullptr) {
    std::copy(std::begin(c.exchangeValues), std::end(c.exchangeValues), m.xnavExchange->exchangeValue);
  }
  m.holdPath = c.holdPath;
  for (int32_t slot = 0; slot < ROUTE_SLOT_COUNT; ++slot) PutRoute(c.routes[slot], m.routes[slot]);
  std::memcpy(static_cast<void*>(m.fixInfo), c.fixInfo, sizeof m.fixInfo);
  m.fixInfoShown = c.fixInfoPage == 2 ? 2 : 1;
  std::memcpy(m.stateWorkArea, c.workArea, sizeof m.stateWorkArea);
  PointFmcStateAtModuleRecords(m.fmcState, m.navRadio, m.holdPath);
}
