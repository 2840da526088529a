/*
 * Registers the command that writes one crew alert entry or clears the list through the systems
 * peer, and reports an error when the peer refuses.
 */
#include "simhost/alert_commands.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "peers/systems/systems_peer.h"
#include "simhost/scenario.h"

namespace sim {
namespace {

// Refuses fractions such as 3.5 and checks the range before the cast, so the bounds used here keep
// the result within an int. On failure out is left alone.
bool WholeNumber(const std::string& word, double low, double high, int* out) {
  double v = 0;
  if (!ScenarioRunner::ParseNumber(word, &v) || v != std::trunc(v) || v < low || v > high) return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

void AddAlertCommands(ScenarioRunner& runner, systems::SystemsPeer& peer) {
  runner.AddCommand(
      "alert",
      "ENTRY LEVEL \"TEXT\" | ENTRY LEVEL no-text | clear (crew alert entry 0..9: level 0 and 1 caution, 2 "
      "warning, another ends the list; no-text leaves the entry without a text)",
      [&peer](const std::vector<std::string>& a, std::string* e) {
        if (a.size() == 1 && a[0] == "clear") {
          if (!peer.ClearAlerts()) *e = "the systems module is not running";
          return e->empty();
        }
        int entry = 0, level = 0;
        if (a.size() != 3 || !WholeNumber(a[0], 0, ALERT_ENTRY_COUNT - 1, &entry) ||
            !WholeNumber(a[1], -1000000, 1000000, &level)) {
          *e = "expected ENTRY (0..9) LEVEL \"TEXT\"|no-text, or clear";
          return false;
        }
        // An empty optional means the entry has no text, which differs from an empty quoted text.
        // The view points into a[2] and is valid only during this call.
        std::optional<std::string_view> text;
        if (a[2] != "no-text") text = a[2];
        if (!peer.SetAlert(entry, level, text)) {
          *e = "the systems module is not running";
          return false;
        }
        return true;
      });
}

}  // namespace sim
