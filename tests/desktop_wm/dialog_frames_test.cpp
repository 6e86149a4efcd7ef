// Modal dialogs under Openbox: a close box and no minimise or maximise box, an iconify asked of
// the window manager undone at once (a dialog or message box never hides the program it blocks),
// and closing the frame acts as the dialog's Cancel; for the equipment dialog that puts back its
// equipment.

#include <QAbstractButton>
#include <QDialog>
#include <optional>
#include <sstream>

#include "editor/equipment_box.h"
#include "forgebay_on_x.h"

namespace torva::testing {
namespace {

constexpr const char* kEquipmentCaption = "Equipment Selection and Placement";

// What the window manager lets the user do with a window (_NET_WM_ALLOWED_ACTIONS).
std::string AllowedActions(XSession& x, unsigned long window) {
  return x.Run({"xprop", "-id", std::to_string(window), "_NET_WM_ALLOWED_ACTIONS"}).Output;
}

// The decorations the window asks for (_MOTIF_WM_HINTS: flags, functions, decorations, ...).
std::optional<unsigned long> AskedDecorations(XSession& x, unsigned long window) {
  const std::string out = x.Run({"xprop", "-id", std::to_string(window), "_MOTIF_WM_HINTS"}).Output;
  const auto equals = out.find(" = ");
  if (equals == std::string::npos) return std::nullopt;
  std::istringstream fields(out.substr(equals + 3));
  std::string flags, functions, decorations;
  std::getline(fields, flags, ',');
  std::getline(fields, functions, ',');
  std::getline(fields, decorations, ',');
  return std::stoul(decorations, nullptr, 0);
}

void ComesBackAfterAnIconify(DesktopRobot& r, XSession& x, const QPointer<QWidget>& dialog,
                             const QPointer<QWidget>& main, const std::string& what);

// A close box and a title, no minimise or maximise box; the window manager offers the close and
// no maximising; an iconify does not stick.
void CheckFrame(DesktopRobot& r, XSession& x, const QPointer<QWidget>& dialog, const QPointer<QWidget>& main,
                const std::string& what) {
  const unsigned long id = r.OnGui([&] { return dialog->winId(); });
  const std::string actions = AllowedActions(x, id);
  r.Check(actions.find("_NET_WM_ACTION_CLOSE") != std::string::npos, what + " to offer its close: " + actions);
  for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
    r.Check(actions.find(action) == std::string::npos, what + " not to offer " + action + ": " + actions);
  const std::optional<unsigned long> decorations = AskedDecorations(x, id);
  constexpr unsigned long kMinimizeBox = 1u << 5, kMaximizeBox = 1u << 6;
  r.Check(decorations && (*decorations & (kMinimizeBox | kMaximizeBox)) == 0,
          what + " to ask for neither a minimise nor a maximise box");
  ComesBackAfterAnIconify(r, x, dialog, main, what);
}

// The window manager is asked to iconify the dialog, as its window menu offers: the dialog and
// the main window behind it come back at once.
void ComesBackAfterAnIconify(DesktopRobot& r, XSession& x, const QPointer<QWidget>& dialog,
                             const QPointer<QWidget>& main, const std::string& what) {
  const unsigned long id = r.OnGui([&] { return dialog->winId(); });
  x.Run({"xdotool", "windowminimize", std::to_string(id)});
  r.Settle();
  r.WaitFor(what + " and the main window to be shown again after an iconify", [&] {
    return dialog != nullptr && dialog->isVisible() && !dialog->isMinimized() && main != nullptr &&
           !main->isMinimized() && QApplication::activeModalWidget() == dialog;
  });
  r.WaitUntilActive(what + " to be active again", dialog);
}

TEST_F(ForgebayOnX, ModalDialogsOfferOnlyTheirCloseWhichActsAsCancel) {
  StartWith({{"Alpha", 50}});
  Robot().Run([&](DesktopRobot& r) {
    EditSessionWindow* window = OpenFirstDesign(r);
    if (window == nullptr) return;
    // Two medium lasers, put in as a stored design would hold them.
    const int installedBefore = r.OnGui([&] {
      window->Session().IE.Insert(4, "CT");
      window->Session().IE.Insert(4, "CT");
      return window->Session().IE.UsedCount();
    });

    // About: its close box ends it.
    const QPointer<QWidget> frame = MainFrame();
    if (!r.ClickMenu(frame, "&Help", "&About...")) return;
    QPointer<QWidget> about = r.WaitForDialog("About...");
    if (about == nullptr) return;
    r.WaitUntilActive("the About box to be active", about);
    r.Settle();
    CheckFrame(r, X(), about, frame, "the About box");
    r.Key("alt+F4");
    if (!r.WaitFor("the About box to close", [&] { return QApplication::activeModalWidget() == nullptr; }))
      r.Click(r.Button(about, "&OK"));

    // The equipment dialog: Clear all, then the frame's close puts the equipment back.
    const QPointer<QWidget> edit = r.OnGui([&] { return QPointer<QWidget>(Desktop().WidgetOf(*window)); });
    r.Click(r.Button(edit, "&Equipment..."));
    QPointer<QWidget> dialog = r.WaitForDialog(kEquipmentCaption);
    if (dialog == nullptr) return;
    r.WaitUntilActive("the equipment dialog to be active", dialog);
    r.Settle();
    CheckFrame(r, X(), dialog, frame, "the equipment dialog");
    r.Click(r.Button(dialog, "C&lear all equipment"));
    r.WaitFor("the equipment to be cleared", [&] { return window->Session().IE.UsedCount() == 0; });
    r.Key("alt+F4");
    if (!r.WaitFor("the equipment dialog to close", [&] { return QApplication::activeModalWidget() == nullptr; }))
      r.Click(r.Button(dialog, "&Cancel"));  // so that the test ends
    r.Check(r.OnGui([&] { return window->Session().IE.UsedCount(); }) == installedBefore,
            "the frame's close to put back the equipment, as Cancel does");

    // A message box is a modal dialog too: the close question of the changed design.
    if (!r.ClickMenu(frame, "&Mech", "&Close")) return;
    QPointer<QWidget> question = r.WaitForDialog("CANCEL button");
    if (question == nullptr) return;
    r.WaitUntilActive("the question to be active", question);
    r.Settle();
    ComesBackAfterAnIconify(r, X(), question, frame, "the close question");
    r.Click(r.Button(question, "&No"));
    r.WaitFor("the question to close", [&] { return QApplication::activeModalWidget() == nullptr; });
    r.Check(r.OnGui([&] { return Program().Sessions().SessionList().size(); }) == 1u, "No to keep the design open");
    // A dialog that failed to close is ended here, so that a failure ends the test too.
    r.OnGui([] {
      if (auto* left = qobject_cast<QDialog*>(QApplication::activeModalWidget())) left->done(0);
    });
  });
}

}  // namespace
}  // namespace torva::testing
