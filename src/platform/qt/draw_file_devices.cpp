#include "platform/qt/draw_file_devices.h"

#include <QFile>
#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/qt/draw_painter_device.h"
#include "platform/qt/qt_application.h"

namespace torva {

namespace {

// PDF and SVG are vector formats; their coordinates are kept on this grid of dots per inch.
constexpr int kVectorDpi = 600;

// Qt's own complaints (a file that cannot be opened, no runtime folder) would repeat what Error()
// tells the user in our words.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg || type == QtCriticalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Fonts need a GUI application; a command-line export starts one offscreen when none runs (a
// widgets one, so that windows made later in the same process find what they need).
void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  qInstallMessageHandler(QuietMessages);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "torva";
  static char* argv[] = {name, nullptr};
  // Kept to the end of the process: destroying it among the static destructors would outlive the
  // Qt state it tears down.
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  UseProgramNumberFormat();
}

QPageSize::PageSizeId PageSizeOf(PaperSize paper) {
  return paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4;
}

int Margin(int dpi) { return dpi / 4; }
int PenWidth(int dpi) { return dpi / 200 > 1 ? dpi / 200 : 1; }

// The paper in dots at a resolution.
QSize PaperDots(PaperSize paper, int dpi) {
  const QSizeF mm = QPageSize(PageSizeOf(paper)).size(QPageSize::Millimeter);
  return {static_cast<int>(std::lround(mm.width() * dpi / 25.4)),
          static_cast<int>(std::lround(mm.height() * dpi / 25.4))};
}

// Owns the painter of one file and forwards the drawing to a painter device while a document is
// open. Subclasses open the paint device, turn pages and write the file.
class QtFileDevice : public FileDrawDevice {
 public:
  QtFileDevice(std::string path, int dpi) : path_(std::move(path)), dpi_(dpi) { EnsureGuiApplication(); }

  const std::string& Error() const override { return error_; }

  PageDots PageSize() const override { return PageDotsOf(); }
  bool SelectFixedFont(int charHeight, int averageWidth) override {
    return drawing_ && drawing_->SelectFixedFont(charHeight, averageWidth);
  }
  FontCell SelectedFontCell() const override { return drawing_ ? drawing_->SelectedFontCell() : FontCell{}; }
  void ReleaseFont() override {
    if (drawing_) drawing_->ReleaseFont();
  }
  void Text(int x, int y, std::string_view text) override {
    if (drawing_) drawing_->Text(x, y, text);
  }
  void Line(int x1, int y1, int x2, int y2) override {
    if (drawing_) drawing_->Line(x1, y1, x2, y2);
  }
  void Box(int left, int top, int right, int bottom) override {
    if (drawing_) drawing_->Box(left, top, right, bottom);
  }

  bool BeginDocument(std::string_view name) override {
    if (painter_.isActive()) return Fail("A document is already open.");
    QPaintDevice* device = OpenPaintDevice(FromAnsi(name));
    if (device == nullptr || !painter_.begin(device)) return Fail("Can not write " + path_ + ".");
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    AfterBegin(painter_);
    drawing_.emplace(painter_, PageDotsOf(), PenWidth(dpi_));
    pages_ = 0;
    return true;
  }
  bool BeginPage() override {
    if (!drawing_) return Fail("No document is open.");
    if (pages_++ == 0) return true;
    return NewPage() || Fail("This file format holds one page only.");
  }
  void EndPage() override {}
  bool EndDocument() override {
    if (!drawing_) return Fail("No document is open.");
    drawing_.reset();
    painter_.end();
    return Write() || Fail("Can not write " + path_ + ".");
  }
  void AbortDocument() override {
    if (!drawing_) return;
    drawing_.reset();
    painter_.end();
    QFile::remove(QString::fromStdString(path_));
  }

 protected:
  virtual QPaintDevice* OpenPaintDevice(const QString& title) = 0;
  virtual void AfterBegin(QPainter&) {}
  virtual PageDots PageDotsOf() const = 0;
  virtual bool NewPage() { return false; }
  virtual bool Write() { return true; }

  bool Fail(std::string error) {
    error_ = std::move(error);
    return false;
  }

  std::string path_;
  int dpi_;

 private:
  QPainter painter_;
  std::optional<QtPainterDevice> drawing_;
  std::string error_;
  int pages_ = 0;
};

class PdfDevice final : public QtFileDevice {
 public:
  PdfDevice(const std::string& path, const ExportPage& page)
      : QtFileDevice(path, kVectorDpi), writer_(QString::fromStdString(path)) {
    writer_.setResolution(kVectorDpi);
    writer_.setCreator(QStringLiteral("Torva"));
    const double margin = static_cast<double>(Margin(kVectorDpi)) / kVectorDpi;
    writer_.setPageLayout(QPageLayout(QPageSize(PageSizeOf(page.Paper)), QPageLayout::Portrait,
                                      QMarginsF(margin, margin, margin, margin), QPageLayout::Inch));
  }

 protected:
  QPaintDevice* OpenPaintDevice(const QString& title) override {
    writer_.setTitle(title);
    return &writer_;
  }
  PageDots PageDotsOf() const override { return {writer_.width(), writer_.height()}; }
  bool NewPage() override { return writer_.newPage(); }
  bool Write() override { return QFile::exists(QString::fromStdString(path_)); }

 private:
  QPdfWriter writer_;
};

class PngDevice final : public QtFileDevice {
 public:
  PngDevice(const std::string& path, const ExportPage& page)
      : QtFileDevice(path, page.Dpi), image_(PaperDots(page.Paper, page.Dpi), QImage::Format_RGB32) {
    const int dotsPerMeter = static_cast<int>(std::lround(page.Dpi / 0.0254));
    image_.setDotsPerMeterX(dotsPerMeter);
    image_.setDotsPerMeterY(dotsPerMeter);
  }

 protected:
  QPaintDevice* OpenPaintDevice(const QString& title) override {
    if (image_.isNull()) return nullptr;
    image_.fill(Qt::white);
    image_.setText(QStringLiteral("Title"), title);
    return &image_;
  }
  void AfterBegin(QPainter& painter) override { painter.translate(Margin(dpi_), Margin(dpi_)); }
  PageDots PageDotsOf() const override {
    return {image_.width() - 2 * Margin(dpi_), image_.height() - 2 * Margin(dpi_)};
  }
  bool Write() override { return image_.save(QString::fromStdString(path_), "PNG"); }

 private:
  QImage image_;
};

class SvgDevice final : public QtFileDevice {
 public:
  SvgDevice(const std::string& path, const ExportPage& page)
      : QtFileDevice(path, kVectorDpi), paper_(PaperDots(page.Paper, kVectorDpi)) {
    svg_.setFileName(QString::fromStdString(path));
    svg_.setSize(paper_);
    svg_.setViewBox(QRect(QPoint(0, 0), paper_));
    svg_.setResolution(kVectorDpi);
  }

 protected:
  QPaintDevice* OpenPaintDevice(const QString& title) override {
    svg_.setTitle(title);
    return &svg_;
  }
  void AfterBegin(QPainter& painter) override {
    painter.fillRect(QRect(QPoint(0, 0), paper_), Qt::white);
    painter.translate(Margin(kVectorDpi), Margin(kVectorDpi));
  }
  PageDots PageDotsOf() const override {
    return {paper_.width() - 2 * Margin(kVectorDpi), paper_.height() - 2 * Margin(kVectorDpi)};
  }
  bool Write() override { return QFile::exists(QString::fromStdString(path_)); }

 private:
  QSize paper_;
  QSvgGenerator svg_;
};

}  // namespace

std::unique_ptr<FileDrawDevice> MakePdfDevice(const std::string& path, const ExportPage& page) {
  return std::make_unique<PdfDevice>(path, page);
}

std::unique_ptr<FileDrawDevice> MakePngDevice(const std::string& path, const ExportPage& page) {
  return std::make_unique<PngDevice>(path, page);
}

std::unique_ptr<FileDrawDevice> MakeSvgDevice(const std::string& path, const ExportPage& page) {
  return std::make_unique<SvgDevice>(path, page);
}

}  // namespace torva
