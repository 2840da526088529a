/*
 * Adds the plan command, which compares two figures and stops the run when the condition holds.
 * Each side is a literal number or a named scenario value, and an optional margin is added to the
 * right one. The handler returns false both for a refused plan and for a command it cannot
 * evaluate; the error text tells them apart.
 */
#include "simhost/plan_check_commands.h"

#include <optional>
#include <string>
#include <vector>

#include "simhost/formatted_text.h"
#include "simhost/scenario.h"
#include "simhost/scenario_values.h"

namespace sim {

// The word the run's log carries for a plan refused before flight.
inline constexpr const char* kPlanRejected = "flight rejected: ";

void AddPlanCheckCommands(ScenarioRunner& runner, const ScenarioValues& values) {
  ScenarioRunner* r = &runner;
  runner.AddCommand(
      "plan",
      "reject-if VALUE OP VALUE|NUMBER [+ NUMBER] \"REASON\" (stops the run before the flight, logging \"flight "
      "rejected: REASON\", when the condition holds; an unknown value fails the run)",
      [r, values](const std::vector<std::string>& a, std::string* e) {
        double margin = 0;
        // The word count is tested first, so a[4] and a[5] are read only when they exist.
        const bool withMargin = a.size() == 7 && a[4] == "+" && ScenarioRunner::ParseNumber(a[5], &margin);
        if ((a.size() != 5 && !withMargin) || a[0] != "reject-if") {
          *e = "expected reject-if VALUE OP VALUE|NUMBER [+ NUMBER] \"REASON\"";
          return false;
        }
        const std::string& reason = a.back();
        auto read = [&](const std::string& word) -> std::optional<double> {
          double n = 0;
          if (ScenarioRunner::ParseNumber(word, &n)) return n;
          return ReadScenarioValue(values, word);
        };
        const std::optional<double> left = read(a[1]);
        std::optional<double> right = read(a[3]);
        // With a right value of 10000 and a margin of 500, the left one is compared with 10500,
        // which is also the figure logged.
        if (right) *right += margin;
        bool known = left && right;
        // An absent value short-circuits before it is dereferenced; Compare gets known so that it
        // can report an operator it does not know.
        const bool holds = known && ScenarioRunner::Compare(*left, a[2], *right, &known);
        if (!known) {
          *e = "unknown value or operator: " + a[1] + " " + a[2] + " " + a[3];
          return false;
        }
        if (!holds) return true;
        const std::string why = Format("%s%s (%s %g %s %s %g)", kPlanRejected, reason.c_str(), a[1].c_str(), *left,
                                       a[2].c_str(), a[3].c_str(), *right);
        r->Log() << why << "\n";
        *e = why;
        return false;
      });
}

}  // namespace sim
