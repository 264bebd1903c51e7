/*
 * Keeps a window's contents in proportion to the size they were designed for. Places and font
 * sizes are worked out from the design and the present size, never from the last result, so
 * repeated resizing adds up no rounding errors.
 */
#include "frame/resizer.h"

#include <QtWidgets>

#include "frame/controls/input.h"
#include "frame/controls/menu.h"

namespace {

constexpr int lowestNotebook = 23;

class SizeGrip : public QSizeGrip {
 public:
  explicit SizeGrip(QWidget& window) : QSizeGrip(&window) {
    setObjectName("Sizer");
    setFixedSize(12, 12);
    setpos();
  }

 private:
  // No layout holds the grip, so it must move itself back into the corner whenever the window
  // changes its size.
  void setpos() { move(window()->width() - width(), window()->height() - height()); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window() && event->type() == QEvent::Resize) setpos();
    return QSizeGrip::eventFilter(watched, event);
  }
};

void sizemenu(QWidget& window, QSize design) {
  Menu menu;
  for (const int percent : {80, 90, 100, 115, 125, 140}) {
    // The steps are shares of the design size, not of the present one: choosing 80% twice changes
    // nothing the second time.
    menu.push_back({percent == 100 ? QString("OrginalGröße") : QString("Größe %1%").arg(percent),
                    [&window, size = design * (percent / 100.0)] { window.resize(size); }});
  }
  popup(menu);
}

class Canvas : public QWidget {
 public:
  Canvas(QSize design, std::vector<ui::Placed> controls) : design_(design), controls_(std::move(controls)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    for (const ui::Placed& placed : controls_) placed.control->setParent(this);
  }

  QSize sizeHint() const override { return design_; }
  QSize minimumSizeHint() const override { return design_ * 0.8; }

 private:
  void resizeEvent(QResizeEvent*) override {
    for (const auto& [place, control] : controls_) {
      QRect scaled = scaledPlace(place, design_, size());
      // A notebook squeezed further would lose its row of tabs.
      if (qobject_cast<QTabWidget*>(control)) scaled.setHeight(std::max(lowestNotebook, scaled.height()));
      control->setGeometry(scaled);
    }
  }

  QSize design_;
  std::vector<ui::Placed> controls_;
};

}  // namespace

double fontFactor(QSize design, QSize present) {
  const double height = double(present.height()) / design.height();
  const double width = double(present.width()) / design.width();
  // At 60% of the width and 70% of the height the factors are 0.7 and 0.8, and the smaller counts.
  return std::min(height > 1 ? height : (2 * height + 1) / 3, width > 1 ? width : (3 * width + 1) / 4);
}

int scaledFontSize(int designPoints, QSize design, QSize present) {
  if (present.width() < 800 || present.height() < 600) return designPoints;
  // Adding 0.5 rounds to the nearest: 10 points at 0.85 become 9.
  return int(designPoints * fontFactor(design, present) + 0.5);
}

QRect scaledPlace(const QRect& place, QSize design, QSize present) {
  const double wide = double(present.width()) / design.width();
  const double high = double(present.height()) / design.height();
  const auto extent = [](int pixels, double factor) { return pixels <= 2 ? pixels : qRound(pixels * factor); };
  return {qRound(place.x() * wide), qRound(place.y() * high), extent(place.width(), wide),
          std::max(1, extent(place.height(), high))};
}

void addSizeGrip(QWidget& window, QSize design) {
  auto* grip = new SizeGrip(window);
  ui::onRightClick(grip, [&window, design] { sizemenu(window, design); });
}

QWidget* ui::canvas(QSize design, std::vector<Placed> controls) { return new Canvas(design, std::move(controls)); }
