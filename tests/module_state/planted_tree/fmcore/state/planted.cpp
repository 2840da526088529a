// State planted for the state check's own test: the lines marked "reported"
// must be named by the check, the others must not.
#include <cstdint>

struct Counter {
  int32_t n = 0;
};

namespace {
int32_t g_hidden = 0;               // reported
const char* g_pointerToConst = "";  // reported
constexpr int32_t kLimit = 3;
const char* const kName = "a;b{c}";
int32_t Twice(int32_t v);
}  // namespace

Counter g_counter;  // reported
GAUGEHDR g_header = {1, "{;}", nullptr};
MOUSERECT g_mouse[] = {{1, 2}, {3, 4}};

int32_t Count() {
  static int32_t calls = 0;  // reported
  static const int32_t kStep = 1;
  static constexpr char kText[] = "static int x;";
  const auto add = [](int32_t v) {
    static int32_t inLambda;  // reported
    return v + inLambda;
  };
  return add(calls += kStep + kLimit + kText[0]) + Twice(kName[0]);
}

struct Table {
  static int32_t shared;  // reported
  static constexpr int32_t kSize = 2;
  static int32_t Size();
  int32_t Rows() const {
    static int32_t seen = 0;  // reported
    return seen;
  }
};
