// What the Windows stand-in's fixed memory blocks hold, for the benchmarks that
// measure a module's memory. Modules never include this.
#pragma once

#include <cstddef>

namespace host {

// Bytes of the mappings that hold the live large fixed blocks (GlobalAlloc of
// 2 MB and more): memory the process holds that malloc's statistics leave out.
size_t MappedBlockBytes();

}  // namespace host
