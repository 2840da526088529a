// The loading program may use the host's win part.
#include "host/win/windows.h"
#include "setupdesk/core/load_sheet.h"
