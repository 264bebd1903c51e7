/*
 * Lets the user reorder texts by dragging or with two buttons. Each list item carries the position
 * its text had at first, and that number travels with it through every move. Saving reads the
 * numbers from top to bottom, so equal texts stay distinct.
 */
#include "frame/dialogs/sort_dialog.h"

#include "frame/form.h"

namespace {

constexpr WindowName<QStringList, QList<int>> window{"sortself"};

class SortDialog : public Dialog<QList<int>> {
 public:
  explicit SortDialog(const QStringList& texts)
      : Dialog({.name = "wSortSelf", .caption = "Sortieren", .size = {440, 480}}) {
    list_->setObjectName("lstSort");
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    list_->setStyleSheet(QString("QListView { outline: none; } QListView::item { border: none; padding: 3px; }"
                                 "QListView::item:selected { background: %1; color: palette(text); }")
                             .arg(theme().gnColorGrey.name()));
    for (int position = 0; position < texts.size(); ++position) {
      (new QListWidgetItem(icon("grip-vertical", Qt::gray), texts[position], list_))->setData(Qt::UserRole, position);
    }
    // Gives the move buttons an item to work on from the start; an empty list has no current item,
    // and `move` then does nothing.
    list_->setCurrentRow(0);

    setbuttons({{Cmd::SaveBack, "speichern", "speichern und zurück", [this] { finish(order()); }},
                {Cmd::Close, "fertig", "Fenster verlassen"}});
    QWidget* movers = ui::column({
        ui::iconButton("cmdUp", "chevron-up", "nach oben (Strg+Pfeil)", [this] { move(-1); })
            ->hotKey(Qt::CTRL | Qt::Key_Up),
        ui::iconButton("cmdDown", "chevron-down", "nach unten (Strg+Pfeil)", [this] { move(1); })
            ->hotKey(Qt::CTRL | Qt::Key_Down),
    });
    setContent(ui::group("Verfügbare Elemente", ui::row({list_, movers})));
  }

 private:
  void move(int step) {
    const int target = list_->currentRow() + step;
    // At the top or bottom edge the item stays where it is.
    if (!list_->currentItem() || target < 0 || target >= list_->count()) return;
    // The target counts in the list without the item: moving A down in A, B, C leaves B, C and
    // inserts at 1, giving B, A, C.
    list_->insertItem(target, list_->takeItem(list_->currentRow()));
    // Taking an item out shifts the selection, so it is set back for repeated presses to carry the
    // same item on.
    list_->setCurrentRow(target);
  }

  // If Herr, Frau, Familie becomes Familie, Herr, Frau, the answer is 2, 0, 1.
  QList<int> order() const {
    QList<int> positions;
    for (int row = 0; row < list_->count(); ++row) positions << list_->item(row)->data(Qt::UserRole).toInt();
    return positions;
  }

  QListWidget* list_ = new QListWidget;
};

}  // namespace

std::optional<QList<int>> sortself(const QStringList& texts) { return DoFormRetVal(window, texts); }

REGISTER_WINDOW(SortDialog, window, [] { return QStringList{"Herr", "Frau", "Familie", "Firma", "Kind"}; });
