#include "platform/qt/draw_file_devices.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/qt/draw_painter_device.h"
#include "platform/qt/grey_png.h"
#include "platform/qt/qt_application.h"
#include "platform/vector_sheet_device.h"

namespace torva {

namespace {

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
// A light zlib level: most of the page is blank paper, which any level packs well; the default
// level takes half as long again for a sixth fewer bytes.
constexpr int kPngLevel = 3;
int PenWidth(int dpi) { return dpi / 200 > 1 ? dpi / 200 : 1; }

// The paper in dots at a resolution.
QSize PaperDots(PaperSize paper, int dpi) {
  const QSizeF mm = QPageSize(PageSizeOf(paper)).size(QPageSize::Millimeter);
  return {static_cast<int>(std::lround(mm.width() * dpi / 25.4)),
          static_cast<int>(std::lround(mm.height() * dpi / 25.4))};
}

// A sheet drawn into an image of the paper and kept as PNG. The drawing is black on white, so the
// file is written in shades of grey: the same pixels in a third of the bytes, written faster.
class PngDevice final : public FileDrawDevice {
 public:
  PngDevice(std::string path, const ExportPage& page)
      : path_(std::move(path)), dpi_(page.Dpi) {
    EnsureGuiApplication();
    image_ = QImage(PaperDots(page.Paper, page.Dpi), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(page.Dpi / 0.0254));
    image_.setDotsPerMeterX(dotsPerMeter);
    image_.setDotsPerMeterY(dotsPerMeter);
  }

  const std::string& Error() const override { return error_; }
  const std::string& Document() const override { return document_; }

  PageDots PageSize() const override {
    return {image_.width() - 2 * Margin(dpi_), image_.height() - 2 * Margin(dpi_)};
  }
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
    if (image_.isNull()) return Fail("Can not make an image of " + std::to_string(dpi_) + " dots per inch.");
    title_ = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    image_.fill(Qt::white);
    if (!painter_.begin(&image_)) return Fail("Can not draw the image.");
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.translate(Margin(dpi_), Margin(dpi_));
    drawing_.emplace(painter_, PageSize(), PenWidth(dpi_));
    document_.clear();
    pages_ = 0;
    return true;
  }
  bool BeginPage() override {
    if (!drawing_) return Fail("No document is open.");
    return pages_++ == 0 || Fail("This file format holds one page only.");
  }
  void EndPage() override {}
  bool EndDocument() override {
    if (!drawing_) return Fail("No document is open.");
    drawing_.reset();
    painter_.end();
    const QImage grey = image_.convertToFormat(QImage::Format_Grayscale8);
    // A name that Latin-1 holds goes into the plain text chunk that every viewer reads.
    const QByteArray latin1 = title_.toLatin1();
    const bool utf8 = QString::fromLatin1(latin1) != title_;
    const PngTitle title{utf8 ? title_.toUtf8().toStdString() : latin1.toStdString(), utf8};
    document_.clear();
    if (!EncodeGreyPng({grey.constBits(), grey.width(), grey.height(), grey.bytesPerLine()}, grey.dotsPerMeterX(), title,
                       kPngLevel, document_))
      return Fail("Can not make the PNG image.");
    if (path_.empty()) return true;
    QFile file(QString::fromStdString(path_));
    const auto size = static_cast<qint64>(document_.size());
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(document_.data(), size) == size && file.flush();
    return written || Fail("Can not write " + path_ + ".");
  }
  void AbortDocument() override {
    if (!drawing_) return;
    drawing_.reset();
    painter_.end();
    document_.clear();
  }

 private:
  bool Fail(std::string error) {
    error_ = std::move(error);
    return false;
  }

  std::string path_;
  int dpi_;
  QImage image_;
  QPainter painter_;
  std::optional<QtPainterDevice> drawing_;
  QString title_;
  std::string document_;
  std::string error_;
  int pages_ = 0;
};

}  // namespace

std::unique_ptr<FileDrawDevice> MakePdfDevice(const std::string& path, const ExportPage& page) {
  return MakeVectorPdfDevice(path, page);
}

std::unique_ptr<FileDrawDevice> MakePngDevice(const std::string& path, const ExportPage& page) {
  return std::make_unique<PngDevice>(path, page);
}

std::unique_ptr<FileDrawDevice> MakeSvgDevice(const std::string& path, const ExportPage& page) {
  return MakeVectorSvgDevice(path, page);
}

}  // namespace torva
