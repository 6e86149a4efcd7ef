#include "platform/qt/help_viewer.h"

#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace torva {

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window), browser_(new QTextBrowser(this)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  browser_->setOpenExternalLinks(true);
  resize(640, 560);
  // Escape and Ctrl+W close it, as they close help and document windows everywhere, and so does
  // the desktop's own key for closing a document. Each key once: a key bound twice acts never.
  QList<QKeySequence> closers{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
  for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Close)) {
    if (!closers.contains(keys)) closers.append(keys);
  }
  for (const QKeySequence& keys : closers) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, this, &QWidget::close);
  }
}

bool HelpViewer::Open(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.peek(512).trimmed();
  file.close();
  // The file's name says nothing of its format ("MECHHELP.HLP"): its first character does.
  const bool html = head.startsWith('<');
  browser_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()),
                      html ? QTextDocument::HtmlResource : QTextDocument::MarkdownResource);
  browser_->scrollToAnchor(QStringLiteral("index"));
  setWindowTitle(browser_->documentTitle().isEmpty() ? QFileInfo(path).fileName()
                                                     : browser_->documentTitle());
  return true;
}

}  // namespace torva
