#pragma once
// What an edit of the design did: taken, or refused (with or without a message). The model never
// shows anything; the edit window shows the message, then the design when it keeps the slot rule.

#include <optional>
#include <string_view>

namespace torva {

enum class NoticeIcon { Error, Question, Information, Warning };

// A message box's content. An empty caption means the box has no caption of its own.
struct Notice {
  std::string_view Text;
  std::string_view Caption;
  NoticeIcon Icon = NoticeIcon::Error;
};

struct EditOutcome {
  bool Accepted = false;
  std::optional<Notice> Message;

  static EditOutcome Taken() { return {true, std::nullopt}; }
  static EditOutcome Refused() { return {false, std::nullopt}; }
  static EditOutcome RefusedWith(std::string_view text) { return {false, Notice{text, {}, NoticeIcon::Error}}; }
};

}  // namespace torva
