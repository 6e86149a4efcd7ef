#include "platform/deferred_release.h"

#include <cassert>

namespace torva {

DeferredRelease::~DeferredRelease() {
  // A dispatch holds on to its desktop's release for as long as it runs.
  assert(depth_ == 0 && "an event dispatch outlives the desktop it runs on");
  ReleaseAll();
}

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
  assert(release_.depth_ > 0 && "a dispatch ends that never began");
  if (--release_.depth_ == 0) release_.ReleaseAll();
}

}  // namespace torva
