#include "acsys/frame/published_records.h"

#include "acsys/frame/module_state.h"
#include "common/systems/systems_record.h"

namespace acsys {
namespace {

constexpr int32_t kNoConstraintAltitude = 99999;
constexpr int32_t kNoLiftoffTick = -1200;

}  // namespace

void PublishModuleRecords(PublishedStorage* storage, SystemsRecord* systems) {
  systems->performanceData = &storage->performanceModel;
  systems->airData = &storage->airData;
  systems->descentPath = &storage->descentPath;
  systems->constraintAltitude = kNoConstraintAltitude;
  systems->vnavRecalcRequest = 0;
  systems->liftoffTick = kNoLiftoffTick;
  systems->polarRegion = 0;
  systems->thrustReferenceMode = THRUST_REF_TO;
}

void PublishTrafficStorage(PublishedStorage* storage, SystemsRecord* systems) {
  systems->trafficArray = storage->trafficArray;
  systems->trafficCount = &storage->trafficCount;
  systems->tcasAdvisory = &storage->tcasAdvisory;
}

void ClearPublishedRecords(SystemsRecord* systems) {
  systems->navDatabase = NavDatabaseArrays{};
  systems->performanceData = nullptr;
  systems->airData = nullptr;
  systems->descentPath = nullptr;
  systems->trafficArray = nullptr;
  systems->trafficCount = nullptr;
  systems->tcasAdvisory = nullptr;
}

}  // namespace acsys
