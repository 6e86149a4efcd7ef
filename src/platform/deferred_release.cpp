#include "platform/deferred_release.h"

namespace torva {

void DeferredRelease::Hold(std::unique_ptr<Window> window) {
  if (window == nullptr) return;
  held_.push_back(std::move(window));
  if (depth_ == 0) ReleaseAll();
}

void DeferredRelease::ReleaseAll() {
  // A window's destructor may close others that hand themselves in meanwhile.
  while (!held_.empty()) {
    std::vector<std::unique_ptr<Window>> now;
    now.swap(held_);
    now.clear();
  }
}

DeferredRelease::Dispatch::~Dispatch() {
  if (--release_.depth_ == 0) release_.ReleaseAll();
}

}  // namespace torva
