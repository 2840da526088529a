// Serial ports on Linux: a port name is looked up in the host's map, then in the
// setting AV_COMM_PORTS, and opens that device (a real unit's serial device, or a
// pseudo-terminal's slave) in raw mode, exclusively. Reads never wait; a write
// waits for the line within a bound.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>

#include "host/win/host.h"
#include "host/win/state.h"
#include "host/win/sync_objects.h"

namespace host {
namespace {

std::mutex& MapMutex() {
  static std::mutex mu;
  return mu;
}
std::map<std::string, std::filesystem::path>& PortMap() {
  static std::map<std::string, std::filesystem::path> map;
  return map;
}

speed_t Speed(DWORD baud) {
  switch (baud) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return 0;
  }
}

std::shared_ptr<detail::PortObject> Port(HANDLE h) {
  auto p = detail::Find<detail::PortObject>(h, detail::SyncObject::Kind::kPort);
  if (!p) detail::SetError(ERROR_INVALID_HANDLE);
  return p;
}

// The device the setting names for a port: AV_COMM_PORTS="COM3=/dev/ttyUSB0,COM4=/dev/pts/7".
std::optional<std::filesystem::path> SettingDevice(const std::string& name) {
  const char* setting = std::getenv(kCommPortsSetting);
  if (setting == nullptr || name.empty()) return std::nullopt;
  const std::string_view text(setting);
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find(',', at), text.size());
    const std::string_view entry = text.substr(at, end - at);
    const size_t equals = entry.find('=');
    if (equals != std::string_view::npos && entry.substr(0, equals) == name && equals + 1 < entry.size())
      return std::filesystem::path(std::string(entry.substr(equals + 1)));
    at = end + 1;
  }
  return std::nullopt;
}

}  // namespace

void MapCommPort(const std::string& name, const std::filesystem::path& device) {
  std::lock_guard lock(MapMutex());
  PortMap()[name] = device;
}

void UnmapCommPort(const std::string& name) {
  std::lock_guard lock(MapMutex());
  PortMap().erase(name);
}

namespace detail {

PortObject::~PortObject() {
  if (fd >= 0) {
    ::ioctl(fd, TIOCNXCL);  // the device may be opened again
    ::close(fd);
  }
  ReleasePortName(name);
}

}  // namespace detail
}  // namespace host

extern "C" {

HANDLE OpenCommPort(const char* name) {
  using namespace host;
  if (name == nullptr) return INVALID_HANDLE_VALUE;
  std::filesystem::path device;
  {
    std::lock_guard lock(MapMutex());
    auto it = PortMap().find(name);
    if (it != PortMap().end()) device = it->second;
  }
  if (device.empty()) device = SettingDevice(name).value_or(std::filesystem::path());
  if (device.empty()) {
    detail::SetError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (!detail::ClaimPortName(name)) {
    detail::SetError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  auto port = std::make_shared<detail::PortObject>();
  port->name = name;
  port->fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (port->fd < 0 || ::ioctl(port->fd, TIOCEXCL) != 0) {
    detail::SetError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;  // the port object closes the descriptor and frees the name
  }
  termios t{};
  if (::tcgetattr(port->fd, &t) == 0) {
    ::cfmakeraw(&t);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(port->fd, TCSANOW, &t);
  }
  port->dcb = DCB{38400, 8, NOPARITY, ONESTOPBIT, DTR_CONTROL_DISABLE, FALSE, FALSE};
  return detail::AddSyncObject(std::move(port));
}

BOOL GetCommState(HANDLE h, DCB* dcb) {
  auto port = host::Port(h);
  if (!port || dcb == nullptr) return FALSE;
  *dcb = port->dcb;
  return TRUE;
}

BOOL SetCommState(HANDLE h, const DCB* dcb) {
  auto port = host::Port(h);
  if (!port || dcb == nullptr) return FALSE;
  const speed_t speed = host::Speed(dcb->BaudRate);
  termios t{};
  if (speed == 0 || dcb->ByteSize != 8 || ::tcgetattr(port->fd, &t) != 0) {
    host::detail::SetError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ::cfsetispeed(&t, speed);
  ::cfsetospeed(&t, speed);
  t.c_cflag = static_cast<tcflag_t>((t.c_cflag & ~(CSIZE | PARENB | CSTOPB)) | CS8 | CREAD | CLOCAL);
  if (::tcsetattr(port->fd, TCSANOW, &t) != 0) return FALSE;
  if (dcb->fDtrControl == DTR_CONTROL_ENABLE) {
    int bits = TIOCM_DTR;
    ::ioctl(port->fd, TIOCMBIS, &bits);  // a pseudo-terminal has no modem lines
  }
  port->dcb = *dcb;
  return TRUE;
}

BOOL SetCommMask(HANDLE h, DWORD mask) {
  auto port = host::Port(h);
  if (!port) return FALSE;
  port->mask = mask;
  return TRUE;
}

BOOL SetCommTimeouts(HANDLE h, const COMMTIMEOUTS* timeouts) {
  auto port = host::Port(h);
  if (!port || timeouts == nullptr) return FALSE;
  // Reads that return at once are the only kind served.
  const bool immediate = timeouts->ReadIntervalTimeout == MAXDWORD && timeouts->ReadTotalTimeoutMultiplier == 0 &&
                         timeouts->ReadTotalTimeoutConstant == 0;
  if (!immediate) host::detail::SetError(ERROR_INVALID_PARAMETER);
  return immediate ? TRUE : FALSE;
}

DWORD WaitCommEventOrStop(HANDLE h, HANDLE stopEvent) {
  auto port = host::Port(h);
  auto stop = host::detail::Find<host::detail::EventObject>(stopEvent, host::detail::SyncObject::Kind::kEvent);
  if (!port || !stop) return WAIT_FAILED;
  pollfd p[2] = {{stop->fd, POLLIN, 0}, {port->fd, POLLIN, 0}};
  for (;;) {
    const int n = ::poll(p, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return WAIT_FAILED;
    if (p[0].revents & POLLIN) return WAIT_OBJECT_0;
    // Bytes, or a hang-up or error that the next read reports.
    if (p[1].revents != 0) return WAIT_OBJECT_0 + 1;
  }
}

BOOL ReadCommPort(HANDLE h, void* buffer, DWORD size, DWORD* read) {
  if (read) *read = 0;
  auto port = host::Port(h);
  if (!port || buffer == nullptr) return FALSE;
  const ssize_t n = ::read(port->fd, buffer, size);
  if (n == 0) {
    // Nothing to read: a line that has hung up fails, so that no reader spins on it.
    pollfd p{port->fd, POLLIN, 0};
    if (::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR)) != 0) {
      host::detail::SetError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  if (n >= 0) {
    if (read) *read = static_cast<DWORD>(n);
    return TRUE;
  }
  if (errno == EAGAIN || errno == EINTR) return TRUE;
  host::detail::SetError(ERROR_INVALID_HANDLE);  // the line is gone (EIO after a hang-up)
  return FALSE;
}

BOOL WriteCommPort(HANDLE h, const void* buffer, DWORD bytes, DWORD* written, DWORD boundMs) {
  if (written) *written = 0;
  auto port = host::Port(h);
  if (!port || (buffer == nullptr && bytes > 0)) return FALSE;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  const char* at = static_cast<const char*>(buffer);
  DWORD done = 0;
  while (done < bytes) {
    const ssize_t n = ::write(port->fd, at + done, bytes - done);
    if (n > 0) {
      done += static_cast<DWORD>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) {
      host::detail::SetError(ERROR_INVALID_HANDLE);
      break;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{port->fd, POLLOUT, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      host::detail::SetError(ERROR_TIMEOUT);
      break;
    }
  }
  if (written) *written = done;
  return done == bytes ? TRUE : FALSE;
}

}  // extern "C"
