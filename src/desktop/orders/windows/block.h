#pragma once

#include "data/tables/orders/side.h"
#include "desktop/shell/windows/desktop.h"

namespace desktop {

/// A card of an order page.
class Block : public QWidget {
 public:
  /// Whether all its inputs are locked outside the order edit mode, or some only choose what is shown.
  enum class Locking { Whole, ByControl };

  Block(Desktop& desk, const QString& name, Locking locking = Locking::Whole);

  /// Fetches what the block shows beside the fields of the desktop's cursors.
  virtual void showOrder() {}
  /// White for an invalid colour.
  void setColour(const QColor& colour);
  QColor colour() const { return colour_; }

 protected:
  void setContent(ui::Item content);
  void paintEvent(QPaintEvent* event) override;

  Desktop& desk;

 private:
  QColor colour_ = Qt::white;
};

/// Makes a change in the order edit mode. A mode that has to be begun for it ends afterwards by saving.
void whileEditing(Desktop& desk, const std::function<void()>& change);
/// Opens the ear-mould orders of the shown order, or that one of them. That window stores in a session of its own,
/// so the desktop stores before and shows the order anew after.
void orderEarMoulds(Desktop& desk, qint64 recid = 0);
/// A key pressed in the box outside the order edit mode asks for that mode.
void typingBeginsEditing(Desktop& desk, QWidget* box);

/// A column of a table with a line for the right and one for the left side.
struct SideColumn {
  QString caption;
  std::function<ui::Item(Side)> cell;
};
QWidget* sideTable(const std::vector<SideColumn>& columns);

// The controls of the blocks. The buttons are not tabbed to, so that typing runs through the fields.

TextBox* amountBox(const AnyCursor& cursor, const FieldInfo& field);
/// A typable box shows what it holds without its list, so the list is read when the box is first entered (arrow keys
/// step through it) and, as always, each time it opens.
ComboBox* listedOnEntry(ComboBox* box, std::function<Choices()> fetch);
/// A typable box that offers the entries of a selection list.
ComboBox* selectionBox(const AnyCursor& cursor, const FieldInfo& field, const FieldOf<QString>& list);
/// A text that takes this share of the room that is left in its line.
ui::Item wideBox(const AnyCursor& cursor, const FieldInfo& field, int share = 1);
Button* smallButton(const QString& name, const QString& caption, std::function<void()> action);
Button* smallIconButton(const QString& name, const QString& icon, const QString& toolTip, std::function<void()> action);

}  // namespace desktop
