// Slot 28: the flight deck snapshot acsys writes every 100 ms for the systems
// module's SDK clients. acsys reads none of it back.
#pragma once

#include "common/systems/record_layout.h"

// Clients find values by byte offset, so a field must not move. The record holds no pointers,
// which is why its offsets are asserted alike for 4-byte and 8-byte pointer builds.
struct SdkExportRecord {
  uint8_t reserved_000[0x22c];
  // The order here is map options, mode, range, while EfisSettings has mode, range, map options;
  // the values have to be assigned one by one, not copied as a block.
  int32_t captMapOptions;
  int32_t captEfisMode;
  int32_t captRangeIndex;
  int32_t foMapOptions;
  int32_t foEfisMode;
  int32_t foRangeIndex;
  uint8_t reserved_244[0x248 - 0x244];
  // Fourteen words take 56 bytes (0x38), so the array ends at 0x280, where the next reserved block
  // starts.
  int32_t lightSwitches[14];  // Ovrd, Nav, Beacon, Strobe, Wing, Recog, Panel, Pedestal,
                              // Taxi, TurnL, TurnR, LLLeft, LLRight, LLNose
  uint8_t reserved_280[0x2c4 - 0x280];
  int32_t rmiSwitches[4];  // captain L/R, first officer L/R
  int32_t magTrueSwitch;
  uint8_t reserved_2d8[0x2e0 - 0x2d8];
  int32_t execLight;
  int32_t msgLight;
  int32_t cruiseAltitude;
  int32_t destinationElevation;  // ft
  // Truncation drops the fraction: 12.9 nm is stored as 12.
  int32_t topOfDescentDistance;  // nm, truncated
  int32_t transitionAltitude;
  // Nine characters fit before the terminator. The three text fields take 10 + 5 + 5 = 20 bytes,
  // which brings destinationEta to 0x30c, a multiple of 4, without padding.
  char flightNumber[10];  // zero-terminated in its last byte
  // Read exactly five bytes. A C string read of a full ident would run on into origin and then
  // into the bytes of destinationEta.
  char destination[5];    // not terminated
  char origin[5];         // not terminated
  float destinationEta;   // UTC hours
  int32_t thrustReferenceMode;
  int32_t derate;
  float n1Limit;
  // Serves as flag and value together: with a limit of 92.7 it holds 92 once the left N1 is there
  // and 0 below it.
  int32_t n1LimitReached;  // n1Limit truncated while the left N1 has reached it, else 0
  int32_t zeroFuelWeight;  // lb
  int32_t payloadAft;      // lb
  // The unit differs from payloadAft: 1680 lb forward is stored as 10, so multiply by 168 before
  // adding the two.
  int32_t payloadForward;  // lb / 168
  float centerOfGravity;   // % MAC
  float takeoffStabTrim;
  uint8_t reserved_334[0x338 - 0x334];
  int32_t exportWord1;
  int32_t exportWord2;
  uint8_t reserved_340[0x434 - 0x340];
  // Clock times are whole seconds here but hours in ClockBlock, where 0.5 corresponds to 1800.
  int32_t captChronographSeconds;
  int32_t foChronographSeconds;
  int32_t captElapsedSeconds;
  int32_t foElapsedSeconds;
  // Running and held are numbered the other way round in ClockBlock.chrState (1 running, 2 held),
  // so the state needs translating, not copying.
  int32_t captChronographState;  // 2 running, 1 held, 0 reset
  int32_t foChronographState;
  int32_t captElapsedState;
  int32_t foElapsedState;
};

AV_ASSERT_OFFSET(SdkExportRecord, captMapOptions, 0x22c);
AV_ASSERT_OFFSET(SdkExportRecord, captEfisMode, 0x230);
AV_ASSERT_OFFSET(SdkExportRecord, captRangeIndex, 0x234);
AV_ASSERT_OFFSET(SdkExportRecord, foMapOptions, 0x238);
AV_ASSERT_OFFSET(SdkExportRecord, foEfisMode, 0x23c);
AV_ASSERT_OFFSET(SdkExportRecord, foRangeIndex, 0x240);
AV_ASSERT_OFFSET(SdkExportRecord, lightSwitches, 0x248);
AV_ASSERT_OFFSET(SdkExportRecord, rmiSwitches, 0x2c4);
AV_ASSERT_OFFSET(SdkExportRecord, magTrueSwitch, 0x2d4);
AV_ASSERT_OFFSET(SdkExportRecord, execLight, 0x2e0);
AV_ASSERT_OFFSET(SdkExportRecord, msgLight, 0x2e4);
AV_ASSERT_OFFSET(SdkExportRecord, cruiseAltitude, 0x2e8);
AV_ASSERT_OFFSET(SdkExportRecord, destinationElevation, 0x2ec);
AV_ASSERT_OFFSET(SdkExportRecord, topOfDescentDistance, 0x2f0);
AV_ASSERT_OFFSET(SdkExportRecord, transitionAltitude, 0x2f4);
AV_ASSERT_OFFSET(SdkExportRecord, flightNumber, 0x2f8);
AV_ASSERT_OFFSET(SdkExportRecord, destination, 0x302);
AV_ASSERT_OFFSET(SdkExportRecord, origin, 0x307);
AV_ASSERT_OFFSET(SdkExportRecord, destinationEta, 0x30c);
AV_ASSERT_OFFSET(SdkExportRecord, thrustReferenceMode, 0x310);
AV_ASSERT_OFFSET(SdkExportRecord, derate, 0x314);
AV_ASSERT_OFFSET(SdkExportRecord, n1Limit, 0x318);
AV_ASSERT_OFFSET(SdkExportRecord, n1LimitReached, 0x31c);
AV_ASSERT_OFFSET(SdkExportRecord, zeroFuelWeight, 0x320);
AV_ASSERT_OFFSET(SdkExportRecord, payloadAft, 0x324);
AV_ASSERT_OFFSET(SdkExportRecord, payloadForward, 0x328);
AV_ASSERT_OFFSET(SdkExportRecord, centerOfGravity, 0x32c);
AV_ASSERT_OFFSET(SdkExportRecord, takeoffStabTrim, 0x330);
AV_ASSERT_OFFSET(SdkExportRecord, exportWord1, 0x338);
AV_ASSERT_OFFSET(SdkExportRecord, exportWord2, 0x33c);
AV_ASSERT_OFFSET(SdkExportRecord, captChronographSeconds, 0x434);
AV_ASSERT_OFFSET(SdkExportRecord, foChronographSeconds, 0x438);
AV_ASSERT_OFFSET(SdkExportRecord, captElapsedSeconds, 0x43c);
AV_ASSERT_OFFSET(SdkExportRecord, foElapsedSeconds, 0x440);
AV_ASSERT_OFFSET(SdkExportRecord, captChronographState, 0x444);
AV_ASSERT_OFFSET(SdkExportRecord, foChronographState, 0x448);
AV_ASSERT_OFFSET(SdkExportRecord, captElapsedState, 0x44c);
AV_ASSERT_OFFSET(SdkExportRecord, foElapsedState, 0x450);
// The last field starts at 0x450 and takes 4 bytes, so the record ends at 0x454 with no tail
// padding.
AV_ASSERT_SIZE(SdkExportRecord, 0x454);
