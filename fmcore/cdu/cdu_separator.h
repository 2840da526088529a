// Where a page has its dotted separator line.
#pragma once

#include <cstdint>

enum class SeparatorKind { kNone, kLower, kMiddle, kUpperAndMiddle };

SeparatorKind SeparatorForPage(int32_t pageId);
