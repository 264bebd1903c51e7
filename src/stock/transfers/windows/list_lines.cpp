/*
 * Chooses the columns for the lines of a list by stock layout and list kind, in one place, and
 * converts that choice into grid columns for the windows and report columns for printing. A column
 * added to linesOf therefore appears on screen and on paper. The two name functions turn the
 * numbers stored in lists into readable text.
 */
#include "stock/transfers/windows/list_lines.h"

#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/list_fields.h"
#include "data/tables/stock/quantity_stock.h"
#include "stock/transfers/rules/transfer_lists.h"

namespace stock {
namespace {

// The common form from which both the grid and the printed columns are made.
struct Line {
  QString caption;
  FieldInfo field;
  int chars;
};

std::vector<Line> linesOf(const Stock& stock, ListKind kind) {
  switch (stock.layout) {
    case Layout::Items:
      return {{"Art.Nr.", ItemStock::art_nr, 10},   {"Lieferant", ItemStock::firm_nam, 12},
              {"Linie", ItemStock::unfirm_nam, 12}, {"Modell", ItemStock::fa_modell, 16},
              {"Farbe", ItemStock::fa_farbe, 10},   {"VK-Preis", ItemStock::fa_vk_prei, 9}};
    case Layout::Quantities:
      return {{"Art.Nr.", QuantityStock::art_nr, 10},  {"Lieferant", QuantityStock::handler, 12},
              {"Gruppe", QuantityStock::gruppe, 12},   {"Artikel", QuantityStock::artikel, 18},
              {"Stück", TransferFields::trans_stk, 5}, {"VK-Preis", QuantityStock::vk_preis, 9}};
    case Layout::Devices:
      // For devices the second and third columns depend on the list kind. Caption and field are
      // chosen by separate conditions, so both must be changed together or a heading stands over
      // the wrong value.
      return {{"Lager-Nr.", Hggeraet::lg_nr, 9},
              {kind == ListKind::Transfer ? "Lieferant" : "Geräte-Nr.",
               kind == ListKind::Transfer ? FieldInfo(Hggeraet::hg_lief) : FieldInfo(Hggeraet::hg_nr), 12},
              {kind == ListKind::Transfer ? "Marke" : "Lieferant",
               kind == ListKind::Transfer ? FieldInfo(Hggeraet::hg_marke) : FieldInfo(Hggeraet::hg_lief), 12},
              {"Modell", Hggeraet::hg_model, 14},
              {"Bezeichnung", Hggeraet::hg_bez, 14},
              {"VK-Preis", Hggeraet::hg_vk, 9}};
  }
  // Reached only by a layout value that has no case above; the list then has no columns.
  return {};
}

}  // namespace

std::vector<GridColumn> lineColumns(const Stock& stock, ListKind kind) {
  std::vector<GridColumn> columns;
  // Columns of 14 characters or more take up spare width. For items that is only the model with
  // 16, for devices both model and description with 14.
  for (const Line& line : linesOf(stock, kind))
    columns.push_back({.caption = line.caption, .field = line.field, .chars = line.chars, .stretch = line.chars >= 14});
  return columns;
}

std::vector<ListColumn> printedColumns(const Stock& stock, ListKind kind) {
  std::vector<ListColumn> columns;
  for (const Line& line : linesOf(stock, kind)) {
    // Only the pieces column gets a total, recognised by the hash of its field. Since linesOf uses
    // that field for quantities alone, other layouts print without a sum.
    const bool summed = line.field.hash == TransferFields::trans_stk.hash;
    columns.push_back({line.caption, line.field, summed ? ListColumn::Sum : ListColumn::Plain});
  }
  return columns;
}

QString branchName(const Session& session, qint64 branch) {
  const auto row = session.find<Filialen>(Filialen::fil_nr == branch);
  return row ? (*row)[Filialen::kurzname].trimmed() : "no data";
}

// One number range serves both sorts of target: up to and including customerTargets it is a
// branch, above that a customer. A customer that is not found still gives a usable text, such as
// "Kunden 4711" for 4711.
QString targetName(const Session& session, qint64 target) {
  if (target <= customerTargets) return branchName(session, target);
  const auto customer = session.find<Stamm>(Stamm::kd_nr == target);
  if (!customer) return QString("Kunden %1").arg(target);
  return joinFilled({(*customer)[Stamm::name], (*customer)[Stamm::vorname], (*customer)[Stamm::titel]}) +
         QString(" %1").arg(target);
}

}  // namespace stock
