#pragma once

#include <QTabBar>

#include "desktop/shell/windows/desktop.h"

namespace desktop {

/// The tabs of the customer's orders, each in the colour of its kind.
class OrderTabBar : public QTabBar {
 public:
  explicit OrderTabBar(Desktop& desk);

 protected:
  /// Drawn here, because a style sheet cannot give each tab a colour of its own.
  void paintEvent(QPaintEvent* event) override;
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
  // The tab changes only through the desktop, which may refuse.
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent*) override {}

 private:
  struct Tab {
    QString caption;
    QString toolTip;
    QColor colour;
    QString icon;
    bool operator==(const Tab&) const = default;
  };

  Tab tabOf(const OrderEntry& order) const;
  void showTabs();
  void choose(int tab);

  Desktop& desk_;
  std::map<OrderKind, QColor> colours_;
  std::map<qint64, QString> branches_;
  std::vector<Tab> tabs_;
};

/// The tabs behind the two buttons that page through them.
QWidget* orderTabRow(Desktop& desk);
/// The icon that stands for a kind of order.
QString iconOf(OrderKind kind);

}  // namespace desktop
