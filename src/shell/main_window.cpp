/*
 * Turns menu command ids into calls on the edit sessions, the choosers, the printing and the
 * desktop, and keeps the caption, the menu and the end of the program in step with them. OnCommand
 * asks for the active edit window at every command, and those that need a design do nothing when
 * there is none. The session list reports changes through a callback set in the constructor, which
 * refreshes the Window menu and the Undo and Redo items. The Exit item and the frame's close both
 * pass through MayEnd before End takes the window down and stops the event loop.
 */
#include "shell/main_window.h"

#include "editor/edit_session_window.h"
#include "editor/session_windows.h"
#include "files/mech_file_operations.h"
#include "platform/desktop.h"
#include "shell/about_box.h"
#include "shell/main_menu.h"
#include "shell/mech_chooser.h"
#include "shell/print_commands.h"
#include "shell/program_name.h"
#include "shell/program_state.h"
#include "shell/settings_dialog.h"

namespace torva {
namespace {

constexpr WindowGeometry kMainWindowPlace{50, 50, 350, 190};
constexpr Rgb kBlue{0, 0, 255};

}  // namespace

std::string MainCaption(const std::string& mechFile) {
  return std::string(kProgramTitle) + "  [" + mechFile + "]";
}

std::string WindowLineText(int number, const std::string& title) {
  std::string line = number <= 9 ? "&" + std::to_string(number) : std::to_string(number);
  line += ' ';
  for (char c : title) {
    if (c == '&') line += '&';
    line += c;
  }
  return line;
}

MainWindow::MainWindow(Desktop& desktop, ProgramState& state, SessionWindows& sessions,
                       PrintCommands& printing, MainWindowHooks hooks)
    : Window(MainWindowTemplate()),
      desktop_(desktop),
      state_(state),
      sessions_(sessions),
      printing_(printing),
      hooks_(std::move(hooks)),
      programBackground_(state.Config.ColorScheme() == 0) {
  SetGeometry(kMainWindowPlace);
  UpdateCaption();
  // The callback captures this, so the sessions must not report a change once this window is gone.
  // Forgebay's destructor keeps to that by resetting sessions_ before main_.
  sessions_.SetListChanged([this] {
    UpdateWindowMenu();
    UpdateUndoRedo();
  });
}

// Undo and Redo are offered while the active design has a step to go to.
void MainWindow::UpdateUndoRedo() {
  const EditSessionWindow* active = sessions_.ActiveSession();
  EnableMenuItem(kCommandUndo, active != nullptr && active->CanUndo());
  EnableMenuItem(kCommandRedo, active != nullptr && active->CanRedo());
}

// Goes through the whole fixed range of items, not just the open designs, so that a line freed by
// a closed design is hidden, unchecked and blanked again. With three designs open, ids 120 to 122
// show and 123 to 139 are hidden; a twenty-first design gets no line. Testing used first keeps
// windows[index] within the list.
void MainWindow::UpdateWindowMenu() {
  const std::vector<EditSessionWindow*>& windows = sessions_.SessionList();
  for (int line = 0; line < kDesignWindowLines; ++line) {
    const int id = kCommandFirstDesignWindow + line;
    const auto index = static_cast<std::size_t>(line);
    const bool used = index < windows.size();
    ShowMenuItem(id, used);
    CheckMenuItem(id, used && windows[index] == sessions_.ActiveSession());
    SetMenuItemText(id, used ? WindowLineText(line + 1, windows[index]->DesignTitle()) : std::string());
  }
}

void MainWindow::OnOpen() { UpdateCaption(); }

void MainWindow::OnChildClosed() { TakeFocus(); }

void MainWindow::TakeFocus() { BringToTop(); }

void MainWindow::UpdateCaption() { SetCaption(MainCaption(state_.CurrentMechFile)); }

// Answers for the dialog background alone, and only when the colour scheme was 0 at construction;
// nullopt leaves every other case without colours from here.
std::optional<ControlColors> MainWindow::ColorsFor(ColorTarget target, int) const {
  if (!programBackground_ || target != ColorTarget::Dialog) return std::nullopt;
  return ControlColors{{255, 255, 255}, kBlue};
}

// Without unsaved changes there is no question. Otherwise only Yes lets the program end, so any
// other answer from the box keeps it running.
bool MainWindow::MayEnd() {
  if (!sessions_.AnyChanged()) return true;
  const MessageAnswer answer = desktop_.ShowMessageBox(
      {.Owner = Id(),
       .Text = "Some edit sessions have changes made.  Do you wish to exit and lose these changes?",
       .Caption = "Query End Sessions",
       .Icon = MessageIcon::Question,
       .Buttons = MessageButtons::YesNo});
  return answer == MessageAnswer::Yes;
}

void MainWindow::OnCloseRequest() {
  if (MayEnd()) End();
}

// The order matters: ending_ reads the window's placement in Forgebay, so it must run before
// Destroy. Quit comes last and lets the event loop return, after which Forgebay::Run stores the
// settings.
void MainWindow::End() {
  if (ending_) ending_();
  Destroy();
  desktop_.Quit(0);
}

// Both actions run once per chosen design while the chooser is still open, so messages from a
// deletion appear during it. The delete action carries its own copy of the file name. The sort
// keys go in by reference, so an order picked in the chooser holds for the next one too.
void MainWindow::ChooseAndRun(bool deleting) {
  const std::string mechFile = state_.CurrentMechFile;
  ChooseMechAction action;
  if (deleting) {
    action = [this, mechFile](const NameKey& key) { DeleteDesign(desktop_, Id(), mechFile, key); };
  } else {
    action = [this](const NameKey& key) {
      sessions_.CreateSessionWindow(Id(), SessionKind::Stored, key);
    };
  }
  ChooseMechs(desktop_, Id(), mechFile, state_.CurrentSortKeys, state_.Config, std::move(action));
  TakeFocus();
}

void MainWindow::ShowHelp() {
  // Without a help file of its own the desktop looks for the name in its help folders, and says
  // so when it finds none.
  desktop_.ShowHelpIndex(state_.HelpFile.empty() ? std::string(kHelpFileName)
                                                 : state_.HelpFile.string());
}

void MainWindow::OnCommand(int id) {
  EditSessionWindow* active = sessions_.ActiveSession();
  switch (id) {
    case kCommandChooseMechFile:
      ChooseMechFile(desktop_, Id(), state_.CurrentMechFile);
      // Rebuilt whether or not a file was chosen.
      UpdateCaption();
      return;
    case kCommandExit:
      // The same question as the frame's close: unsaved designs are never dropped without a word.
      if (MayEnd()) End();
      return;
    case kCommandNewMech:
      sessions_.CreateSessionWindow(Id(), SessionKind::New);
      return;
    case kCommandOpenMech:
      ChooseAndRun(false);
      return;
    case kCommandDeleteMech:
      ChooseAndRun(true);
      return;
    case kCommandSaveMech:
      // Only a Saved result reaches DesignSaved; after any other result the edit window is not
      // told of a save.
      if (active != nullptr && Save(desktop_, active->Session(), state_.CurrentMechFile) == SaveResult::Saved)
        active->DesignSaved();
      return;
    case kCommandUndo:
      if (active != nullptr) active->Undo();
      return;
    case kCommandRedo:
      if (active != nullptr) active->Redo();
      return;
    case kCommandCascadeWindows:
      desktop_.ArrangeChildren(Id(), ChildArrangement::Cascade);
      return;
    case kCommandTileWindows:
      desktop_.ArrangeChildren(Id(), ChildArrangement::Tile);
      return;
    case kCommandNextWindow:
      if (EditSessionWindow* next = sessions_.NextSessionWindow()) next->RestoreAndActivate();
      return;
    case kCommandCloseMech:
      if (active != nullptr) sessions_.CloseSession(*active);
      return;
    case kCommandPrint:
      if (active != nullptr) printing_.Print(Id(), *active);
      return;
    case kCommandPrintPreview:
      if (active != nullptr) printing_.Preview(Id(), *active);
      return;
    case kCommandMultiPrint:
      printing_.MultiPrint(Id());
      TakeFocus();
      return;
    case kCommandOpenCommunication:
      if (hooks_.OpenCommunicationWindow) hooks_.OpenCommunicationWindow();
      return;
    case kCommandSettings: {
      SettingsDialog dialog(state_.Config);
      desktop_.RunModal(dialog, Id());
      TakeFocus();
      return;
    }
    case kCommandSaveSettingsOnExit:
      CheckMenuItem(kCommandSaveSettingsOnExit, state_.Config.ToggleSaveOnExit());
      return;
    case kCommandHelpContents:
      ShowHelp();
      return;
    case kCommandAbout: {
      AboutBox about;
      desktop_.RunModal(about, Id());
      TakeFocus();
      return;
    }
    default:
      break;
  }
  const int line = id - kCommandFirstDesignWindow;
  if (line >= 0 && line < kDesignWindowLines && static_cast<std::size_t>(line) < sessions_.SessionList().size())
    sessions_.SessionList()[static_cast<std::size_t>(line)]->RestoreAndActivate();
}

}  // namespace torva
