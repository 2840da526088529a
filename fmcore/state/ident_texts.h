// The IDENT page's NAV DATA, OP PROGRAM and CO DATA texts, read from the IDENT
// file with each state load (LoadIdentTexts); empty until then. Part of the
// module state.
#pragma once

struct IdentTexts {
  char navData[25] = {};    // 24 characters
  char opProgram[25] = {};  // 24 characters
  char coData[10] = {};     // 9 characters

  bool operator==(const IdentTexts&) const = default;
};
