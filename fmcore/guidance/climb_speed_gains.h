// The speeds a climb gains on its way up: the schedule's own steps (the end
// of the speed restriction, the transition), and a speed flown below the
// schedule's where the climb starts (a cap that ends at its fix, a speed
// being gained as the predictions run). The aircraft gains each at climb
// thrust, its pitch sharing the excess thrust between the acceleration, at
// most kClimbGainAccelerationG along the path, and the climb: each gain's
// kinetic energy is climbed as height over the band of altitude the aircraft
// climbs through while it accelerates, from where the gain begins.
#pragma once

#include <array>
#include <cstdint>

struct PerfRecord;
struct RouteRecord;
struct SystemsRecord;

// The acceleration a speed-on-pitch climb holds while it gains a speed
// (about 0.05 g: the autoflight's limit for the crew's and the passengers'
// comfort); the excess thrust beyond it climbs.
inline constexpr double kClimbGainAccelerationG = 0.05;

// A speed flown below the schedule's where a climb starts. Inactive: the
// climb starts at the schedule's speed.
struct ClimbStartSpeed {
  bool active = false;
  double altitude = 0.0;  // ft
  double speed = 0.0;     // CAS kt, or a Mach below 1
};

class ClimbSpeedGains {
 public:
  ClimbSpeedGains() = default;
  // The gains of the climb flown with the speeds of `speeds` at a weight
  // (thousand lb); a schedule's step at or below a start speed's altitude is
  // in that speed already.
  ClimbSpeedGains(const PerfRecord& speeds, double weight, const SystemsRecord* systems, const RouteRecord* route,
                  const ClimbStartSpeed& start);
  // What the gains add to the energy share of a climb step from h to
  // h + length: their kinetic energy in that part of their bands, per foot.
  double ShareOver(double h, double length) const;
  // The speed flown (CAS kt) in a step from h to h + length that lies in a
  // gain's band: its kinetic energy gained in proportion to the height climbed
  // through the band, read at the middle of the step's part in it. 0: no band.
  double SpeedOver(double h, double length) const;
  bool Any() const { return count_ > 0; }

 private:
  struct Band {
    double bottom = 0.0, top = 0.0;  // ft
    double energyFt = 0.0;           // kinetic energy gained, as height
    double fromTas = 0.0, toTas = 0.0;  // ft/s at the band's bottom
    double delta = 1.0, theta = 1.0;    // of the air at the band's bottom
  };
  void Add(double weightLb, const SystemsRecord* systems, double altitude, double fromSpeed, double toSpeed);
  std::array<Band, 3> bands_{};
  int count_ = 0;
};

// A speed within this of the one commanded (kt, true airspeed) is being held,
// not gained.
inline constexpr double kHeldSpeedBandKt = 1.0;
// The speed a climb starts at from the present altitude: the speed flown (CAS
// kt, or a Mach below 1) when below the one VNAV commands (kt, or Mach x 1000
// from 400 up); none within the takeoff's own acceleration.
ClimbStartSpeed ClimbStartSpeedOf(const PerfRecord& speeds, double altitude, double speedFlown, int32_t commanded,
                                  const RouteRecord* route);
