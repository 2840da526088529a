// geomag_tables <coefficients.txt> <output.cpp>
// Turns the coefficient text file into a C++ source of constant tables. Writes
// through a temporary file so a failed run never leaves a half-written source.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "coefficient_file.h"

namespace {

// Fails on text of 1 MiB (1048576 bytes) or more, though only after reading it all. An empty file
// passes here and is then refused by the parser, since model 1 is missing.
bool ReadSmallFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buf;
  buf << in.rdbuf();
  text = buf.str();
  return text.size() < (1u << 20);
}

bool WriteWhole(const std::string& path, const std::string& text) {
  // Kept beside the output, so that the rename stays within one folder.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    // Checked after the flush, as a failed write may not show while the text is still buffered.
    // Leaving the block closes the stream before the rename.
    if (!out) {
      out.close();
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means wrong usage, 1 a failed read, parse or write.
  if (argc != 3) {
    std::cerr << "usage: geomag_tables <coefficients.txt> <output.cpp>\n";
    return 2;
  }
  std::string text;
  if (!ReadSmallFile(argv[1], text)) {
    std::cerr << "geomag_tables: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<geomag_tables::CoefficientSet> sets;
  std::string error;
  if (!geomag_tables::ParseCoefficientFile(text, sets, error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  if (!WriteWhole(argv[2], geomag_tables::GenerateTableSource(sets))) {
    std::cerr << "geomag_tables: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
