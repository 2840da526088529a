// Reading the plain decimal numbers of the navigation data columns ("-122.309700",
// "47", ".5") quickly and to the same bit as the C library's readers.
#pragma once

#include <cstddef>

// An optional sign, digits and an optional fraction, from text up to end or the
// first character that is none of these. Gives the nearest double, which is what
// strtod and std::from_chars give, but only where one exact division yields it:
// at most 19 digits whose value fits in 53 bits, at most 22 of them after the
// point. False, with value untouched, for anything else (no digit, more digits,
// or a number that goes on with an exponent or a hexadecimal prefix): the caller
// then reads the text with its own full reader.
bool ReadPlainDecimal(const char* text, const char* end, double* value);
