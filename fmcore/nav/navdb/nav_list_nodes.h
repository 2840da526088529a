// Growing and shrinking the database lists, one fixed global memory block per
// record (the loader takes its records from larger blocks: nav_record_blocks.h).
// Each list is designated by its last record.
#pragma once

#include "common/fmc/nav_database_records.h"

// Appends n zeroed records after last (the first record when last is null) and
// returns the new last record. When memory runs out, fewer are appended and the
// result is the last record actually there (possibly last itself, or null).
AirportRunwayNode* GrowRunwayList(AirportRunwayNode* last, int n);
NavaidRecord* GrowNavaidList(NavaidRecord* last, int n);
NavFixRecord* GrowFixList(NavFixRecord* last, int n);

// Unlinks n records from the end and frees those Grow made (the loader's records
// are freed with the database's blocks); returns the new last record, or null when the
// list became empty.
AirportRunwayNode* ShrinkRunwayList(AirportRunwayNode* last, int n);
NavaidRecord* ShrinkNavaidList(NavaidRecord* last, int n);
NavFixRecord* ShrinkFixList(NavFixRecord* last, int n);
