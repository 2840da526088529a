// The automatic alternates: the slots the pilot has not entered take the airports
// nearest the aircraft, and the four are ordered by predicted arrival.
#pragma once

#include "common/systems/nearest_airport.h"
#include "fmcore/state/altn_block.h"

// Fills every slot that is neither pilot-entered nor the pilot's selection from
// the six nearest airports in order, skipping the inhibited ones (two at most
// per slot). An airport already held moves with its record; a new one takes the
// common entries of the first record.
void FillAutomaticAlternates(AltnBlock& b, const NearestAirport (&nearest)[NEAREST_AIRPORT_COUNT]);
// Orders the four by eta, those without prediction first; the selection follows
// its record. An eta that is not a number counts as no prediction.
void SortAlternatesByEta(AltnBlock& b);
