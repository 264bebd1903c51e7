/*
 * Shows supplier orders for a given set of order numbers, from Bestell for spectacles and from
 * Cfax for contact lenses. The constructor picks the table and its own columns by the kind, then
 * puts the columns common to both tables around them. A row of Bestell holds both lenses and is
 * drawn on two lines, while a row of Cfax takes one.
 */
#include "core/numbers.h"
#include "core/text.h"
#include "data/tables/suppliers/bestell.h"
#include "data/tables/suppliers/cfax.h"
#include "frame/contracts/desktop.h"
#include "frame/controls/grid.h"
#include "frame/form.h"

namespace desktop {
namespace {

using Line = OrderLineFields;
using Columns = std::vector<GridColumn>;

// The delivery flag outranks the status: a line with status "O" reads "Geliefert" once liefern is
// set. A status other than "LG" and "O", an empty one included, reads "Bestellt".
QString stateOf(const Record& line) {
  if (line[Line::liefern]) return "Geliefert";
  if (line[Line::status] == "LG") return "Lager";
  return line[Line::status] == "O" ? "Offen" : "Bestellt";
}

/// A cell with the right lens above the left one, each only when it was ordered.
template <class V>
GridColumn bothLenses(const QString& caption, int chars, Field<Bestell, V> right, Field<Bestell, V> left) {
  // Zero counts as no value and leaves the line blank, so a sphere of 0 shows nothing, not "0".
  const auto text = [](const V& value) -> QString {
    if constexpr (std::same_as<V, QString>) {
      return value;
    } else if constexpr (std::same_as<V, Decimal>) {
      return value == 0 ? QString() : formatSigned(value);
    } else {
      return value == 0 ? QString() : QString::number(value);
    }
  };
  const auto cell = [=](const Record& line) {
    // The line break is written even when a lens was not ordered, so the left value stays on the
    // second line, beside the "L". With only a left lens of diameter 65 the cell is " \n65".
    return (line[Bestell::rglas] ? text(line[right]) : " ") + '\n' + (line[Bestell::lglas] ? text(line[left]) : " ");
  };
  const bool isText = std::same_as<V, QString>;
  // Text is aligned left and numbers right. Above 15 characters a column also stretches, which
  // among the calls below only "Glas" with 24 does.
  return {.caption = caption,
          .value = cell,
          .chars = chars,
          .stretch = chars > 15,
          .alignment = (isText ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter};
}

Columns spectacleLenses() {
  using B = Bestell;
  return {{.caption = "Brille", .field = B::brille},
          {.value = [](const Record&) { return QString("R\nL"); }, .chars = 2},
          bothLenses("Lieferant", 11, B::rlieferant, B::llieferant),
          bothLenses("Glas", 24, B::rglasbez, B::lglasbez),
          bothLenses("Ø", 5, B::rdurchm, B::ldurchm),
          bothLenses("Sph", 6, B::rsphaere, B::lsphaere),
          bothLenses("Cyl", 6, B::rzylinder, B::lzylinder),
          bothLenses("Achse", 5, B::rachse, B::lachse),
          bothLenses("Add", 6, B::raddition, B::laddition)};
}

// Each row names its side in a column of its own, so these cells need no pair of lines.
Columns contactLenses() {
  return {{.caption = "Seite", .field = Cfax::seite},
          {.caption = "Stück", .field = Cfax::stk},
          {.caption = "Lieferant", .field = Cfax::lie, .chars = 11},
          {.caption = "Linse", .field = Cfax::bez, .chars = 20, .stretch = true},
          {.caption = "Radius", .field = Cfax::bas1, .chars = 6},
          {.caption = "Ø", .field = Cfax::dur, .chars = 6},
          {.caption = "Sph", .field = Cfax::sta, .chars = 6},
          {.caption = "Cyl", .field = Cfax::cyl, .chars = 6},
          {.caption = "Achse", .field = Cfax::ax, .chars = 5},
          {.caption = "Add", .field = Cfax::add, .chars = 6}};
}

/// Shows the lenses that were ordered from suppliers for some orders, and how far they have come.
class SupplierOrdersWindow : public Form {
 public:
  explicit SupplierOrdersWindow(const windows::SupplierOrdersArguments& arguments)
      : Form({.name = "wShowOrders", .caption = captionOf(arguments.kind), .size = {1240, 440}}) {
    // A kind other than Spectacles is taken as contact lenses, here as in captionOf().
    const bool isSpectacles = arguments.kind == OrderKind::Spectacles;
    // The filter, the sorting and stateOf() use only the fields of OrderLineFields, so they work
    // on whichever table was opened.
    const AnyCursor lines =
        session().newCursor(isSpectacles ? tableOf<Bestell>() : tableOf<Cfax>(), Line::lf_nr.in(arguments.orders));
    lines.sortBy({Line::datum.descending()});
    lines.first();
    Columns columns = isSpectacles ? spectacleLenses() : contactLenses();
    columns.insert(columns.begin(),
                   {{.caption = "Datum", .field = Line::datum}, {.caption = "Auftrag", .field = Line::lf_nr}});
    columns.insert(columns.end(), {{.caption = "Status", .value = stateOf, .chars = 9},
                                   {.caption = "bestellt", .field = Line::bestdat},
                                   {.caption = "erwartet", .field = Line::erwdat},
                                   {.caption = "geliefert", .field = Line::liefdat}});
    auto* list = new Grid("grdBestellungen", lines, columns);
    // Two lines per row match the "R\nL" cells of spectacleLenses(); both must change together.
    setContent(list->setLinesPerRow(isSpectacles ? 2 : 1)->setEmptyText("Es wurde nichts bestellt."));
    setbuttons({{Cmd::Close, "schließen", "schließen und zurück"}});
  }

 private:
  static QString captionOf(OrderKind kind) {
    return kind == OrderKind::Spectacles ? "Brillenglas-Bestellungen" : "Kontaktlinsen-Bestellungen";
  }
};

}  // namespace

REGISTER_WINDOW(SupplierOrdersWindow, windows::showorders, [] {
  return windows::SupplierOrdersArguments{OrderKind::Spectacles, {100007, 100009, 100013}};
});

}  // namespace desktop
