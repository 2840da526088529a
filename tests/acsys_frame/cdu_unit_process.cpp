// A CDU unit in a process of its own, as a real unit's line is held outside the
// simulator: it opens a pseudo-terminal, prints the slave's path on one line of
// its standard output, then relays bytes both ways (the master's input to its
// standard output, its standard input to the master) until its input ends.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Writes all bytes; false once the other side is gone.
bool WriteAll(int fd, const char* bytes, ssize_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, static_cast<size_t>(count));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    count -= n;
  }
  return true;
}

}  // namespace

int main() {
  int master = -1, slave = -1;
  char name[256] = {};
  if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return 1;
  termios t{};
  if (::tcgetattr(slave, &t) == 0) {
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
  }
  // The slave stays open here, so the line does not hang up between the module's opens.
  std::printf("%s\n", name);
  std::fflush(stdout);
  char bytes[4096];
  for (;;) {
    pollfd p[2] = {{master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return 1;
    }
    if (p[0].revents & POLLIN) {
      const ssize_t n = ::read(master, bytes, sizeof bytes);
      if (n > 0 && !WriteAll(STDOUT_FILENO, bytes, n)) return 0;
    }
    if (p[1].revents & (POLLIN | POLLHUP)) {
      const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
      if (n <= 0) return 0;  // the test is done with the unit
      if (!WriteAll(master, bytes, n)) return 1;
    }
  }
}
