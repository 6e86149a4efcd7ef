#include "model/heat_sink_places.h"

namespace torva {

void HeatSinkPlaceList::Add(std::string_view code) {
  codes_.insert(codes_.begin(), MakeLocationCode(code));
  // The cursor stays on the code it was on, which has moved one place back.
  if (cursor_ >= 0) ++cursor_;
}

bool HeatSinkPlaceList::Next(LocationCode& out) {
  const int next = cursor_ < 0 ? 0 : cursor_ + 1;
  if (next >= Count()) {
    cursor_ = -1;
    return false;
  }
  cursor_ = next;
  out = codes_[static_cast<std::size_t>(next)];
  return true;
}

void HeatSinkPlaceList::Clear() {
  codes_.clear();
  cursor_ = -1;
}

}  // namespace torva
