// Membership in a comma-separated text such as a procedure's runway list.
#pragma once

#include <cstdint>

// 1 when the list is null or one of its items equals the name exactly; items of
// 50 characters or more are never equal.
int32_t IsInCommaList(const char* name, const char* list);
