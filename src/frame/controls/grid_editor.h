#pragma once

#include <QTableView>

#include "data/value.h"

class GridModel;

/// The input field over the cell of a grid that is being edited. It stays open, with its text, until the input is
/// accepted or cancelled.
class GridEditor : public QObject {
 public:
  /// The key with which the user has left a cell.
  enum class Exit { Enter, Tab, Backtab, Up, Down };

  /// `left` is called after a key has finished the edit.
  GridEditor(QTableView& view, const GridModel& model, std::function<void(Exit)> left);

  bool isOpen() const { return widget_ != nullptr; }
  /// The record whose cell is being edited.
  qint64 recno() const { return recno_; }
  /// On a cell of the cursor's current record. A key that began the edit is typed into the field.
  void open(const QModelIndex& index, QKeyEvent* typed = nullptr);
  /// Stores the input and closes. Input that is not accepted gets a message and stays.
  bool finish(std::optional<Exit> exit = {});
  void cancel();
  /// Follows the cell when it has moved or changed its size.
  void place();
  /// Ticks or clears a check box of the current record.
  void toggle(const QModelIndex& index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString text() const;
  /// Each answers why the input is not accepted, or an empty text.
  QString storeInput();
  QString store(int column, const std::function<Value()>& input);
  void accept(std::optional<Exit> exit);
  void refuse(const QString& reason);
  bool keyPressed(const QKeyEvent& key);
  void focusLost(Qt::FocusReason reason);

  QTableView& view_;
  const GridModel& model_;
  std::function<void(Exit)> left_;
  QWidget* widget_ = nullptr;
  qint64 recno_ = 0;
  int column_ = 0;
  QString startText_;
  /// The reason that is still to be shown for input which the focus has left.
  QString unsaid_;
  /// A handler or a message is running, which may take the focus.
  bool busy_ = false;
};
