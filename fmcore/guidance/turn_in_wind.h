// What the wind does to a fly-by turn as LNAV flies it. LNAV sequences the fix
// at its turn anticipation, worked out at the true airspeed, and steers for
// the next fix; the aircraft turns at the bank limit through the air while
// the wind carries it. Turning through a tailwind, or with the wind across
// the leg out, the ground track swings wide of the still-air arc, overshoots
// the leg out and comes back to it (or meets it only at the next fix): the
// way flown over the ground is longer than the still-air corner cut says, by
// a mile and more in a large turn on a short leg. Measured here by flying
// LNAV's steering through the turn in the forecast wind and in still air.
#pragma once

#include <functional>

// A wind: where it blows from (true degrees) and its speed (kt).
struct TurnWind {
  double fromDeg = 0.0, kt = 0.0;
};

struct TurnInWindInput {
  double courseIn = 0.0, courseOut = 0.0;  // true degrees, of the legs into and out of the fix
  double legIn = 0.0, legOut = 0.0;        // nm, from the fix before and to the next fix
  double tasKt = 0.0;
  double radiusNm = 0.0;  // of the turn at the bank limit, at tasKt
  // The forecast wind where the aircraft is, by the distance flown from the
  // fix's place on the route (negative before it): the air it descends or
  // climbs through between the fixes.
  std::function<TurnWind(double)> windAt;
};

// How much more of the legs the turn cuts in the wind than in still air
// (negative: the way flown is longer), both flown from where LNAV sequences
// the fix to where the aircraft is back on the leg out, or abeam the next fix
// if it is not by then. 0 without a wind or a turn.
double TurnCutWindShare(const TurnInWindInput& in);

// What the turn as flown cuts off its legs, in the wind (still air without
// one): where the still-air arc does not fit its legs LNAV does not fly it,
// but steers for the next fix and meets the leg out only there.
double TurnCutAsFlown(const TurnInWindInput& in);

// How much longer than the leg out the way is when the fix is flown over (a
// turn back wider than a fly-by takes): from the fix, the turn at the bank
// limit and the straight for the next fix, to where it passes nearest that
// fix, in the wind (still air without one).
double FlownOverExtra(const TurnInWindInput& in);

// An aircraft turning back for a fix: where the fix lies from it (nm east and
// north), its heading and bank, the air it flies in, and the way it turns
// (1 right, -1 left; 0 none left to make).
struct TurnToNextFix {
  double east = 0.0, north = 0.0;
  double headingDeg = 0.0, bankDeg = 0.0;
  double tasKt = 0.0, radiusNm = 0.0;
  double side = 0.0;
  // The wind by the distance flown from here.
  std::function<TurnWind(double)> windAt;
};

// The ground length flown to where the aircraft passes nearest the fix: the
// turn at the bank limit the way it turns until the heading points at the fix
// (wind corrected), then straight for it, the autopilot's roll as the
// predictions take it.
double FlownToNextFix(const TurnToNextFix& t);
