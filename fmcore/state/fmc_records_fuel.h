// The fuel records live with the other stored records in common/fmc.
#pragma once

#include "common/fmc/fuel_records.h"
