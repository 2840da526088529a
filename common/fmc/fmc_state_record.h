// The FMC's status record (832 bytes stored), published for the other modules and
// saved whole in the state file. Fields before navRadio sit at their stored offsets
// on every build; the rest only on a 32-bit build. Words no code uses are reserved
// space that the codec carries as it stands.
#pragma once

#include <cstdint>

#include "common/fmc/hold_path_record.h"
#include "common/fmc/nav_radio_record.h"
#include "common/fmc/record_layout.h"

inline constexpr size_t FMC_STATE_RECORD_BYTES = 832;

struct FmcStateRecord {
  char modelName[10];   // IDENT model
  char engineName[13];  // IDENT engines
  uint8_t reserved23[1];
  char utcHourText[3];       // "%2.2d"
  char utcMinuteText[3];     // "%2.2d"
  char utcSecondTenText[2];  // "%1.1d"
  double fmcLat;  // FMC position, degrees; 200 = none
  double fmcLon;
  char lastPosText[5];         // LAST POS latitude degrees
  char lastPosLatMinText[5];   // latitude minutes
  char lastPosLonText[6];      // longitude degrees
  char lastPosLonMinText[6];   // longitude minutes
  uint8_t reserved70[2];
  int32_t onGround;
  int32_t messageShown;  // 1 while a scratchpad message is shown
  char refAirport[24];   // POS INIT REF AIRPORT text
  uint8_t reserved104[4];
  int32_t rteRouteShown;  // 1 or 2
  int32_t rtePage;
  int32_t activeRouteState;  // ActiveRouteState
  int32_t legsRouteShown;    // 1 or 2
  int32_t legsPage;
  int32_t selectPage;
  char flightNumber[11];
  uint8_t reserved143[1];
  float courseToActive;    // radians, FMC position to leg 1 of the LEGS route
  float distanceToActive;  // nm
  float magneticVariation;  // simulator's, degrees -180..180, east positive
  int32_t pendingExec;     // PendingExec
  int32_t vnavPhase;       // VnavPhase
  int32_t modBackupValid;  // 1 while the backup route holds a copy
  int16_t departuresRouteShown;  // 1 RTE 1, 2 RTE 2, 3 another airport
  int16_t arrivalsRouteShown;
  int16_t depPage;
  int16_t arrPage;
  char depArrAirport[8];
  int32_t depLeftCount;
  int32_t arrLeftCount;
  int32_t arrRightCount;
  int32_t depRunwayCount;
  int32_t legsStep[2];  // LEGS STEP for RTE 1 and RTE 2
  int32_t efisModeCapt;
  int32_t selectPurpose;
  float pendingDistance;  // waiting place/bearing/distance entry
  float pendingBearing1;
  float pendingBearing2;
  uint8_t reserved228[4];
  double pendingPlaceLat;
  double pendingPlaceLon;
  int32_t copiedLegFromRte1;
  uint8_t reserved252[4];
  double copiedLegLat;
  double copiedLegLon;
  float copiedLegFrequency;
  int32_t copiedLegKind;
  float copiedLegBearing;
  float copiedLegDistance;
  int32_t copiedLegFromRte2;
  char copiedLegName[8];
  int32_t pendingSave;  // SAVE ROUTE choice
  char rte1SaveName[11];  // also the DELETE PROCEDURE airport
  char rte2SaveName[11];
  char procSaveName[11];
  char arrivalSaveName[11];
  char transSaveName[11];
  uint8_t reserved359[13];
  int32_t messageSubState;
  int32_t selectFromRte;
  int32_t takeoffRefPage;
  int32_t vnavPageShown;  // 1 CLB, 2 CRZ, 3 DES
  uint8_t reserved388[4];
  double utcHours;  // hours since the start of the UTC year
  double setIrsLat;  // POS INIT entry; 200 = none
  double setIrsLon;
  int32_t posPage;
  int32_t interceptEntered;
  int32_t progressPage;
  NavRadioRecord* navRadio;
  int32_t perfModPending;
  int32_t approachSelection;  // 0 nothing, 1 approach, 2 runway
  int32_t starSelected;
  int32_t sidSelected;
  int32_t depRunwaySelected;
  char starTransition[11];
  char sidTransition[11];
  char approachTransition[26];
  int32_t saveRoutePage;
  double lastPosLat;
  double lastPosLon;
  float irsHeadingShown;  // 400 = none
  uint8_t reserved524[4];
  double irsHeadingTime;  // utcHours at the SET IRS HDG entry
  int32_t posRefToggle;   // POS REF: 0 latitude/longitude, 1 bearing/distance
  float irsAverageLat;
  float irsAverageLon;
  float radioLat;
  float radioLon;
  int32_t irsSelection;
  int32_t positionSource;  // 0 none, 1 IRS, 2 radio
  int32_t abeamPointsMade;
  int32_t routeCopyDone;
  int32_t rteCopyComplete;
  int32_t directToPrompts;
  int32_t holdRouteShown;
  int32_t holdShown;
  int32_t holdAtPending;
  int32_t copiedLegNumber;
  int32_t holdAtFixEntered;
  HoldPathRecord* holdPath;
  int32_t altitudeRounded;
  float irsBias[6];  // latitude biases L, C, R, then longitude biases
  int32_t windLegNumber;
  uint8_t engineRan[2];
  uint8_t reserved638[194];
};

AV_ASSERT_OFFSET(FmcStateRecord, modelName, 0);
AV_ASSERT_OFFSET(FmcStateRecord, engineName, 10);
AV_ASSERT_OFFSET(FmcStateRecord, utcHourText, 24);
AV_ASSERT_OFFSET(FmcStateRecord, utcMinuteText, 27);
AV_ASSERT_OFFSET(FmcStateRecord, utcSecondTenText, 30);
AV_ASSERT_OFFSET(FmcStateRecord, fmcLat, 32);
AV_ASSERT_OFFSET(FmcStateRecord, fmcLon, 40);
AV_ASSERT_OFFSET(FmcStateRecord, lastPosText, 48);
AV_ASSERT_OFFSET(FmcStateRecord, lastPosLatMinText, 53);
AV_ASSERT_OFFSET(FmcStateRecord, lastPosLonText, 58);
AV_ASSERT_OFFSET(FmcStateRecord, lastPosLonMinText, 64);
AV_ASSERT_OFFSET(FmcStateRecord, onGround, 72);
AV_ASSERT_OFFSET(FmcStateRecord, messageShown, 76);
AV_ASSERT_OFFSET(FmcStateRecord, refAirport, 80);
AV_ASSERT_OFFSET(FmcStateRecord, rteRouteShown, 108);
AV_ASSERT_OFFSET(FmcStateRecord, rtePage, 112);
AV_ASSERT_OFFSET(FmcStateRecord, activeRouteState, 116);
AV_ASSERT_OFFSET(FmcStateRecord, legsRouteShown, 120);
AV_ASSERT_OFFSET(FmcStateRecord, legsPage, 124);
AV_ASSERT_OFFSET(FmcStateRecord, selectPage, 128);
AV_ASSERT_OFFSET(FmcStateRecord, flightNumber, 132);
AV_ASSERT_OFFSET(FmcStateRecord, courseToActive, 144);
AV_ASSERT_OFFSET(FmcStateRecord, distanceToActive, 148);
AV_ASSERT_OFFSET(FmcStateRecord, magneticVariation, 152);
AV_ASSERT_OFFSET(FmcStateRecord, pendingExec, 156);
AV_ASSERT_OFFSET(FmcStateRecord, vnavPhase, 160);
AV_ASSERT_OFFSET(FmcStateRecord, modBackupValid, 164);
AV_ASSERT_OFFSET(FmcStateRecord, departuresRouteShown, 168);
AV_ASSERT_OFFSET(FmcStateRecord, arrivalsRouteShown, 170);
AV_ASSERT_OFFSET(FmcStateRecord, depPage, 172);
AV_ASSERT_OFFSET(FmcStateRecord, arrPage, 174);
AV_ASSERT_OFFSET(FmcStateRecord, depArrAirport, 176);
AV_ASSERT_OFFSET(FmcStateRecord, depLeftCount, 184);
AV_ASSERT_OFFSET(FmcStateRecord, arrLeftCount, 188);
AV_ASSERT_OFFSET(FmcStateRecord, arrRightCount, 192);
AV_ASSERT_OFFSET(FmcStateRecord, depRunwayCount, 196);
AV_ASSERT_OFFSET(FmcStateRecord, legsStep, 200);
AV_ASSERT_OFFSET(FmcStateRecord, efisModeCapt, 208);
AV_ASSERT_OFFSET(FmcStateRecord, selectPurpose, 212);
AV_ASSERT_OFFSET(FmcStateRecord, pendingDistance, 216);
AV_ASSERT_OFFSET(FmcStateRecord, pendingBearing1, 220);
AV_ASSERT_OFFSET(FmcStateRecord, pendingBearing2, 224);
AV_ASSERT_OFFSET(FmcStateRecord, pendingPlaceLat, 232);
AV_ASSERT_OFFSET(FmcStateRecord, pendingPlaceLon, 240);
AV_ASSERT_OFFSET(FmcStateRecord, copiedLegFromRte1, 248);
AV_ASSERT_OFFSET(FmcStateRecord, copiedLegLat, 256);
AV_ASSERT_OFFSET(FmcStateRecord, copiedLegLon, 264);
AV_ASSERT_OFFSET(FmcStateRecord, copiedLegFrequency, 272);
AV_ASSERT_OFFSET(FmcStateRecord, copiedLegKind, 276);
AV_ASSERT_OFFSET(FmcStateRecord, copiedLegBearing, 280);
AV_ASSERT_OFFSET(FmcStateRecord, copiedLegDistance, 284);
AV_ASSERT_OFFSET(FmcStateRecord, copiedLegFromRte2, 288);
AV_ASSERT_OFFSET(FmcStateRecord, copiedLegName, 292);
AV_ASSERT_OFFSET(FmcStateRecord, pendingSave, 300);
AV_ASSERT_OFFSET(FmcStateRecord, rte1SaveName, 304);
AV_ASSERT_OFFSET(FmcStateRecord, rte2SaveName, 315);
AV_ASSERT_OFFSET(FmcStateRecord, procSaveName, 326);
AV_ASSERT_OFFSET(FmcStateRecord, arrivalSaveName, 337);
AV_ASSERT_OFFSET(FmcStateRecord, transSaveName, 348);
AV_ASSERT_OFFSET(FmcStateRecord, messageSubState, 372);
AV_ASSERT_OFFSET(FmcStateRecord, selectFromRte, 376);
AV_ASSERT_OFFSET(FmcStateRecord, takeoffRefPage, 380);
AV_ASSERT_OFFSET(FmcStateRecord, vnavPageShown, 384);
AV_ASSERT_OFFSET(FmcStateRecord, utcHours, 392);
AV_ASSERT_OFFSET(FmcStateRecord, setIrsLat, 400);
AV_ASSERT_OFFSET(FmcStateRecord, setIrsLon, 408);
AV_ASSERT_OFFSET(FmcStateRecord, posPage, 416);
AV_ASSERT_OFFSET(FmcStateRecord, interceptEntered, 420);
AV_ASSERT_OFFSET(FmcStateRecord, progressPage, 424);
AV_ASSERT_OFFSET_32(FmcStateRecord, navRadio, 428);
AV_ASSERT_OFFSET_32(FmcStateRecord, perfModPending, 432);
AV_ASSERT_OFFSET_32(FmcStateRecord, approachSelection, 436);
AV_ASSERT_OFFSET_32(FmcStateRecord, starSelected, 440);
AV_ASSERT_OFFSET_32(FmcStateRecord, sidSelected, 444);
AV_ASSERT_OFFSET_32(FmcStateRecord, depRunwaySelected, 448);
AV_ASSERT_OFFSET_32(FmcStateRecord, starTransition, 452);
AV_ASSERT_OFFSET_32(FmcStateRecord, sidTransition, 463);
AV_ASSERT_OFFSET_32(FmcStateRecord, approachTransition, 474);
AV_ASSERT_OFFSET_32(FmcStateRecord, saveRoutePage, 500);
AV_ASSERT_OFFSET_32(FmcStateRecord, lastPosLat, 504);
AV_ASSERT_OFFSET_32(FmcStateRecord, lastPosLon, 512);
AV_ASSERT_OFFSET_32(FmcStateRecord, irsHeadingShown, 520);
AV_ASSERT_OFFSET_32(FmcStateRecord, irsHeadingTime, 528);
AV_ASSERT_OFFSET_32(FmcStateRecord, posRefToggle, 536);
AV_ASSERT_OFFSET_32(FmcStateRecord, irsAverageLat, 540);
AV_ASSERT_OFFSET_32(FmcStateRecord, irsAverageLon, 544);
AV_ASSERT_OFFSET_32(FmcStateRecord, radioLat, 548);
AV_ASSERT_OFFSET_32(FmcStateRecord, radioLon, 552);
AV_ASSERT_OFFSET_32(FmcStateRecord, irsSelection, 556);
AV_ASSERT_OFFSET_32(FmcStateRecord, positionSource, 560);
AV_ASSERT_OFFSET_32(FmcStateRecord, abeamPointsMade, 564);
AV_ASSERT_OFFSET_32(FmcStateRecord, routeCopyDone, 568);
AV_ASSERT_OFFSET_32(FmcStateRecord, rteCopyComplete, 572);
AV_ASSERT_OFFSET_32(FmcStateRecord, directToPrompts, 576);
AV_ASSERT_OFFSET_32(FmcStateRecord, holdRouteShown, 580);
AV_ASSERT_OFFSET_32(FmcStateRecord, holdShown, 584);
AV_ASSERT_OFFSET_32(FmcStateRecord, holdAtPending, 588);
AV_ASSERT_OFFSET_32(FmcStateRecord, copiedLegNumber, 592);
AV_ASSERT_OFFSET_32(FmcStateRecord, holdAtFixEntered, 596);
AV_ASSERT_OFFSET_32(FmcStateRecord, holdPath, 600);
AV_ASSERT_OFFSET_32(FmcStateRecord, altitudeRounded, 604);
AV_ASSERT_OFFSET_32(FmcStateRecord, irsBias, 608);
AV_ASSERT_OFFSET_32(FmcStateRecord, windLegNumber, 632);
AV_ASSERT_OFFSET_32(FmcStateRecord, engineRan, 636);
AV_ASSERT_SIZE_32(FmcStateRecord, FMC_STATE_RECORD_BYTES);
