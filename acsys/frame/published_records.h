// The records and storage acsys hands to the other modules through SystemsRecord.
#pragma once

struct SystemsRecord;

namespace acsys {

struct PublishedStorage;

// Performance model, air data, descent path storage and the module-start values.
void PublishModuleRecords(PublishedStorage* storage, SystemsRecord* systems);
// Traffic array, traffic count and advisory.
void PublishTrafficStorage(PublishedStorage* storage, SystemsRecord* systems);
// Every pointer and count published above and by the navigation arrays, back to 0.
void ClearPublishedRecords(SystemsRecord* systems);

}  // namespace acsys
