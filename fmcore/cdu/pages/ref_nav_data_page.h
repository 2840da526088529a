// REF NAV DATA: a fixed page of the headings of a navigation data query (ident,
// latitude, longitude) and the way back to the index. It reads no record and
// takes nothing from the scratchpad.
#pragma once

void BuildRefNavDataPage();

// 6L returns to INIT/REF INDEX; every other key does nothing.
void OnRefNavDataLineSelect(int row, bool right);
