#pragma once

#include <QTabBar>

#include "frame/controls/layout.h"

namespace stock {

/// Notebook tabs without pages, for a list below them that shows something else for each tab.
class TabStrip : public Pages {
 public:
  /// Neither this nor `select` counts as a change by the user.
  void setCaptions(const QStringList& captions) {
    const QSignalBlocker quiet(this);
    while (count() > 0) delete widget(0);
    for (const QString& caption : captions) addTab(new QWidget, QString(caption).replace("&", "&&"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  void select(int index) {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
  }
  QSize sizeHint() const override { return tabBar()->sizeHint() + QSize(0, 1); }
  QSize minimumSizeHint() const override { return {200, sizeHint().height()}; }
};

}  // namespace stock
