// Work that module start, module end and the timers call at its documented place
// but that lives in its own part of the module (lights, mailbox, thrust, nav,
// tcas, gpws, surveillance); the frame sees only these declarations.
#pragma once

#include <cstdint>

#include "common/systems/systems_service_record.h"

struct NavDatabaseArrays;

namespace acsys {

// Light switch variables.
void RegisterLightVariables();
void PublishLightVariables();
void SyncLightVariables();

// Command mailbox and SDK export.
void ProcessCommandsAndExport();

// Navigation arrays: each load returns its entry count (0 without its file).
int32_t LoadAirportArrays();
int32_t LoadNavaidArrays();
int32_t LoadFixArrays();
// Sets the array pointers of every list whose published count is not 0.
void PublishNavArrayPointers(NavDatabaseArrays* published);
// Frees the arrays; the frame has cleared the published pointers before.
void FreeNavArrays();
// Distance and bearing to the two tuned stations (nearby navaids 0 and 1).
void MeasureTunedNavaids(double radioAltitudeFt);

// TCAS traffic: the outside logic library's handle (0 when none).
uintptr_t OpenTcasLogic();
void RegisterTcasRecords(uintptr_t handle);
void ReleaseTcasLogic(uintptr_t handle);
// Fills the traffic array; true when neither the own aircraft nor any target
// moved or changed altitude, and no target came or went, since the last call.
bool CollectTraffic();
// The library cycle over the traffic; returns the advisory's aural index (0 none).
int32_t UpdateTcas();
// The advisory back to "no advisory" (on a switch from standby to an active mode).
void ResetTcasAdvisory();
// 0 TA/RA, 1 standby, 2 TA only, as the library is told it.
void SetTcasOperatingMode(int32_t mode);

// GPWS and aural alerts.
void RegisterAurals(SoundControlService soundControl);
void StopAllAurals();
void InitialiseAuralState();
// The 500 ms work past the gate: own position, navaid scan, TCAS, GPWS, aurals.
void SurveillanceTick();

// Thrust management and autothrottle.
void InitialiseThrustState();
// The 200 ms work past the gate.
void ThrustManagementTick();

}  // namespace acsys
