// Empty bodies of the CDU's functions that are declared but not built yet; each
// changes nothing until its own file replaces it here.
#include "fmcore/cdu/page_data.h"

void ReleasePageData() {}
