// Fixed-column fields of the navigation data lines. A field is read on its own:
// columns past the end of the line read as empty, so a short line gives empty
// texts and zeros, never what an earlier line held there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The characters of columns [column, column + width) that the line holds.
std::string_view NavField(const char* line, size_t length, size_t column, size_t width);

// Copies the field character for character and terminates it after its last
// character; out must hold field.size() + 1 bytes.
void CopyNavText(char* out, std::string_view field);

// Decimal digits after optional leading blanks, up to the first other character;
// 0 without digits.
int32_t NavUnsignedField(std::string_view field);
// The same with an optional sign before the digits.
int32_t NavSignedField(std::string_view field);
// A decimal number after optional leading blanks: optional sign, digits, point,
// exponent; 0 when the field holds no number or one out of range.
double NavRealField(std::string_view field);

int16_t ClampToInt16(int32_t value);

// What an snprintf into size bytes left in the buffer, from its result.
int WrittenLength(int snprintfResult, size_t size);
