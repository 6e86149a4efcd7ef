#pragma once
// Our own help viewer: a window that shows a help file written in HTML or Markdown (whichever
// the file holds), opened at its index, with its links followed inside the viewer. Escape and
// Ctrl+W close it.

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace torva {

class HelpViewer : public QWidget {
 public:
  HelpViewer();
  // Shows the file from its top (its "index" anchor when it has one); false if unreadable.
  bool Open(const QString& path);
  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

}  // namespace torva
