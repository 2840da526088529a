/*
 * Checks what the perf math wrappers return for arguments outside the real domain, under each of
 * the two domain policies. The policy is shared state that stays set between calls, so a test
 * selects one before it calls a wrapper or a speed conversion, and the fixture puts kLibm back
 * afterwards. The last test calls the error hook directly, with hand-filled records and no policy.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/perf/math_policy.h"
#include "common/perf/speed_conversions.h"

namespace {

class MathPolicy : public ::testing::Test {
 protected:
  // Runs even when a test fails, so a policy left at kAcsys cannot change the results of later
  // tests.
  void TearDown() override { perf::SetMathDomainPolicy(perf::MathDomainPolicy::kLibm); }
};

TEST_F(MathPolicy, LibmKeepsDomainErrorsAsNaN) {
  perf::SetMathDomainPolicy(perf::MathDomainPolicy::kLibm);
  EXPECT_TRUE(std::isnan(perf::Pow(-8.0, 1.0 / 3.0)));
  EXPECT_TRUE(std::isnan(perf::Acos(2.0)));
}

TEST_F(MathPolicy, AcsysSuppliesSignedPowersAndReciprocalArcCosines) {
  perf::SetMathDomainPolicy(perf::MathDomainPolicy::kAcsys);
  EXPECT_NEAR(perf::Pow(-8.0, 1.0 / 3.0), -2.0, 1e-12);
  // Outside -1 to 1 the argument is replaced by its reciprocal: 2.0 becomes 0.5 and -4.0 becomes
  // -0.25.
  EXPECT_DOUBLE_EQ(perf::Acos(2.0), std::acos(0.5));
  EXPECT_DOUBLE_EQ(perf::Acos(-4.0), std::acos(-0.25));
}

TEST_F(MathPolicy, OrdinaryArgumentsAreUntouchedByEitherPolicy) {
  for (auto policy : {perf::MathDomainPolicy::kLibm, perf::MathDomainPolicy::kAcsys}) {
    perf::SetMathDomainPolicy(policy);
    EXPECT_DOUBLE_EQ(perf::Pow(-2.0, 3.0), -8.0);
    EXPECT_DOUBLE_EQ(perf::Pow(2.0, 0.5), std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(perf::Acos(0.5), std::acos(0.5));
  }
}

// A speed conversion with a domain error, asked again under another policy,
// follows that policy; the ordinary ones give the same values however often
// asked.
TEST_F(MathPolicy, ConversionsAskedAgainFollowThePolicy) {
  const double negativeDelta = -0.05;  // the power of a negative base
  perf::SetMathDomainPolicy(perf::MathDomainPolicy::kLibm);
  const double ordinary = CasToMach(280.0, 0.3);
  EXPECT_TRUE(std::isnan(CasExpansion(280.0, negativeDelta)));
  perf::SetMathDomainPolicy(perf::MathDomainPolicy::kAcsys);
  EXPECT_FALSE(std::isnan(CasExpansion(280.0, negativeDelta)));  // a signed power
  // Exact equality: an ordinary result must not shift by even one bit when the policy changes.
  EXPECT_EQ(CasToMach(280.0, 0.3), ordinary);
  perf::SetMathDomainPolicy(perf::MathDomainPolicy::kLibm);
  EXPECT_TRUE(std::isnan(CasExpansion(280.0, negativeDelta)));
  // 250 and 280 come up twice, with other speeds between, so a repeated question is checked as
  // well as a new one.
  for (double cas : {250.0, 280.0, 250.0, 310.0, 180.0, 220.0, 280.0}) {
    const double m = cas / kSeaLevelSpeedOfSoundKt;
    // Must keep the same order of operations as CasToMach, because the comparison below allows no
    // rounding difference.
    const double fresh = std::sqrt(5.0 * (std::pow((std::pow(1.0 + m * m / 5.0, 3.5) - 1.0) / 0.3 + 1.0,
                                                   0.2857142857142857) - 1.0));
    EXPECT_EQ(CasToMach(cas, 0.3), fresh) << cas;
  }
}

TEST(MathErrorHook, SuppliesOnlyItsTwoCases) {
  struct Case {
    const char* name;
    double a;
    double b;
    int handled;
    double result;
  };
  // The third row is a pow with a positive base, which the hook must decline; result is not
  // compared where handled is 0.
  const Case cases[] = {
      {"acos", 2.0, 0.0, 1, std::acos(0.5)},
      {"pow", -8.0, 1.0 / 3.0, 1, -2.0},
      {"pow", 8.0, -1.0, 0, 0.0},
      {"sqrt", -1.0, 0.0, 0, 0.0},
      {"log", -1.0, 0.0, 0, 0.0},
  };
  for (const Case& c : cases) {
    MathErrorRecord e{c.name, c.a, c.b, 0.0};
    EXPECT_EQ(MathErrorHook(&e), c.handled) << c.name << " " << c.a;
    if (c.handled) {
      EXPECT_NEAR(e.retval, c.result, 1e-12) << c.name;
    }
  }
  EXPECT_EQ(MathErrorHook(nullptr), 0);
}

}  // namespace
