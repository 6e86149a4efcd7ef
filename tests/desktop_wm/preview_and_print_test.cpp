// The print preview and printing under Openbox, with the real pointer and keyboard, on a CUPS
// server of the test's own with a PDF queue: Mech > Print Preview opens the sheet maximised, the
// zoom box takes a typed zoom, released keys scroll by the preview's steps, Exit closes it, and
// Mech > Print through the system's print dialog with two copies puts two one-page PDFs of the
// sheet into the queue's folder.

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <cstdlib>

#include "../platform_qt/command_output.h"
#include "../support/private_cups.h"
#include "forgebay_on_x.h"
#include "shell/print_commands.h"
#include "sheets/print_preview.h"
#include "sheets/sheet_canvas.h"
#include "sheets/zoom_box.h"

namespace torva::testing {
namespace {

// The zoom box's field (main thread only).
QLineEdit* ZoomField(const QPointer<QWidget>& box) {
  if (box == nullptr) return nullptr;
  for (auto* edit : box->findChildren<QLineEdit*>())
    if (edit->property("torvaControl").toInt() == kZoomField) return edit;
  return nullptr;
}

// One server for the whole run of this program: the printing library keeps talking to the first
// server it was told of, so a second one (a repeated test) would never be asked.
PrivateCups& Cups() {
  static PrivateCups cups;
  return cups;
}

TEST_F(ForgebayOnX, PreviewZoomScrollExitThenPrintTwoCopiesToAPdfQueue) {
  PrivateCups& cups = Cups();
  ASSERT_EQ(cups.Error(), "") << "the private CUPS server could not start";
  // Qt asks the server CUPS_SERVER names; no test of this program looks at printers before.
  ::setenv("CUPS_SERVER", cups.Server().c_str(), 1);
  std::error_code ignored;
  for (const auto& earlier : std::filesystem::directory_iterator(cups.OutputFolder(), ignored))
    std::filesystem::remove(earlier.path(), ignored);
  StartWith({{"Hunter", 50}});
  const QPointer<QWidget> frame = MainFrame();
  EditSessionWindow* window = nullptr;
  PreviewWindow* preview = nullptr;

  Robot().Run(
      [&](DesktopRobot& r) {
        window = OpenFirstDesign(r);
        if (window == nullptr) return;
        MechEditSession& session = window->Session();

        // The preview: its own window, maximised, named after the design, with the sheet at 1.4.
        if (!r.ClickMenu(frame, "&Mech", "Print Pre&view")) return;
        if (!r.WaitFor("a preview window", [&] {
              const auto open = Program().Printing().Previews().OpenWindows();
              if (open.size() != 1) return false;
              preview = open.front();
              return true;
            })) {
          return;
        }
        const QPointer<QWidget> shown = r.OnGui([&] { return QPointer<QWidget>(Desktop().WidgetOf(*preview)); });
        if (!r.WaitUntilActive("the preview to be active", shown)) return;
        r.WaitFor("the preview to be maximised by the window manager",
                  [&] { return shown->isMaximized() && shown->width() > 1000; });
        r.Check(r.OnGui([&] { return shown->windowTitle(); }) == "Hunter", "the preview captioned Hunter");
        const int cellAtStart = r.OnGui([&] { return CanvasOf(session).CellHeight; });
        r.Check(cellAtStart > 0, "the sheet drawn with a cell size");

        // Zoom: the box shows the zoom as "%f" and takes a typed one.
        if (!r.ClickMenuCommand(shown, "&Zoom")) return;
        const QPointer<QWidget> zoom = r.WaitForDialog(QString::fromStdString(ZoomBoxTemplate().Caption));
        if (zoom == nullptr) return;
        r.Check(r.OnGui([&] { return ZoomField(zoom) != nullptr ? ZoomField(zoom)->text() : QString(); }) ==
                    "1.400000",
                "the zoom box to show 1.400000");
        r.Click(QPointer<QWidget>(r.OnGui([&] { return static_cast<QWidget*>(ZoomField(zoom)); })));
        r.Key("ctrl+a");
        r.Type("2.5");
        r.Click(r.Button(zoom, "&OK"));
        if (!r.WaitFor("the zoom box to close", [] { return QApplication::activeModalWidget() == nullptr; })) return;
        r.WaitFor("the sheet to be drawn larger", [&] {
          return Program().Printing().Previews().Zoom() == 2.5f && CanvasOf(session).CellHeight * 10 >= cellAtStart * 16;
        });
        r.WaitUntilActive("the preview to be active after the zoom box", shown);

        // Released keys move the bars by the preview's steps, and the offsets follow.
        struct Step {
          const char* Key;
          int Vertical, Horizontal;
        };
        for (const Step& step : {Step{"Down", 11, 1}, Step{"Next", 21, 1}, Step{"Right", 21, 11}, Step{"Up", 11, 11},
                                 Step{"Left", 11, 1}, Step{"Home", 11, 1}}) {
          r.Key(step.Key);
          r.WaitFor(std::string("the bars at ") + std::to_string(step.Vertical) + " and " +
                        std::to_string(step.Horizontal) + " after " + step.Key,
                    [&] {
                      return preview->ScrollPos(kFrameVScrollBar) == step.Vertical &&
                             preview->ScrollPos(kFrameHScrollBar) == step.Horizontal;
                    });
        }
        r.OnGui([&] {
          const SheetCanvas& canvas = CanvasOf(session);
          const ClientArea client = preview->ClientSize();
          r.Check(canvas.ScrollY == ((canvas.CellHeight * 94 - client.Height) / 100) * 11,
                  "the vertical offset of position 11, saw " + std::to_string(canvas.ScrollY));
          r.Check(canvas.ScrollY > 0, "a sheet taller than the window at zoom 2.5");
        });

        // Exit closes the preview and gives the design's heat-sink places up.
        if (!r.ClickMenuCommand(shown, "E&xit")) return;
        r.WaitFor("the preview to close", [&] {
          return Program().Printing().Previews().OpenWindows().empty() && shown == nullptr;
        });
        r.Check(r.OnGui([&] { return session.HeatSinkPlaces.Count(); }) == 0, "no heat-sink places kept");

        // Print: the system's print dialog, the private queue, two copies.
        if (!r.WaitUntilActive("the main window to be active after the preview", frame)) return;
        if (!r.ClickMenu(frame, "&Mech", "&Print")) return;
        const QPointer<QWidget> print = r.WaitForDialog("Print");
        if (print == nullptr) return;
        const QPointer<QComboBox> printers =
            r.OnGui([&] { return QPointer<QComboBox>(print->findChild<QComboBox*>("printers")); });
        if (printers == nullptr) {
          r.Fail("no printer list in the print dialog");
          return;
        }
        const QString queue = QString::fromStdString(cups.Queue());
        if (r.OnGui([&] { return printers->currentText(); }) != queue) {
          r.Click(QPointer<QWidget>(printers.data()));
          r.WaitFor("the printer list to open", [&] { return printers->view()->isVisible(); });
          const std::optional<QPoint> at = r.OnGui([&]() -> std::optional<QPoint> {
            const int line = printers->findText(queue);
            if (line < 0) return std::nullopt;
            const QModelIndex index = printers->model()->index(line, 0);
            return printers->view()->viewport()->mapToGlobal(printers->view()->visualRect(index).center());
          });
          if (!at) {
            r.Fail("the print dialog does not offer the queue " + cups.Queue());
            return;
          }
          r.ClickAt(*at);
        }
        r.WaitFor("the queue to be chosen", [&] { return printers->currentText() == queue; });
        const QPointer<QSpinBox> copies =
            r.OnGui([&] { return QPointer<QSpinBox>(print->findChild<QSpinBox*>("copies")); });
        if (copies == nullptr) {
          r.Fail("no copy count in the print dialog");
          return;
        }
        r.Check(r.OnGui([&] { return copies->value(); }) == 1, "the copy count to start at 1");
        // The copy count stands among the dialog's options, folded away at first.
        if (!r.OnGui([&] { return copies->isVisible(); })) {
          r.Click(r.Button(print, "&Options >>"));
          if (!r.WaitFor("the print dialog's options", [&] { return copies->isVisible(); })) {
            r.OnGui([&] {
              for (auto* button : print->findChildren<QAbstractButton*>())
                r.Fail("button \"" + button->text().toStdString() + "\"");
            });
            return;
          }
        }
        r.Click(QPointer<QWidget>(copies.data()));
        r.Key("ctrl+a");
        r.Type("2");
        r.WaitFor("two copies", [&] { return copies->value() == 2; });
        r.Click(r.Button(print, "&Print"));
        if (!r.WaitFor("the print dialog to close", [] { return QApplication::activeModalWidget() == nullptr; })) return;

        const auto pdfs = cups.WaitForPdfs(2, std::chrono::seconds(60));
        r.Check(pdfs.size() == 2, "two PDFs in the queue's folder, saw " + std::to_string(pdfs.size()) + "\n" +
                                      cups.Log());
        for (const auto& pdf : pdfs) {
          const std::string info = CommandOutput("pdfinfo '" + pdf.string() + "'");
          const std::size_t pages = info.find("Pages:");
          r.Check(pages != std::string::npos && std::stoi(info.substr(pages + 6)) == 1,
                  "one page in " + pdf.string() + "\n" + info);
          const std::string text = CommandOutput("pdftotext -layout '" + pdf.string() + "' -");
          for (const char* expected : {"Hunter", "Inner Sphere Mech Damage Sheet", "Armor Diagram", "Heat Scale"})
            r.Check(text.find(expected) != std::string::npos, std::string("\"") + expected + "\" in " + pdf.string());
        }
      },
      std::chrono::seconds(150));
}

}  // namespace
}  // namespace torva::testing
