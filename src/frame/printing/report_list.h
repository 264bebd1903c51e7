#pragma once

#include <QListWidget>

/// The names of reports to choose one from; the first is chosen at first.
class ReportList : public QListWidget {
 public:
  explicit ReportList(const QStringList& names);

  QSize sizeHint() const override { return {300, 180}; }
};
