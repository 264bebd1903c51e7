/*
 * Edits the lines of an invoice in a grid and shows their totals below it. Lines start blank or
 * come from picked tariff positions; choosing a goods group fills in its values. Changing group,
 * quantity or price leads to `recalculate`, which sets the line's amount, while the totals are
 * worked out from the rows each time they are shown. `withSign` decides whether a price counts for
 * or against the customer, and `amountsFixed_` locks everything but the texts.
 */
#include "money/invoices/windows/invoice_lines.h"

#include "core/numbers.h"
#include "core/settings.h"
#include "data/tables/insurers/tarif_d.h"
#include "frame/contracts/insurers.h"
#include "frame/contracts/invoice_form.h"
#include "frame/controls/menu.h"
#include "frame/windows.h"
#include "money/insurers/rules/picker_positions.h"
#include "money/invoices/rules/drafts.h"
#include "money/invoices/rules/invoice_report.h"
#include "money/invoices/windows/invoice_controls.h"

namespace money {

using P = Rechpos;

// Members are initialised in the order of their declaration, and `grid_` comes last because
// `columns` copies `groupNames_` and the grid takes `lines_`. The parameters are moved from, so
// the body must use the members. Groups with the short name "XX" are not offered.
InvoiceLines::InvoiceLines(const Session& session, Cursor<Rechnung> head, Cursor<P> lines,
                           std::function<bool()> amountsFixed)
    : groups_(session),
      groupNames_(session.rows<Wgruppen>(Wgruppen::kurznam != "XX").distinct(Wgruppen::gruppe)),
      head_(std::move(head)),
      lines_(std::move(lines)),
      amountsFixed_(std::move(amountsFixed)),
      grid_(new Grid("grdRechpos", lines_, columns())) {
  QWidget* buttons =
      ui::row({ui::button("cmdNeuePosition", "neue Position", [this] { addLine(); })->withIcon("plus-lg"),
               ui::button("cmdPositionWeg", "entfernen", [this] { lines_.newtabledelete(); })
                   ->withIcon("trash")
                   ->enabledWhen([this] { return !lines_.eof(); }),
               ui::button("cmdKkPositionen", "KK-Positionen", [this] { takeTariffPositions(); })
                   ->withIcon("clipboard-plus")
                   ->tip("Positionen eines Tarifs oder der Krankenkassendaten des Auftrags übernehmen")
                   ->visibleWhen([] { return QString(windows::invoiceForm().name) == windows::rechnung.name; })});
  ui::visibleWhen(buttons, [this] { return !amountsFixed_(); });
  ui::fill(this, ui::column({ui::grow(grid_->setVisibleRows(5)), ui::row({buttons, ui::stretch(), sums()})}));
}

std::vector<GridColumn> InvoiceLines::columns() {
  const auto isFree = [this](const Record&) { return !amountsFixed_(); };
  const auto recalculated = [this] { recalculate(); };
  // Accepts 0 and anything below 100; -1 and 100 are refused with the message.
  const auto checkedRate = [](const Value& rate) {
    if (rate.toDecimal() < 0 || rate.toDecimal() >= 100) throw Refusal("Bitte einen Steuersatz von 0 bis 99 eingeben.");
    return rate;
  };
  // The tax rate has no `edited` step because `betrag` does not depend on it: prices include tax,
  // and only the sums split it off.
  return {{.caption = "Warengruppe",
           .field = P::gruppe,
           .chars = 20,
           .editable = isFree,
           .choices = groupNames_,
           .edited = [this] { takeGroup(); }},
          {.caption = "Bezeichnung", .field = P::artikel, .chars = 30, .stretch = true, .editable = true},
          {.caption = "Menge", .field = P::menge, .chars = 6, .editable = isFree, .edited = recalculated},
          {.caption = "Preis",
           .field = P::preis,
           .chars = 11,
           .editable = isFree,
           .validate = [this](const Value& price) { return Value(withSign(price.toDecimal())); },
           .edited = recalculated},
          {.caption = taxName() + " %", .field = P::mwst, .chars = 8, .editable = isFree, .validate = checkedRate},
          {.caption = "Betrag", .field = P::betrag, .chars = 11}};
}

QWidget* InvoiceLines::sums() {
  // `part` can be a lambda, a field or a method of `InvoiceTotals`, since `std::function` calls
  // them all alike. With a gross of 120 and a tax of 20, "Netto" shows 100.
  const auto sum = [this](const char* name, std::function<Decimal(const InvoiceTotals&)> part) {
    return amountDisplay(name, [this, part] { return part(InvoiceTotals(lines_.rows())); })->chars(10);
  };
  return ui::row({"Netto", sum("txtNetto", [](const auto& totals) { return totals.gross - totals.tax; }), taxName(),
                  sum("txtMwst", &InvoiceTotals::tax), "Anzahlung", sum("txtAnzahlung", &InvoiceTotals::deposit),
                  ui::label("Endbetrag", Label::Look::Strong), sum("txtBtto", &InvoiceTotals::due)});
}

// A new line starts with quantity 1 and the rate `Mwst2`. The grid has to catch up with the added
// row before a cell in it can be opened.
void InvoiceLines::addLine() {
  lines_.newappendblank();
  lines_.assign({P::menge.to(1), P::mwst.to(oSettings.Mwst2)});
  grid_->catchUp();
  grid_->editCell(1);
}

// An unknown group leaves the line untouched. The group's fields are assigned first, because the
// text and price below build on them; a text already typed is kept. A price of 0 is replaced by
// the group's own. Any other loses its sign before `withSign` sets it anew, so -30 from a
// deducting group becomes 30 under an ordinary one on a plain invoice.
void InvoiceLines::takeGroup() {
  const auto group = groups_.find(Wgruppen::gruppe, lines_[P::gruppe]);
  if (!group) return;
  lines_.assign(goodsGroupFields(*group, vatRatesOfSettings()));
  if (lines_[P::artikel].isEmpty()) lines_.set(P::artikel, lines_[P::rechtext]);
  lines_.set(P::preis, withSign(lines_[P::preis] == 0 ? (*group)[Wgruppen::preis] : lines_[P::preis].abs()));
  recalculate();
}

// Offers each filled tariff group once, in the order read; `chosen` is an index into that list.
// Leaving the menu or the picker adds nothing.
void InvoiceLines::takeTariffPositions() {
  QStringList groups;
  for (const auto& tariff : readRepairTariffs()) {
    const QString group = tariff[TarifD::v_nummer].trimmed();
    if (!group.isEmpty() && !groups.contains(group)) groups.push_back(group);
  }
  if (groups.isEmpty()) return inform("Es sind keine Tarife der Krankenkassen vorhanden.");
  const auto chosen = chooseFromMenu(groups);
  if (!chosen) return;
  const auto picked = DoFormRetVal(
      windows::positiond,
      {.lf_nr = head_[Rechnung::lf_nr], .kasse = head_[Rechnung::kvkkname], .tarifGruppe = groups[*chosen]});
  if (!picked) return;
  for (const windows::PickedTariff& position : *picked) {
    lines_.newappendblank();
    // The new line gets the keys of customer, order, branch and invoice from the head and the
    // settings. One rate serves both work and material.
    lines_.assign({P::kd_nr.to(head_[Rechnung::kd_nr]), P::lf_nr.to(head_[Rechnung::lf_nr]),
                   P::filiale.to(oSettings.ShopNumber), P::rech_id.to(head_[Rechnung::rech_id]),
                   P::pos_nr.to(position.pos), P::artikel.to(position.text), P::arbpreis.to(position.work),
                   P::arbmwst.to(position.rate), P::preis.to(position.material), P::menge.to(1),
                   P::mwst.to(position.rate), P::arb_loc.to(position.ownWork), P::mat_loc.to(position.ownMaterial)});
    // Works on the current line only, so it must run for each position before the next is
    // appended. Work of 20 and material of 30 give 50.
    recalculate();
  }
  grid_->catchUp();
}

// A tariff position bills work and material; the other lines have no work price.
void InvoiceLines::recalculate() { lines_.set(P::betrag, (lines_[P::preis] + lines_[P::arbpreis]) * lines_[P::menge]); }

/// Staff type amounts without a sign: a deduction and a credit note each turn it round. A typed minus stays.
Decimal InvoiceLines::withSign(Decimal price) const {
  // The sign turns when exactly one of the two holds, deducting group or credit note. A typed 50
  // becomes -50 for a deduction on an invoice or an ordinary line on a credit note, and stays 50
  // for a deduction on a credit note. Zero and negative prices pass unchanged, and an unknown
  // group counts as not deducting.
  const auto group = groups_.find(Wgruppen::gruppe, lines_[P::gruppe]);
  const bool deducts = group && (*group)[Wgruppen::abzug];
  return price > 0 && deducts != head_[Rechnung::gutschrift] ? -price : price;
}

}  // namespace money
