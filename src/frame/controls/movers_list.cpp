/*
 * Keeps the choice as a list of positions among the offered entries and derives both grids from
 * it. `add` and `remove` turn the current record of a grid into such a position, change the list
 * and call `showLists`, which replaces both sources.
 */
#include "frame/controls/movers_list.h"

#include "frame/controls/text_rows.h"

MoversList::MoversList(const QStringList& offered)
    : offered_(offered),
      lstSource_(new Grid("lstSource", textList(offered), {{.caption = "Verfügbar", .field = textColumn(0)}})),
      lstSelected_(new Grid("lstSelected", textList({}), {{.caption = "Ausgewählt", .field = textColumn(0)}})),
      optSort_(ui::optionInput("optSort", numberedChoices({"aufsteigend", "absteigend"}))) {
  setObjectName("moverslist");
  lstSource_->onActivated([this] { add(); });
  lstSelected_->onActivated([this] { remove(); })->setEmptyText("Noch nichts ausgewählt");
  QWidget* buttons = ui::column({
      ui::stretch(),
      ui::iconButton("cmdAdd", "chevron-right", "Eintrag auswählen", [this] { add(); })->enabledWhen([this] {
        return selected_.size() < offered_.size();
      }),
      ui::iconButton("cmdRemove", "chevron-left", "Eintrag entfernen", [this] { remove(); })->enabledWhen([this] {
        return !selected_.isEmpty();
      }),
      ui::stretch(),
  });
  ui::fill(this, ui::column({ui::row({ui::grow(lstSource_), buttons, ui::grow(lstSelected_)}),
                             ui::row({"Sortierung", optSort_})}));
}

QList<int> MoversList::remaining() const {
  QList<int> entries;
  for (int entry = 0; entry < offered_.size(); ++entry) {
    if (!selected_.contains(entry)) entries << entry;
  }
  return entries;
}

void MoversList::add() {
  // Records count from 1, the list from 0. With entry 1 of four already chosen, 0, 2 and 3 remain,
  // and record 2 means entry 2.
  selected_ << remaining().at(lstSource_->source().recno() - 1);
  showLists();
  // The new entry was appended, so the last record is the one just added.
  lstSelected_->source().last();
}

void MoversList::remove() {
  selected_.removeAt(lstSelected_->source().recno() - 1);
  showLists();
}

void MoversList::showLists() {
  for (const auto& [grid, entries] : {std::pair(lstSource_, remaining()), std::pair(lstSelected_, selected_)}) {
    QStringList texts;
    for (const int entry : entries) texts << offered_[entry];
    const AnyCursor list = textList(texts);
    // Keeps the record number across the exchange: after record 2 has left, the cursor stands on
    // its successor, or on the last record if there is none.
    if (!list.go(std::max<qint64>(1, grid->source().recno()))) list.last();
    grid->setSource(list);
  }
}
