/*
 * Reads one key each from the panel and model configuration files and turns it into a small number
 * in the state.
 */
#include "setupdesk/core/probes.h"

#include <array>
#include <string>
#include <string_view>

#include "setupdesk/core/ini_routines.h"
#include "setupdesk/core/program_paths.h"
#include "setupdesk/core/text_util.h"

namespace setupdesk {

void ReadPanelResolution(LoadState& s, FileStore& store) {
  // A missing file, section or key also gives an empty string and so ends as 0.
  const std::string size = IniDocument(PanelConfigPath(s), store).ReadIniString("Vcockpit02", "size_mm");
  if (size.empty()) {
    s.panelResolution = 0;
  } else {
    // "512,512" gives 1 and "1024,1024" gives 2.
    s.panelResolution = ToLower(size).find("512") != std::string::npos ? 1 : 2;
  }
}

void ReadModelChoice(LoadState& s, FileStore& store) {
  struct Model {
    std::string_view name;
    int16_t choice;
  };
  constexpr std::array<Model, 5> kModels{{{"767300", 0},
                                          {"767300vc", 1},
                                          {"767300vcwv", 2},
                                          {"767300vc_hr", 1},
                                          {"767300vcwv_hr", 2}}};
  const std::string name =
      ToLower(IniDocument(ModelConfigPath(s), store).ReadIniString("models", "normal"));
  for (const Model& m : kModels) {
    // An unlisted or missing name matches nothing, so modelChoice keeps the value it had.
    if (name == m.name) s.modelChoice = m.choice;
  }
}

}  // namespace setupdesk
