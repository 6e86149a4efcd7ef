#pragma once
// The installed equipment of one design: 53 entries {catalogue Id, location value}, used entries
// packed at the front, -1 marking an empty entry. A fixed array that never allocates; what the ids
// weigh and where their slots count is the evaluation's business (evaluation.h).

#include <array>
#include <cstdint>
#include <string_view>

namespace torva {

inline constexpr int kEquipmentListSize = 53;
inline constexpr std::int16_t kEmptyEntry = -1;

struct EquipmentInLocation3 {
  std::int16_t EquipmentTableIndex = kEmptyEntry;  // catalogue Id, or -1
  std::int16_t Location = -1;                      // location value (locations.h)

  friend bool operator==(const EquipmentInLocation3&, const EquipmentInLocation3&) = default;
};

// A split placement: the first location's name and the slots that lie in it.
struct SplitPart {
  std::string_view Name;
  int Crits = 0;
};

// Invariant: entries 0 .. n-1 are used and n .. 52 are empty; every operation here keeps it, and
// the first empty entry ends every walk. Emptying an entry touches only its Id, never its Location.
class EquipmentList {
 public:
  EquipmentList() { Reset(); }
  EquipmentList(const EquipmentList& other) { *this = other; }
  // Reset, then the other list's used entries to the same positions.
  EquipmentList& operator=(const EquipmentList& other);

  void Reset();

  // Positions are 0 .. 52; anything else reads as empty and changes nothing.
  EquipmentInLocation3 SetAnother(int pos) const;
  bool IsNull(int pos) const;
  int GetETI(int pos) const;
  // The slot-table key of the entry ("RT(R)" -> "RT"); empty when its location names nothing.
  std::string_view CopyLoc(int pos) const;
  std::string_view LocNoRear(int pos) const;
  // The entry's location name; empty outside 0 .. 52 or when the value names no location.
  std::string_view GetLocation(int pos) const;
  int GetLocationValue(int pos) const;

  // Entries after pos move down one place; entry 52 becomes empty.
  void Delete(int pos);
  // One more entry fits.
  bool LocationsAvailable() const;
  // Entries pos .. 51 move up (entry 52 is dropped), then pos holds the id at the named location;
  // splitCount256 is the first location's slot count times 256, or 0.
  void InsertAt(int pos, int id, std::string_view location, int splitCount256 = 0);
  // The same with a location value already made (an entry put back exactly as it was).
  void InsertValueAt(int pos, int id, std::int16_t locationValue);
  // The first empty entry becomes the id at the named location; its position, or -1 when full.
  int Insert(int id, std::string_view location, int splitCount256 = 0);
  // The same with a location value already made (a record read from a file, a moved entry).
  int InsertValue(int id, std::int16_t locationValue);

  bool RearFiring(int pos) const;
  bool SplitLocation(int pos) const;
  int CritsFirstLocation(int pos) const;
  SplitPart SplitFirst(int pos) const;
  std::string_view SplitSecond(int pos) const;

  // Removes every entry located exactly at "RA" or "LA".
  void RemoveArmEntries();
  // Removes every jump jet located exactly at "RA" or "LA".
  void RemoveArmJumpJets();

  // Number of used entries (the position of the first empty one).
  int UsedCount() const;

  // The raw entries, as a mech file record stores them.
  std::array<EquipmentInLocation3, kEquipmentListSize> EIL;

 private:
  template <typename Predicate>
  void RemoveWhere(Predicate shouldGo);
};

}  // namespace torva
