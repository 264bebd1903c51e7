/*
 * Shows one stock as a grid with its sums, narrowed by filters, and records payments or
 * consignments for the chosen items. A change of a filter ends in filter(), which builds
 * condition_ and uses it for both the grid and the figures; recording and printing later reuse
 * that same condition_. Choosing a stock reloads the lists first and then filters. Each recording
 * replaces lastEntry_, the one entry that can be taken back, and the view is filtered anew
 * afterwards.
 */
#include "core/messages.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/stock/item_stock.h"
#include "frame/access/purchase_prices.h"
#include "frame/contracts/stock.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "stock/figures/rules/stock_figures.h"
#include "stock/rules/stock_kinds.h"
#include "stock/windows/stock_rights.h"

namespace stock {
namespace {

// Up to 20 shown items are changed without a question; from 21 on the user has to confirm.
constexpr int askAbove = 20;
// In the order of FigureDate, since one index picks the caption, the two date fields and the
// period in the filter.
const std::array<QString, figureDates> dateCaptions{"EK-Datum", "VK-Datum", "Lfs-Datum", "Bezahlt", "Retour"};

// Offers the choice for all first, with an empty value that figureCondition passes over. Texts are
// trimmed and compared without regard to case, and the first spelling met is kept: "KOM1 " and
// "kom1" give the single choice "KOM1". Blank texts get no choice of their own.
Choices distinctTexts(const Session& session, const TablePtr& table, const FieldOf<QString>& field,
                      const Condition& rows = {}) {
  Choices choices{{QString(), ALLBRILL_LOC}};
  QStringList seen;
  for (const QString& text : session.rows<ItemStock>(table, rows).distinct(field)) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || seen.contains(trimmed, Qt::CaseInsensitive)) continue;
    seen << trimmed;
    choices.push_back({trimmed, trimmed});
  }
  return choices;
}

/// The frames or sunglasses of a branch chosen by supplier, delivery note, state and dates, with their sums; where
/// their payment to the supplier or their consignment is recorded.
class FiguresWindow : public Form {
 public:
  // A kind other than Sunglasses opens the frames. The controls are built first and filled by
  // chooseStock at the end.
  explicit FiguresWindow(const windows::StockArguments& arguments)
      : Form({.name = "wlagerzahlen", .caption = "Lager zahlen", .size = {1280, 690}}),
        stock_(&stockOf(arguments.kind == StockKind::Sunglasses ? StockKind::Sunglasses : StockKind::Frames)) {
    contsteuerbutton().setHeadline("Lager zahlen");
    stockChoice_ = ui::comboInput("cboLager", {{qint64(1), "Fassungen"}, {qint64(2), "Sonnenbrillen"}})
                       ->withValue(choiceOf(stock_->kind))
                       ->onChange([this] { turnToStock(); });
    // The value 0 is what figureCondition takes for all branches below 999. Branches without a
    // kurzname are not offered.
    Choices branches{{qint64(0), "Alle Filialen"}};
    for (const auto& branch : session().rows<Filialen>(Filialen::kurzname.isFilled()).orderBy({Filialen::fil_nr}).all())
      branches.push_back({branch[Filialen::fil_nr], branch[Filialen::kurzname].trimmed()});
    branch_ = ui::comboInput("cboFiliale", branches)->withValue(oSettings.ShopNumber)->onChange([this] { filter(); });
    // The lines are refilled before filtering, as a line of the former supplier would otherwise
    // stay in the condition.
    supplier_ = ui::comboInput("cboFirma", {})->chars(18)->onChange([this] {
      fillLines();
      filter();
    });
    line_ = ui::comboInput("cboLinie", {})->chars(18)->onChange([this] { filter(); });
    note_ = ui::comboInput("cboLfsnr", {})->chars(14)->onChange([this] { filter(); });
    noteDate_ = ui::comboInput("cboLfsdat", {})->chars(11)->onChange([this] { filter(); });
    consignment_ = ui::comboInput("cboKom", {})->chars(14)->onChange([this] { filter(); });
    // The chosen number is cast to SaleState in chosen(), so the captions must keep the order All,
    // InStock, Sold.
    sale_ = ui::optionInput("optVerkauf", numberedChoices({"Gesamt", "auf Lager", "verkauft"}, 0))->onChange([this] {
      filter();
    });
    // Likewise cast to PaymentState: 0 is All, 1 is Paid and 2 is Open.
    payment_ =
        ui::optionInput("optBezahlt", numberedChoices({"Alle", "Bezahlt", "Offen"}, 0))->onChange([this] { filter(); });
    // These two fields filter nothing by themselves; the "<" button of a date row copies them into
    // that row.
    periodFrom_ = ui::dateInput("txtVon");
    periodTo_ = ui::dateInput("txtBis");
    std::vector<std::vector<ui::Item>> dateRows{{"", "von", "bis", ""}};
    for (int i = 0; i < figureDates; ++i) {
      // Control names count from 1 and the index from 0, so txtVon1 and txtBis1 bound the purchase
      // date.
      from_[i] = ui::dateInput("txtVon" + QString::number(i + 1))->onLeave([this] { filter(); });
      to_[i] = ui::dateInput("txtBis" + QString::number(i + 1))->onLeave([this] { filter(); });
      dateRows.push_back(
          {dateCaptions[i], from_[i], to_[i], ui::button("cmdPeriode" + QString::number(i + 1), "<", [this, i] {
             from_[i]->setValue(periodFrom_->value());
             to_[i]->setValue(periodTo_->value());
             filter();
           })});
    }
    paidOn_ = ui::dateInput("txtBezahltDatum");
    consignmentName_ = ui::textInput("txtKommission", 30);
    grid_ = new Grid("grdLager", {}, columns());
    grid_->setReadOnly(true);
    // The text is made from shownFigures_, so it changes only after filter() has computed new
    // figures or the right to see purchase prices has changed.
    figures_ = ui::label()->showing([this] { return figuresText(); })->wrapped();

    QWidget* filters = ui::fields({{"Lager", stockChoice_},
                                   {"Filiale", branch_},
                                   {"Lieferant", supplier_},
                                   {"Linie", line_},
                                   {"Lieferschein", note_},
                                   {"Lfs-Datum", noteDate_},
                                   {"Kommission", consignment_}});
    QWidget* states = ui::column({sale_, payment_, ui::table(dateRows), ui::row({"Zeitraum", periodFrom_, periodTo_})});
    QWidget* actions = ui::column(
        {ui::row({"Bezahlt-Datum", paidOn_,
                  ui::button("cmdBezahlt", "eintragen", [this] { pay(); })->tip("Datum übernehmen")}),
         ui::row({"Kommission", consignmentName_, ui::button("cmdKommission", "eintragen", [this] { consign(); })}),
         ui::row({ui::button("cmdReset", "alle Filter rücksetzen", [this] { reset(); }),
                  ui::button("cmdRueckgaengig", "Änderungen rückgängig", [this] { takeBackLast(); })
                      ->withIcon("arrow-counterclockwise")
                      ->tip("Nimmt zurück, was das letzte Eintragen geändert hat")
                      ->enabledWhen([this] { return lastEntry_.has_value(); }),
                  ui::button("cmdAufstellung", "Aufstellung", [this] { print(); })->withIcon("printer")}),
         figures_, ui::row({purchasePricesSignIn([this] { grid_->setColumns(columns()); }), ui::stretch()})});
    setContent(ui::column({ui::row({ui::group("Auswahl", filters), ui::group("Stand und Daten", states),
                                    ui::grow(ui::group("Zahlen", actions))}),
                           ui::grow(grid_)}));
    setbuttons({{Cmd::Close, "zurück", "zurück"}});
    // Comes last because it fills the lists, gives the grid its source and runs the first filter,
    // all of which need the controls above.
    chooseStock();
  }

 private:
  // Called again after the sign-in for purchase prices, so that the guarded columns are worked out
  // anew for the changed right.
  static std::vector<GridColumn> columns() {
    return guardingPurchasePrices({{.caption = "bezahlt", .field = ItemStock::bezahlt},
                                   {.caption = "komission", .field = ItemStock::kom, .chars = 10},
                                   {.caption = "art_nr", .field = ItemStock::art_nr},
                                   {.caption = "filiale", .field = ItemStock::filiale, .chars = 4},
                                   {.caption = "firma", .field = ItemStock::firm_nam, .chars = 12},
                                   {.caption = "linie", .field = ItemStock::unfirm_nam, .chars = 12},
                                   {.caption = "modell", .field = ItemStock::fa_modell, .chars = 14, .stretch = true},
                                   {.caption = "vk-preis", .field = ItemStock::fa_vk_prei},
                                   {.caption = "ek-preis", .field = ItemStock::fa_ek_prei},
                                   {.caption = "netto", .field = ItemStock::nettoek},
                                   {.caption = "bonus", .field = ItemStock::bonus, .chars = 6},
                                   {.caption = "ek-datum", .field = ItemStock::ek_datum},
                                   {.caption = "vk-datum", .field = ItemStock::vk_datum},
                                   {.caption = "retour", .field = ItemStock::retour},
                                   {.caption = "lfs-datum", .field = ItemStock::lfsdat},
                                   {.caption = "lfs-nr", .field = ItemStock::lfsnr, .chars = 10}});
  }

  // Checks the right for the stock the window was opened with; turnToStock checks it for the other
  // one.
  bool Init() override { return mayShowStock(stock_->kind); }

  static qint64 choiceOf(StockKind kind) { return kind == StockKind::Sunglasses ? 2 : 1; }
  StockKind chosenKind() const {
    return stockChoice_->value().toInt() == 2 ? StockKind::Sunglasses : StockKind::Frames;
  }

  /// The other stock has a right of its own.
  void turnToStock() {
    // stock_ still names the stock on display here, so a refused change puts the choice back to it
    // and leaves the grid and filters as they were.
    if (chosenKind() != stock_->kind && !mayShowStock(chosenKind()))
      return stockChoice_->setValue(choiceOf(stock_->kind));
    chooseStock();
  }

  // Sets stock_ before anything else, since the lists, the cursor and the figures all read its
  // table. The supplier, line, note, note date and consignment go back to all, because values of
  // the former stock may not occur in this one; branch, states and periods are kept.
  void chooseStock() {
    stock_ = &stockOf(chosenKind());
    items_ = session().fileselect(stock_->table);
    grid_->setSource(items_);
    supplier_->setChoices(distinctTexts(session(), stock_->table, ItemStock::firm_nam));
    note_->setChoices(distinctTexts(session(), stock_->table, ItemStock::lfsnr));
    // The empty date stands for all: it is not valid, so figureCondition adds nothing for it.
    Choices dates{{QDate(), ALLBRILL_LOC}};
    for (const QDate date :
         session().rows<ItemStock>(stock_->table, ItemStock::lfsdat.isFilled()).distinct(ItemStock::lfsdat))
      dates.push_back({date, formatDate(date)});
    noteDate_->setChoices(dates);
    Choices consignments = distinctTexts(session(), stock_->table, ItemStock::kom);
    // Placed after the choice for all and before the names. The values must stay spelled as
    // figureCondition compares them, or they would be looked up as consignment names.
    consignments.insert(consignments.begin() + 1,
                        {{QString("alle Kom."), "alle Kom."}, {QString("nicht Kom."), "nicht Kom."}});
    consignment_->setChoices(consignments);
    // The first choice of each list is the empty one. The line is missing here because fillLines
    // resets it.
    for (ComboBox* list : {supplier_, note_, noteDate_, consignment_}) list->setValue(list->choices().front().value);
    fillLines();
    filter();
  }

  // Without a supplier the lines of the whole stock are offered. The chosen line is cleared even
  // if the new supplier has one of the same name.
  void fillLines() {
    const QString supplier = supplier_->value().toText();
    line_->setChoices(distinctTexts(session(), stock_->table, ItemStock::unfirm_nam,
                                    supplier.isEmpty() ? Condition() : ItemStock::firm_nam.is(supplier)));
    line_->setValue(QString());
  }

  FigureFilter chosen() const {
    FigureFilter filter{.branch = branch_->value().toInt(),
                        .sale = SaleState(sale_->value().toInt()),
                        .payment = PaymentState(payment_->value().toInt()),
                        .supplier = supplier_->value().toText(),
                        .line = line_->value().toText(),
                        .deliveryNote = note_->value().toText(),
                        .deliveryNoteDate = noteDate_->value().toDate(),
                        .consignment = consignment_->value().toText()};
    // An empty field gives an invalid date, which leaves that side of the period open.
    for (int i = 0; i < figureDates; ++i) filter.dates[i] = {from_[i]->value().toDate(), to_[i]->value().toDate()};
    return filter;
  }

  // The only place that sets condition_, so grid, sums, recording and printout share one choice.
  // The figures are computed before RefreshForm, which would otherwise show the former sums.
  void filter() {
    condition_ = figureCondition(chosen());
    items_.setFilter(condition_);
    items_.requery();
    items_.first();
    shownFigures_ = stockFigures(session(), stock_->table, condition_);
    RefreshForm();
  }

  /// What is open, paid and on consignment are purchase prices too.
  QString figuresText() const {
    const StockFigures& f = shownFigures_;
    // Without the right to purchase prices only the count and the sale sum appear.
    if (!showsPurchasePrices()) return QString("Stück: %1 · VK: %2").arg(f.count).arg(formatMoney(f.sale));
    // The count fills %1, then the seven sums fill %2 to %8 in the order given, so text and
    // arguments must be changed together.
    return QString("Stück: %1 · EK: %2 · VK: %3 · Netto-EK: %4\noffen: %5 · Bezahlt: %6 · Kommission: %7 · Ø - EK: %8")
        .arg(f.count)
        .arg(formatMoney(f.purchase), formatMoney(f.sale), formatMoney(f.net), formatMoney(f.open), formatMoney(f.paid),
             formatMoney(f.consignment), formatMoney(f.averagePurchase()));
  }

  // Counts the items shown, including paid ones that the recording will skip: with 25 shown and 10
  // of them paid, the question still says 25.
  bool mayChangeAll() {
    const qint64 shown = items_.count();
    if (shown <= askAbove) return true;
    return confirm(
        QString("ACHTUNG!! Sie haben %1 Stück gewählt!\nDennoch mit der Bearbeitung fortfahren ?").arg(shown), YOL_LOC,
        Answer::No);
  }

  void pay() {
    // Checked before the question, so that nobody confirms a change that recordPayment would
    // refuse.
    if (!paidOn_->value().toDate().isValid()) return informBriefly("Eintragsdatum ist leer!", 2000);
    if (!mayChangeAll()) return;
    // If recording throws, the assignment does not happen and the former entry can still be taken
    // back. On success the new entry replaces it, even when no row was changed.
    guarded([&] { lastEntry_ = recordPayment(session(), stock_->table, condition_, paidOn_->value().toDate()); });
    // Run again because the entry may move items out of the choice: with "Offen" chosen, the items
    // just paid disappear from the grid.
    filter();
  }

  // Goes the same way as pay(). Items already paid keep their mark, and recordConsignment trims
  // the name before storing it.
  void consign() {
    if (consignmentName_->value().toText().trimmed().isEmpty()) return informBriefly("Kommission ist leer!", 2000);
    if (!mayChangeAll()) return;
    guarded([&] {
      lastEntry_ = recordConsignment(session(), stock_->table, condition_, consignmentName_->value().toText());
    });
    filter();
  }

  /// The entries are stored at once, since other desks sell from the same stock; what the last one changed can be
  /// taken back, except where someone has changed it since.
  void takeBackLast() {
    if (!lastEntry_) return;
    guarded([&] {
      // The entry carries its own table, so it can be taken back even after the window has turned
      // to the other stock.
      const qint64 taken = takeBack(session(), *lastEntry_);
      const qint64 changed = lastEntry_->changed();
      // Cleared only once takeBack has returned, so a failed attempt can be repeated; changed is
      // read before, as it comes from the entry.
      lastEntry_.reset();
      // Fewer taken than changed means some rows hold another value by now: 2 of 3, for example,
      // when one was marked otherwise in the meantime.
      if (taken == changed) {
        informBriefly(QString("%1 Artikel wieder wie vor dem Eintragen.").arg(taken), 2000);
      } else {
        inform(QString("%1 von %2 Artikeln sind wieder wie vor dem Eintragen; die übrigen wurden inzwischen "
                       "anders geändert und bleiben, wie sie sind.")
                   .arg(taken)
                   .arg(changed));
      }
    });
    filter();
  }

  // Branch and periods are emptied first, because the chooseStock at the end reads them when it
  // filters.
  void reset() {
    branch_->setValue(qint64(0));
    for (int i = 0; i < figureDates; ++i) {
      from_[i]->setValue(QDate());
      to_[i]->setValue(QDate());
    }
    chooseStock();
  }

  void print() {
    const int chosen = paraclass("Bitte auswählen", {"Druck", "Vorschau", "abbrechen"});
    // 1 prints by way of the dialog and 2 shows the preview; other answers end here before the
    // rows are read.
    if (chosen != 1 && chosen != 2) return;
    // Read anew under condition_ instead of from the grid, since the list has its own order:
    // branch, supplier, line, model, colour and size.
    const auto rows = session()
                          .rows<ItemStock>(stock_->table, condition_)
                          .orderBy({ItemStock::filiale, ItemStock::firm_nam, ItemStock::unfirm_nam,
                                    ItemStock::fa_modell, ItemStock::fa_farbe, ItemStock::fa_grosse})
                          .records();
    // The report passes through the same guard for purchase prices as the grid columns.
    const Report list{"liste", guardingPurchasePrices(
                                   ReportData{{"title", QString("Lager zahlen")}, {"subtitle", stock_->name}}, rows)};
    ::print(list, chosen == 1 ? Destination::dialog() : Destination::screen());
  }

  // Not null at any time: set on construction and replaced only in chooseStock.
  const Stock* stock_;
  AnyCursor items_;
  // The choice as of the last filter(); payments and consignments are recorded for exactly this
  // one.
  Condition condition_;
  StockFigures shownFigures_;
  // Empty until something is recorded and again after it was taken back, which also disables the
  // button.
  std::optional<FigureEntry> lastEntry_;
  ComboBox* stockChoice_;
  ComboBox* branch_;
  ComboBox* supplier_;
  ComboBox* line_;
  ComboBox* note_;
  ComboBox* noteDate_;
  ComboBox* consignment_;
  OptionGroup* sale_;
  OptionGroup* payment_;
  TextBox* periodFrom_;
  TextBox* periodTo_;
  std::array<TextBox*, figureDates> from_{};
  std::array<TextBox*, figureDates> to_{};
  TextBox* paidOn_;
  TextBox* consignmentName_;
  Grid* grid_;
  Label* figures_;
};

}  // namespace

REGISTER_WINDOW(FiguresWindow, windows::wlagerzahlen);

}  // namespace stock
