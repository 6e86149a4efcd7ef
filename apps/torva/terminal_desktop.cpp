/*
 * Writes message boxes as text and takes the answers from a stream. ShowMessageBox prints the box
 * and answers at once when it has only an Ok button or assumeYes_ is set. Otherwise Ask repeats
 * its prompt until a line starts with an accepted letter, or falls back on CarefulAnswer when
 * input ends.
 */
#include "terminal_desktop.h"

#include <cctype>

#include "text/terminal_text.h"

namespace torva::cli {
namespace {

bool IsQuestion(MessageButtons buttons) {
  return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
}

// Without anyone to answer, a question gets its most careful answer.
MessageAnswer CarefulAnswer(MessageButtons buttons) {
  // Where a box offers both No and Cancel, Cancel is chosen.
  switch (buttons) {
    case MessageButtons::YesNoCancel:
    case MessageButtons::OkCancel: return MessageAnswer::Cancel;
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::Ok: break;
  }
  return MessageAnswer::Ok;
}

}  // namespace

MessageAnswer TerminalDesktop::ShowMessageBox(const MessageBoxRequest& request) {
  std::string text = request.Text;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // A design name inside the text may hold control characters; none reaches the terminal.
  text = PrintableUtf8(text);
  if (!request.Caption.empty()) std::fprintf(out_, "%s: ", PrintableUtf8(request.Caption).c_str());
  std::fprintf(out_, "%s\n", text.c_str());
  if (request.Buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (assumeYes_ && IsQuestion(request.Buttons)) {
    std::fputs("(yes)\n", out_);
    return MessageAnswer::Yes;
  }
  // An OkCancel box is no yes-or-no question, so it is answered Ok and without the "(yes)" line.
  if (assumeYes_) return MessageAnswer::Ok;
  return Ask(request.Buttons);
}

MessageAnswer TerminalDesktop::Ask(MessageButtons buttons) {
  const bool cancel = buttons == MessageButtons::YesNoCancel;
  for (;;) {
    std::fputs(buttons == MessageButtons::OkCancel ? "[o]k or [c]ancel? "
               : cancel                           ? "[y]es, [n]o or [c]ancel? "
                                                  : "[y]es or [n]o? ",
               out_);
    // The prompt ends without a newline, so it is flushed to be visible before the read blocks.
    std::fflush(out_);
    char line[64];
    // Null means end of input or a read error; asking again could loop forever.
    if (std::fgets(line, sizeof line, in_) == nullptr) {
      std::fputs("\n", out_);
      return CarefulAnswer(buttons);
    }
    // Only the first letter counts, in either case: "Yes" is y, while an empty line asks again.
    const int c = std::tolower(static_cast<unsigned char>(line[0]));
    if (buttons == MessageButtons::OkCancel) {
      if (c == 'o') return MessageAnswer::Ok;
      if (c == 'c') return MessageAnswer::Cancel;
      continue;
    }
    if (c == 'y') return MessageAnswer::Yes;
    if (c == 'n') return MessageAnswer::No;
    if (cancel && c == 'c') return MessageAnswer::Cancel;
  }
}

}  // namespace torva::cli
