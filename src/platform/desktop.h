#pragma once
// The desktop services the program asks of its window system: message boxes, the file-open
// dialog, the help viewer and the busy cursor. The Qt desktop shows them for real; the scripted
// desktop answers them from a test's script. Windows, dialogs and controls live elsewhere.

#include <cstdint>
#include <optional>
#include <string>

namespace torva {

// Identifies a top-level window or dialog to the desktop (the owner of a message box).
using WindowId = std::uint32_t;
inline constexpr WindowId kNoWindow = 0;

enum class MessageIcon { None, Error, Question, Information, Exclamation };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
  WindowId Owner = kNoWindow;
  std::string Text;
  std::string Caption;  // empty: the box has no caption of its own
  MessageIcon Icon = MessageIcon::None;
  MessageButtons Buttons = MessageButtons::Ok;
};

struct FileDialogRequest {
  WindowId Owner = kNoWindow;
  std::string Title;
  std::string Filter;       // e.g. "Mech Files (*.MEC)"
  std::string InitialPath;  // file or folder the dialog starts at
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  virtual MessageAnswer ShowMessageBox(const MessageBoxRequest& request) = 0;
  // The chosen file's path, or nothing when the user cancels.
  virtual std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) = 0;
  virtual void ShowHelpIndex(const std::string& helpFile) = 0;
  virtual void SetBusyCursor(bool busy) = 0;
};

}  // namespace torva
