/*
 * Tallies the slots used at eight body locations against what each can hold. The counting calls
 * that take a code find their row through one numeric key, so an unknown code ends as row -1 and
 * adds nothing. Used counts are recorded as they come, even past a capacity, and FreeIn and
 * AnyOverfull judge them afterwards. A recount starts with ResetUsed, which leaves the capacities
 * alone.
 */
#include "model/free_crit_table.h"

namespace torva {
namespace {

struct RowDefault {
  const char* code;
  std::int16_t capacity;
};
// The order must match CritRow, because SetArmCapacity reaches the arms through RowLA and RowRA.
// With arms of 11 the capacities add up to 53, with arms of 2 to 35.
constexpr std::array<RowDefault, kCritRows> kRowDefaults = {{
    {"LT", 12}, {"RT", 12}, {"LA", kArmCapacity}, {"RA", kArmCapacity}, {"CT", 2}, {"LL", 2}, {"RL", 2}, {"H", 1},
}};

constexpr char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameCode(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

}  // namespace

// Stops before the last element of Chars, so a longer name is cut rather than refused: "RT(R)"
// becomes "RT".
LocationCode MakeLocationCode(std::string_view code) {
  LocationCode text;
  for (std::size_t i = 0; i < code.size() && i + 1 < sizeof(text.Chars); ++i) text.Chars[i] = code[i];
  return text;
}

bool LocationCodeList::Contains(std::string_view code) const {
  for (const LocationCode& c : *this)
    if (SameCode(c.view(), code)) return true;
  return false;
}

FreeCritTable::FreeCritTable() {
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    Rows[i].Code = LocationCode(kRowDefaults[i].code);
    Rows[i].Used = 0;
    Rows[i].Capacity = kRowDefaults[i].capacity;
  }
}

// Every code is one or two letters: its length and its letters in upper case make one number, so
// that finding a row is comparing numbers.
constexpr unsigned CodeKey(std::string_view code) {
  unsigned key = static_cast<unsigned>(code.size());
  for (std::size_t i = 0; i < code.size(); ++i)
    key |= static_cast<unsigned>(static_cast<unsigned char>(Upper(code[i]))) << (8 * (i + 1));
  return key;
}

constexpr std::array<unsigned, kCritRows> kRowKeys = [] {
  std::array<unsigned, kCritRows> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = CodeKey(kRowDefaults[i].code);
  return keys;
}();

// The length check also bounds the shift in CodeKey, where a fourth letter would be shifted by 32
// bits. Both "lt" and "LT" give 0x544C02 and so row 0.
int FreeCritTable::RowOf(std::string_view code) {
  if (code.empty() || code.size() > 2) return -1;
  const unsigned key = CodeKey(code);
  for (int i = 0; i < kCritRows; ++i)
    if (kRowKeys[static_cast<std::size_t>(i)] == key) return i;
  return -1;
}

std::string_view FreeCritTable::CodeOf(int row) {
  if (row < 0 || row >= kCritRows) return {};
  return kRowDefaults[static_cast<std::size_t>(row)].code;
}

void FreeCritTable::ResetUsed() {
  for (auto& row : Rows) row.Used = 0;
}

// n may be negative, which is how SubtractUsed works. The count is not clamped to the capacity,
// since AnyOverfull has to see the excess.
void FreeCritTable::AddUsedAt(int row, int n) {
  if (row < 0 || row >= kCritRows) return;
  auto& r = Rows[static_cast<std::size_t>(row)];
  r.Used = static_cast<std::int16_t>(r.Used + n);
}

void FreeCritTable::AddUsed(std::string_view code, int n) { AddUsedAt(RowOf(code), n); }

void FreeCritTable::SubtractUsed(std::string_view code, int n) { AddUsedAt(RowOf(code), -n); }

// Negative for an overfull location: CT with 3 used gives 2 - 3 = -1. A result of 0 means either a
// full location or an unknown code.
int FreeCritTable::FreeIn(std::string_view code) const {
  const int row = RowOf(code);
  if (row < 0) return 0;
  return Row(row).Capacity - Row(row).Used;
}

int FreeCritTable::UsedIn(std::string_view code) const {
  const int row = RowOf(code);
  return row < 0 ? 0 : Row(row).Used;
}

int FreeCritTable::CapacityOf(std::string_view code) const {
  const int row = RowOf(code);
  return row < 0 ? 0 : Row(row).Capacity;
}

int FreeCritTable::TotalUsed() const {
  int total = 0;
  for (const auto& row : Rows) total += row.Used;
  return total;
}

int FreeCritTable::TotalCapacity() const {
  int total = 0;
  for (const auto& row : Rows) total += row.Capacity;
  return total;
}

bool FreeCritTable::AnyOverfull() const {
  for (const auto& row : Rows)
    if (row.Used > row.Capacity) return true;
  return false;
}

// With nothing used and arms of 11, n = 3 offers LT, RT, LA and RA. Even n = 0 leaves out an
// overfull row.
LocationCodeList FreeCritTable::OfferLocations(int n) const {
  LocationCodeList list;
  for (const auto& row : Rows)
    if (row.Capacity - row.Used >= n) list.Codes[static_cast<std::size_t>(list.Count++)] = row.Code;
  return list;
}

// Used is kept, so lowering the capacity can overfill an arm: 5 used slots fit in 11 but not in 2.
void FreeCritTable::SetArmCapacity(int capacity) {
  Rows[RowLA].Capacity = static_cast<std::int16_t>(capacity);
  Rows[RowRA].Capacity = static_cast<std::int16_t>(capacity);
}

}  // namespace torva
