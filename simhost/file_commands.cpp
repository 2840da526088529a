#include "simhost/file_commands.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/win/host.h"
#include "simhost/file_content_commands.h"
#include "simhost/scenario.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

bool Resolve(const std::string& winPath, fs::path* native, std::string* e) {
  auto p = host::ResolvePath(winPath);
  if (!p) {
    *e = "no such path in the simulator folder: " + winPath;
    return false;
  }
  *native = *p;
  return true;
}

bool WholeNumber(const std::string& word, uint64_t* value, std::string* e) {
  double v;
  if (!ScenarioRunner::ParseNumber(word, &v) || v < 0 || v != static_cast<double>(static_cast<uint64_t>(v))) {
    *e = "bad number '" + word + "'";
    return false;
  }
  *value = static_cast<uint64_t>(v);
  return true;
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool ExpectFile(ScenarioRunner* r, const std::vector<std::string>& a, std::string* e) {
  if (a.size() >= 3 && (a[1] == "same" || a[1] == "contains" || a[1] == "lacks" || a[1] == "bytes"))
    return ExpectFileContent(r, a, e);
  fs::path p;
  if ((a.size() != 2 && a.size() != 4) || !Resolve(a[0], &p, e)) {
    if (e->empty()) *e = "expected PATH exists|missing or PATH size OP N";
    return false;
  }
  if (a.size() == 2) {
    if (a[1] != "exists" && a[1] != "missing") {
      *e = "expected exists or missing";
      return false;
    }
    const bool there = IsFile(p);
    r->Expect(there == (a[1] == "exists"), a[0] + (there ? " exists" : " is missing") + ", expected it " +
                                               (a[1] == "exists" ? "to exist" : "missing"));
    return true;
  }
  double n;
  bool known = false;
  if (a[1] != "size" || !ScenarioRunner::ParseNumber(a[3], &n)) {
    *e = "expected PATH size OP N";
    return false;
  }
  std::error_code ec;
  const bool there = IsFile(p);
  const double size = there ? static_cast<double>(fs::file_size(p, ec)) : -1.0;
  const bool ok = ScenarioRunner::Compare(size, a[2], n, &known);
  if (!known) {
    *e = "unknown operator " + a[2];
    return false;
  }
  std::ostringstream msg;
  if (there) msg << a[0] << " has " << static_cast<uint64_t>(size) << " bytes, expected " << a[2] << " " << a[3];
  else msg << a[0] << " is missing, expected " << a[2] << " " << a[3] << " bytes";
  r->Expect(there && ok, msg.str());
  return true;
}

bool Truncate(const std::vector<std::string>& a, std::string* e) {
  fs::path p;
  uint64_t n;
  if (a.size() != 2 || !Resolve(a[0], &p, e) || !WholeNumber(a[1], &n, e)) return false;
  std::error_code ec;
  if (!IsFile(p) || n > fs::file_size(p, ec)) {
    *e = "no file of at least " + a[1] + " bytes: " + a[0];
    return false;
  }
  fs::resize_file(p, n, ec);
  if (ec) *e = "cannot cut " + a[0] + ": " + ec.message();
  return !ec;
}

bool Poke(const std::vector<std::string>& a, std::string* e) {
  fs::path p;
  uint64_t offset, byte;
  if (a.size() != 3 || !Resolve(a[0], &p, e) || !WholeNumber(a[1], &offset, e) || !WholeNumber(a[2], &byte, e))
    return false;
  std::error_code ec;
  if (byte > 255 || !IsFile(p) || offset >= fs::file_size(p, ec)) {
    *e = "expected a byte 0-255 at an offset inside " + a[0];
    return false;
  }
  std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(offset));
  f.put(static_cast<char>(byte));
  if (!f) *e = "cannot write " + a[0];
  return static_cast<bool>(f);
}

bool Fault(const std::vector<std::string>& a, std::string* e) {
  if (a.size() == 2 && a[0] == "allow") {
    host::AllowFile(a[1]);
    return true;
  }
  if (a.size() != 3 || a[0] != "deny") {
    *e = "expected deny PATH create|replace|delete|write|close or allow PATH";
    return false;
  }
  host::FileFault fault;
  if (a[2] == "create") fault = host::kFileFaultCreate;
  else if (a[2] == "replace") fault = host::kFileFaultReplace;
  else if (a[2] == "delete") fault = host::kFileFaultDelete;
  else if (a[2] == "write") fault = host::kFileFaultWrite;
  else if (a[2] == "close") fault = host::kFileFaultClose;
  else {
    *e = "expected create, replace, delete, write or close";
    return false;
  }
  if (!host::DenyFile(a[1], fault)) *e = "no such path in the simulator folder: " + a[1];
  return e->empty();
}

}  // namespace

void AddFileCommands(ScenarioRunner& runner) {
  ScenarioRunner* r = &runner;
  runner.AddCommand("expect file",
                    "PATH exists|missing | PATH size OP N | PATH same NAME | PATH contains|lacks \"TEXT\" | "
                    "PATH bytes OFFSET \"HEX\" (a file of the simulator folder, Windows path; NAME a copy "
                    "kept by file keep)",
                    [r](const auto& a, std::string* e) { return ExpectFile(r, a, e); });
  runner.AddCommand("file",
                    "truncate PATH N | poke PATH OFFSET BYTE | keep PATH NAME | deny PATH create|replace|delete|write|close | allow PATH "
                    "(cut a file to N bytes; set one byte; keep a copy of its bytes under NAME; make opening PATH for writing, moving a file onto "
                    "it or deleting it fail as a full disk does, or writing (half of each write goes out) or closing a file, for PATH and everything inside it; lift "
                    "PATH's faults)",
                    [](const auto& a, std::string* e) {
                      if (a.empty()) {
                        *e = "missing sub-command";
                        return false;
                      }
                      const std::vector<std::string> rest(a.begin() + 1, a.end());
                      if (a[0] == "truncate") return Truncate(rest, e);
                      if (a[0] == "poke") return Poke(rest, e);
                      if (a[0] == "keep") return KeepFile(rest, e);
                      return Fault(a, e);
                    });
}

}  // namespace sim
