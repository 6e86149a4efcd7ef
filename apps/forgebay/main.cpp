// Forgebay, the desktop program: the Qt desktop, the shell's main window and its event loop.

#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <filesystem>

#include "platform/qt/qt_desktop.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Forgebay");
  QApplication::setDesktopFileName("forgebay");

  const std::filesystem::path programFolder = QApplication::applicationDirPath().toStdString();
  const std::filesystem::path sourceShare = TORVA_SOURCE_SHARE_DIR;
  const auto icon = torva::FindShareFile(programFolder, sourceShare, torva::kIconInShare);
  if (!icon.empty()) QApplication::setWindowIcon(QIcon(QString::fromStdString(icon.string())));

  torva::StartOptions options;
  // Qt has taken its own options out of the arguments already; the first remaining word is the
  // mech file to start with.
  QStringList words = QApplication::arguments();
  words.removeFirst();
  for (const QString& word : words) options.Arguments.push_back(word.toLocal8Bit().toStdString());
  std::error_code error;
  options.StartFolder = std::filesystem::current_path(error);
  options.HelpFile = torva::FindShareFile(programFolder, sourceShare, torva::kHelpFileInShare);

  torva::QtDesktop desktop;
  return torva::RunForgebay(desktop, std::move(options));
}
