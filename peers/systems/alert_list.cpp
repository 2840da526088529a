/*
 * Writes crew alerts into the record while owning their characters: the record holds pointers into
 * texts_, so both must change together. SystemsPeer's two methods fetch the record only while the
 * peer runs and report false without one.
 */
#include "peers/systems/alert_list.h"

#include "peers/systems/systems_peer.h"

namespace systems {

bool AlertList::Set(AlertRecord& record, int entry, int32_t level, std::optional<std::string_view> text) {
  if (entry < 0 || entry >= ALERT_ENTRY_COUNT) return false;
  AlertEntry& e = record.alertEntries[entry];
  e.level = level;
  if (text) {
    texts_[static_cast<size_t>(entry)].assign(text->data(), text->size());
    // Taken anew after the assign, which may move the characters. An empty text still gives a
    // non-null pointer, unlike no text.
    e.text = texts_[static_cast<size_t>(entry)].c_str();
  } else {
    texts_[static_cast<size_t>(entry)].clear();
    e.text = nullptr;
  }
  record.updateBits |= ALERT_UPDATE_ALL;
  return true;
}

void AlertList::Clear(AlertRecord& record) {
  // The pointers are cleared first, so none is left on a text that Reset empties.
  for (AlertEntry& e : record.alertEntries) e = {0, nullptr};
  Reset();
  record.updateBits |= ALERT_UPDATE_ALL;
}

void AlertList::Reset() {
  for (std::string& t : texts_) t.clear();
}

bool SystemsPeer::SetAlert(int entry, int32_t level, std::optional<std::string_view> text) {
  AlertRecord* record = Running() ? Block()->alerts() : nullptr;
  return record != nullptr && alerts_.Set(*record, entry, level, text);
}

bool SystemsPeer::ClearAlerts() {
  AlertRecord* record = Running() ? Block()->alerts() : nullptr;
  if (record == nullptr) return false;
  alerts_.Clear(*record);
  return true;
}

}  // namespace systems
