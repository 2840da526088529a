// Serial ports, events and threads of the Windows stand-in, on a real
// pseudo-terminal whose master side plays the device.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "host/win/host.h"
#include "host/win/windows.h"
#include "tests/support/fake_cdu_unit.h"

namespace {

class SerialPortTest : public ::testing::Test {
 public:
  void SetUp() override {
    host::Reset();
    ASSERT_TRUE(unit_.Ready());
    unit_.Attach("COM5");
  }
  void TearDown() override {
    for (HANDLE h : {port_, stop_})
      if (h != nullptr && h != INVALID_HANDLE_VALUE) CloseHandle(h);
    EXPECT_EQ(host::OpenSyncObjectCount(), 0u);
  }
  avtest::FakeCduUnit unit_;
  HANDLE port_ = INVALID_HANDLE_VALUE;
  HANDLE stop_ = nullptr;
};

TEST_F(SerialPortTest, OnlyMappedNamesOpenAndEachOnlyOnce) {
  EXPECT_EQ(OpenCommPort("COM6"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(OpenCommPort("COM"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(OpenCommPort(unit_.SlavePath().c_str()), INVALID_HANDLE_VALUE);  // never a file
  port_ = OpenCommPort("COM5");
  ASSERT_NE(port_, INVALID_HANDLE_VALUE);
  EXPECT_EQ(OpenCommPort("COM5"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(CloseHandle(port_));
  port_ = OpenCommPort("COM5");  // free again once closed
  EXPECT_NE(port_, INVALID_HANDLE_VALUE);
}

// A real unit is attached by the setting, without a test's map: the port names
// it lists open their devices; the host's own map wins over it.
TEST_F(SerialPortTest, TheSettingMapsPortNamesToDevices) {
  avtest::FakeCduUnit other;
  ASSERT_TRUE(other.Ready());
  const std::string device = other.SlavePath();
  const struct {
    std::string setting;
    const char* port;
    bool opens;
  } cases[] = {
      {"COM9=" + device, "COM9", true},
      {"COM1=/dev/null-not-there,COM9=" + device, "COM9", true},
      {"COM9=" + device, "COM8", false},
      {"COM9=", "COM9", false},
      {"COM9" + device, "COM9", false},
      {",,=" + device, "", false},
  };
  for (const auto& c : cases) {
    ::setenv(host::kCommPortsSetting, c.setting.c_str(), 1);
    port_ = OpenCommPort(c.port);
    EXPECT_EQ(port_ != INVALID_HANDLE_VALUE, c.opens) << c.setting << " " << c.port;
    if (port_ != INVALID_HANDLE_VALUE) CloseHandle(port_);
    port_ = INVALID_HANDLE_VALUE;
  }
  // COM5 is mapped to this test's own unit: the setting does not move it.
  ::setenv(host::kCommPortsSetting, ("COM5=" + device).c_str(), 1);
  port_ = OpenCommPort("COM5");
  ASSERT_NE(port_, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(unit_.Send("U"));
  char byte = 0;
  EXPECT_TRUE(unit_.WaitUntil([&] {
    DWORD read = 0;
    return ReadCommPort(port_, &byte, 1, &read) && read == 1;
  }));
  EXPECT_EQ(byte, 'U');
  ::unsetenv(host::kCommPortsSetting);
}

TEST_F(SerialPortTest, StateAndTimeoutsOfTheLink) {
  port_ = OpenCommPort("COM5");
  ASSERT_NE(port_, INVALID_HANDLE_VALUE);
  DCB dcb{};
  ASSERT_TRUE(GetCommState(port_, &dcb));
  dcb.BaudRate = 38400;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  EXPECT_TRUE(SetCommState(port_, &dcb));
  dcb.BaudRate = 12345;
  EXPECT_FALSE(SetCommState(port_, &dcb));
  EXPECT_TRUE(SetCommMask(port_, EV_RXCHAR | EV_RXFLAG));
  const COMMTIMEOUTS immediate{MAXDWORD, 0, 0, 0, 0};
  EXPECT_TRUE(SetCommTimeouts(port_, &immediate));
  const COMMTIMEOUTS waiting{0, 0, 100, 0, 0};
  EXPECT_FALSE(SetCommTimeouts(port_, &waiting));
}

TEST_F(SerialPortTest, ReadsReturnAtOnceWithWhatHasArrived) {
  port_ = OpenCommPort("COM5");
  stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  char bytes[128];
  DWORD read = 99;
  ASSERT_TRUE(ReadCommPort(port_, bytes, sizeof bytes, &read));
  EXPECT_EQ(read, 0u);
  ASSERT_TRUE(unit_.Send("$ABC"));
  EXPECT_EQ(WaitCommEventOrStop(port_, stop_), WAIT_OBJECT_0 + 1);
  ASSERT_TRUE(ReadCommPort(port_, bytes, sizeof bytes, &read));
  EXPECT_EQ(std::string(bytes, read), "$ABC");
  DWORD written = 0;
  ASSERT_TRUE(WriteCommPort(port_, "$X*58\r\n", 7, &written, 100));
  EXPECT_EQ(written, 7u);
  EXPECT_EQ(unit_.Sentences(), std::vector<std::string>{"$X*58"});
}

TEST_F(SerialPortTest, StopEventEndsTheWaitAndAHungUpLineFailsItsRead) {
  port_ = OpenCommPort("COM5");
  stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(SetEvent(stop_));
  EXPECT_EQ(WaitCommEventOrStop(port_, stop_), WAIT_OBJECT_0);
  ASSERT_TRUE(ResetEvent(stop_));
  unit_.Vanish();
  EXPECT_EQ(WaitCommEventOrStop(port_, stop_), WAIT_OBJECT_0 + 1);
  char bytes[16];
  DWORD read = 0;
  EXPECT_FALSE(ReadCommPort(port_, bytes, sizeof bytes, &read));
  DWORD written = 0;
  EXPECT_FALSE(WriteCommPort(port_, "x", 1, &written, 10));
}

TEST_F(SerialPortTest, WriteToALineThatIsNotReadGivesUpWithinItsBound) {
  port_ = OpenCommPort("COM5");
  unit_.StopReading();
  const std::string block(1024, 'x');
  DWORD written = 0;
  int writes = 0;
  while (WriteCommPort(port_, block.data(), static_cast<DWORD>(block.size()), &written, 20) && writes < 100000)
    ++writes;
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
  EXPECT_LT(writes, 100000);
}

DWORD CountUntilStopped(void* p) {
  auto* counter = static_cast<std::atomic<int>*>(p);
  ++*counter;
  return 0;
}

TEST(SyncObjects, EventsAndThreads) {
  host::Reset();
  HANDLE autoReset = CreateEventA(nullptr, FALSE, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(autoReset, 0), static_cast<DWORD>(WAIT_TIMEOUT));  // reset by the wait
  HANDLE manual = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(WaitForSingleObject(manual, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  SetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);

  std::atomic<int> counter{0};
  HANDLE thread = CreateThread(nullptr, 0, CountUntilStopped, &counter, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(MsgWaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(counter.load(), 1);
  for (HANDLE h : {autoReset, manual, thread}) EXPECT_TRUE(CloseHandle(h));
  EXPECT_FALSE(CloseHandle(thread));
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED);
  EXPECT_EQ(host::OpenSyncObjectCount(), 0u);
}

}  // namespace
