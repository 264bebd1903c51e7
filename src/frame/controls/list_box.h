#pragma once

#include <QListWidget>

#include "frame/controls/input.h"

/// A short list of texts of which one is chosen. Records belong into a Grid.
class ListBox : public Chained<ListBox, QListWidget> {
 public:
  explicit ListBox(const QString& name, int chars = 24);

  /// Chooses the entry at `chosen`, or the nearest one. Like `choose`, it runs no handler.
  void setEntries(const QStringList& texts, qsizetype chosen = 0);
  void choose(qsizetype position);
  QStringList entries() const;
  /// Empty without entries.
  QString chosenText() const { return currentItem() ? currentItem()->text() : QString(); }
  /// The user has chosen another entry.
  ListBox* onChange(std::function<void()> handler);

  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int chars_;
  bool choosing_ = false;
};
