/*
 * Keeps a design's equipment as a packed array in which the first empty Id ends the used part.
 * Appending, the capacity test and the removals all rely on that packing, so they look for the
 * first empty entry or only at the last one. Readers check the position before indexing, then hand
 * the stored location value to the lookup in locations.h for names, rear marks and splits.
 * Insertion by name builds that value first and then takes the same path as insertion by value.
 */
#include "model/equipment_list.h"

#include "catalog/catalog.h"
#include "model/locations.h"

namespace torva {
namespace {

bool InRange(int pos) { return pos >= 0 && pos < kEquipmentListSize; }

}  // namespace

// Without the self-assignment test, Reset would empty the source before it was copied. Empty
// entries of the other list are skipped, so their Location here keeps whatever it held before.
EquipmentList& EquipmentList::operator=(const EquipmentList& other) {
  if (this == &other) return *this;
  Reset();
  for (std::size_t i = 0; i < EIL.size(); ++i)
    if (other.EIL[i].EquipmentTableIndex != kEmptyEntry) EIL[i] = other.EIL[i];
  return *this;
}

void EquipmentList::Reset() {
  for (auto& entry : EIL) entry.EquipmentTableIndex = kEmptyEntry;
}

EquipmentInLocation3 EquipmentList::SetAnother(int pos) const {
  if (!InRange(pos)) return {};
  return EIL[static_cast<std::size_t>(pos)];
}

bool EquipmentList::IsNull(int pos) const {
  return !InRange(pos) || EIL[static_cast<std::size_t>(pos)].EquipmentTableIndex == kEmptyEntry;
}

int EquipmentList::GetETI(int pos) const {
  if (!InRange(pos)) return kEmptyEntry;
  return EIL[static_cast<std::size_t>(pos)].EquipmentTableIndex;
}

int EquipmentList::GetLocationValue(int pos) const {
  if (!InRange(pos)) return -1;
  return EIL[static_cast<std::size_t>(pos)].Location;
}

std::string_view EquipmentList::GetLocation(int pos) const {
  if (!InRange(pos)) return {};
  return LocLookup.NameFromIndex(EIL[static_cast<std::size_t>(pos)].Location);
}

std::string_view EquipmentList::CopyLoc(int pos) const { return SlotCode(GetLocation(pos)); }

std::string_view EquipmentList::LocNoRear(int pos) const { return WithoutRearMark(GetLocation(pos)); }

// The shift leaves the last entry doubled in places 51 and 52, so the final line empties 52. This
// also holds for a full list.
void EquipmentList::Delete(int pos) {
  if (!InRange(pos)) return;
  for (std::size_t i = static_cast<std::size_t>(pos); i + 1 < EIL.size(); ++i) EIL[i] = EIL[i + 1];
  EIL.back().EquipmentTableIndex = kEmptyEntry;
}

// Looking at the last entry is enough because used entries are packed at the front.
bool EquipmentList::LocationsAvailable() const { return EIL.back().EquipmentTableIndex == kEmptyEntry; }

// The location index sits in the low byte and the first location's slot count above it, which is
// why they can be joined with OR: index 5 with 3 slots is 5 | 768 = 773.
void EquipmentList::InsertAt(int pos, int id, std::string_view location, int splitCount256) {
  InsertValueAt(pos, id, static_cast<std::int16_t>(LocLookup.IndexFromName(location) | splitCount256));
}

// Copying runs from the end down, so each entry is read before it is overwritten. Keep pos at or
// below UsedCount(): beyond it an empty entry would stand before the new one, and walks would stop
// there.
void EquipmentList::InsertValueAt(int pos, int id, std::int16_t locationValue) {
  if (!InRange(pos)) return;
  for (std::size_t i = EIL.size() - 1; i > static_cast<std::size_t>(pos); --i) EIL[i] = EIL[i - 1];
  auto& entry = EIL[static_cast<std::size_t>(pos)];
  entry.EquipmentTableIndex = static_cast<std::int16_t>(id);
  entry.Location = locationValue;
}

int EquipmentList::Insert(int id, std::string_view location, int splitCount256) {
  return InsertValue(id, static_cast<std::int16_t>(LocLookup.IndexFromName(location) | splitCount256));
}

// On a full list UsedCount() is 53, so -1 is returned and nothing is written.
int EquipmentList::InsertValue(int id, std::int16_t locationValue) {
  const int pos = UsedCount();
  if (pos >= kEquipmentListSize) return -1;
  auto& entry = EIL[static_cast<std::size_t>(pos)];
  entry.EquipmentTableIndex = static_cast<std::int16_t>(id);
  entry.Location = locationValue;
  return pos;
}

bool EquipmentList::RearFiring(int pos) const { return InRange(pos) && LocLookup.RearFiring(GetLocationValue(pos)); }

bool EquipmentList::SplitLocation(int pos) const {
  return InRange(pos) && LocLookup.SplitLocation(GetLocationValue(pos));
}

// The count is returned as stored; the evaluation clamps it to the entry's own slots when it
// counts them.
int EquipmentList::CritsFirstLocation(int pos) const {
  if (!InRange(pos)) return 0;
  return Locations::CritsFirstLocation(GetLocationValue(pos));
}

SplitPart EquipmentList::SplitFirst(int pos) const {
  return {SplitFirstName(GetLocation(pos)), CritsFirstLocation(pos)};
}

std::string_view EquipmentList::SplitSecond(int pos) const { return SplitSecondName(GetLocation(pos)); }

int EquipmentList::UsedCount() const {
  int n = 0;
  while (n < kEquipmentListSize && EIL[static_cast<std::size_t>(n)].EquipmentTableIndex != kEmptyEntry) ++n;
  return n;
}

// Each turn either shortens the list or advances pos, so the loop ends even when every entry goes.
// The order of the entries that stay is kept.
template <typename Predicate>
void EquipmentList::RemoveWhere(Predicate shouldGo) {
  // A deleted entry's successor moves into its place, so the same position is looked at again.
  int pos = 0;
  while (pos < kEquipmentListSize && !IsNull(pos)) {
    if (shouldGo(EIL[static_cast<std::size_t>(pos)]))
      Delete(pos);
    else
      ++pos;
  }
}

void EquipmentList::RemoveArmEntries() {
  RemoveWhere([](const EquipmentInLocation3& e) { return Locations::IsArm(e.Location); });
}

// FindEquipment turns the Id into a table row, which is a different number. An Id without a row
// there is kept.
void EquipmentList::RemoveArmJumpJets() {
  RemoveWhere([](const EquipmentInLocation3& e) {
    if (!Locations::IsArm(e.Location)) return false;
    const int row = FindEquipment(e.EquipmentTableIndex);
    return row >= 0 && EquipmentTable[static_cast<std::size_t>(row)].Has(JumpJet);
  });
}

}  // namespace torva
