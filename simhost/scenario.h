// Scenario scripts: one command a line, so that the same files serve as the demo
// and as end-to-end tests. '#' starts a comment; words are split on blanks, and a
// word in double quotes may hold blanks ("\n" inside quotes is a line break).
//
// The runner knows the simulator's own commands; the systems peer and later the
// modules' helpers add theirs with AddCommand. Any failed "expect" makes the run
// fail; an unknown command or a bad argument stops it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace sim {

class Simulator;

struct ScenarioContext {
  Simulator* sim = nullptr;
  std::filesystem::path moduleDir;  // where "load NAME" finds NAME.so
  std::filesystem::path outDir;     // where snapshots and dumps go
  std::ostream* out = nullptr;      // the run's log
};

class ScenarioRunner {
 public:
  // A handler gets the words after the command; it returns false with *error set
  // on a usage error. Expectations report through Expect().
  using Handler = std::function<bool(const std::vector<std::string>& args, std::string* error)>;

  explicit ScenarioRunner(ScenarioContext ctx);

  void AddCommand(const std::string& name, const std::string& usage, Handler handler);

  // Runs a whole script; false when a command failed or any expectation failed.
  bool RunFile(const std::filesystem::path& file);
  bool RunText(const std::string& text, const std::string& sourceName = "<text>");
  bool RunLine(const std::string& line);

  // Records the result of one expectation with the text shown when it fails.
  void Expect(bool ok, const std::string& what);

  // One line per command: its name and usage.
  std::string Usage() const;

  int ExpectationsPassed() const { return passed_; }
  int ExpectationsFailed() const { return failed_; }
  int CommandErrors() const { return errors_; }
  std::ostream& Log();
  ScenarioContext& Context() { return ctx_; }

  static std::vector<std::string> SplitWords(const std::string& line, std::string* error);
  // Numbers as scenarios write them: decimal, 0x hex, or a float.
  static bool ParseNumber(const std::string& word, double* value);
  // Durations: "250" or "250ms", "10s", "1.5s", "2min", in milliseconds, at most
  // one day (kMaxDurationMs). False with *error, when given, for anything else.
  static constexpr uint64_t kMaxDurationMs = 24ull * 60 * 60 * 1000;
  static bool ParseDuration(const std::string& word, uint64_t* ms, std::string* error = nullptr);
  // "==", "!=", "<", "<=", ">", ">=" between numbers (equality within 1e-6 relative)
  static bool Compare(double actual, const std::string& op, double expected, bool* known);

 private:
  void AddBuiltins();
  struct Command {
    std::string usage;
    Handler handler;
  };
  ScenarioContext ctx_;
  std::map<std::string, Command> commands_;
  std::string where_;
  int passed_ = 0;
  int failed_ = 0;
  int errors_ = 0;
};

}  // namespace sim
