// A header's share of the planted state.
#pragma once

#include <cstdint>

inline int32_t g_inlineCounter = 0;  // reported
inline constexpr int32_t kInlineLimit = 4;
extern int32_t g_declaredElsewhere;
struct Holder {
  int32_t value = 0;
};
