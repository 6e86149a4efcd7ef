#pragma once
// The per-location slot table: for each of the eight locations its code, the slots used and the
// slots an empty design has free there. The evaluation fills the used counts; the arm capacity
// follows the mech type (11, or 2 for the front legs of a four-legged design).

#include <array>
#include <cstdint>
#include <string_view>

#include "catalog/fixed_text.h"

namespace torva {

using LocationCode = FixedText<3>;

// Rows of the table, in table order.
enum CritRow : int { RowLT = 0, RowRT, RowLA, RowRA, RowCT, RowLL, RowRL, RowH };
inline constexpr int kCritRows = 8;
inline constexpr int kArmCapacity = 11;
inline constexpr int kFrontLegCapacity = 2;

// The codes offered for a placement, in row order.
struct LocationCodeList {
  std::array<LocationCode, kCritRows> Codes{};
  int Count = 0;

  const LocationCode* begin() const { return Codes.data(); }
  const LocationCode* end() const { return Codes.data() + Count; }
  bool Empty() const { return Count == 0; }
  bool Contains(std::string_view code) const;
};

struct FreeCritRow {
  LocationCode Code;
  std::int16_t Used = 0;
  std::int16_t Capacity = 0;
};

class FreeCritTable {
 public:
  FreeCritTable();

  // The row whose code equals the text, without regard to case; -1 when none does.
  static int RowOf(std::string_view code);
  static std::string_view CodeOf(int row);

  void ResetUsed();
  // Codes that match no row change nothing.
  void AddUsed(std::string_view code, int n);
  void SubtractUsed(std::string_view code, int n);
  void AddUsedAt(int row, int n);
  // Capacity - Used of the row; 0 when no row has the code.
  int FreeIn(std::string_view code) const;
  int TotalUsed() const;
  bool AnyOverfull() const;
  // The codes of the rows with at least n free slots, in row order.
  LocationCodeList OfferLocations(int n) const;
  void SetArmCapacity(int capacity);
  int TotalCapacity() const;

  const FreeCritRow& Row(int row) const { return Rows[static_cast<std::size_t>(row)]; }
  int UsedIn(std::string_view code) const;
  int CapacityOf(std::string_view code) const;

  std::array<FreeCritRow, kCritRows> Rows;
};

// A code text as the table stores it (at most two characters).
LocationCode MakeLocationCode(std::string_view code);

}  // namespace torva
