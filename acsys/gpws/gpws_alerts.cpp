/*
 * Turns one tick of flight values into aural channel requests and three published alert flags.
 * RunGpws evaluates the alerts in turn, then the highest channel number that fired clears and
 * cancels the channels below it. The published flags are taken before that step, so they still
 * show an alert whose sound was suppressed. The callouts run last and so escape the silencing of
 * the same tick. Armed flags in the channels and in GpwsState carry over between ticks;
 * SilenceGpws resets part of them on the ground.
 */
#include "acsys/gpws/gpws_alerts.h"

#include <cmath>
#include <initializer_list>

#include "common/systems/systems_record.h"

namespace acsys {
namespace {

constexpr double kLandingFlaps = 13140;
constexpr double kAlertingFlaps = 9074;
constexpr double kGearDown = 16382;
constexpr int kLastSilencedChannel = 37;

struct Callout {
  int channel;
  double value;   // fires at or below
  double armAbove;
  bool awayFromDecisionHeight;  // fires only 30 ft or more from the DH
};

constexpr Callout kCallouts[] = {
    {12, 10, 50, false},   {13, 20, 50, false},   {14, 30, 50, false},   {15, 40, 50, false},
    {16, 50, 100, false},  {17, 100, 150, true},  {18, 200, 250, true},  {19, 300, 350, true},
    {20, 400, 450, true},  {21, 500, 550, true},  {22, 2500, 2550, true},
};

// Sets or clears a request; returns whether it is set.
bool Request(AuralChannel& c, bool on) {
  c.request = on ? 1 : 0;
  return on;
}

// Each threshold fires once until the bank falls below 30 degrees, and one call fires at most one
// of them. A jump from 20 to 46 degrees requests on three ticks in a row, for 35, 40 and 45, and
// the fourth tick clears the request.
bool BankAngle(const GpwsInputs& in, GpwsState* s, AuralChannel& c) {
  const double bank = in.bankDeg;
  if (bank < 30.0) {
    for (bool& armed : s->bankArmed) armed = true;
  }
  static constexpr double kThresholds[3] = {35.0, 40.0, 45.0};
  for (int i = 0; i < 3; ++i) {
    if (bank >= kThresholds[i] && s->bankArmed[i]) {
      s->bankArmed[i] = false;
      return Request(c, true);
    }
  }
  return Request(c, false);
}

bool Glideslope(const GpwsInputs& in, AuralChannel& c, SystemsRecord* systems) {
  const double h = in.radioAltitudeFt;
  bool fires = false;
  if (!in.glideslopeInhibit && in.flap >= kAlertingFlaps && h > 30.0 && h < 1000.0) {
    // The limit is 50 from 150 ft up and widens below: at 90 ft it is 60 / 120 * 70 + 50 = 85.
    const double limit = h < 150.0 ? (150.0 - h) / 120.0 * 70.0 + 50.0 : 50.0;
    fires = in.glideslopeDeviation < -limit;
  }
  if (fires) {
    // At 650 ft this gives 350 / 700 * 3.6 = 1.8, so the interval is (2.55 + 1.8) * 18 = 78.3.
    // Below 300 ft the term is negative, because firing needs a deviation under -50, and a larger
    // deviation shortens the interval.
    const double seconds = h >= 300.0 ? (h - 300.0) / 700.0 * 3.6 : (in.glideslopeDeviation + 50.0) / 70.0 * 0.9;
    c.interval = (2.55 + seconds) * 18.0;
  }
  systems->glideslopeAlert = fires ? 1 : 0;
  return Request(c, fires);
}

// The height lost is measured from the highest radio altitude since the alert
// armed: a climb after arming raises the reference, a descent never lowers it.
bool DontSink(const GpwsInputs& in, GpwsState* s, AuralChannel& c) {
  const double h = in.radioAltitudeFt;
  if (c.armed == 0 && h < 245.0) {
    c.armed = 1;
    s->dontSinkReferenceFt = h;
  } else if (c.armed != 0 && h > 1330.0) {
    c.armed = 0;
  }
  if (c.armed == 0) return Request(c, false);
  if (h > s->dontSinkReferenceFt) s->dontSinkReferenceFt = h;
  const bool landingConfiguration = in.gear >= kGearDown && in.flap >= kLandingFlaps;
  // With a reference of 600 ft, a sinking aircraft is still quiet at 550 ft and fires at 549 ft.
  return Request(c, in.verticalSpeedFpm < -50.0 && !landingConfiguration && s->dontSinkReferenceFt - h > 50.0);
}

bool TerrainClosure(const GpwsInputs& in, AuralChannel& c) {
  const double h = in.radioAltitudeFt;
  if (h > 200.0) c.armed = 1;
  if (c.armed == 0) return Request(c, false);
  // Once fired the request stays until disarmed, cancelled or silenced.
  if (h > 200.0 && h < 800.0 && in.verticalSpeedFpm < -2400.0 - h) c.request = 1;
  return c.request != 0;
}

// Too low terrain, flaps and gear; returns the highest channel that fires (0 none).
int Configuration(const GpwsInputs& in, AuralState* a) {
  const double h = in.radioAltitudeFt;
  AuralChannel& terrain = a->channels[AURAL_TOO_LOW_TERRAIN];
  AuralChannel& flaps = a->channels[AURAL_TOO_LOW_FLAPS];
  AuralChannel& gear = a->channels[AURAL_TOO_LOW_GEAR];
  if (h > 1000.0) terrain.armed = 1;
  // Flaps and gear share the terrain channel's armed flag, so a landing configuration stops all
  // three until the aircraft has been above 1000 ft again.
  if (in.gear >= kGearDown && in.flap >= kLandingFlaps) terrain.armed = 0;
  if (terrain.armed == 0) {
    Request(terrain, false), Request(flaps, false), Request(gear, false);
    return 0;
  }
  const double cas = in.calibratedAirspeedKt;
  int highest = 0;
  // The speed limit rises with height: at 600 ft it is 400 * 0.1125 + 190 = 235 kt.
  if (Request(terrain, h < 1000.0 && cas > (h - 200.0) * 0.1125 + 190.0)) highest = AURAL_TOO_LOW_TERRAIN;
  if (Request(flaps, h < 200.0 && cas < 190.0 && in.flap < kLandingFlaps && !in.flapOverride)) {
    highest = AURAL_TOO_LOW_FLAPS;
  }
  if (Request(gear, h < 500.0 && cas < 190.0 && in.gear < kGearDown && !in.gearOverride)) highest = AURAL_TOO_LOW_GEAR;
  return highest;
}

bool Minimums(const GpwsInputs& in, AuralChannel& c) {
  const double h = in.radioAltitudeFt;
  const double dh = in.decisionHeightFt;
  if (h > dh + 10.0) c.armed = 1;
  // Disarming here makes the call fire once per descent; with a decision height of 200 ft it arms
  // again above 210 ft. A decision height under 50 ft, such as the default -1, never fires.
  if (c.armed != 0 && dh >= 50.0 && h <= dh) {
    c.armed = 0;
    return Request(c, true);
  }
  return false;
}

void Callouts(const GpwsInputs& in, AuralState* a) {
  const double h = in.radioAltitudeFt;
  if (!in.calloutsEnabled || h > 2700.0) return;
  for (const Callout& k : kCallouts) {
    AuralChannel& c = a->channels[k.channel];
    if (h > k.armAbove) c.armed = 1;
    if (c.armed == 0 || h > k.value) continue;
    // Disarmed before the decision height test, so a callout suppressed there is dropped for this
    // descent and not made late.
    c.armed = 0;
    if (!k.awayFromDecisionHeight || std::fabs(h - in.decisionHeightFt) >= 30.0) c.request = 1;
  }
}

}  // namespace

void SilenceGpws(AuralState* a, bool onGround, SystemsRecord* systems) {
  for (int i = 1; i <= kLastSilencedChannel; ++i) a->channels[i].cancel = 1;
  systems->gpwsWarning = 0;
  systems->glideslopeAlert = 0;
  systems->configurationAlert = 0;
  if (!onGround) return;
  // The alerts that arm in the air disarm on the ground; only the armed flags change.
  for (int i : {AURAL_DONT_SINK, AURAL_TERRAIN, AURAL_TOO_LOW_TERRAIN}) a->channels[i].armed = 0;
  for (const Callout& k : kCallouts) a->channels[k.channel].armed = 0;
}

void RunGpws(const GpwsInputs& in, GpwsState* s, AuralState* a, SystemsRecord* systems) {
  AuralChannel* c = a->channels;
  int highest = 0;
  auto fired = [&highest](bool on, int channel) {
    if (on && channel > highest) highest = channel;
  };
  fired(Glideslope(in, c[AURAL_GLIDESLOPE], systems), AURAL_GLIDESLOPE);
  fired(BankAngle(in, s, c[AURAL_BANK_ANGLE]), AURAL_BANK_ANGLE);
  fired(DontSink(in, s, c[AURAL_DONT_SINK]), AURAL_DONT_SINK);
  fired(TerrainClosure(in, c[AURAL_TERRAIN]), AURAL_TERRAIN);
  fired(true, Configuration(in, a));
  systems->configurationAlert = (c[AURAL_TOO_LOW_FLAPS].request != 0 || c[AURAL_TOO_LOW_GEAR].request != 0) ? 1 : 0;
  const double h = in.radioAltitudeFt;
  const double vs = in.verticalSpeedFpm;
  // At 1000 ft the limits are -2720 ft/min here and -3700 for the pull up. Whenever the pull up
  // fires this one does too, and the channel ranking decides which is heard.
  fired(Request(c[AURAL_SINK_RATE], h > 30.0 && h < 2450.0 && vs < h * -1.52 - 1200.0), AURAL_SINK_RATE);
  fired(Request(c[AURAL_SINK_RATE_PULL_UP], h > 30.0 && h < 2450.0 && vs < h * -2.2 - 1500.0),
        AURAL_SINK_RATE_PULL_UP);
  const double cas = in.calibratedAirspeedKt;
  const bool closing = in.radioAltitudeRateFpm < h * -1.2 - 2000.0;
  const bool band = (cas > 250.0 && h >= 1700.0 && h < 2450.0) || (cas > 190.0 && h > 100.0 && h < 1700.0);
  fired(Request(c[AURAL_TERRAIN_PULL_UP], closing && band), AURAL_TERRAIN_PULL_UP);
  fired(Minimums(in, c[AURAL_MINIMUMS]), AURAL_MINIMUMS);

  bool warning = false;
  // This needs the channel numbers between the two ends to stay contiguous, and must run before
  // the silencing below clears requests.
  for (int i = AURAL_DONT_SINK; i <= AURAL_TERRAIN_PULL_UP; ++i) warning = warning || c[i].request != 0;
  systems->gpwsWarning = warning ? 1 : 0;
  // The alert with the highest number silences all lower ones.
  if (highest > 1) {
    for (int i = 1; i < highest; ++i) {
      c[i].request = 0;
      c[i].cancel = 1;
    }
  }
  Callouts(in, a);
}

}  // namespace acsys
