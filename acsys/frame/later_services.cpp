#include "acsys/frame/later_services.h"

namespace acsys {

// Built with the navigation arrays and navaid scan.
int32_t LoadAirportArrays() { return 0; }
int32_t LoadNavaidArrays() { return 0; }
int32_t LoadFixArrays() { return 0; }
void PublishNavArrayPointers(NavDatabaseArrays*) {}
void FreeNavArrays() {}
void MeasureTunedNavaids(double) {}

// Built with TCAS traffic.
uintptr_t OpenTcasLogic() { return 0; }
void RegisterTcasRecords(uintptr_t) {}
void ReleaseTcasLogic(uintptr_t) {}

// Built with GPWS and aural alerts.
void RegisterAurals(SoundControlService) {}
void StopAllAurals() {}
void InitialiseAuralState() {}
void SurveillanceTick() {}

}  // namespace acsys
