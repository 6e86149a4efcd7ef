// The help viewer: a help file in HTML or in Markdown, whatever its name, opens at its top in our
// own viewer; a missing one is said so in a message box, not by an empty window.

#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "platform/qt/help_viewer.h"
#include "platform/qt/qt_desktop.h"
#include "qt_test_support.h"

namespace torva {
namespace {

class HelpViewerTest : public QtTest {
 protected:
  QString Write(const QString& name, const QByteArray& text) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
  }
  QTemporaryDir folder;
};

TEST_F(HelpViewerTest, ShowsHtmlAndMarkdownWhateverTheFileIsCalled) {
  HelpViewer viewer;
  ASSERT_TRUE(viewer.Open(Write("MECHHELP.HLP", "# Forgebay help\n\n*Mech > New...* opens an edit window.\n")));
  EXPECT_TRUE(viewer.Browser()->toPlainText().startsWith("Forgebay help"));
  EXPECT_FALSE(viewer.Browser()->toPlainText().contains('#'));
  ASSERT_TRUE(viewer.Open(Write("OTHER.HLP", "<html><head><title>Index</title></head>"
                                             "<body><a name=\"index\"></a><h1>Contents</h1></body></html>")));
  EXPECT_TRUE(viewer.Browser()->toPlainText().contains("Contents"));
  EXPECT_EQ(viewer.windowTitle(), "Index");
  EXPECT_FALSE(viewer.Open(folder.filePath("MISSING.HLP")));
}

TEST_F(HelpViewerTest, TheDesktopFindsTheFileInItsFoldersOrSaysItIsMissing) {
  Write("MECHHELP.HLP", "# Forgebay help\n");
  QtDesktop desktop;
  desktop.AddHelpFolder(folder.path().toStdString());
  desktop.ShowHelpIndex("MECHHELP.HLP");
  bool viewerShown = false;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* viewer = dynamic_cast<HelpViewer*>(top)) viewerShown = viewer->isVisible();
  }
  EXPECT_TRUE(viewerShown);

  ModalRobot robot;
  robot.When("Help", [](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains("NOHELP.HLP"));
    box->accept();
  });
  desktop.ShowHelpIndex("NOHELP.HLP");
  EXPECT_TRUE(robot.Done());
}

}  // namespace
}  // namespace torva
