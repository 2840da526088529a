// A hardware CDU unit for tests: it owns the master side of a real
// pseudo-terminal whose slave is the serial port the module opens. It writes key
// sentences or raw bytes, reads and splits what the module sends into sentences,
// can stop reading (the line fills up) and can vanish (the master is closed).
// Every wait is bounded on the wall clock and serves the main loop meanwhile.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/win/host.h"

namespace avtest {

class FakeCduUnit {
 public:
  FakeCduUnit() {
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
    slavePath_ = name;
    termios t{};
    if (::tcgetattr(slave_, &t) == 0) {
      ::cfmakeraw(&t);
      ::tcsetattr(slave_, TCSANOW, &t);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~FakeCduUnit() {
    Detach();
    Vanish();
  }
  FakeCduUnit(const FakeCduUnit&) = delete;
  FakeCduUnit& operator=(const FakeCduUnit&) = delete;

  bool Ready() const { return master_ >= 0; }
  const std::string& SlavePath() const { return slavePath_; }

  // The unit answers under a port name.
  void Attach(const std::string& port) {
    port_ = port;
    host::MapCommPort(port, slavePath_);
  }
  void Detach() {
    if (!port_.empty()) host::UnmapCommPort(port_);
    port_.clear();
  }

  static std::string Frame(std::string_view body) {
    uint8_t x = 0;
    for (char c : body) x ^= static_cast<uint8_t>(c);
    char sum[8];
    std::snprintf(sum, sizeof sum, "%2X", x);
    return "$" + std::string(body) + "*" + sum + "\r\n";
  }

  bool Send(std::string_view bytes) {
    size_t done = 0;
    while (master_ >= 0 && done < bytes.size()) {
      const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return done == bytes.size();
  }
  bool SendKey(std::string_view name) { return Send(Frame("PCDUKEY," + std::string(name))); }

  // Sentences received so far ("$...*XX", without CR LF), in order.
  const std::vector<std::string>& Sentences() {
    Read();
    return sentences_;
  }
  // Forget what was received (what is still in the line is read first).
  void Clear() {
    Read();
    sentences_.clear();
  }
  // Waits until the condition holds, serving the main loop; false after boundMs.
  bool WaitUntil(const std::function<bool()>& done, int boundMs = 3000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    for (;;) {
      host::PumpMessages();
      Read();
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool WaitForSentence(const std::string& sentence, int boundMs = 3000) {
    return WaitUntil([&] {
      for (const std::string& s : sentences_)
        if (s == sentence) return true;
      return false;
    }, boundMs);
  }

  // Waits until the port's reader has taken every byte sent: the line holds no
  // unread byte for 20 ms on end (the kernel hands written bytes on with a short
  // delay, and the reader parses what it read at once). False after boundMs.
  bool WaitUntilTaken(int boundMs = 3000) {
    auto emptySince = std::chrono::steady_clock::now();
    return WaitUntil([&] {
      int unread = 0;
      if (slave_ < 0 || ::ioctl(slave_, FIONREAD, &unread) != 0) return true;
      const auto now = std::chrono::steady_clock::now();
      if (unread > 0) emptySince = now;
      return now - emptySince >= std::chrono::milliseconds(20);
    }, boundMs);
  }

  // A unit that stops reading: what the module writes piles up in the line.
  void StopReading() { reading_ = false; }
  void ResumeReading() { reading_ = true; }
  // The unit is unplugged: the port sees the line hang up.
  void Vanish() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    master_ = slave_ = -1;
  }

 private:
  void Read() {
    if (!reading_ || master_ < 0) return;
    char bytes[4096];
    for (;;) {
      const ssize_t n = ::read(master_, bytes, sizeof bytes);
      if (n <= 0) break;
      partial_.append(bytes, static_cast<size_t>(n));
    }
    size_t end;
    while ((end = partial_.find("\r\n")) != std::string::npos) {
      // As the unit does: a "$" starts a sentence again, after a line cut short.
      const size_t start = partial_.rfind('$', end);
      sentences_.push_back(partial_.substr(start == std::string::npos ? 0 : start, end - (start == std::string::npos ? 0 : start)));
      partial_.erase(0, end + 2);
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
  std::string port_;
  bool reading_ = true;
  std::string partial_;
  std::vector<std::string> sentences_;
};

}  // namespace avtest
