#include "fmcore/guidance/descent_path_backward.h"

#include <algorithm>
#include <cmath>

#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_record.h"
#include "fmcore/guidance/leg_stretch.h"
#include "fmcore/state/turn_cuts.h"

namespace descent_path {
namespace {

constexpr double kFinalApproachNm = 8.0;
constexpr double kStepNm = 2.15;       // idle steps on the schedule
constexpr double kMachStepNm = 1.15;   // steps above the crossover up to 36100 ft
constexpr double kMachStepCeilingFt = 36100.0;
constexpr double kCasStepFt = 1000.0;  // steps at the descent CAS up to the crossover
constexpr double kMinStretchNm = 0.01;
constexpr double kMinConstraintKt = 100.0;
// Repetitions of the idle profile's length once the legs run out: the first
// nearly always reaches the cut; gradients flatter than the profile's need more.
constexpr int kMaxProfileRepeats = 8;

class BackwardPath {
 public:
  BackwardPath(DescentPathBuffer& b, const Schedule& s, const BackwardInput& in) : b_(b), s_(s), in_(in) {
    // The lower restriction is crossed first on the way up.
    low_ = in.r1;
    high_ = in.r2;
    if (high_.Present() && (!low_.Present() || high_.altitude < low_.altitude)) std::swap(low_, high_);
    lowUsed_ = !low_.Present();
    highUsed_ = !high_.Present();
  }

  int32_t Build() {
    RouteLeg& target = *in_.target;
    w_ = std::trunc(in_.bottom);
    i_ = kBackwardFirstPoint;
    const double leave = in_.leaveSpeed;
    Point(i_++, w_, leave > 0.0 ? LowerTo(SpeedAt(&target), leave, w_) : SpeedAt(&target), 0.0, 0.0);
    if (w_ >= in_.cut) return kBackwardFirstPoint;
    RouteLeg* p = &target;
    for (int32_t legs = 0; p != nullptr && !done_ && legs <= MAX_ROUTE_LEGS; ++legs) {
      RouteLeg* q = Previous(p);
      Leg(p, q, StretchUpTo(q));
      p = q;
    }
    // Out of legs: the idle profile goes on until the cut.
    for (int k = 0; k < kMaxProfileRepeats && !done_; ++k) Leg(nullptr, nullptr, in_.profileLength);
    if (!done_) Close(s_.Dts(w_));
    return i_ - 1;
  }

 private:
  // Flies leg p (null once the legs ran out) up to its previous leg q over q0.
  void Leg(RouteLeg* p, const RouteLeg* q, double q0) {
    double left = q0;
    // The stretch from q up to p is flown on q's course: its wind is p's
    // forecast along that track, not along the course p runs on to its next leg.
    RouteLeg into;
    const RouteLeg* flown = p;
    if (p != nullptr) {
      into = StretchBetween(q, *p);
      flown = &into;
    }
    const double a = p != nullptr ? SpeedAt(p) : s_.Dts(w_);
    if (p != nullptr && IsRunwayLeg(*p)) {
      if (!HasSpeedConstraint(*p)) {
        p->constraintFlags = 0;
        p->speed = static_cast<float>(kApproachSpeedKt);
      }
      finalLeft_ = kFinalApproachNm;
    }
    const double from = w_;
    // A deceleration carried over from the leg after p is flown first.
    if (carried_ > kMinStretchNm && !done_) {
      const double g = finalLeft_ > 0.0 ? kFinalGradient : R(carriedSpeed_, flown) * kDecelerationGradient;
      const double len = std::min(carried_, left);
      if (len > 0.0) Up(len, g, carriedSpeed_);
      carried_ -= len;
      left -= len;
      finalLeft_ = std::max(finalLeft_ - len, 0.0);
    }
    // Slowing to p's own speed limit ends at p.
    const double limit = p != nullptr ? SpeedLimitAt(*p) : 0.0;
    if (limit > 0.0 && limit < a && !done_) {
      const bool onFinal = finalLeft_ > 0.0;
      const double g = onFinal ? kFinalGradient : R(a, flown) * kDecelerationGradient;
      double d = (onFinal ? s_.Dec(w_, a, limit, g) : s_.DecOverGround(w_, a, limit, R(a, flown))) +
                 kSpeedLawMarginNm;
      if (onFinal) d = std::min(d, finalLeft_);
      // It ends where the turn at p passes p, its speed held from there.
      const double early = onFinal ? 0.0 : std::min(PassedEarly(*p), left);
      if (early > kMinStretchNm) {
        Up(early, g, limit);
        left -= early;
      }
      const double len = std::min(d, left);
      if (len > 0.0) Up(len, g, limit);
      left -= len;
      if (onFinal) finalLeft_ = std::max(finalLeft_ - len, 0.0);
      Carry(d - len, limit);
    }
    if (Restriction* r = RestrictionRisenOver(from); r != nullptr) risenOver_ = r;
    if (left > kMinStretchNm && !done_) Stretch(left, a, flown, q);
  }

  // The rest of the leg at idle: restriction decelerations where the stretch
  // passes them, steps at the descent CAS up to the crossover and in the Mach
  // stretch above it, and steps on the schedule. `flown` is the leg as the
  // stretch up to it is flown (its wind along the track from q).
  void Stretch(double length, double a, const RouteLeg* flown, const RouteLeg* q) {
    // The altitude at q on the idle gradient, at most the top, chooses the
    // stretch's speed. The stretch itself runs the whole leg: the cut ends it
    // wherever the gradients met on the way take it there.
    const double g0 = s_.G(w_, a) * R(a, flown);
    const double top = std::min(w_ + length * g0 * kFtPerNm, in_.top);
    double s = StretchSpeed(q, top);
    // A leg reckoned to end below a restriction may climb past it on the
    // gradients met on the way: above it the leg flies the faster speed, so
    // the slowing to the restriction's speed is flown wherever the leg ends.
    if (const Restriction* r = NextRestriction(); r != nullptr && !(s > r->speed))
      s = std::max(s, StretchSpeed(q, r->altitude + 1.0));
    const double x = in_.crossover;
    double left = length;
    for (int32_t steps = 0; left > kMinStretchNm && !done_ && steps <= 4 * DESCENT_PATH_POINTS; ++steps) {
      // The slowing to a fix's speed constraint just below a restriction
      // rose above its altitude: the path above flies the faster speed, so
      // the slowing to the restriction's speed is flown from here, on top of
      // that one.
      if (Restriction* passed = risenOver_; passed != nullptr) {
        risenOver_ = nullptr;
        if (s > passed->speed) {
          Use(passed);
          SlowToRestriction(*passed, s, flown, left);
          continue;
        }
      }
      Restriction* r = NextRestriction();
      if (r != nullptr && s > r->speed) {
        const double low = std::min(s, r->speed);
        const double g = s_.G(w_, low) * R(low, flown);
        const double toIt = (r->altitude - w_) / (g * kFtPerNm);
        if (toIt <= left) {
          UpTo(r->altitude, toIt, g, low);
          left -= toIt;
          Use(r);
          SlowToRestriction(*r, s, flown, left);
        } else {
          const double len = std::min(kStepNm, left);
          Up(len, g, low);
          left -= len;
        }
        continue;
      }
      if (x > 0.0 && w_ < x && top > x) {
        const double cas = in_.descentCas;
        const double g = s_.G(w_, cas) * R(cas, flown);
        const double to = std::min(w_ + kCasStepFt, x);
        const double len = (to - w_) / (g * kFtPerNm);
        if (len <= left) {
          UpTo(to, len, g, cas);
          left -= len;
        } else {
          Up(left, g, cas);
          left = 0.0;
        }
        continue;
      }
      if (x > 0.0 && w_ >= x && w_ < kMachStepCeilingFt) {
        const double len = std::min(kMachStepNm, left);
        const double g = s_.G(w_) * R(s_.Dts(w_), flown);
        Up(len, g, s_.Dts(w_ + len * g * kFtPerNm));
        left -= len;
        continue;
      }
      const double len = std::min(kStepNm, left);
      Up(len, s_.G(w_, s) * R(s, flown), s);
      left -= len;
    }
  }

  // The deceleration from s to restriction r's speed, upward from here over
  // what is `left` of the leg; the rest is carried to the leg before.
  void SlowToRestriction(const Restriction& r, double s, const RouteLeg* flown, double& left) {
    const double ratio = R(r.speed, flown);
    const double d = s_.DecOverGround(w_, s, r.speed, ratio);
    const double len = std::min(d, left);
    if (len > 0.0 && !done_) Up(len, ratio * kDecelerationGradient, r.speed);
    left -= len;
    Carry(d - len, r.speed);
  }

  // The speed p is passed at, at the latest: its own speed constraint, and at
  // the target the speed the path leaves it at; 0 for none.
  double SpeedLimitAt(const RouteLeg& p) const {
    double limit = HasSpeedConstraint(p) ? p.speed : 0.0;
    if (&p == in_.target && in_.leaveSpeed > 0.0 && (limit == 0.0 || in_.leaveSpeed < limit)) limit = in_.leaveSpeed;
    return limit;
  }

  // The speed at a leg: the schedule there (just above a restriction altitude
  // the leg sits on), lowered to the speed constraints of the legs before it
  // that the path still reaches below its top.
  double SpeedAt(const RouteLeg* p) const {
    const bool onRestriction = (in_.r1.Present() && w_ == in_.r1.altitude) ||
                               (in_.r2.Present() && w_ == in_.r2.altitude);
    const double a = s_.Dts(onRestriction ? w_ + 1.0 : w_);
    const RouteLeg* before = Previous(p);
    return LowerTo(a, LowestConstraintFrom(before, before != nullptr ? Flown(*before) : 0.0, ReachToTop(w_)), w_);
  }

  // The stretch up to q flies the schedule at q's altitude (the CAS below the
  // crossover while a restriction is still ahead), lowered to the speed
  // constraints of q and the legs before it: a constraint holds from its leg on.
  double StretchSpeed(const RouteLeg* q, double altitude) const {
    double s = s_.Dts(altitude);
    if (IsMach(s) && in_.crossover > 0.0 && NextRestriction() != nullptr) s = s_.Dts(in_.crossover - 100.0);
    return LowerTo(s, LowestConstraintFrom(q, 0.0, ReachToTop(altitude)), altitude);
  }

  // How far back from a point of the path at altitude h the path still lies
  // below its top, on the idle gradient there. A leg farther back is passed
  // before the T/D, in the climb or the cruise: its speed constraint does not
  // slow the descent, before or after the aircraft passes it, so the path and
  // its T/D stay where they were as the legs before the T/D are sequenced.
  double ReachToTop(double h) const {
    if (h >= in_.top) return 0.0;
    const double g = s_.G(h);
    return g > 0.0 ? (in_.top - h) / (g * kFtPerNm) : in_.profileLength;
  }

  // The lowest speed constraint above 100 kt from leg `from` back, `along` nm
  // from the leg asked about, within `reach` and the idle profile's length; 0
  // for none.
  double LowestConstraintFrom(const RouteLeg* from, double along, double reach) const {
    double lowest = 0.0;
    int32_t n = 0;
    const double limit = std::min(reach, in_.profileLength);
    if (!(limit > 0.0)) return lowest;
    for (const RouteLeg* leg = from; leg != nullptr && along <= limit && n <= MAX_ROUTE_LEGS; ++n) {
      if (HasSpeedConstraint(*leg) && leg->speed > kMinConstraintKt && (lowest == 0.0 || leg->speed < lowest))
        lowest = leg->speed;
      leg = Previous(leg);
      if (leg != nullptr) along += Flown(*leg);
    }
    return lowest;
  }

  // A leg's distance to the next as the path measures it.
  double Flown(const RouteLeg& leg) const { return in_.cuts != nullptr ? in_.cuts->Flown(leg) : leg.distance; }
  // How far before its place on the path the turn at a leg's fix passes it.
  double PassedEarly(const RouteLeg& leg) const {
    return in_.cuts != nullptr ? in_.cuts->PassedBeforePlaceAt(&leg) : 0.0;
  }

  // The stretch flown from q to the leg after it. A leg of the route at the
  // place of the next one (a fix with the hold made at it after it) is no
  // distance: the walk goes on over the legs before it, on their courses and
  // winds. The idle profile's length stands in only where the route gives no
  // distance: once the legs run out, and for a FROM leg without one.
  double StretchUpTo(const RouteLeg* q) const {
    if (q == nullptr) return in_.profileLength;
    if (q->distance > 0.0) return Flown(*q);
    return q == &in_.route->fromLeg ? in_.profileLength : 0.0;
  }

  // The leg before p: its previous leg, or the route's FROM leg before the
  // first (whose own links are never followed).
  const RouteLeg* Previous(const RouteLeg* p) const {
    if (p == nullptr || in_.route == nullptr || p == &in_.route->fromLeg) return nullptr;
    if (p->prev != nullptr) return p->prev;
    return in_.route->fromLeg.legNumber != 0 ? &in_.route->fromLeg : nullptr;
  }
  RouteLeg* Previous(RouteLeg* p) const { return const_cast<RouteLeg*>(Previous(static_cast<const RouteLeg*>(p))); }

  double R(double speed, const RouteLeg* leg) const {
    return WindGradientDistanceRatio(speed, static_cast<int32_t>(w_), leg);
  }

  Restriction* NextRestriction() { return !lowUsed_ && w_ < low_.altitude ? &low_ : !highUsed_ && w_ < high_.altitude ? &high_ : nullptr; }
  const Restriction* NextRestriction() const { return const_cast<BackwardPath*>(this)->NextRestriction(); }
  // A restriction not yet slowed for whose altitude the decelerations from
  // `from` up to here rose over.
  Restriction* RestrictionRisenOver(double from) {
    if (!lowUsed_ && from < low_.altitude && w_ >= low_.altitude) return &low_;
    if (!highUsed_ && from < high_.altitude && w_ >= high_.altitude) return &high_;
    return nullptr;
  }
  void Use(const Restriction* r) { (r == &low_ ? lowUsed_ : highUsed_) = true; }

  void Carry(double length, double speed) {
    if (!(length > kMinStretchNm)) return;
    if (!(carried_ > kMinStretchNm)) carriedSpeed_ = speed;
    carried_ = std::max(carried_, 0.0) + length;
  }

  void Point(int32_t i, double altitude, double speed, double gradient, double length) {
    b_.altitude[i] = static_cast<int32_t>(std::trunc(altitude));
    b_.speed[i] = speed;
    b_.gradient[i] = gradient;
    b_.segmentLength[i] = length;
  }

  // A segment of `length` rising on `gradient` flown at `speed`.
  void Up(double length, double gradient, double speed) { UpTo(w_ + length * gradient * kFtPerNm, length, gradient, speed); }

  // The same ending at `altitude`; past the cut it ends exactly at the cut and
  // the path is done; in the last place it closes the path instead.
  void UpTo(double altitude, double length, double gradient, double speed) {
    if (done_ || !(length > 0.0)) return;
    if (i_ >= kBackwardLastPoint) return Close(speed);
    altitude = std::trunc(altitude);
    if (altitude >= in_.cut) {
      const double rise = in_.cut - w_;
      if (!(rise > 0.0)) {
        done_ = true;
        return;
      }
      length = rise / (gradient * kFtPerNm);
      gradient = rise / (length * kFtPerNm);
      altitude = in_.cut;
      done_ = true;
    }
    Point(i_++, std::max(altitude, w_), speed, gradient, length);
    w_ = std::max(altitude, w_);
  }

  // No room left: one idle segment from here to the cut.
  void Close(double speed) {
    done_ = true;
    const double rise = in_.cut - w_;
    if (!(rise > 0.0)) return;
    const double g = s_.G(w_, speed);
    Point(i_++, in_.cut, speed, g, rise / (g * kFtPerNm));
    w_ = in_.cut;
  }

  DescentPathBuffer& b_;
  const Schedule& s_;
  const BackwardInput& in_;
  Restriction low_, high_;
  bool lowUsed_ = true, highUsed_ = true;
  double w_ = 0.0;
  int32_t i_ = kBackwardFirstPoint;
  bool done_ = false;
  double carried_ = 0.0, carriedSpeed_ = 0.0;  // deceleration still to fly, and its speed
  double finalLeft_ = 0.0;                     // nm of the final approach still to fly
  Restriction* risenOver_ = nullptr;           // passed in a deceleration, still to slow for
};

}  // namespace

int32_t BuildBackwardPath(DescentPathBuffer& b, const Schedule& s, const BackwardInput& in) {
  if (in.target == nullptr) return kBackwardFirstPoint - 1;
  BackwardPath path(b, s, in);
  return path.Build();
}

}  // namespace descent_path
