// Compiled for a 32-bit target only (syntax check): every layout assertion of the
// shared records that needs 4-byte pointers is evaluated here.
#include "common/systems/systems_block.h"

static_assert(sizeof(void*) == 4, "this check is built for a 32-bit target");
static_assert(sizeof(SystemsBlock) == 308, "the block is 308 bytes");
static_assert(sizeof(SystemsServiceRecord) == 0x3a4, "no padding after soundControl");
static_assert(sizeof(SystemsRecord) == 0x480, "no padding after the export words");
static_assert(sizeof(CduScreenBuffer) == 3648, "the screen is 3648 bytes");
static_assert(sizeof(FmcPointerTable) == 60 && sizeof(CduInputTable) == 72, "pointer tables");
