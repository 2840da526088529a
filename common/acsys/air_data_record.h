// acsys's air data (208 bytes), refreshed every 100 ms and read in place by the
// FMC and the displays.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t AIR_DATA_RECORD_BYTES = 208;

// Readers use the record in place, so a field's offset matters as much as its type. A new field
// has to fit into reserved bytes, or every module that reads the record must be rebuilt with it.
struct AirDataRecord {
  double mach;
  // In knots, while density is per cubic foot: dynamic pressure in lbf/ft^2 needs this speed in
  // ft/s first, about 1.688 times the value.
  double trueAirspeed;        // kt
  double calibratedAirspeed;  // kt, at most 450
  double accelerationFactor;
  double totalPressureRatio;
  double temperatureRatio;
  double totalTemperatureRatio;
  double altitude;              // ft
  double inversePressureRatio;
  double density;               // slug/ft^3
  // Covers bytes 80 to 87, between the end of density and drag at 0x58 (88).
  uint8_t reserved80[8];
  double drag;          // lbf
  double totalThrust;   // lbf
  double angleOfAttack;  // radians
  // Unlike drag and thrust this is in thousands: 600,000 lb is held as 600, so a thrust-to-weight
  // ratio needs a factor of 1000.
  double grossWeight;    // thousand lb
  double idleThrust;     // lbf, all engines at 32 % N1
  double trim;
  double radioAltitude;  // ft
  int32_t onGround;
  // onGround ends at byte 148; these four bytes bring the next double to 152 (0x98), a multiple of
  // 8.
  uint8_t reserved148[4];
  double outsideAirTemperature;  // deg C
  double inletTemperature;       // T2, deg C
  double gearPosition;           // 0..16384
  double flapPosition;
  double spoilerPosition;
  double idleLeverPosition;
  double maxLeverPosition;
};

// A field that is moved, resized or inserted stops the build here instead of shifting what the
// readers see. The last field starts at 0xc8 (200) and takes 8 bytes, which gives the 208 of the
// size check.
static_assert(offsetof(AirDataRecord, mach) == 0x00);
static_assert(offsetof(AirDataRecord, trueAirspeed) == 0x08);
static_assert(offsetof(AirDataRecord, calibratedAirspeed) == 0x10);
static_assert(offsetof(AirDataRecord, accelerationFactor) == 0x18);
static_assert(offsetof(AirDataRecord, totalPressureRatio) == 0x20);
static_assert(offsetof(AirDataRecord, temperatureRatio) == 0x28);
static_assert(offsetof(AirDataRecord, totalTemperatureRatio) == 0x30);
static_assert(offsetof(AirDataRecord, altitude) == 0x38);
static_assert(offsetof(AirDataRecord, inversePressureRatio) == 0x40);
static_assert(offsetof(AirDataRecord, density) == 0x48);
static_assert(offsetof(AirDataRecord, drag) == 0x58);
static_assert(offsetof(AirDataRecord, totalThrust) == 0x60);
static_assert(offsetof(AirDataRecord, angleOfAttack) == 0x68);
static_assert(offsetof(AirDataRecord, grossWeight) == 0x70);
static_assert(offsetof(AirDataRecord, idleThrust) == 0x78);
static_assert(offsetof(AirDataRecord, trim) == 0x80);
static_assert(offsetof(AirDataRecord, radioAltitude) == 0x88);
static_assert(offsetof(AirDataRecord, onGround) == 0x90);
static_assert(offsetof(AirDataRecord, outsideAirTemperature) == 0x98);
static_assert(offsetof(AirDataRecord, inletTemperature) == 0xa0);
static_assert(offsetof(AirDataRecord, gearPosition) == 0xa8);
static_assert(offsetof(AirDataRecord, flapPosition) == 0xb0);
static_assert(offsetof(AirDataRecord, spoilerPosition) == 0xb8);
static_assert(offsetof(AirDataRecord, idleLeverPosition) == 0xc0);
static_assert(offsetof(AirDataRecord, maxLeverPosition) == 0xc8);
static_assert(sizeof(AirDataRecord) == AIR_DATA_RECORD_BYTES);
