#include "sheets/sheet_slots.h"

#include <array>

#include "model/mech_edit_session.h"
#include "sheets/sheet_canvas.h"

namespace torva {

namespace {

struct SlotPlace {
  std::string_view Code;
  int TextColumn;
  int RowBeforeSlot1;    // slot s is printed at this row + s
  bool GapAfterSlot6;    // 12-slot tables leave a blank row between their halves
  int StartBiped;
  int StartFourLegged;
};

// In the order of SheetSlotCounters.
constexpr std::array<SlotPlace, kSheetLocations> kPlaces = {{
    {"LA", 8, 27, true, 2, 5},
    {"RA", 62, 27, true, 2, 5},
    {"H", 35, 27, false, 4, 4},
    {"LT", 8, 43, true, 1, 1},
    {"RT", 62, 43, true, 1, 1},
    {"CT", 35, 43, true, 11, 11},
    {"LL", 8, 59, false, 5, 5},
    {"RL", 62, 59, false, 5, 5},
}};

constexpr int kHeadSlot = 4;
constexpr std::uint8_t kHeadFull = 7;

// A unit of `size` slots fits when it ends by the location's last slot.
bool RoomFor(int cursor, int size, int lastSlot) { return cursor <= lastSlot && cursor + size <= lastSlot + 1; }

}  // namespace

int SheetLocationOf(std::string_view code) {
  for (int i = 0; i < kSheetLocations; ++i)
    if (kPlaces[static_cast<std::size_t>(i)].Code == code) return i;
  return -1;
}

void ResetSlotCounters(MechEditSession& session) {
  const bool fourLegged = IsFourLegged(session);
  for (int i = 0; i < kSheetLocations; ++i) {
    const SlotPlace& place = kPlaces[static_cast<std::size_t>(i)];
    session.SheetSlotCounters[static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(fourLegged ? place.StartFourLegged : place.StartBiped);
  }
}

void WriteCriticals(std::string_view code, int count, std::string_view text, MechEditSession& session) {
  const int location = SheetLocationOf(code);
  if (location < 0) return;
  const SheetCanvas& canvas = CanvasOf(session);
  const SlotPlace& place = kPlaces[static_cast<std::size_t>(location)];
  std::uint8_t& cursor = session.SheetSlotCounters[static_cast<std::size_t>(location)];
  if (location == SheetH) {
    canvas.Text(place.TextColumn, place.RowBeforeSlot1 + kHeadSlot, text);
    cursor = kHeadFull;
    return;
  }
  for (int i = 0; i < count; ++i, ++cursor) {
    const int slot = cursor;
    const int row = place.RowBeforeSlot1 + slot + (place.GapAfterSlot6 && slot > 6 ? 1 : 0);
    canvas.Text(place.TextColumn, row, text);
  }
}

bool SpreadCriticals(std::string_view text, int slots, int size, MechEditSession& session) {
  const bool fourLegged = IsFourLegged(session);
  const int armLastSlot = fourLegged ? 6 : 12;
  // The visiting order of one round, with the last slot of each location's table.
  struct Stop {
    SheetLocation Location;
    int LastSlot;
  };
  const std::array<Stop, kSheetLocations> round = {{
      {SheetH, 6}, {SheetCT, 12}, {SheetRT, 12}, {SheetLT, 12},
      {SheetRA, armLastSlot}, {SheetLA, armLastSlot}, {SheetRL, 6}, {SheetLL, 6},
  }};
  if (size < 1) return slots <= 0;  // a unit of no slots would never use the room up
  int remaining = slots;
  while (remaining > 0) {
    bool placed = false;
    for (const Stop& stop : round) {
      if (remaining <= 0) break;
      const int cursor = session.SheetSlotCounters[static_cast<std::size_t>(stop.Location)];
      // The head takes only single slots.
      if (stop.Location == SheetH ? (size != 1 || cursor >= 7) : !RoomFor(cursor, size, stop.LastSlot))
        continue;
      WriteCriticals(kPlaces[static_cast<std::size_t>(stop.Location)].Code, size, text, session);
      remaining -= size;
      placed = true;
    }
    if (!placed) return false;
  }
  return true;
}

}  // namespace torva
