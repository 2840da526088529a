// Reading blank-separated words of any length into fixed buffers: the part that
// fits is kept, the rest of the word is passed over.
#pragma once

#include <cstddef>

// Skips blanks, copies the next word (cut to size - 1 characters) and moves
// `text` past the whole word. False when no word is left.
bool NextWord(const char*& text, char* out, size_t size);

template <size_t N>
bool NextWord(const char*& text, char (&out)[N]) {
  return NextWord(text, out, N);
}
