/*
 * Defines the columns of the position list and turns edits in its cells into calls. Numbers and
 * article texts go to `ArticleEntry`; type, group, price and reductions go to `PositionList`. Rows
 * of other than the free types are locked and greyed. A waiting stock booking is settled when the
 * quantity cell or the row is left and before type or group change, so that it is booked from the
 * row it was confirmed in.
 */
#include "accounts/positions/windows/position_grid.h"

#include "frame/theme.h"

namespace accounts {
namespace {

using K = Konto;

bool isFree(const Record& position) { return isFreeType(typeOf(Row<K>(position))); }

// The order must match `PositionType` from `Service` onwards, because the type column turns a
// caption's index into a type by adding it. `typeCaption` also appends this list to its own 13
// captions.
const QStringList& freeTypeCaptions() {
  static const QStringList captions{"Dienstleistung", "Arbeit",       "Handel-CL-PF-HG", "Sonstiges",
                                    "Kassenabzug",    "Selbstbehalt", "Nachlass",        "Anzahlung"};
  return captions;
}

QString typeCaption(PositionType type) {
  static const QStringList items{"Fassung 1",       "Glas 1 rechts",  "Glas 1 links",      "Fassung 2",
                                 "Glas 2 rechts",   "Glas 2 links",   "Kontaktlinse",      "Kontaktlinse",
                                 "Hörgerät rechts", "Hörgerät links", "Otoplastik rechts", "Otoplastik links",
                                 "Kontaktlinse"};
  // Types count from 1: type 1 gives index 0, and type 14 gives "Dienstleistung", the first of the
  // appended captions. A value outside the list, such as 0, shows "Fassung 1".
  return (items + freeTypeCaptions()).value(int(type) - 1, items.first());
}

// The picked text is compared with this one to find its group again, so the choices and the
// comparison must both use it. If two groups had the same text, the first would be taken.
QString entryText(const Row<Wgruppen>& group) { return group[Wgruppen::kurznam] + "  " + group[Wgruppen::gruppe]; }

}  // namespace

PositionGrid::PositionGrid(PositionList& list, ArticleEntry& entry, bool withReductions)
    : Grid("grdKonto"), list_(list), entry_(entry) {
  setSource(list.rows(), positionColumns(withReductions));
  setAlternatingRowColors(false);
  setVisibleRows(10)->setEmptyText("Der Auftrag hat noch keine Positionen");
  // Settles the booking while this row is still the current one; the comma expression then yields
  // true.
  onLeavingRow([this] { return entry_.settleBooking(), true; });
}

GridColumn PositionGrid::input(GridColumn column) {
  // Replaces whatever `editable` and `look` the given column had.
  column.editable = isFree;
  column.look = [](const Record& row) {
    return CellLook{.background = isFree(row) ? Qt::white : QColor(247, 247, 247)};
  };
  return column;
}

std::vector<GridColumn> PositionGrid::positionColumns(bool withReductions) {
  const auto lookUp = [this] {
    // Only a number that names an article moves the user on to the article cell.
    if (entry_.enterNumber(list_.rows()[K::barcode])) editCell(Article);
  };
  // The first seven columns must keep the order of `Column`, since `editCell` and the right-click
  // menu address them by its values.
  std::vector<GridColumn> columns{
      {.chars = 2, .icon = icon("eyeglasses")},
      typeColumn(),
      input({.caption = "Menge", .field = K::stk, .chars = 5, .left = [this] { entry_.settleBooking(); }}),
      input({.caption = "Art.Nr.", .field = K::barcode, .chars = 13, .blankZero = true, .edited = lookUp}),
      shortNameColumn(),
      {.caption = "Gruppe", .field = K::gruppe, .chars = 14},
      input({.caption = "Artikel",
             .field = K::artikel,
             .chars = 24,
             .stretch = true,
             .choices = [this](const Record&) { return entry_.offeredArticles(); },
             .freeText = true,
             .edited = [this] { entry_.enterArticleText(); }}),
      input({.caption = "Preis", .field = K::preis, .chars = 9, .places = 2, .edited = [this] { list_.applySign(); }}),
      {.caption = "Betrag", .value = [](const Record& row) { return amountOf(Row<K>(row)); }, .chars = 9},
      {.caption = "Bez.Dat.", .field = K::bezdat}};
  if (withReductions) {
    // Both reductions are applied on leaving the cell, and locked for other than free types like
    // the cells made by `input`.
    columns.push_back({.caption = "Prozente", .field = K::proznachl, .editable = isFree, .left = [this] {
                         list_.applyPercentage();
                       }});
    columns.push_back(
        {.caption = "Bruttobetrag", .field = K::bttobetrag, .chars = 9, .editable = isFree, .left = [this] {
           list_.applyGrossAmount();
         }});
  } else {
    columns.push_back({.caption = "Auftr.Nr.", .field = K::lf_nr, .chars = 8});
    columns.push_back({.caption = "Rechn.Nr.", .field = K::rechnum, .chars = 9});
  }
  return columns;
}

GridColumn PositionGrid::typeColumn() {
  return {.caption = "Type",
          .value = [](const Record& row) { return typeCaption(typeOf(Row<K>(row))); },
          .chars = 16,
          .editable = isFree,
          .choices = freeTypeCaptions(),
          .store =
              [this](const Value& caption) {
                // Goes first, while the row still has the type under which the booking was
                // confirmed.
                entry_.settleBooking();
                const auto index = freeTypeCaptions().indexOf(caption.as<QString>());
                // "Arbeit" has index 1 and so becomes the type after `Service`.
                list_.setType(PositionType(int(PositionType::Service) + index));
              },
          .edited = [this] { editCell(Quantity); }};
}

GridColumn PositionGrid::shortNameColumn() {
  // Evaluated at each call, so the choices follow the current row's type. The lambdas below copy
  // it, as this local is gone once the column is returned.
  const auto offered = [this] { return list_.groups().offeredFor(typeOf(list_.rows().row()), list_.order().kind); };
  return input({.caption = "Kürzel",
                .value = [](const Record& row) { return row[K::kurznam]; },
                .chars = 6,
                .choices =
                    [offered](const Record&) {
                      QStringList texts;
                      for (const auto& group : offered()) texts << entryText(group);
                      return texts;
                    },
                .store =
                    [this, offered](const Value& text) {
                      entry_.settleBooking();
                      // Text that matches no offered group leaves the position's group as it is.
                      for (const auto& group : offered()) {
                        if (entryText(group) == text.as<QString>()) return list_.setGroup(group);
                      }
                    }});
}

}  // namespace accounts
