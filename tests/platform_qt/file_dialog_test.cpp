// The file dialog of File > Open on the desktop: a name typed for a file that does not exist yet
// is taken (the first save brings the file into being), with the default extension added when
// the name has none; an existing file is chosen as before; a dialog that asks for an existing
// file refuses a new name.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/qt/qt_desktop.h"
#include "qt_test_support.h"

namespace torva {
namespace {

constexpr const char* kTitle = "Choose a file that contains mechs to open";

class FileDialogTest : public QtTest {
 protected:
  // Opens the dialog in the test's folder, types `name` into its name box and presses Enter;
  // a dialog still open afterwards (it refused the name) is cancelled.
  std::optional<std::string> Choose(const QString& name, bool mustExist = false) {
    ModalRobot robot;
    bool stillOpen = false;
    robot.When(kTitle, [&](QWidget* dialog) {
      auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(edit, nullptr);
      edit->setText(name);
      // Set first: a refusal's message runs its own loop inside the key press.
      QTimer::singleShot(300, dialog, [dialog, &stillOpen] {
        if (!dialog->isVisible()) return;
        stillOpen = true;
        // The refusal's message first, then the dialog itself.
        auto* message = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (message != nullptr && message != dialog) message->done(0);
        QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->reject(); });
      });
      PressKey(edit, Qt::Key_Return);
    });
    const FileDialogRequest request{.Title = kTitle,
                                    .Filter = "Mech Files(*.MEC);;All Files(*.*)",
                                    .InitialPath = QDir(folder.path()).filePath("TORVA.MEC").toStdString(),
                                    .DefaultExtension = "MEC",
                                    .MustExist = mustExist};
    const std::optional<std::string> chosen = desktop.ChooseFileToOpen(request);
    refused = stillOpen;
    return chosen;
  }
  std::string InFolder(const QString& name) const { return QDir(folder.path()).filePath(name).toStdString(); }

  QTemporaryDir folder;
  QtDesktop desktop;
  bool refused = false;
};

TEST_F(FileDialogTest, ANewNameIsTakenWithTheDefaultExtension) {
  EXPECT_EQ(Choose("LANCE"), InFolder("LANCE.MEC"));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(InFolder("LANCE.MEC"))));
  EXPECT_EQ(Choose("army.mec"), InFolder("army.mec"));
}

TEST_F(FileDialogTest, AnExistingFileIsChosenAsBefore) {
  QFile file(QString::fromStdString(InFolder("STORED.MEC")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_EQ(Choose("STORED.MEC"), InFolder("STORED.MEC"));
}

TEST_F(FileDialogTest, ADialogForExistingFilesRefusesANewName) {
  EXPECT_EQ(Choose("MISSING", true), std::nullopt);
  EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace torva
