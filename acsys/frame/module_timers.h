// The three thread timers the AT gauge starts and module end kills.
#pragma once

#include "acsys/engines/services_tick.h"
#include "host/win/windows.h"

namespace acsys {

inline constexpr UINT kThrustPeriodMs = 200;
inline constexpr UINT kServicesPeriodMs = 100;
inline constexpr UINT kSurveillancePeriodMs = 500;

// Starts each timer whose identifier is still 0.
void StartTimers();
void KillTimers();

// The 100 ms tick's view of the module state.
ServicesContext ModuleServicesContext();

void ThrustTimerTick(HWND, UINT, UINT_PTR, DWORD);
void ServicesTimerTick(HWND, UINT, UINT_PTR, DWORD);
void SurveillanceTimerTick(HWND, UINT, UINT_PTR, DWORD);

}  // namespace acsys
