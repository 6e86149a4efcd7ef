/*
 * Maps name keys to places in a hash table with linear probing. FindOrAdd looks a key up and,
 * before an addition would pass half full, has Grow rehash everything; Reserve does that growth
 * beforehand.
 */
#include "save_slots.h"

#include <cstring>
#include <functional>

namespace torva::cli {

SaveKey SaveKey::Of(std::string_view name) {
  // Chars starts zeroed, so the unused tail is equal for equal names and the whole array can be
  // compared and hashed.
  SaveKey key;
  const std::string_view first = name.substr(0, kNameKeyLength);
  std::memcpy(key.Chars.data(), first.data(), first.size());
  return key;
}

SaveSlots::Entry& SaveSlots::EntryFor(const SaveKey& key) {
  const std::size_t mask = entries_.size() - 1;
  std::size_t at = std::hash<std::string_view>{}(std::string_view(key.Chars.data(), key.Chars.size())) & mask;
  while (entries_[at].Used && !(entries_[at].Key == key)) at = (at + 1) & mask;
  return entries_[at];
}

std::pair<std::uint64_t, bool> SaveSlots::FindOrAdd(const SaveKey& key, std::uint64_t slot) {
  Entry* entry = &EntryFor(key);
  if (entry->Used) return {entry->Slot, false};
  // The 513th name in 1024 entries gives 1026, so the table doubles; free entries always remain to
  // end a probe.
  if ((used_ + 1) * 2 > entries_.size()) {
    Grow(entries_.size() * 2);
    // Grow replaced the array, so the earlier pointer is no longer valid.
    entry = &EntryFor(key);
  }
  *entry = {key, true, slot};
  ++used_;
  return {slot, true};
}

void SaveSlots::Reserve(std::size_t names) {
  std::size_t size = entries_.size();
  while (size / 2 < names) size *= 2;
  if (size > entries_.size()) Grow(size);
}

void SaveSlots::Grow(std::size_t size) {
  Entries old(size);
  old.swap(entries_);
  for (const Entry& entry : old)
    if (entry.Used) EntryFor(entry.Key) = entry;
}

}  // namespace torva::cli
