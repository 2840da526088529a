/*
 * Checks route names and builds paths from them; the builders test nothing, so the check has to
 * come first.
 */
#include "fmcore/nav/route_files/route_file_paths.h"

#include <cctype>
#include <cstring>

int RouteNameIsSafe(const char* name) {
  if (name == nullptr) return 0;
  // Counting stops at 32, so strstr runs only on a name already known to be terminated.
  const size_t length = strnlen(name, 32);
  if (length == 0 || length > 31 || std::strstr(name, "..") != nullptr) return 0;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(c) && c != '-' && c != '.') return 0;
  }
  return 1;
}

std::string CompanyRoutePath(const char* name) { return std::string(COMPANY_ROUTE_FOLDER) + name + ".rte"; }

std::string CompanyRouteCheckPath(const char* name) {
  // This folder constant has no trailing backslash.
  return std::string(COMPANY_ROUTE_CHECK_FOLDER) + "\\" + name + ".rte";
}

std::string FlightPlanPath(const char* name) { return std::string(FLIGHT_PLAN_FOLDER) + name + ".pln"; }
