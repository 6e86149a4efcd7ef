#pragma once
// The desktop of the command line: a message box is written to standard error (caption first when
// it has one) and a question is answered on the terminal with y, n or c, or at once with Yes when
// the user gave --yes. The command line opens no windows and no file dialogs.

#include <cstdio>
#include <string>

#include "platform/desktop.h"

namespace torva::cli {

class TerminalDesktop : public Desktop {
 public:
  // `in` is read for answers, `out` gets the boxes and prompts.
  explicit TerminalDesktop(bool assumeYes, std::FILE* in = stdin, std::FILE* out = stderr)
      : assumeYes_(assumeYes), in_(in), out_(out) {}

  MessageAnswer ShowMessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> ChooseFileToOpen(const FileDialogRequest&) override { return std::nullopt; }
  void ShowHelpIndex(const std::string&) override {}
  void SetBusyCursor(bool) override {}
  int RunModal(Window&, WindowId, const OpenOptions&) override { return 0; }
  void OpenModeless(Window&, WindowId, const OpenOptions&) override {}
  int RunEventLoop() override { return 0; }
  void Quit(int) override {}

 private:
  MessageAnswer Ask(MessageButtons buttons);

  bool assumeYes_;
  std::FILE* in_;
  std::FILE* out_;
};

}  // namespace torva::cli
