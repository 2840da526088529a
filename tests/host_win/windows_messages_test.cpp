#include "host_fixture.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Seen {
  UINT msg;
  WPARAM wParam;
  bool onMainThread;
};
std::vector<Seen> seen;

LRESULT Answer(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  seen.push_back({msg, wParam, host::OnMainThread()});
  return static_cast<LRESULT>(wParam * 10 + lParam);
}

class Messages : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    seen.clear();
    window_ = host::CreateWindow("FS98MAIN", "Main", Answer);
  }
  // Waits (bounded, so a fault fails instead of hanging) until `n` senders block.
  static bool WaitForSenders(size_t n) {
    for (int i = 0; i < 5000 && host::PendingCrossThreadSends() != n; ++i)
      std::this_thread::sleep_for(1ms);
    return host::PendingCrossThreadSends() == n;
  }
  HWND window_ = nullptr;
};

TEST_F(Messages, FindWindowByClassOrNameWhateverTheCase) {
  HWND other = host::CreateWindow("Other", "Second", Answer);
  struct {
    const char* cls;
    const char* name;
    HWND expected;
  } cases[] = {{"FS98MAIN", nullptr, window_}, {"fs98main", nullptr, window_},
               {nullptr, "second", other},     {"OTHER", "Second", other},
               {"FS98MAIN", "Second", nullptr}, {"Missing", nullptr, nullptr}};
  for (const auto& c : cases)
    EXPECT_EQ(FindWindowA(c.cls, c.name), c.expected) << (c.cls ? c.cls : "-");
  host::DestroyWindow(other);
  EXPECT_FALSE(IsWindow(other));
  EXPECT_EQ(FindWindowA("Other", nullptr), nullptr);
}

TEST_F(Messages, SameThreadSendCallsTheProcedureAtOnce) {
  EXPECT_EQ(SendMessageA(window_, 0x601, 20, 2), 202);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].onMainThread);
  EXPECT_EQ(SendMessageA(reinterpret_cast<HWND>(0x1234), 0x601, 1, 1), 0);
}

TEST_F(Messages, PostedMessagesWaitForTheMainLoopInOrder) {
  EXPECT_TRUE(PostMessageA(window_, WM_USER + 1, 1, 0));
  EXPECT_TRUE(PostMessageA(window_, WM_USER + 2, 2, 0));
  EXPECT_FALSE(PostMessageA(reinterpret_cast<HWND>(0x1234), WM_USER, 0, 0));
  EXPECT_TRUE(seen.empty());
  host::AdvanceMs(1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].msg, WM_USER + 1);
  EXPECT_EQ(seen[1].msg, WM_USER + 2);
}

TEST_F(Messages, RegisteredMessagesAreStablePerName) {
  const UINT a = RegisterWindowMessageA("WkqRRog:Uwm9");
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessageA("wkqrrog:UWM9"), a);
  EXPECT_NE(RegisterWindowMessageA("another"), a);
  host::Reset();
  EXPECT_EQ(RegisterWindowMessageA("WkqRRog:Uwm9"), a) << "modules keep the number they got";
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
  EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
}

TEST_F(Messages, ActiveWindowIsSettableAndClearedWithTheWindow) {
  EXPECT_EQ(GetActiveWindow(), nullptr);
  host::SetActiveWindow(window_);
  EXPECT_EQ(GetActiveWindow(), window_);
  host::DestroyWindow(window_);
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(Messages, CrossThreadSendBlocksUntilTheMainLoopServesIt) {
  std::atomic<bool> returned{false};
  LRESULT result = -1;
  std::thread worker([&] {
    result = SendMessageA(window_, 0xC001, 12, 3);
    returned = true;
  });
  ASSERT_TRUE(WaitForSenders(1));
  EXPECT_FALSE(returned);
  EXPECT_TRUE(seen.empty()) << "served before the main loop ran";
  host::PumpMessages();
  worker.join();
  EXPECT_EQ(result, 123);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].onMainThread);
  EXPECT_EQ(host::PendingCrossThreadSends(), 0u);
}

TEST_F(Messages, AdvanceServesCrossThreadSends) {
  LRESULT result = -1;
  std::thread worker([&] { result = SendMessageA(window_, 0xC001, 4, 0); });
  ASSERT_TRUE(WaitForSenders(1));
  host::AdvanceMs(100);
  worker.join();
  EXPECT_EQ(result, 40);
}

TEST_F(Messages, AbortReleasesBlockedSendersAndRefusesLaterOnes) {
  std::vector<LRESULT> results(3, -1);
  std::vector<std::thread> workers;
  for (int i = 0; i < 3; ++i)
    workers.emplace_back([&, i] { results[i] = SendMessageA(window_, 0xC001, 1, 0); });
  ASSERT_TRUE(WaitForSenders(3));
  host::AbortCrossThreadSends(1000);
  EXPECT_EQ(host::PendingCrossThreadSends(), 0u) << "senders still blocked after the bound";
  for (auto& w : workers) w.join();
  for (LRESULT r : results) EXPECT_EQ(r, 0);

  LRESULT later = -1;
  std::thread late([&] { later = SendMessageA(window_, 0xC001, 1, 0); });
  late.join();  // returns without any pumping
  EXPECT_EQ(later, 0);
  host::PumpMessages();
  EXPECT_TRUE(seen.empty()) << "an aborted send was still delivered";
}

TEST_F(Messages, SendGivesUpAfterItsTimeout) {
  host::SetCrossThreadSendTimeoutMs(20);
  LRESULT result = -1;
  std::thread worker([&] { result = SendMessageA(window_, 0xC001, 5, 0); });
  worker.join();  // no pumping at all
  EXPECT_EQ(result, 0);
  host::PumpMessages();
  EXPECT_TRUE(seen.empty()) << "a send its sender gave up on was delivered";
}

TEST_F(Messages, ResetReleasesBlockedSenders) {
  LRESULT result = -1;
  std::thread worker([&] { result = SendMessageA(window_, 0xC001, 5, 0); });
  ASSERT_TRUE(WaitForSenders(1));
  host::Reset();
  worker.join();
  EXPECT_EQ(result, 0);
}

TEST_F(Messages, RealtimeWaitServesSendsWhileItSleeps) {
  static std::atomic<bool> returned;
  static bool servedBeforeTimer;
  returned = false;
  servedBeforeTimer = false;
  // The timer looks 145 ms after the send: it must have been answered while the
  // main loop slept towards the timer, not only when AdvanceMs ended.
  SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR id, DWORD) {
    servedBeforeTimer = returned;
    KillTimer(nullptr, id);
  });
  host::SetRealtime(true);
  LRESULT result = -1;
  std::thread worker([&] {
    std::this_thread::sleep_for(5ms);
    result = SendMessageA(window_, 0xC001, 6, 0);
    returned = true;
  });
  host::AdvanceMs(200);
  worker.join();
  EXPECT_EQ(result, 60);
  EXPECT_TRUE(servedBeforeTimer);
}

}  // namespace
