// The state layer takes no host header.
#pragma once

#include "host/win/windows.h"
