// The angle toolkit (values of pi, degree/radian conversion, wrapping into one
// turn) against GeographicLib's angle arithmetic, as the geodesy tests take it.
#include <gtest/gtest.h>

#include <GeographicLib/Math.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "common/geo/pi_constants.h"

namespace {

using GeographicLib::Math;

// One unit in the last place of a value of that size: the toolkit rounds once
// where the exact answer is not a double (adding the turn, or the conversion's
// product and quotient), so it is never further off than this.
double Ulp(double x) { return std::nextafter(std::fabs(x), INFINITY) - std::fabs(x); }

TEST(AngleToolkitPi, EachShortenedValueIsPiToItsPlaces) {
  EXPECT_EQ(geo::kPi, Math::pi());
  EXPECT_EQ(geo::kTwoPi, 2 * Math::pi());
  EXPECT_EQ(geo::kHalfPi, Math::pi() / 2);
  struct Case {
    const char* what;
    double value;
    int places;
  } cases[] = {
      {"kPiTo14Places", geo::kPiTo14Places, 14},
      {"kPiTo11Places", geo::kPiTo11Places, 11},
      {"kPiTo9Places", geo::kPiTo9Places, 9},
      {"kPiTo7Places", geo::kPiTo7Places, 7},
  };
  for (const Case& c : cases) {
    // Rounded to its places: within half a unit of the last place of pi, and
    // a different double from the full value.
    const double halfUnit = 0.5 * std::pow(10.0, -c.places);
    EXPECT_LE(std::fabs(c.value - Math::pi()), halfUnit * (1 + 1e-9)) << c.what;
    EXPECT_NE(c.value, Math::pi()) << c.what;
  }
  // Twice a shortened value written out is exactly twice the double.
  EXPECT_EQ(geo::kTwoPiTo11Places, 2.0 * geo::kPiTo11Places);
  EXPECT_EQ(geo::kTwoPiTo9Places, 2.0 * geo::kPiTo9Places);
}

TEST(AngleToolkitUnits, ConvertAsTheOracleDoesWithTheFullPi) {
  std::mt19937_64 rng{20261215};
  std::uniform_real_distribution<double> degrees(-720.0, 720.0);
  for (int i = 0; i < 2000; ++i) {
    const double d = degrees(rng);
    const double r = d * Math::degree();  // oracle: pi / 180 to the last bit
    // Two roundings on each side: two units in the last place apart at most.
    ASSERT_NEAR(geo::kFullPiAngles.ToRadians(d), r, 2 * Ulp(r)) << d;
    ASSERT_NEAR(geo::kFullPiAngles.ToDegrees(r), d, 2 * Ulp(d)) << d;
    ASSERT_NEAR(geo::kFullPiAngles.RadiansPerDegree() * d, r, 2 * Ulp(r)) << d;
    ASSERT_NEAR(geo::kFullPiAngles.DegreesPerRadian() * r, d, 2 * Ulp(d)) << d;
  }
}

TEST(AngleToolkitUnits, EachFamilyConvertsWithItsPiAndOnlyByItsError) {
  // Each family converts with the value of pi its results are pinned to: a
  // right angle comes out as its half, the conversions are the documented
  // d * pi / 180 and r * 180 / pi to the bit, and the difference from the
  // oracle is that pi's own relative error.
  struct Case {
    const char* family;
    geo::AngleUnits units;
    double pi;
  } cases[] = {
      {"full pi", geo::kFullPiAngles, geo::kPi},
      {"magnetic model", geo::kMagneticModelAngles, geo::kPiTo14Places},
      {"route edit", geo::kRouteEditAngles, geo::kPiTo14Places},
      {"traffic", geo::kTrafficAngles, geo::kPiTo14Places},
      {"nav degree layer", geo::kNavDegreeAngles, geo::kPiTo11Places},
      {"aircraft", geo::kAircraftAngles, geo::kPiTo9Places},
      {"fix course", geo::kFixCourseAngles, geo::kPiTo7Places},
  };
  for (const Case& c : cases) {
    const geo::AngleUnits& u = c.units;
    EXPECT_EQ(u.pi, c.pi) << c.family;
    EXPECT_NEAR(u.ToRadians(180.0), c.pi, 2 * Ulp(c.pi)) << c.family;
    EXPECT_NEAR(u.ToDegrees(c.pi), 180.0, 2 * Ulp(180.0)) << c.family;
    for (const double d : {-721.5, -90.0, 0.1, 57.0, 359.9}) {
      EXPECT_EQ(u.ToRadians(d), d * c.pi / 180.0) << c.family << " " << d;
      EXPECT_EQ(u.ToDegrees(d), d * 180.0 / c.pi) << c.family << " " << d;
      EXPECT_EQ(u.RadiansPerDegree() * d, d * (c.pi / 180.0)) << c.family << " " << d;
      EXPECT_EQ(u.DegreesPerRadian() * d, d * (180.0 / c.pi)) << c.family << " " << d;
    }
    const double relative = std::fabs(c.pi - Math::pi()) / Math::pi();
    const double r = u.ToRadians(57.0);
    EXPECT_NEAR(r, 57.0 * Math::degree(), 57.0 * Math::degree() * relative * 1.001 + 2 * Ulp(r)) << c.family;
  }
}

TEST(AngleToolkitWrap, DegreesLandInOneTurnOnTheOraclesAngle) {
  struct Case {
    double in, wrap360, wrap180;
  } cases[] = {
      {0.0, 0.0, 0.0},          {360.0, 0.0, 0.0},        {-360.0, -0.0, -0.0},
      {180.0, 180.0, 180.0},    {-180.0, 180.0, 180.0},   {540.0, 180.0, 180.0},
      {-90.0, 270.0, -90.0},    {450.0, 90.0, 90.0},      {725.0, 5.0, 5.0},
      {-725.0, 355.0, -5.0},    {359.5, 359.5, -0.5},     {-0.5, 359.5, -0.5},
      {1e6 + 0.25, 280.25, -79.75},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(geo::Wrap0To360(c.in), c.wrap360) << c.in;
    EXPECT_EQ(geo::Wrap180(c.in), c.wrap180) << c.in;
  }

  std::mt19937_64 rng{20261216};
  std::uniform_real_distribution<double> degrees(-5000.0, 5000.0);
  for (int i = 0; i < 5000; ++i) {
    const double a = degrees(rng);
    const double w360 = geo::Wrap0To360(a), w180 = geo::Wrap180(a);
    ASSERT_GE(w360, 0.0) << a;
    ASSERT_LE(w360, 360.0) << a;
    ASSERT_GT(w180, -180.0) << a;
    ASSERT_LE(w180, 180.0) << a;
    // The same direction as the oracle's reduction of the angle.
    ASSERT_NEAR(Math::AngDiff(a, w360), 0.0, Ulp(360.0)) << a;
    ASSERT_NEAR(Math::AngDiff(a, w180), 0.0, Ulp(360.0)) << a;
    if (std::fabs(Math::AngNormalize(a)) < 180.0) { ASSERT_NEAR(w180, Math::AngNormalize(a), Ulp(360.0)) << a; }
  }
}

TEST(AngleToolkitWrap, EachFoldKeepsItsRangeAndItsRuleForAFullTurn) {
  // Bit for bit, so that -0 and +0 and a NaN count: a fold is used where a
  // course is printed, and "-0" is not "0".
  const auto same = [](double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double tiny = -1e-20;  // a negative angle that rounds to a full turn once one is added
  struct Case {
    double in;
    double wrap360, wrap360OrZero, onceBelow360, onceKeeping360, onceInto180, above180;
  } cases[] = {
      {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
      {360.0, 0.0, 0.0, 0.0, 360.0, 0.0, 0.0},
      {-360.0, -0.0, -0.0, 0.0, 0.0, 0.0, -360.0},
      {180.0, 180.0, 180.0, 180.0, 180.0, 180.0, 180.0},
      {-180.0, 180.0, 180.0, 180.0, 180.0, -180.0, -180.0},
      {190.0, 190.0, 190.0, 190.0, 190.0, -170.0, -170.0},
      {-190.0, 170.0, 170.0, 170.0, 170.0, 170.0, -190.0},
      {359.5, 359.5, 359.5, 359.5, 359.5, -0.5, -0.5},
      {-90.0, 270.0, 270.0, 270.0, 270.0, -90.0, -90.0},
      {540.0, 180.0, 180.0, 180.0, 180.0, 180.0, 180.0},
      {725.0, 5.0, 5.0, 365.0, 365.0, 365.0, 365.0},  // the once-folds take one turn only
      {tiny, 360.0, 360.0, 360.0, 360.0, tiny, tiny},
      {nan, nan, 0.0, nan, nan, nan, nan},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(same(geo::Wrap0To360(c.in), c.wrap360)) << c.in;
    EXPECT_TRUE(same(geo::Wrap0To360OrZero(c.in), c.wrap360OrZero)) << c.in;
    EXPECT_TRUE(same(geo::FoldOnceBelow360(c.in), c.onceBelow360)) << c.in;
    EXPECT_TRUE(same(geo::FoldOnceKeeping360(c.in), c.onceKeeping360)) << c.in;
    EXPECT_TRUE(same(geo::FoldOnceInto180(c.in), c.onceInto180)) << c.in;
    EXPECT_TRUE(same(geo::FoldAbove180(c.in), c.above180)) << c.in;
  }

  // Within one turn outside, the once-folds land where the remainder does,
  // apart from a full turn kept as 360.
  std::mt19937_64 rng{20261218};
  std::uniform_real_distribution<double> degrees(-359.0, 719.0);
  for (int i = 0; i < 5000; ++i) {
    const double a = degrees(rng);
    ASSERT_TRUE(same(geo::FoldOnceBelow360(a), geo::Wrap0To360(a))) << a;
    ASSERT_TRUE(same(geo::FoldOnceKeeping360(a), geo::Wrap0To360(a)) || a == 360.0) << a;
    // Three roundings (the shift, the turn, the shift back), each half a unit
    // in the last place of a value below 720 at most.
    ASSERT_NEAR(Math::AngDiff(a, geo::FoldOnceInto180(a - 180.0) + 180.0), 0.0, 2 * Ulp(720.0)) << a;
  }
}

TEST(AngleToolkitWrap, RadiansLandInOneTurnWithTheCallersPi) {
  std::mt19937_64 rng{20261217};
  std::uniform_real_distribution<double> radians(-40.0, 40.0);
  for (int i = 0; i < 5000; ++i) {
    const double a = radians(rng);
    const double w = geo::WrapPi(a);
    ASSERT_GE(w, -Math::pi()) << a;
    ASSERT_LE(w, Math::pi()) << a;
    const double oracleDeg = Math::AngNormalize(a / Math::degree());
    ASSERT_NEAR(w / Math::degree(), oracleDeg, 1e-12) << a;  // the division's rounding, degrees
    // The display's 9-place pi keeps the reduction within its own turn.
    const double w9 = geo::WrapPi(a, geo::kPiTo9Places, geo::kTwoPiTo9Places);
    ASSERT_GE(w9, -geo::kPiTo9Places) << a;
    ASSERT_LE(w9, geo::kPiTo9Places) << a;
  }
  // atan2's -pi..pi into 0..2 pi by one turn.
  for (const double a : {-Math::pi(), -1.0, -0.0, 0.0, 1.0, Math::pi()}) {
    const double w = geo::WrapTwoPiOnce(a);
    EXPECT_GE(w, 0.0) << a;
    EXPECT_LT(w, geo::kTwoPi) << a;
    EXPECT_NEAR(Math::AngDiff(a / Math::degree(), w / Math::degree()), 0.0, 1e-12) << a;
  }
  EXPECT_EQ(geo::WrapTwoPiOnce(geo::kTwoPi), 0.0);
}

}  // namespace
