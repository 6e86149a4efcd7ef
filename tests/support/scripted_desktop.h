#pragma once
// A Desktop for tests: every message box must be the next one the test expects (owner, text,
// caption, icon, buttons) and gets the scripted answer; an unexpected box fails the test and says
// which one, and boxes the test expected but never saw fail it at the end.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

#include "platform/desktop.h"

namespace torva::testing {

inline std::string Describe(const MessageBoxRequest& box) {
  return "box owner=" + std::to_string(box.Owner) + " caption=\"" + box.Caption + "\" text=\"" +
         box.Text + "\" icon=" + std::to_string(static_cast<int>(box.Icon)) +
         " buttons=" + std::to_string(static_cast<int>(box.Buttons));
}

class ScriptedDesktop : public Desktop {
 public:
  ~ScriptedDesktop() override {
    for (const auto& step : script_) ADD_FAILURE() << "expected but not shown: " << Describe(step.Box);
  }

  ScriptedDesktop& Expect(MessageBoxRequest box, MessageAnswer answer = MessageAnswer::Ok) {
    script_.push_back({std::move(box), answer});
    return *this;
  }
  void AnswerFileDialog(std::optional<std::string> path) { fileAnswer_ = std::move(path); }

  MessageAnswer ShowMessageBox(const MessageBoxRequest& box) override {
    ++shown_;
    if (script_.empty()) {
      ADD_FAILURE() << "unexpected " << Describe(box);
      return MessageAnswer::Cancel;
    }
    const Step step = script_.front();
    script_.pop_front();
    EXPECT_EQ(Describe(box), Describe(step.Box));
    return step.Answer;
  }
  std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) override {
    lastFileDialog_ = request;
    return fileAnswer_;
  }
  void ShowHelpIndex(const std::string&) override {}
  void SetBusyCursor(bool) override {}

  int Shown() const { return shown_; }
  const FileDialogRequest& LastFileDialog() const { return lastFileDialog_; }

 private:
  struct Step {
    MessageBoxRequest Box;
    MessageAnswer Answer;
  };
  std::deque<Step> script_;
  std::optional<std::string> fileAnswer_;
  FileDialogRequest lastFileDialog_;
  int shown_ = 0;
};

}  // namespace torva::testing
