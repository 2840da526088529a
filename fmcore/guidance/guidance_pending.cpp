// Empty bodies of guidance's functions that are declared but not built yet; the
// guidance cycle calls them in its order and each does nothing until its own
// file replaces it here.
#include "fmcore/guidance/guidance_tick.h"
