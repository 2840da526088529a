#include "host_fixture.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

struct Fired {
  uint64_t atMs;
  UINT_PTR id;
};
std::vector<Fired> fired;

void Record(HWND, UINT msg, UINT_PTR id, DWORD) {
  EXPECT_EQ(msg, WM_TIMER);
  fired.push_back({host::NowMs(), id});
}

class Timers : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    fired.clear();
  }
};

class TimerSteps : public Timers, public ::testing::WithParamInterface<uint64_t> {};

// However the ten seconds are stepped, the same firings come out in time order.
TEST_P(TimerSteps, FireEachPeriodInTimeOrder) {
  const UINT_PTR a = SetTimer(nullptr, 0, 100, Record);
  const UINT_PTR b = SetTimer(nullptr, 0, 100, Record);
  const UINT_PTR c = SetTimer(nullptr, 0, 500, Record);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  ASSERT_NE(c, 0u);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  const uint64_t step = GetParam();
  for (uint64_t t = 0; t < 10000; t += step) host::AdvanceMs(std::min(step, 10000 - t));
  EXPECT_EQ(host::NowMs(), 10000u);

  int counts[3] = {0, 0, 0};
  for (size_t i = 0; i < fired.size(); ++i) {
    const Fired& f = fired[i];
    counts[f.id == a ? 0 : f.id == b ? 1 : 2]++;
    const uint64_t period = f.id == c ? 500 : 100;
    EXPECT_EQ(f.atMs % period, 0u) << "fired off its period at " << f.atMs;
    if (i > 0) {
      ASSERT_LE(fired[i - 1].atMs, f.atMs);
      if (fired[i - 1].atMs == f.atMs) {
        EXPECT_LT(fired[i - 1].id, f.id) << "tie not in set order";
      }
    }
  }
  EXPECT_EQ(counts[0], 100);
  EXPECT_EQ(counts[1], 100);
  EXPECT_EQ(counts[2], 20);
}

INSTANTIATE_TEST_SUITE_P(Steps, TimerSteps, ::testing::Values(10000u, 1u, 7u, 55u, 333u));

TEST_F(Timers, KillInsideOwnProcedureIsSafe) {
  static UINT_PTR self;
  static int calls;
  calls = 0;
  self = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
    ++calls;
    if (calls == 3) {
      EXPECT_TRUE(KillTimer(nullptr, id));
    }
  });
  host::AdvanceMs(1000);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(host::LiveTimerCount(), 0u);
  EXPECT_FALSE(KillTimer(nullptr, self));
}

TEST_F(Timers, KillingAnotherTimerDueAtTheSameTime) {
  static UINT_PTR victim;
  const UINT_PTR killer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
    fired.push_back({host::NowMs(), id});
    KillTimer(nullptr, victim);
  });
  victim = SetTimer(nullptr, 0, 100, Record);
  host::AdvanceMs(300);
  ASSERT_EQ(fired.size(), 3u);
  for (const Fired& f : fired) EXPECT_EQ(f.id, killer);
  EXPECT_EQ(host::LiveTimerCount(), 1u);
}

TEST_F(Timers, SetInsideAProcedureFirstFiresAFullPeriodLater) {
  SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    SetTimer(nullptr, 0, 30, Record);
  });
  host::AdvanceMs(100);
  EXPECT_TRUE(fired.empty());
  host::AdvanceMs(29);
  EXPECT_TRUE(fired.empty());
  host::AdvanceMs(1);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].atMs, 130u);
}

TEST_F(Timers, WindowTimerReachesTheWindowProcedure) {
  static int timerMessages;
  timerMessages = 0;
  HWND w = host::CreateWindow("C", "W", [](HWND, UINT msg, WPARAM id, LPARAM) -> LRESULT {
    if (msg == WM_TIMER && id == 7) ++timerMessages;
    return 0;
  });
  EXPECT_EQ(SetTimer(w, 7, 50, nullptr), 7u);
  host::AdvanceMs(200);
  EXPECT_EQ(timerMessages, 4);
  EXPECT_TRUE(KillTimer(w, 7));
  EXPECT_EQ(SetTimer(nullptr, 0, 50, nullptr), 0u) << "a thread timer needs a procedure";
}

TEST_F(Timers, SettingALiveThreadTimerAgainRestartsIt) {
  const UINT_PTR id = SetTimer(nullptr, 0, 100, Record);
  host::AdvanceMs(60);
  EXPECT_EQ(SetTimer(nullptr, id, 100, Record), id);
  EXPECT_EQ(host::LiveTimerCount(), 1u);
  host::AdvanceMs(60);
  EXPECT_TRUE(fired.empty()) << "the restart did not move the due time";
  host::AdvanceMs(40);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].atMs, 160u);
  EXPECT_NE(SetTimer(nullptr, 9999, 100, Record), 9999u) << "an unknown id is not taken";
}

TEST_F(Timers, TickCountStartsHighAndWraps) {
  struct {
    uint32_t start;
    uint64_t advance;
    DWORD expected;
  } cases[] = {{5000000, 0, 5000000},
               {5000000, 1234, 5001234},
               {0xFFFFFF00u, 0xFF, 0xFFFFFFFFu},
               {0xFFFFFF00u, 0x100, 0},
               {0xFFFFFF00u, 0x105, 5}};
  for (const auto& c : cases) {
    host::Reset();
    EXPECT_EQ(GetTickCount(), 5000000u);
    host::SetTickStart(c.start);
    host::AdvanceMs(c.advance);
    EXPECT_EQ(GetTickCount(), c.expected) << c.start << "+" << c.advance;
  }
}

TEST_F(Timers, RealtimeLateTimerFiresOnceNotOncePerMissedPeriod) {
  static int calls;
  calls = 0;
  // Each call takes longer than three periods of the timer.
  SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
    ++calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(35));
  });
  host::SetRealtime(true);
  auto begin = std::chrono::steady_clock::now();
  host::AdvanceMs(100);
  EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(100));
  EXPECT_GE(calls, 1);
  EXPECT_LE(calls, 4);
  EXPECT_EQ(host::NowMs(), 100u);
}

TEST_F(Timers, ResetForgetsTimersAndClock) {
  SetTimer(nullptr, 0, 10, Record);
  host::AdvanceMs(25);
  host::Reset();
  EXPECT_EQ(host::NowMs(), 0u);
  EXPECT_EQ(host::LiveTimerCount(), 0u);
  fired.clear();
  host::AdvanceMs(100);
  EXPECT_TRUE(fired.empty());
}

}  // namespace
