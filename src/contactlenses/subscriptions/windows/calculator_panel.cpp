/*
 * Builds the calculator page for lenses, care products, follow-up checks and service, and works
 * out monthly to yearly amounts from its rows. Prices arrive by typing or through menus and lens
 * windows; the latter end in fill(), which sets a row and calls abosum(). There the rows are
 * gathered into one input, passed to the free function of the same name, and the results are
 * written to read-only fields. The page shares the package view with its window: some choices need
 * a stored package, and catalogue lenses are written into it as well.
 */
#include "contactlenses/subscriptions/windows/calculator_panel.h"

#include "contactlenses/orders/rules/care_products.h"
#include "core/variants.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/stock/clartik.h"
#include "frame/contracts/contactlenses.h"
#include "frame/field_labels.h"
#include "frame/ui.h"
#include "frame/windows.h"

namespace contactlenses {

namespace {
TextBox* amountBox(const QString& name, Decimal start = {}) {
  return ui::numberInput(name, 6, 2)->withValue(start)->chars(7);
}
QString priceText(Decimal price) { return price.toString(2); }
// Both windows take the same arguments and give the same kind of result, so callers need not know
// which one the firm uses.
WindowName<windows::CatalogueLensArguments, windows::CatalogueLenses> lensChoice() {
  return isFirm("DORVANT") ? windows::linsenew2_dorvant : windows::linsenew2;
}
}  // namespace

// The service row has no pack field and reports zero packs. Name, price and normal price are read
// without a check, because makeRow() creates them for each row.
CalculatorRow CalculatorPanel::ItemRow::values() const {
  return {name->value().toText(), price->value().toDecimal(), packs ? packs->value().toDecimal() : Decimal(),
          normal->value().toDecimal()};
}

void CalculatorPanel::ItemRow::clear() const {
  name->setValue(QString());
  // Packs and total are missing in the service row, so null entries are skipped.
  for (TextBox* box : {price, packs, total, normal}) {
    if (box) box->setValue(Decimal());
  }
}

CalculatorPanel::CalculatorPanel(PackageView& view) : view_(view) {
  setObjectName("contaboclpflege1");
  ui::fill(
      this,
      ui::column({ui::row({ui::group("Abo-Rechner", itemRows()), ui::column({options(), amounts(), ui::stretch()})}),
                  ui::stretch()},
                 6));
  ContainerInit(*this);
}

// An empty name for packs or total means that the row has no such field, and its pointer stays
// null. The price recalculates with each keystroke, packs and normal price only when the field is
// left.
CalculatorPanel::ItemRow CalculatorPanel::makeRow(const QString& name, const QString& price, const QString& packs,
                                                  const QString& total, const QString& normal, Decimal startPacks) {
  ItemRow row;
  row.name = ui::textInput(name, 100)->chars(26);
  row.price = amountBox(price)->onType([this] { abosum(); });
  if (!packs.isEmpty()) row.packs = amountBox(packs, startPacks)->onLeave([this] { abosum(); });
  if (!total.isEmpty()) row.total = amountBox(total)->readOnly();
  row.normal = amountBox(normal)->onLeave([this] { abosum(); });
  return row;
}

QWidget* CalculatorPanel::itemRows() {
  // Lenses start with one pack, so a price alone already gives a total. The other rows start at 0
  // and get their first pack from fill().
  rows_[Right] = makeRow("txtRechteLinse", "txtpkgprre", "txtstkre", "txtgesre", "txtpkgprreN", 1);
  rows_[Left] = makeRow("txtLinkeLinse", "txtpkgprli", "txtstkli", "txtgesli", "txtpkgprliN", 1);
  for (int care = 0; care < 3; ++care) {
    const QString n = QString::number(care + 1);
    // Relies on the three care rows following one another in Rows.
    rows_[Care1 + care] =
        makeRow("txtPflege" + n, "txtpkgpf" + n, "txtstkpf" + n, "txtgespf" + n, "txtpkgpf" + n + "N", 0);
  }
  rows_[FollowUp] = makeRow("txtNachko", "txtNachBetrag", "txtstknach", "txtgesnach", "txtNachBetragN", 0);
  rows_[Service] = makeRow("txtBetreuorAnp", "txtBorABetrag", {}, {}, "txtBorABetragN", 0);
  // Service prices come only from the offer menu, so they cannot be typed over.
  rows_[Service].price->readOnly();
  rows_[Service].normal->readOnly();

  // Indexed by row, so the order must match Rows. Being static, the array can be used inside the
  // click handlers without capture and outlives this method.
  static const char* deleteTexts[] = {"Daten der rechten Kontaktlinse löschen",
                                      "Daten der linken Kontaktlinse löschen",
                                      "Daten der Pflege 1 löschen",
                                      "Daten der Pflege 2 löschen",
                                      "Daten der Pflege 3 löschen",
                                      "Daten der Nachkontrollen löschen",
                                      "Daten der Anpassung/Betreuung löschen"};
  // The headings set seven columns, and each row added below must supply seven cells, with an
  // empty item where it has no control.
  std::vector<std::vector<ui::Item>> table{{"", "", "Preis/Pkg.", "Stk.", "Gesamt", "Normalpreis", ""}};
  // The lens choices and the lists of all lenses and care products belong to a package; without one they wait.
  const auto forPackage = [this](Button* button) {
    // The condition is passed as a function, so it can be asked again when a package is created or
    // removed later.
    return button->enabledWhen([this] { return !view_.abonochleer(); });
  };
  const auto choice = [this, forPackage](int row) -> Button* {
    switch (row) {
      case Right: return forPackage(ui::button("cmdReLinse", " R-Linse", [this] { chooseLens(true); }));
      case Left: return forPackage(ui::button("cmdLiLinse", " L-Linse", [this] { chooseLens(false); }));
      case FollowUp:
        return ui::button("cmdNachkontrolle", "Nachkontrolle", [this] { offerMenu(FollowUp, "ohne Betrag"); });
      case Service:
        return ui::button("cmdBetreuung", "Betreuung", [this] { offerMenu(Service, "ohne Betreung/Anpassung"); });
      default:
        // Only the care rows get here; their slots run from 1 to 3 and become part of the control
        // names.
        const int slot = row - Care1 + 1;
        return ui::button(QString("cmdPflege%1").arg(slot), QString(" Pflege %1").arg(slot),
                          [this, slot] { careMenu(slot, false); });
    }
  };
  for (int row = 0; row < RowCount; ++row) {
    const ItemRow& item = rows_[row];
    ui::onRightClick(item.name, [this, row] { popup({{deleteTexts[row], [this, row] { clearRow(Rows(row)); }}}); });
    Button* all = nullptr;
    if (row == Right) all = forPackage(ui::button("cmdReAll", "all", [this] { lensGroupMenu(); }));
    if (row >= Care1 && row <= Care3) {
      all = forPackage(ui::button(QString("cmdPflegeAll%1").arg(row - Care1 + 1), "all",
                                  [this, row] { careMenu(row - Care1 + 1, true); }));
    }
    // Button names count from 1, so row 0 gets cmdDel1. The service row has no such button and is
    // cleared by a right click on its name.
    auto* remove = row == Service ? nullptr
                                  : ui::iconButton(QString("cmdDel%1").arg(row + 1), "trash", deleteTexts[row],
                                                   [this, row] { clearRow(Rows(row)); });
    table.push_back(
        {row >= Care1 && row <= Care3 ? ui::Item("Pflege:") : ui::Item(), choice(row), item.price,
         item.packs ? ui::Item(item.packs) : ui::Item(), item.total ? ui::Item(item.total) : ui::Item(), item.normal,
         ui::row({item.name, all ? ui::Item(all) : ui::Item(), remove ? ui::Item(remove) : ui::Item()}, 2)});
  }
  auto* lenses = forPackage(ui::button("cmdLinsenlager", "Linsen", [this] {
                              catalogueLenses();
                            })->tip("Kontaktlinsen des gespeicherten Pakets aus dem Katalog wählen"));
  return ui::column({ui::table(table), ui::row({lenses, ui::stretch()})}, 6);
}

QWidget* CalculatorPanel::options() {
  months_ = ui::optionInput("Optiongroup1", numberedChoices({"6 Monate", "12 Monate", "18 Monate", "24 Monate"}))
                ->stacked(2)
                ->onChange([this] { abosum(); });
  wearDays_ = ui::optionInput("Optiongroup2", numberedChoices({"30 Tage", "20 Tage", "15 Tage", "10 Tage"}))
                  ->stacked(2)
                  ->onChange([this] { applyPackRule(); });
  careTimes_ =
      ui::optionInput("opgpflegeeinmalig", numberedChoices({"einmalig", "halbjährlich"}))->withValue(qint64(2));
  // Attached after the start value is set, so that setting it cannot reach abosum(), which writes
  // to fields that amounts() has not created yet.
  careTimes_->onChange([this] { abosum(); });
  explanation_ = ui::label()->named("lblTragetage")->wrapped();
  // Stays hidden until wear days are chosen, as there is nothing to explain before.
  explanation_->hide();
  return ui::column(
      {ui::group("Kontaktlinseneinheit ist für", months_), ui::group("Tragetage im Monat bei Tageslinsen", wearDays_),
       explanation_, ui::group("Pflege", careTimes_)},
      6);
}

QWidget* CalculatorPanel::amounts() {
  month_ = amountBox("txtmonat")->readOnly();
  quarter_ = amountBox("txtviertel")->readOnly();
  halfYear_ = amountBox("txthalbjahr")->readOnly();
  year_ = amountBox("txtjahr")->readOnly();
  saving_ = amountBox("txtSparBetrag")->readOnly();
  return ui::group({}, ui::fields({{"Monatbetrag", month_},
                                   {"Vierteljahres Betrag", quarter_},
                                   {"Halbjahres Betrag", halfYear_},
                                   {"Jahresbetrag", year_},
                                   {"Sparbetrag/Jahr", saving_}}));
}

void CalculatorPanel::abosum() {
  CalculatorInput input{.right = rows_[Right].values(), .left = rows_[Left].values()};
  for (int care = 0; care < 3; ++care) input.care[care] = rows_[Care1 + care].values();
  input.followUp = rows_[FollowUp].values();
  input.service = rows_[Service].values();
  // The choice is a number from 1 to 4, so the third entry gives 18 months. Without a choice the
  // value is 0 and is raised to 1, which means 6 months.
  input.lensMonths = 6 * int(std::max<qint64>(1, months_->value().toInt()));
  input.careHalfYearly = careTimes_->value().toInt() == 2;
  for (const ItemRow& row : rows_) {
    if (row.total) row.total->setValue(row.values().total());
  }
  // The namespace is needed: inside the class the bare name would find this method and not the
  // function that calculates.
  const CalculatorAmounts amounts = contactlenses::abosum(input);
  month_->setValue(amounts.month);
  quarter_->setValue(amounts.quarter);
  halfYear_->setValue(amounts.halfYear);
  year_->setValue(amounts.year);
  saving_->setValue(amounts.saving);
}

// Common end of the menu and lens choices, so that each of them updates the amounts in the same
// way.
void CalculatorPanel::fill(Rows row, const QString& name, Decimal price, Decimal normal) {
  rows_[row].name->setValue(name);
  rows_[row].price->setValue(price);
  rows_[row].normal->setValue(normal);
  // Only a count of zero becomes 1. A care row at 0 then counts one pack, while 4 packs set by the
  // wear day rule stay 4.
  if (rows_[row].packs && rows_[row].packs->value().toDecimal().isZero()) rows_[row].packs->setValue(Decimal(1));
  abosum();
}

void CalculatorPanel::applyPackRule() {
  const int option = int(wearDays_->value().toInt());
  // Indexed by side, which requires Right and Left to be 0 and 1 in Rows.
  bool applied[2] = {};
  for (const Rows side : {Right, Left}) {
    // Gives no value when the name is not a lens the rule knows; that side's packs then stay as
    // they are. "Lentica Daily 30" with the 20-day choice gives 4.
    const std::optional<Decimal> packs = dailyLensPacks(rows_[side].name->value().toText(), option);
    if (packs) rows_[side].packs->setValue(*packs);
    applied[side] = packs.has_value();
  }
  explanation_->setText(wearDaysText(option));
  explanation_->show();
  // If neither side fits, one message covers both. Otherwise a side that did not fit is named, the
  // left one only if it has a lens at all.
  if (!applied[Right] && !applied[Left]) {
    waitwindow("Nur bei Tageslinsen möglich (90er oder 30er Pakung) !");
  } else {
    if (!applied[Right]) waitwindow("Rechte Linse ist keine 90er oder 30er Pakung !");
    if (!applied[Left] && !rows_[Left].name->value().toText().isEmpty())
      waitwindow("Linke Linse ist keine 90er oder 30er Pakung !");
  }
  abosum();
}

void CalculatorPanel::chooseLens(bool right) {
  // An empty result means that the window was left without a choice, and the row stays as it was.
  const auto chosen = DoFormRetVal(lensChoice(), {.kd_nr = view_.arguments.kd_nr});
  if (!chosen) return;
  const Record& lenses = chosen->lenses;
  // Only the eye whose button was clicked is taken over, even if the window returned both. The
  // price is also entered as the normal price.
  if (right && chosen->retvalrechts > 0) {
    fill(Right, lenses[Prtanpday::bez_r], lenses[Prtanpday::pr_cl_r], lenses[Prtanpday::pr_cl_r]);
  }
  if (!right && chosen->retvallinks > 0) {
    fill(Left, lenses[Prtanpday::bez_l], lenses[Prtanpday::pr_cl_l], lenses[Prtanpday::pr_cl_l]);
  }
}

void CalculatorPanel::catalogueLenses() {
  // Checked here as well as on the button, since the lines below need a package to store.
  if (view_.abonochleer()) return;
  // The package is stored once and read back; it is never inserted a second time.
  view_.abo.ftableupdate();
  view_.abo.requery();
  const Cursor<Abo>& abo = view_.abo;
  // Read from the package after it was stored and loaded again, so the window starts from the
  // lenses last saved for both eyes.
  const auto chosen = DoFormRetVal(lensChoice(), {.kd_nr = abo[Abo::kd_nr],
                                                  .companyid_r = abo[Abo::re_compid],
                                                  .articleid_r = abo[Abo::re_artid],
                                                  .companyid_l = abo[Abo::li_compid],
                                                  .articleid_l = abo[Abo::li_artid]});
  if (!chosen) return;
  const Record& lenses = chosen->lenses;
  // Unlike chooseLens(), this takes both eyes in one go and writes name and article number into
  // the package as well as the calculator row.
  if (chosen->retvalrechts > 0) {
    abo.set(Abo::re_bez, lenses[Prtanpday::bez_r]).set(Abo::re_nr, chosen->articleRight);
    fill(Right, lenses[Prtanpday::bez_r], lenses[Prtanpday::pr_cl_r], lenses[Prtanpday::pr_cl_r]);
  }
  if (chosen->retvallinks > 0) {
    abo.set(Abo::li_bez, lenses[Prtanpday::bez_l]).set(Abo::li_nr, chosen->articleLeft);
    fill(Left, lenses[Prtanpday::bez_l], lenses[Prtanpday::pr_cl_l], lenses[Prtanpday::pr_cl_l]);
  }
}

void CalculatorPanel::lensGroupMenu() {
  Menu menu;
  // The stored group name is kept untrimmed for the query in the handler, and only its caption is
  // trimmed. Lenses without a group are left out.
  for (const QString& group : view_.session.rows<Clartik>(Clartik::gruppe.isFilled()).distinct(Clartik::gruppe)) {
    // The lenses of a group are loaded only once it is picked. Group and lens are captured by
    // value, because the loop variables are gone by the time a menu entry runs.
    menu.push_back({group.trimmed(), [this, group] {
                      Menu lenses;
                      for (const Row<Clartik>& lens : view_.session.rows<Clartik>(Clartik::gruppe == group).all()) {
                        lenses.push_back({lens[Clartik::bez].trimmed(), [this, lens] {
                                            fill(Right, lens[Clartik::bez].trimmed(), lens[Clartik::vk_preis],
                                                 lens[Clartik::vk_preis]);
                                          }});
                      }
                      popup(lenses);
                    }});
  }
  popup(menu);
}

void CalculatorPanel::careMenu(int slot, bool all) {
  // Slots count from 1, so slot 2 is the row Care1 + 1.
  const Rows row = Rows(Care1 + slot - 1);
  Menu menu;
  for (const auto& [kind, products] : careCatalogue(view_.session)) {
    Menu items;
    for (const auto& [caption, product] : products) {
      items.push_back({caption, [this, row, product] {
                         fill(row, product[Pfartik::bez].trimmed(), product[Pfartik::vk_preis],
                              product[Pfartik::vk_preis]);
                       }});
    }
    // The "all" button lists the products of every kind in one flat menu; the normal button makes
    // a submenu for each kind and calls a kind without a name "Pflege".
    if (all) {
      menu.insert(menu.end(), items.begin(), items.end());
    } else {
      menu.push_back(submenu(kind.isEmpty() ? QString("Pflege") : kind, items));
    }
  }
  if (menu.empty()) return inform(NODATAFOUND_LOC);
  popup(menu);
}

void CalculatorPanel::offerMenu(Rows row, const QString& none) {
  const bool service = row == Service;
  // The first entry empties name and prices, which is how an offer is taken back.
  Menu menu{{none, [this, row] { fill(row, QString(), {}, {}); }}};
  // Both rows share this method and differ only in the Popdat columns for name, prices and the
  // "LI" filter.
  const auto offers = selectionRows(view_.session, service ? Popdat::abobora : Popdat::nachko,
                                    service ? Popdat::briorli == "LI" : Popdat::briorliko == "LI");
  for (const Record& offer : offers) {
    const QString name = (service ? offer[Popdat::abobora] : offer[Popdat::nachko]).trimmed();
    const Decimal price = service ? offer[Popdat::abobetr] : offer[Popdat::nachbetr];
    const Decimal normal = service ? offer[Popdat::abobetrn] : offer[Popdat::nachbetrn];
    // The caption shows the price first and the normal price after the slash. All values are
    // copied into the handler, since the offer is gone when it runs.
    menu.push_back({name + "   " + priceText(price) + " / " + priceText(normal),
                    [this, row, name, price, normal] { fill(row, name, price, normal); }});
  }
  popup(menu);
}

void CalculatorPanel::clearRow(Rows row) {
  rows_[row].name->setValue(QString());
  if (row == Right || row == Left) {
    // The rest of a lens row's clearing concerns the package, so without one there is nothing more
    // to do.
    if (view_.abonochleer()) return;
    const bool right = row == Right;
    // Company, article and number together identify the lens in the package, so all three are
    // reset for the side that was cleared.
    view_.abo.set(right ? Abo::re_compid : Abo::li_compid, QString())
        .set(right ? Abo::re_artid : Abo::li_artid, QString());
    view_.abo.set(right ? Abo::re_nr : Abo::li_nr, 0);
    return;
  }
  rows_[row].clear();
}

}  // namespace contactlenses
