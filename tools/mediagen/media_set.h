// Every media file the loading program names, as file name and bytes.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace mediagen {

struct MediaFile {
  std::string name;  // in the Media folder
  std::string bytes;
};

// The whole set; each picture is checked by reading it back. False (with the
// reason) when a file could not be made exactly.
bool BuildMediaSet(std::vector<MediaFile>& files, QString& error);

}  // namespace mediagen
