// A real CDU unit attached by its device path: a pseudo-terminal whose other end
// a separate process holds, named to the host by the setting or by simhost's
// "pcdu map", reached by the hardware CDU build under the port name COM3.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>

#include "hardware_cdu_fixture.h"
#include "simhost/acsys_commands.h"
#include "simhost/scenario.h"

extern char** environ;

namespace {

// The unit process (tests/acsys_frame/cdu_unit_process.cpp) and its two pipes.
class UnitProcess {
 public:
  UnitProcess() {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    char path[] = AV_CDU_UNIT_PROCESS;
    char* argv[] = {path, nullptr};
    const bool spawned = ::posix_spawn(&pid_, path, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    toUnit_ = in[1];
    fromUnit_ = out[0];
    if (!spawned) pid_ = -1;
    // Its first line: the device path.
    WaitUntil([&] { return received_.find('\n') != std::string::npos; });
    const size_t end = received_.find('\n');
    if (end != std::string::npos) {
      device_ = received_.substr(0, end);
      received_.erase(0, end + 1);
    }
  }
  ~UnitProcess() {
    if (toUnit_ >= 0) ::close(toUnit_);  // its input ends: the process ends
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    if (fromUnit_ >= 0) ::close(fromUnit_);
  }
  UnitProcess(const UnitProcess&) = delete;
  UnitProcess& operator=(const UnitProcess&) = delete;

  const std::string& Device() const { return device_; }
  bool Send(const std::string& bytes) {
    return toUnit_ >= 0 && ::write(toUnit_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  // Waits until the unit received the sentence ("$...*XX", then CR LF).
  bool WaitForSentence(const std::string& sentence) {
    return WaitUntil([&] { return received_.find(sentence + "\r\n") != std::string::npos; });
  }

 private:
  // Reads what the process relays until done() holds; false after 3 s.
  template <typename Done>
  bool WaitUntil(Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done()) {
      if (fromUnit_ < 0 || std::chrono::steady_clock::now() >= until) return false;
      host::PumpMessages();
      pollfd p{fromUnit_, POLLIN, 0};
      if (::poll(&p, 1, 5) == 1) {
        char bytes[1024];
        const ssize_t n = ::read(fromUnit_, bytes, sizeof bytes);
        if (n <= 0) return false;
        received_.append(bytes, static_cast<size_t>(n));
      }
    }
    return true;
  }

  pid_t pid_ = -1;
  int toUnit_ = -1;
  int fromUnit_ = -1;
  std::string device_;
  std::string received_;
};

TEST_F(HardwareCduTest, AUnitHeldByAnotherProcessIsReachedByItsDevicePath) {
  const struct {
    const char* how;
    bool bySetting;
  } cases[] = {{"the host setting", true}, {"simhost's pcdu map", false}};
  std::ostringstream log;
  sim::ScenarioRunner runner({&sim_, avtest::ModuleDir(), root_.Path(), &log});
  sim::AddAcsysCommands(runner, peer_, HardwareModule().parent_path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    UnitProcess unit;
    ASSERT_FALSE(unit.Device().empty());
    if (c.bySetting) {
      ASSERT_EQ(::setenv(host::kCommPortsSetting, ("COM3=" + unit.Device()).c_str(), 1), 0);
    } else {
      ASSERT_TRUE(runner.RunLine("pcdu map COM3 " + unit.Device())) << log.str();
    }
    Load();  // no port in the settings: COM3
    EXPECT_TRUE(unit.WaitForSentence("$PCDUSETV,2,GENERIC*75"));
    ASSERT_TRUE(unit.Send("$PCDUKEY,LS1*57\r\n"));
    EXPECT_EQ(NextKey(), 101);
    ASSERT_TRUE(sim_.UnloadModule("acsys"));
    EXPECT_TRUE(unit.WaitForSentence("$PCDUSID,POWER,0*33"));
    EXPECT_EQ(host::OpenSyncObjectCount(), 0u);
    ::unsetenv(host::kCommPortsSetting);
    host::UnmapCommPort("COM3");
  }
}

}  // namespace
