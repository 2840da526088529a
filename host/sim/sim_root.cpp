#include "host/sim/sim_root.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace sim {
namespace fs = std::filesystem;

namespace {

bool CopyOne(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  if (fs::is_directory(from)) {
    fs::create_directories(to, ec);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  } else {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  }
  if (ec) {
    *error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

bool LayOutSimRoot(const fs::path& root, const fs::path& dataDir, const fs::path& moduleDir,
                   std::string* error) {
  std::error_code ec;
  fs::create_directories(root / "gauges", ec);
  if (ec) {
    *error = "cannot create " + root.string() + ": " + ec.message();
    return false;
  }
  if (!moduleDir.empty() && fs::is_directory(moduleDir)) {
    for (const auto& e : fs::directory_iterator(moduleDir))
      if (e.path().extension() == ".so" && !CopyOne(e.path(), root / "gauges" / e.path().filename(), error))
        return false;
  }
  std::ifstream map(dataDir / "simroot.map");
  std::string line;
  while (std::getline(map, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string src, dst;
    if (!(words >> src) || src[0] == '#') continue;
    // Destinations may hold blanks ("Marovan Didededivod/navdata/"): the rest of the line.
    std::getline(words >> std::ws, dst);
    if (dst.empty()) {
      *error = "simroot.map: no destination for " + src;
      return false;
    }
    fs::path from;
    if (src.rfind("$modules/", 0) == 0) {
      from = moduleDir / src.substr(9);
      if (!fs::exists(from)) continue;  // a module this build does not have
    } else {
      from = dataDir / src;
    }
    if (!fs::exists(from)) {
      *error = "simroot.map: missing " + from.string();
      return false;
    }
    if (!CopyOne(from, root / dst, error)) return false;
  }
  return true;
}

fs::path MakeTempSimRoot() {
  std::string tmpl = (fs::temp_directory_path() / "simroot-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return {};
  return tmpl;
}

}  // namespace sim
