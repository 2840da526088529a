// Internal: profile reads taken as one sequence (host_profile_begin/_end). While
// a thread holds a sequence for a path, the first read of that path finds and
// checks the file as usual and the following reads take the same document, with
// no look at the disk; a write through the profile functions ends that until the
// next read. Not for modules.
#pragma once

#include <memory>
#include <optional>

#include "host/win/ini.h"

namespace host::detail {

// What the calling thread's sequence for the path holds: the document (null for a
// missing file) once a read has taken it; nullopt when there is no sequence for
// the path or it must look at the file again.
std::optional<std::shared_ptr<const IniFile>> HeldProfile(const char* path);
// Keeps the document a read found for the path, when the thread holds a sequence
// for it. `writes` is ProfileWrites() from before the file was looked at.
void HoldProfile(const char* path, std::shared_ptr<const IniFile> ini, uint64_t writes);
// Counts the writes through the profile functions, in every thread.
uint64_t ProfileWrites();
void NoteProfileWrite();

}  // namespace host::detail
