#pragma once
// The locations the designer chose for the heat sinks outside the engine, one code per heat sink,
// newest first, with a read cursor. Filled by the heat-sink placement dialog, read by the record
// sheet; this list only keeps the codes.

#include <string_view>
#include <vector>

#include "model/free_crit_table.h"

namespace torva {

class HeatSinkPlaceList {
 public:
  // Puts the code at the front, so reading returns the codes newest first.
  void Add(std::string_view code);
  // Moves the cursor to the first code when it has none, else to the following one, and copies it
  // out; false at the end (the cursor is then reset, so the next call starts again).
  bool Next(LocationCode& out);
  // Back to the start without reading.
  void Rewind() { cursor_ = -1; }
  void Clear();
  int Count() const { return static_cast<int>(codes_.size()); }
  bool Empty() const { return codes_.empty(); }

 private:
  std::vector<LocationCode> codes_;  // front of the list first
  int cursor_ = -1;                  // -1: no code read yet
};

}  // namespace torva
