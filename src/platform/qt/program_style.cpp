#include "platform/qt/program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <optional>

namespace torva {
namespace {

// An icon of the style under the program style, asked for when it is first drawn or measured.
class DeferredStyleIcon : public QIconEngine {
 public:
  DeferredStyleIcon(QStyle* style, QStyle::StandardPixmap icon) : style_(style), icon_(icon) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Loaded().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Loaded().pixmap(size / scale, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Loaded().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Loaded().availableSizes(mode, state);
  }
  // The styles keep these icons in their own resources: they are never missing, and a button
  // that asks only whether it has an icon does not read it.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("DeferredStyleIcon"); }
  QIconEngine* clone() const override { return new DeferredStyleIcon(*this); }

 private:
  const QIcon& Loaded() {
    if (!loaded_) loaded_ = style_ != nullptr ? style_->standardIcon(icon_) : QIcon();
    return *loaded_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap icon_;
  std::optional<QIcon> loaded_;
};

}  // namespace

// The platform's style by name, so that a style chosen for the whole program is kept.
ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void ProgramStyle::Install() {
  if (dynamic_cast<ProgramStyle*>(QApplication::style()) != nullptr) return;
  QApplication::setStyle(new ProgramStyle());
}

QString ProgramStyle::PlatformStyleName() {
  const QStyle* style = QApplication::style();
  if (const auto* program = dynamic_cast<const ProgramStyle*>(style)) style = program->baseStyle();
  return style->name();
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
    return QIcon(new DeferredStyleIcon(baseStyle(), icon));
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace torva
