/*
 * Puts off making an icon until it is painted or asked for a pixmap or its sizes; those requests
 * share one cached icon, made by the caller's function at the first of them.
 */
#include "platform/qt/deferred_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <optional>
#include <utility>

namespace torva {
namespace {

class DeferredIconEngine : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::function<QIcon()> read) : read_(std::move(read)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Read().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Read().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // QIcon::pixmap multiplies the size by the ratio itself, so it is divided out first: 64 by 64
    // at scale 2 asks for 32 by 32.
    return Read().pixmap(size / scale, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Read().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Read().availableSizes(mode, state);
  }
  // Asking whether there is an icon (a button does, to make room for it) reads nothing.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("DeferredIcon"); }
  // A copy made before the first read calls the function again for itself; a later one takes the
  // icon along.
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Read() {
    // The optional, not the icon, records the read, so even a null result is kept.
    if (!icon_) icon_ = read_();
    return *icon_;
  }

  std::function<QIcon()> read_;
  std::optional<QIcon> icon_;
};

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> read) { return QIcon(new DeferredIconEngine(std::move(read))); }

}  // namespace torva
