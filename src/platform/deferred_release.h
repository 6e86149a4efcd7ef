#pragma once
// The closed windows a desktop still holds: a window that closes from one of its own handlers, or
// while a nested modal loop runs inside some handler, may still have code of its own on the stack.
// Its object is kept here and freed when the outermost event dispatch returns; one per desktop.

#include <memory>
#include <vector>

#include "platform/window.h"

namespace torva {

class DeferredRelease {
 public:
  DeferredRelease() = default;
  DeferredRelease(const DeferredRelease&) = delete;
  DeferredRelease& operator=(const DeferredRelease&) = delete;
  ~DeferredRelease();

  // Frees at once when no dispatch runs, else when the outermost one returns.
  void Hold(std::unique_ptr<Window> window);
  std::size_t Held() const { return held_.size(); }
  void ReleaseAll();

  // Marks one event dispatch for its lifetime; dispatches nest with the modal loops.
  class Dispatch {
   public:
    explicit Dispatch(DeferredRelease& release) : release_(release) { ++release_.depth_; }
    ~Dispatch();
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

   private:
    DeferredRelease& release_;
  };

 private:
  std::vector<std::unique_ptr<Window>> held_;
  int depth_ = 0;
};

}  // namespace torva
