#pragma once

#include <QTabWidget>

#include "frame/controls/button.h"

/// Notebook pages.
class Pages : public Chained<Pages, QTabWidget> {
 public:
  /// Runs when another page comes to the front.
  Pages* onChange(std::function<void()> handler);
};

// A window's arrangement is one nested declaration:
//
//   ui::column({ui::row({ui::group("Anschrift", ui::fields({{"Straße", street}, {"Plz / Ort", ui::row({code,
//   town})}})),
//                        ui::grow(list)}),
//               ui::row({ui::stretch(), save})})
//
// The tab order is the order of the declaration.
namespace ui {

/// A widget, a text that becomes a caption, or empty room. A null widget is left out.
struct Item {
  Item() = default;
  Item(QWidget* widget) : widget(widget) {}
  Item(const QString& text);
  Item(const char* text) : Item(QString(text)) {}

  QWidget* widget = nullptr;
  int stretch = 0;
  int space = 0;
  /// In a table: the columns that the cell covers.
  int span = 1;
};

/// Room that takes what is left.
Item stretch();
Item space(int pixels);
/// The item takes this share of what is left.
Item grow(Item item, int share = 1);
Item spanning(int columns, Item item);

/// Side by side; from the left, unless an item can grow.
QWidget* row(const std::vector<Item>& items, int spacing = 8);
/// One below the other; from the top, unless an item can grow.
QWidget* column(const std::vector<Item>& items, int spacing = 8);

struct Captioned {
  QString caption;
  Item control;
};
/// Controls one below the other, each behind its caption.
QWidget* fields(const std::vector<Captioned>& lines);
/// Cells in rows and columns; `{}` is an empty cell. Texts in the first row stand over their columns.
QWidget* table(const std::vector<std::vector<Item>>& rows, int spacing = 4);
/// A white card, with a title unless that is empty.
QWidget* group(const QString& title, Item content);
/// A band in the colour gnBlue03 or gnColorGrey.
QWidget* darkPanel(Item content);
QWidget* lightPanel(Item content);
Pages* pages(const std::vector<Captioned>& pages);
/// Two panes with a divider that the user can drag.
QWidget* split(Qt::Orientation orientation, Item first, Item second);
/// For content that can be higher than its room.
QWidget* scrolled(Item content);
QWidget* line();

/// Makes the item the content of a panel class of one's own.
void fill(QWidget* panel, Item content, int margin = 0);
/// Gives any widget its established name.
QWidget* named(const QString& name, QWidget* widget);

}  // namespace ui
