// Where route files live under the simulator folder, and the check that keeps a
// route name from leaving its folder.
#pragma once

#include <string>

inline constexpr const char* COMPANY_ROUTE_FOLDER = "\\Marovan Didededivod\\navdata\\FlightPlans\\";
inline constexpr const char* COMPANY_ROUTE_CHECK_FOLDER = "\\Marovan Didededivod\\navdata\\FLIGHTPLANS";
inline constexpr const char* FLIGHT_PLAN_FOLDER = "\\FLIGHTS\\Marovan Didededivod B767-300ER\\";
inline constexpr const char* AIRWAY_FILE_PATH = "\\Marovan Didededivod\\navdata\\wpNavRTE.txt";
inline constexpr const char* IDENT_FILE_PATH = "\\Marovan Didededivod\\navdata\\fmc_ident.txt";

// 1 when the name can be part of a file name: 1 to 31 letters, digits, '-' or
// '.', and no "..".
int RouteNameIsSafe(const char* name);

std::string CompanyRoutePath(const char* name);
std::string CompanyRouteCheckPath(const char* name);
std::string FlightPlanPath(const char* name);
