#include "acsys/frame/module_state.h"

#include <cstring>

#include "acsys/nav/nav_arrays.h"

namespace acsys {
namespace {

ModuleState g_module;
PublishedStorage g_published;

}  // namespace

ModuleState& Module() { return g_module; }
PublishedStorage& Published() { return g_published; }

void ResetModuleState() {
  FreeNavDatabaseArrays(&g_module.navArrays);
  g_module = ModuleState{};
  std::memset(&g_published, 0, sizeof g_published);
}

}  // namespace acsys
