#include "fmcore/guidance/descent_path.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/descent_path_backward.h"
#include "fmcore/guidance/descent_path_schedule.h"
#include "fmcore/guidance/leg_stretch.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/state/turn_cuts.h"

namespace {

using descent_path::HasSpeedConstraint;
using descent_path::IsMach;
using descent_path::IsRunwayLeg;
using descent_path::kApproachSpeedKt;
using descent_path::kDecelerationGradient;
using descent_path::kFinalGradient;
using descent_path::kFtPerNm;
using descent_path::kMachCeilingFt;
using descent_path::kSpeedLawMarginNm;
using descent_path::LowerTo;
using descent_path::Restriction;

constexpr double kTransitionStep = 0.01;
constexpr double kTransitionSecondsPerNm = 900.0;  // TAS / 900: 4 seconds of flight
constexpr double kFinalFtPerNm = 316.16;  // 0.052 x 6080
constexpr double kFinalHeightFt = 2500.0;
constexpr double kFinalLengthNm = 7.907388663967612;  // 2500 / 316.16
constexpr double kDecelerationKtPerNm = 6.0;  // slowing on a constrained segment
constexpr double kPathFuelPerHour = 1.1;  // thousand lb
constexpr double kMinSegmentNm = 1e-6;    // a point never ends the path early for readers
constexpr double kSameSpeedKt = 1.0;      // speeds closer than this are one (a Mach read as its CAS)
// A speed's place closer than this to a point of the stretch shares that point.
constexpr double kSameSpeedPlaceNm = 0.01;
// The search for the speed a stretch is entered at: halvings, and the knots
// it stops within.
constexpr int kEntrySearchSteps = 20;
constexpr double kEntrySearchKt = 0.1;

// Writes the points in order, the altitudes never rising, and keeps two places
// for closing the path when the buffer would overflow.
class PathWriter {
 public:
  explicit PathWriter(DescentPathBuffer& b) : b_(b) {}
  int Next() const { return next_; }
  // The last index the path may use now; the two before it are kept for
  // closing the path.
  void Limit(int last) { last_ = last; }
  bool Full() const { return next_ > last_ - 2; }
  int Put(double altitude, double speed, double gradient, double length) {
    const int i = next_++;
    const int32_t alt = static_cast<int32_t>(std::trunc(altitude));
    b_.altitude[i] = i > 0 ? std::min(alt, b_.altitude[i - 1]) : alt;
    b_.speed[i] = speed;
    b_.gradient[i] = gradient;
    b_.segmentLength[i] = std::max(length, kMinSegmentNm);
    return i;
  }
  void SetLength(int i, double length) { b_.segmentLength[i] = std::max(length, kMinSegmentNm); }
  void SetSpeed(int i, double speed) { b_.speed[i] = speed; }
  void Rewind(int i) { next_ = i; }
  void End(double altitude, double speed) {
    const int i = next_++;
    b_.altitude[i] = i > 0 ? std::min(static_cast<int32_t>(std::trunc(altitude)), b_.altitude[i - 1])
                           : static_cast<int32_t>(std::trunc(altitude));
    b_.speed[i] = speed;
    b_.gradient[i] = 0.0;
    b_.segmentLength[i] = 0.0;
  }
  DescentPathBuffer& Buffer() { return b_; }

 private:
  DescentPathBuffer& b_;
  int next_ = 0;
  int last_ = kDescentPathLastPoint;
};

class PathBuilder {
 public:
  PathBuilder(const PerfRecord& speeds, double weight, int32_t bottom, const SystemsRecord* systems,
              const PerfRecord* perf, const RouteRecord* route, RouteLeg* target, const TurnCuts* cuts)
      : s_{speeds, weight, systems},
        weight_(weight),
        bottom_(bottom),
        systems_(systems),
        route_(route),
        target_(target),
        cuts_(cuts),
        w_(*systems->descentPath) {
    if (perf != nullptr) {
      descentCas_ = perf->descentCas;
      r1_ = {static_cast<double>(perf->descentRestrictionAltitude), static_cast<double>(perf->descentRestrictionSpeed)};
      r2_ = {static_cast<double>(perf->descentTransitionAltitude), static_cast<double>(perf->descentTransitionSpeed)};
      if (!r1_.Present()) r1_ = {};
      if (!r2_.Present()) r2_ = {};
    }
  }

  void Build(int32_t top) {
    DescentPathBuffer& b = w_.Buffer();
    b.gradientIn[0] = b.gradient[1];
    std::memset(b.altitude, 0, sizeof b.altitude);
    std::memset(b.segmentLength, 0, sizeof b.segmentLength);
    std::memset(b.distanceAlongPath, 0, sizeof b.distanceAlongPath);
    std::memset(b.gradient, 0, sizeof b.gradient);
    std::memset(b.speed, 0, sizeof b.speed);
    h_ = top;
    // Built back from a target leg, the path from the top only gives its
    // length, and keeps below the backward construction's points.
    const bool backward = target_ != nullptr && route_ != nullptr;
    w_.Limit(backward ? kDescentPathTopPoints - 1 : kDescentPathLastPoint);
    const bool machTop = IsMach(Dts(top));
    if (machTop) crossover_ = Crossover(top);
    Transition(top, machTop);
    if (h_ > kMachCeilingFt && bottom_ < h_) Idle(h_, kMachCeilingFt);
    if (machTop && crossover_ < h_) {
      while (!w_.Full() && crossover_ < h_ - 1000.0) Idle(h_, h_ - 1000.0);
      Idle(h_, crossover_);
    }
    Restrict(r2_);
    Restrict(r1_);
    if (bottom_ < h_) ToBottom();
    h_ = bottom_;
    if (backward) {
      w_.End(h_, w_.Next() > 0 ? b.speed[w_.Next() - 1] : Dts(h_));
      FromTarget(top);
    }
    if (target_ != nullptr && !IsRunwayLeg(*target_)) Onward();
    w_.End(h_, w_.Next() > 0 ? b.speed[w_.Next() - 1] : Dts(h_));
    ClearAfter(w_.Next() - 1);
  }

  void Totals(double* distance, double* time, double* fuel) {
    DescentPathBuffer& b = w_.Buffer();
    const int last = w_.Next() - 1;
    const RouteLeg* leg = target_;
    const double isaDeviation = PredictionIsaDeviation(systems_);
    double along = 0.0, sumDistance = 0.0, sumTime = 0.0;
    bool reached = false;
    // Each point's ground speed ends one segment and starts the next.
    double gs1 = last > 0 ? GroundSpeedAtAltitude(b.speed[0], b.altitude[0], leg, isaDeviation) : 0.0;
    for (int i = 0; i < last; ++i) {
      b.gradientIn[i + 1] = b.gradient[i];
      along += b.segmentLength[i];
      b.distanceAlongPath[i] = along;
      const double gs0 = gs1;
      gs1 = GroundSpeedAtAltitude(b.speed[i + 1], b.altitude[i + 1], leg, isaDeviation);
      const double hours = b.segmentLength[i] / ((gs0 + gs1) / 2.0);
      if (!reached && b.altitude[i + 1] >= bottom_) {
        sumDistance += b.segmentLength[i];
        sumTime += hours;
        reached = b.altitude[i + 1] == bottom_;
      }
    }
    *distance = sumDistance;
    *time = sumTime;
    *fuel = -kPathFuelPerHour * sumTime;
  }

 private:
  double Dts(double h) const { return s_.Dts(h); }
  double G(double h) const { return s_.G(h); }
  double Dec(double h, double s1, double s2, double g) const { return s_.Dec(h, s1, s2, g); }
  // A speed of the path in knots where it is flown: a Mach is held down to
  // the crossover, below which the schedule flies its CAS, so it is never
  // compared with knots as the bare number.
  double Kt(double speed, double altitude) const {
    return descent_path::AsCas(speed, std::max(altitude, crossover_));
  }

  // The path from the transition down to the target leg, built back from the
  // target over the route's legs, replaces the profile from the top; the
  // profile's length stands in where the legs give none.
  void FromTarget(int32_t top) {
    DescentPathBuffer& b = w_.Buffer();
    double length = 0.0;
    for (int i = 0; i + 1 < w_.Next(); ++i) length += b.segmentLength[i];
    const int join = std::max(transitionEnd_ - 1, 0);
    descent_path::BackwardInput in;
    in.route = route_;
    in.cuts = cuts_;
    in.target = target_;
    in.bottom = bottom_;
    in.top = top;
    in.cut = b.altitude[join];
    in.profileLength = length;
    in.crossover = IsMach(Dts(top)) ? crossover_ : 0.0;
    in.descentCas = descentCas_;
    in.r1 = r1_;
    in.r2 = r2_;
    const double leave = EntrySpeed(*target_, bottom_, Kt(Dts(bottom_), bottom_));
    if (leave < Kt(Dts(bottom_), bottom_)) in.leaveSpeed = leave;
    // A target at a speed restriction's altitude (a fix at 10000 ft under a
    // 250-kt restriction there) is passed at the restriction's speed: the
    // slowing is flown above it, on the path, not levelled off for at it.
    const double above = Kt(Dts(bottom_ + 1.0), bottom_);
    for (const Restriction* r : {&r1_, &r2_})
      if (r->Present() && r->altitude == bottom_ && r->speed < above &&
          (in.leaveSpeed == 0.0 || r->speed < in.leaveSpeed))
        in.leaveSpeed = r->speed;
    const int highest = descent_path::BuildBackwardPath(b, s_, in);
    Join(join, highest);
  }

  // The backward points, highest first, from index `join` on: each point
  // again carries the segment that starts at it. The target's point is the
  // next one the path writes.
  void Join(int join, int highest) {
    DescentPathBuffer& b = w_.Buffer();
    const int count = highest - descent_path::kBackwardFirstPoint + 1;
    struct Saved {
      int32_t altitude;
      double speed, gradient, length;
    } saved[DESCENT_PATH_POINTS];
    for (int k = 0; k < count; ++k) {
      const int from = highest - k;
      saved[k] = {b.altitude[from], b.speed[from], b.gradient[from], b.segmentLength[from]};
    }
    for (int k = 0; k < count; ++k) {
      const int to = join + k;
      const int32_t above = to > 0 ? b.altitude[to - 1] : saved[k].altitude;
      b.altitude[to] = std::min(saved[k].altitude, above);
      b.speed[to] = saved[k].speed;
      b.gradient[to] = saved[k].gradient;
      b.segmentLength[to] = saved[k].length;
    }
    w_.Rewind(join + count - 1);
    w_.Limit(kDescentPathLastPoint);
    targetSpeed_ = b.speed[join + count - 1];
    SlowTransitionTo(join);
  }

  // A deceleration that begins above the top (a speed constraint just after
  // it) was cut there: the path then starts slower than the schedule at the
  // top. The transition flies the speed the path starts at, so the rest of the
  // slowing is done level in the cruise, before the descent begins.
  void SlowTransitionTo(int join) {
    DescentPathBuffer& b = w_.Buffer();
    if (join < 1) return;
    const double start = b.speed[join];
    const double startKt = Kt(start, b.altitude[join]);
    for (int i = 0; i < join; ++i)
      if (startKt < Kt(b.speed[i], b.altitude[i]) - kSameSpeedKt) b.speed[i] = start;
  }

  // Every element after the last point is 0 (the incoming gradients excepted).
  void ClearAfter(int last) {
    DescentPathBuffer& b = w_.Buffer();
    for (int i = last + 1; i < DESCENT_PATH_POINTS; ++i) {
      b.altitude[i] = 0;
      b.speed[i] = 0.0;
      b.gradient[i] = 0.0;
      b.segmentLength[i] = 0.0;
      b.distanceAlongPath[i] = 0.0;
    }
  }

  // The highest altitude, to the foot, at which the schedule gives a CAS; the
  // search stops at the bottom, where a schedule of Mach all the way down ends it.
  double Crossover(int32_t top) const {
    double h = std::min(static_cast<double>(top), kMachCeilingFt);
    for (double step : {1000.0, 100.0, 10.0, 1.0}) {
      while (IsMach(Dts(h)) && h > bottom_) h -= step;
      if (step != 1.0 && h + step <= kMachCeilingFt && IsMach(Dts(h + step)) && h > bottom_) h += step;
    }
    return std::max(h, static_cast<double>(bottom_));
  }

  // Level flight into the idle descent: 4-second segments steepening by 0.01
  // up to the idle gradient at the top.
  void Transition(int32_t top, bool machTop) {
    const double gt = G(top);
    double p = 0.0;
    while (!w_.Full() && w_.Next() < kDescentPathTopPoints - 1) {
      p = std::min(p + kTransitionStep, gt);
      const double s = Dts(h_);
      const double length = GroundSpeedAtAltitude(s, static_cast<int32_t>(h_), nullptr) / kTransitionSecondsPerNm;
      const int i = w_.Put(h_, s, p, length);
      transitionEnd_ = i;
      const double next = std::trunc(h_ - length * p * kFtPerNm);
      // This point starts the next stretch instead: the Mach stretch below, or
      // the descent to a bottom that a steep transition would pass.
      if ((machTop && next < crossover_) || next <= bottom_) {
        w_.Rewind(i);
        return;
      }
      h_ = next;
      if (p >= gt) return;
    }
  }

  // One idle segment from h down to `to` at the schedule's speed.
  void Idle(double h, double to) {
    if (w_.Full()) return Close();
    const double g = G(h);
    w_.Put(h, Dts(h), g, (h - to) / (g * kFtPerNm));
    h_ = std::trunc(to);
  }

  // A restriction below the present altitude and above the bottom that the
  // schedule is faster than: idle down to where a 0.025 deceleration ends at it.
  void Restrict(const Restriction& r) {
    if (!r.Present() || !(1.0 <= r.altitude && r.altitude < h_) || !(Dts(h_ - 10.0) > r.speed) ||
        !(bottom_ < r.altitude) || w_.Full())
      return;
    const double s = Dts(h_ - 10.0);
    const double g = G(h_ - 10.0);
    const double d = Dec(r.altitude, s, r.speed, kDecelerationGradient);
    const double x = d * kFtPerNm * kDecelerationGradient;
    if (x < h_ - r.altitude) {
      w_.Put(h_, s, g, (h_ - r.altitude - x) / (g * kFtPerNm));
      w_.Put(r.altitude + x, r.speed, kDecelerationGradient, d);
    } else {
      w_.Put(h_, r.speed, (h_ - r.altitude) / (d * kFtPerNm), d);
    }
    h_ = r.altitude;
  }

  // Idle to the deceleration point, slow to 170 on 0.025, and the final
  // approach segment of 0.052 from `finalTop` for `finalLength`.
  void Approach(double speed, double g, double finalTop, double finalLength, double decelAltitude) {
    const double d = Dec(decelAltitude, speed, kApproachSpeedKt, kDecelerationGradient);
    const double x = d * kFtPerNm * kDecelerationGradient;
    w_.Put(h_, speed, g, (h_ - finalTop - x) / (g * kFtPerNm));
    w_.Put(finalTop + x, kApproachSpeedKt, kDecelerationGradient, d);
    w_.Put(finalTop, kApproachSpeedKt, kFinalGradient, finalLength);
  }

  void ToBottom() {
    if (w_.Full()) return Close();
    const double speed = Dts(h_);
    const double g = G(h_);
    if (target_ == nullptr) {
      const double f = bottom_ + kFinalHeightFt;
      return Approach(speed, g, f, kFinalLengthNm, f);
    }
    RouteLeg& leg = *target_;
    if (IsRunwayLeg(leg)) {
      const RouteLeg* prev = leg.prev;
      if (prev != nullptr && std::strncmp(prev->name, "RX", 2) == 0) {
        const double f = prev->distance * kFinalFtPerNm + leg.altitude;
        return Approach(speed, g, f, prev->distance, bottom_);
      }
      return Approach(speed, g, leg.altitude + kFinalHeightFt, kFinalLengthNm, bottom_);
    }
    double v = SpeedIsPredicted(leg.constraintFlags) ? 0.0 : leg.speed;
    if (v > 0.0 && v < speed) {
      for (const Restriction* r : {&r2_, &r1_}) {
        if (r->Present() && bottom_ == r->altitude && r->speed < v) {
          leg.speed = static_cast<float>(r->speed);
          v = r->speed;
        }
      }
      const double d = Dec(bottom_, speed, v, kDecelerationGradient);
      const double x = d * kFtPerNm * kDecelerationGradient;
      if (h_ - bottom_ > x) {
        w_.Put(h_, speed, g, (h_ - leg.altitude - x) / (g * kFtPerNm));
        w_.Put(leg.altitude + x, v, kDecelerationGradient, d);
      } else {
        w_.Put(h_, v, (h_ - bottom_) / (d * kFtPerNm), d);
      }
      return;
    }
    w_.Put(h_, speed, g, (h_ - bottom_) / (g * kFtPerNm));
  }

  // After a target short of the runway the path goes on leg by leg: a straight
  // segment from each altitude constraint to the next, at the schedule's speed
  // capped by the speed constraints met, and the final approach at the runway.
  void Onward() {
    double cap = SpeedIsPredicted(target_->constraintFlags) || target_->speed <= 0.0f ? 0.0 : target_->speed;
    // The path built back reaches the target no faster than the stretch after
    // it is entered at, whatever the target's own constraint allows: the
    // stretch goes on at that speed, not back up to the constraint's.
    if (targetSpeed_ >= 1.0 && (cap == 0.0 || targetSpeed_ < cap)) cap = targetSpeed_;
    const RouteLeg* leg = target_;
    for (int32_t legs = 0; leg != nullptr && legs <= MAX_ROUTE_LEGS; ++legs) {
      if (w_.Full()) return CloseOnward(*leg, cap);
      // The speed constraints met before the next altitude constraint, each
      // slower than the last, where they are from here.
      SpeedRecords records;
      double walkCap = cap;
      double distance = 0.0;
      RouteLeg* next = StretchEnd(*leg, distance, records, walkCap, legs);
      if (next == nullptr) return;
      const double end = std::min(static_cast<double>(next->altitude), h_);
      const double moved = CrossRestrictions(end, cap, distance, records);
      records.MoveBack(moved);
      if (w_.Full()) return CloseOnward(*leg, cap);
      const double speed = LowerTo(Dts(h_), cap, h_);
      if (IsRunwayLeg(*next)) {
        ToRunway(*next, end, distance, speed, records);
        return;
      }
      double last = Stretch(end, distance, speed, records);
      // The fix ending the stretch is passed at its own speed constraint, and
      // no faster than the stretch after it is entered at.
      double limit = HasSpeedConstraint(*next) ? next->speed : 0.0;
      const double entry = EntrySpeed(*next, end, Kt(last, end));
      if (entry < Kt(last, end) && (limit == 0.0 || entry < limit)) limit = entry;
      if (limit > 0.0 && limit < Kt(last, end) && !w_.Full()) {
        // Slowing to arrive at the constrained speed as the stretch slows
        // (at 6 kt per nm where idle does not, the stretch then entered at
        // the speed already), begun sooner by the autothrottle's last mile.
        // The slowing ends where the turn at the fix passes it, and the
        // speed holds from there to the fix's place on the path.
        const double reach = SpeedPlace(*next, distance);
        const double from = Kt(last, end);
        const double idle = IdleSlowing(end + stretchGradient_ * (distance - reach) * kFtPerNm, from, limit,
                                        stretchGradient_, next);
        const double dec = idle < 0.0 ? SlowingLength(from - limit, reach, kSpeedLawMarginNm)
                                      : std::clamp(idle + kSpeedLawMarginNm, 0.0, std::max(reach - 0.1, 0.0));
        SpeedRecords own;
        own.Add(reach - dec, limit, true);
        SlowAt(distance, w_.Buffer().speed[stretchOpen_], own);
        HoldFrom(reach, limit, distance);
        last = limit;
      }
      h_ = end;
      cap = cap == 0.0 ? walkCap : std::min(cap, walkCap);
      if (limit > 0.0 && (cap == 0.0 || limit < cap)) cap = limit;
      leg = next;
    }
  }

  // Speed changes along a straight segment: where each one is reached (nm
  // from the segment's start) and its speed, or where slowing to it starts.
  // Only the first kMax are kept; the slowest speed met still holds from the
  // next altitude constraint on.
  struct SpeedRecords {
    static constexpr int kMax = 10;
    double position[kMax] = {}, speed[kMax] = {};
    bool slowsFromHere[kMax] = {};
    const RouteLeg* leg[kMax] = {};  // the fix whose speed it is (its wind), or none
    int count = 0;
    void Add(double at, double s, bool fromHere = false, const RouteLeg* fix = nullptr) {
      if (count < kMax) {
        position[count] = at;
        speed[count] = s;
        slowsFromHere[count] = fromHere;
        leg[count] = fix;
        ++count;
      }
    }
    void MoveBack(double by) {
      for (int j = 0; j < count; ++j) position[j] = std::max(position[j] - by, 0.0);
    }
    // Takes out the records before `at`, their positions then counted from
    // `from`.
    SpeedRecords TakeBefore(double at, double from) {
      SpeedRecords taken, kept;
      for (int j = 0; j < count; ++j) {
        if (position[j] < at) taken.Add(std::max(position[j] - from, 0.0), speed[j], slowsFromHere[j], leg[j]);
        else kept.Add(position[j], speed[j], slowsFromHere[j], leg[j]);
      }
      *this = kept;
      return taken;
    }
  };

  // The straight segment from the present altitude down to `end` over
  // `distance` at `speed`, slowing before each recorded speed so that it is
  // reached where the record is. Leaves the segment's last point open (its
  // length runs to `distance`) and returns the speed at the end.
  double Stretch(double end, double distance, double speed, const SpeedRecords& records) {
    const double gradient = distance > 0.0 ? (h_ - end) / (distance * kFtPerNm) : 0.0;
    stretchTop_ = h_;
    stretchGradient_ = gradient;
    stretchOpen_ = w_.Put(h_, speed, gradient, distance);
    stretchAt_ = 0.0;
    return SlowAt(distance, speed, records);
  }

  // Slowing by `kt` at 6 kt per nm (and `margin` nm sooner), ending 0.1 nm
  // before the end of `distance` at the latest, never less than nothing.
  static double SlowingLength(double kt, double distance, double margin = 0.0) {
    return std::max(0.0, std::min(kt / kDecelerationKtPerNm + margin, distance - 0.1));
  }

  // The distance the open stretch takes to slow from `from` to `target`. On a
  // stretch as steep as the idle gradient or steeper idle thrust does not slow
  // the aircraft at all (the model would give only its least distance): there
  // it slows as on a constrained segment, at 6 kt per nm.
  double SlowingOnStretch(double altitude, double from, double target, const RouteLeg* fix) const {
    const double d = IdleSlowing(altitude, from, target, stretchGradient_, fix);
    return d < 0.0 ? (from - target) / kDecelerationKtPerNm : d;
  }

  // The ground distance idle takes to slow from `from` to `target` on a
  // straight segment of ground gradient `gradient`, in the wind on the way to
  // `fix` (the fix whose speed it is; none: still air): through the air the
  // segment is steeper by the ratio of ground speed to true airspeed (a
  // tailwind steepens it), and the air distance is flown over the ground in
  // the same ratio. Negative where idle does not slow the aircraft down to
  // `target`: the segment through the air as steep as the idle gradient or
  // steeper at either speed. Idle's gradient flattens as the aircraft slows,
  // so a segment just under it at `from` can be steeper than it at `target`:
  // idle would stop slowing on the way, short of the target speed.
  double IdleSlowing(double altitude, double from, double target, double gradient, const RouteLeg* fix) const {
    double ratio = 1.0;
    if (fix != nullptr) {
      const RouteLeg flown = StretchBetween(fix->prev, *fix);
      ratio = WindGradientDistanceRatio(target, static_cast<int32_t>(altitude), &flown);
    }
    const double air = ratio > 0.0 ? gradient / ratio : gradient;
    if (air >= std::min(s_.G(altitude, from), s_.G(altitude, target))) return -1.0;
    const double d = Dec(altitude, from, target, air);
    return ratio > 0.0 ? d / ratio : d;
  }

  // The fastest CAS, at most `speed`, at which the straight segment from `top`
  // (an altitude-constrained leg, the path at `h` there) can be entered for
  // each speed constraint it meets, its own end's among them, to be reached
  // where the turn at the fix passes it, the autothrottle's last mile
  // included: where idle slows the aircraft on the segment, the speed it
  // slows from over the room before the fix; where idle does not (a segment
  // as steep as idle or steeper through the air: only drag would slow it,
  // and the crew extends it only when told), the fix's speed itself, the
  // slowing then flown before the segment. The segment's end is passed no
  // faster than the segments after it are entered at, so that a slowing a
  // later segment cannot give is carried back over every fix before it,
  // constrained or not. A segment crossing a speed restriction's altitude, or
  // ending at the runway, slows on its own.
  double EntrySpeed(const RouteLeg& top, double h, double speed, int32_t depth = 0) {
    if (depth > MAX_ROUTE_LEGS) return speed;
    // Each stretch asks again for every stretch after it: the answers are kept.
    for (const EntryAnswer& a : entryAnswers_)
      if (a.top == &top && a.h == h && a.speed == speed) return a.entry;
    const double entry = FreshEntrySpeed(top, h, speed, depth);
    entryAnswers_.push_back({&top, h, speed, entry});
    return entry;
  }

  double FreshEntrySpeed(const RouteLeg& top, double h, double speed, int32_t depth) {
    // The segment's end is found as the path finds it from `top`, at `h`.
    const double saved = h_;
    h_ = h;
    SpeedRecords records;
    double walkCap = 0.0, distance = 0.0;
    int32_t legs = 0;
    const RouteLeg* next = StretchEnd(top, distance, records, walkCap, legs);
    h_ = saved;
    if (next == nullptr || IsRunwayLeg(*next) || !(distance > 0.0)) return speed;
    const double end = std::min(static_cast<double>(next->altitude), h);
    for (const Restriction* r : {&r1_, &r2_})
      if (r->Present() && end < r->altitude && r->altitude < h) return speed;
    double limit = HasSpeedConstraint(*next) && (walkCap == 0.0 || next->speed < walkCap) ? next->speed : 0.0;
    double onwardFrom = speed;
    for (double cap : {walkCap, limit})
      if (cap > 0.0) onwardFrom = std::min(onwardFrom, cap);
    const double onward = EntrySpeed(*next, end, onwardFrom, depth + 1);
    if (onward < onwardFrom && (limit == 0.0 || onward < limit)) limit = onward;
    if (limit > 0.0) records.Add(SpeedPlace(*next, distance), limit, false, next);
    const double gradient = (h - end) / (distance * kFtPerNm);
    double entry = speed;
    for (int j = 0; j < records.count; ++j) {
      const double target = records.speed[j];
      if (!(target < entry)) continue;
      const double altitude = h - gradient * records.position[j] * kFtPerNm;
      const double room = records.position[j] - kSpeedLawMarginNm;
      const RouteLeg* fix = records.leg[j];
      const double slowing = room > 0.0 ? IdleSlowing(altitude, entry, target, gradient, fix) : -1.0;
      if (slowing < 0.0) {
        entry = target;
        continue;
      }
      if (slowing <= room) continue;
      // The slowing grows with the speed slowed from: halve the bracket.
      double low = target, high = entry;
      for (int i = 0; i < kEntrySearchSteps && high - low > kEntrySearchKt; ++i) {
        const double mid = 0.5 * (low + high);
        const double d = IdleSlowing(altitude, mid, target, gradient, fix);
        if (d >= 0.0 && d <= room) low = mid;
        else high = mid;
      }
      entry = low;
    }
    return entry;
  }

  // Continues the open stretch (written up to `distance`) with speed changes.

  double SlowAt(double distance, double speed, const SpeedRecords& records) {
    for (int j = 0; j < records.count && !w_.Full(); ++j) {
      const double target = records.speed[j];
      const double place = std::clamp(records.position[j], stretchAt_, distance);
      const double altitude = stretchTop_ - stretchGradient_ * place * kFtPerNm;
      const double from = Kt(speed, altitude);
      if (!(target < from)) continue;
      const double dec =
          records.slowsFromHere[j]
              ? 0.0
              : std::clamp(SlowingOnStretch(altitude, from, target, records.leg[j]) + kSpeedLawMarginNm, 0.0,
                           place - stretchAt_);
      const double start = place - dec;
      if (start > stretchAt_) {
        w_.SetLength(stretchOpen_, start - stretchAt_);
        stretchOpen_ = w_.Put(stretchTop_ - stretchGradient_ * start * kFtPerNm, target, stretchGradient_,
                              distance - start);
        stretchAt_ = start;
      } else {
        w_.SetSpeed(stretchOpen_, target);
      }
      // A slowing to a fix's speed ends at the fix's place: the speed holds
      // from there, so that the slowing is not spread over the rest of the
      // stretch beyond the fix.
      if (!records.slowsFromHere[j]) HoldFrom(place, target, distance);
      speed = target;
    }
    return speed;
  }

  // The last straight segment ends at the runway: slowed to the runway's speed
  // (170 kt at most) either over the approach leg before it at 6 kt per nm or,
  // where there is room, on 0.025 just before the 0.052 final from 2500 ft.
  void ToRunway(RouteLeg& runway, double end, double distance, double speed, const SpeedRecords& records) {
    // The runway's speed is 170 kt unless it has a lower one.
    if (!(runway.speed > 0.0f && runway.speed <= kApproachSpeedKt)) runway.speed = static_cast<float>(kApproachSpeedKt);
    const double rs = runway.speed;
    const bool afterApproach = runway.prev != nullptr && runway.prev->legKind == LEG_APPROACH;
    const double dec = std::max((Kt(speed, end) - rs) / kDecelerationKtPerNm, 0.0);
    const double decFt = dec * kFtPerNm * kDecelerationGradient;
    const double finalTop = end + kFinalHeightFt;
    if (!afterApproach && h_ > finalTop + decFt && distance > dec + kFinalLengthNm) {
      const double lead = distance - dec - kFinalLengthNm;
      Stretch(finalTop + decFt, lead, speed, records);
      if (!w_.Full()) w_.Put(finalTop + decFt, rs, kDecelerationGradient, dec);
      if (!w_.Full()) w_.Put(finalTop, rs, kFinalGradient, kFinalLengthNm);
    } else {
      const double last = Stretch(end, distance, speed, records);
      if (Kt(last, end) > rs && !w_.Full()) {
        SpeedRecords own;
        own.Add(distance - SlowingLength(Kt(last, end) - rs, distance), rs, true);
        SlowAt(distance, w_.Buffer().speed[stretchOpen_], own);
      }
    }
    h_ = end;
  }

  // A straight segment down to `end` over `distance` that passes a speed
  // restriction while faster than it slows on its own gradient, at 6 kt per nm
  // where idle slows the aircraft on it and over all its room above the
  // restriction where only drag does, reaching the restriction speed at the
  // restriction altitude. The speed
  // constraints recorded before the restriction altitude are flown on the way
  // there (they were moved to the restriction and flown late). The segment
  // then goes on from there over what is left of the distance.
  double CrossRestrictions(double end, double cap, double& distance, SpeedRecords& records) {
    const double before = distance;
    for (const Restriction* r : {&r2_, &r1_}) {
      if (!r->Present() || !(end < r->altitude && r->altitude < h_) || !(distance > 0.0) || w_.Full()) continue;
      const double speed = LowerTo(Dts(h_), cap, h_);
      const double kt = Kt(speed, r->altitude);
      if (!(kt > r->speed)) continue;
      const double gradient = (h_ - end) / (distance * kFtPerNm);
      const double z = (h_ - r->altitude) / (gradient * kFtPerNm);
      const double moved = before - distance;
      SpeedRecords earlier = records.TakeBefore(moved + z, moved);
      if (earlier.count > 0) {
        FlyToRestriction(*r, speed, gradient, z, earlier);
        distance = std::max(distance - z, 0.0);
        h_ = r->altitude;
        continue;
      }
      // Slowing at 6 kt per nm needs a segment idle slows the aircraft on.
      // On one too steep for that only the drag DRAG REQUIRED asks for slows
      // it, and by little: a fraction of a knot per nm where the path is
      // nearly as steep as idle with the speedbrake. The slowing then takes
      // all the room the segment has above the restriction, the drag asked
      // for from its top.
      double dec = IdleSlowsOnGradient(weight_, r->altitude, kt, r->speed, gradient, systems_)
                       ? (kt - r->speed) / kDecelerationKtPerNm
                       : z;
      if (dec > z) dec = std::max(z - 0.1, 0.0);  // no room: slow over all but the last 0.1 nm
      if (dec > 0.0) {
        w_.Put(h_, speed, gradient, z - dec);
        w_.Put(r->altitude + gradient * dec * kFtPerNm, r->speed, gradient, dec);
      } else {
        w_.Put(h_, r->speed, gradient, z);
      }
      distance = std::max(distance - z, 0.0);
      h_ = r->altitude;
    }
    return before - distance;
  }

  // Down to restriction r, `z` nm ahead on `gradient`, slowing on the way to
  // the speed constraints recorded before it and then at 6 kt per nm from the
  // slowest of them to the restriction's speed.
  void FlyToRestriction(const Restriction& r, double speed, double gradient, double z, const SpeedRecords& earlier) {
    double slowest = Kt(speed, r.altitude);
    for (int j = 0; j < earlier.count; ++j) slowest = std::min(slowest, earlier.speed[j]);
    double dec = std::max((slowest - r.speed) / kDecelerationKtPerNm, 0.0);
    if (dec >= z) dec = std::max(z - 0.1, 0.0);  // no room: slow over all but the last 0.1 nm
    const double decTop = r.altitude + gradient * dec * kFtPerNm;
    const double last = Stretch(decTop, z - dec, speed, earlier);
    if (dec > 0.0 && !w_.Full()) w_.Put(decTop, r.speed, gradient, dec);
    else if (Kt(last, r.altitude) > r.speed) w_.SetSpeed(stretchOpen_, r.speed);
  }

  // Where the straight segment from `from` ends: the next altitude constraint,
  // and past it as far as Extend takes the line; its `distance` from `from`,
  // and the speed constraints met on the way, each slower than the last
  // (`walkCap`), recorded where they are from `from`. Counts the legs walked
  // into `legs`; null where the route ends first.
  RouteLeg* StretchEnd(const RouteLeg& from, double& distance, SpeedRecords& records, double& walkCap,
                       int32_t& legs) const {
    distance = Flown(from);
    RouteLeg* next = from.next;
    for (; next != nullptr && next->discontinuity == 0 && AltitudeIsPredicted(next->constraintFlags) &&
           legs <= MAX_ROUTE_LEGS;
         next = next->next, ++legs) {
      if (HasSpeedConstraint(*next) && (walkCap == 0.0 || next->speed < walkCap)) {
        walkCap = next->speed;
        records.Add(SpeedPlace(*next, distance), walkCap, false, next);
      }
      distance += Flown(*next);
    }
    // The path ends at a discontinuity: what follows it is not planned.
    return next != nullptr && next->discontinuity == 0 ? Extend(next, distance, records, walkCap) : nullptr;
  }

  // A constraint other than AT lets the straight segment go on over the next
  // altitude constraints while the line from here still meets them; an AT
  // constraint so reached ends it. e is reached over eDistance; returns the new end. The
  // speed constraints of the legs the segment passes on the way, the passed
  // altitude-constrained legs' own among them, are recorded as the walk to the
  // first altitude constraint records them.
  RouteLeg* Extend(RouteLeg* e, double& eDistance, SpeedRecords& records, double& walkCap) const {
    auto gradient = [&](double altitude, double d) { return d > 0.0 ? (h_ - altitude) / (d * kFtPerNm) : 0.0; };
    // The gradients between which the line still meets every constraint the
    // segment has gone on over, not only the last: an AT OR BELOW passed
    // first holds the line down however an AT OR ABOVE after it lets it run.
    double shallowest = -std::numeric_limits<double>::infinity();
    double steepest = std::numeric_limits<double>::infinity();
    for (int32_t legs = 0; legs <= MAX_ROUTE_LEGS; ++legs) {
      if (e->altitudeKind == ALT_AT || IsRunwayLeg(*e)) return e;
      RouteLeg* y = e->next;
      double yDistance = eDistance + Flown(*e);
      for (; y != nullptr && y->discontinuity == 0 && AltitudeIsPredicted(y->constraintFlags) && legs <= MAX_ROUTE_LEGS;
           y = y->next, ++legs)
        yDistance += Flown(*y);
      if (y == nullptr || y->discontinuity != 0) return e;
      const double gE = gradient(e->altitude, eDistance), gEa = gradient(e->altitudeAbove, eDistance);
      const double gY = gradient(y->altitude, yDistance), gYa = gradient(y->altitudeAbove, yDistance);
      const bool yWindow = y->altitudeKind == ALT_WINDOW;
      // An AT constraint after e is tested as any other: the line to it must
      // still meet e (a short leg after a large turn can take it under an AT
      // OR ABOVE); it then ends the segment.
      bool accepted = false;
      switch (e->altitudeKind) {
        case ALT_ABOVE: accepted = yWindow ? gYa <= gE : gY <= gE; break;
        case ALT_BELOW: accepted = gY >= gE; break;
        case ALT_WINDOW: accepted = yWindow ? gYa >= gE && gY <= gEa : gE <= gY && gY <= gEa; break;
        default: break;
      }
      if (accepted && !yWindow && (gY < shallowest || gY > steepest)) accepted = false;
      if (!accepted) return e;
      if (e->altitudeKind == ALT_BELOW || e->altitudeKind == ALT_WINDOW) shallowest = std::max(shallowest, gE);
      if (e->altitudeKind == ALT_ABOVE) steepest = std::min(steepest, gE);
      if (e->altitudeKind == ALT_WINDOW) steepest = std::min(steepest, gEa);
      double along = eDistance;
      for (const RouteLeg* leg = e; leg != y; leg = leg->next) {
        if (HasSpeedConstraint(*leg) && (walkCap == 0.0 || leg->speed < walkCap)) {
          walkCap = leg->speed;
          records.Add(SpeedPlace(*leg, along), walkCap, false, leg);
        }
        along += Flown(*leg);
      }
      e = y;
      eDistance = yDistance;
    }
    return e;
  }

  // Out of room after `from`: one segment to the last altitude constraint of
  // the route, its gradient from the altitude and distance left.
  void CloseOnward(const RouteLeg& from, double cap) {
    double distance = 0.0, toEnd = 0.0;
    const RouteLeg* end = nullptr;
    int32_t legs = 0;
    for (const RouteLeg* leg = &from; leg->next != nullptr && leg->next->discontinuity == 0 && legs <= MAX_ROUTE_LEGS;
         leg = leg->next, ++legs) {
      distance += Flown(*leg);
      if (!AltitudeIsPredicted(leg->next->constraintFlags)) {
        end = leg->next;
        toEnd = distance;
      }
    }
    if (end == nullptr || !(toEnd > 0.0)) return;
    const double altitude = std::min(static_cast<double>(end->altitude), h_);
    const double speed = LowerTo(Dts(h_), cap, h_);
    w_.Put(h_, speed, (h_ - altitude) / (toEnd * kFtPerNm), toEnd);
    h_ = altitude;
  }

  // Out of room: one idle segment from here to the bottom ends the path.
  void Close() {
    if (closed_) return;
    closed_ = true;
    if (bottom_ < h_) {
      const double g = G(h_);
      w_.Put(h_, Dts(h_), g, (h_ - bottom_) / (g * kFtPerNm));
    }
    h_ = bottom_;
  }

  // A leg's distance to the next as the path measures it.
  double Flown(const RouteLeg& leg) const { return cuts_ != nullptr ? cuts_->Flown(leg) : leg.distance; }

  // Where a fix `distance` along the path from here is passed as LNAV turns
  // at it: a speed at the fix is reached there.
  double SpeedPlace(const RouteLeg& leg, double distance) const {
    return cuts_ != nullptr ? std::max(distance - cuts_->PassedBeforePlaceAt(&leg), 0.0) : distance;
  }

  // Ends the open segment of the stretch at `at` (nm along it) and holds
  // `speed` from there to `distance`: a slowing that ends there is not spread
  // over the rest of the stretch. A place at either end of the open segment
  // (or a full buffer) needs no point of its own.
  void HoldFrom(double at, double speed, double distance) {
    if (!(at > stretchAt_ + kSameSpeedPlaceNm && at < distance - kSameSpeedPlaceNm) || w_.Full()) return;
    w_.SetLength(stretchOpen_, at - stretchAt_);
    stretchOpen_ = w_.Put(stretchTop_ - stretchGradient_ * at * kFtPerNm, speed, stretchGradient_, distance - at);
    stretchAt_ = at;
  }

  // EntrySpeed's answers in this build.
  struct EntryAnswer {
    const RouteLeg* top;
    double h, speed, entry;
  };
  std::vector<EntryAnswer> entryAnswers_;
  descent_path::Schedule s_;
  double weight_;
  double bottom_;
  const SystemsRecord* systems_;
  const RouteRecord* route_;
  RouteLeg* target_;
  const TurnCuts* cuts_;
  double descentCas_ = 0.0;
  int transitionEnd_ = 0;    // index of the last transition point
  double targetSpeed_ = 0.0;  // at the target, as the path built back reaches it
  PathWriter w_;
  Restriction r1_, r2_;
  double h_ = 0.0;
  double crossover_ = 0.0;
  bool closed_ = false;
  // The straight segment being written after the target: its top, gradient,
  // its last point so far and where along it that point is.
  double stretchTop_ = 0.0, stretchGradient_ = 0.0, stretchAt_ = 0.0;
  int stretchOpen_ = 0;
};

}  // namespace

void BuildDescentPath(const PerfRecord& speeds, double weight, int32_t top, int32_t bottom, double* outDistance,
                      double* outTime, double* outFuel, const SystemsRecord* systems, const PerfRecord* perf,
                      const RouteRecord* route, RouteLeg* targetLeg, const TurnCuts* cuts) {
  double distance = 0.0, time = 0.0, fuel = 0.0;
  if (systems != nullptr && systems->descentPath != nullptr) {
    PathBuilder builder(speeds, weight, bottom, systems, perf, route, targetLeg, cuts);
    builder.Build(top);
    builder.Totals(&distance, &time, &fuel);
  }
  if (outDistance != nullptr) *outDistance = distance;
  if (outTime != nullptr) *outTime = time;
  if (outFuel != nullptr) *outFuel = fuel;
}

int32_t DescentPathLastPoint(const DescentPathBuffer& path) {
  for (int32_t i = 1; i < DESCENT_PATH_POINTS - 1; ++i)
    if (path.distanceAlongPath[i] == 0.0) return i;
  return DESCENT_PATH_POINTS - 1;
}
