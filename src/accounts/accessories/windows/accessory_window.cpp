/*
 * Shows the purchases of one accessory account in an editable grid above a summary panel, both
 * working on the same cursor. Typing an article goes through enterArticle and choose to
 * takeArticle, and leaving quantity or price settles the amounts again. Purchases wait in the
 * cursor until they are saved, whereas a confirmed stock booking is written at once and survives
 * if the purchase is discarded. Opened at the register, the window leaves just the discount mark
 * editable.
 */
#include <QTimer>

#include "accounts/accessories/rules/accessory_sales.h"
#include "accounts/accessories/windows/summary_panel.h"
#include "accounts/positions/rules/order_records.h"
#include "accounts/positions/rules/stock_log.h"
#include "accounts/positions/windows/booking_prompts.h"
#include "core/numbers.h"
#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/stock/artikel.h"
#include "frame/contracts/accounts.h"
#include "frame/controls/grid.h"
#include "frame/dialogs/prompts.h"
#include "frame/form.h"
#include "frame/printing/print.h"

namespace accounts {
namespace {

using K = Konto;

constexpr int dateColumn = 0;
constexpr int quantityColumn = 2;

/// One of a customer's accessory accounts. Typing stays pending until it is saved; stock bookings are stored at once.
class AccessoryWindow : public Form {
 public:
  explicit AccessoryWindow(const windows::AccessoryAccount& arguments)
      : Form({.name = "wZubehoer", .caption = arguments.caption, .size = {980, 620}, .modal = true}),
        account_{arguments.kd_nr, arguments.account, arguments.kind},
        atRegister_(arguments.atRegister),
        sales_(session().fileselect<K>()),
        articles_(fillcombo(session(), account_.code)) {
    // Has to be set before the panel is built, since its constructor already sums up the rows of
    // the cursor.
    sales_.setFilter(account_.purchases());
    // Runs parallel to articles_: the index of a text is the index of its record, which
    // enterArticle relies on. An entry reads like "Batterien  ·  4,90  ·  30000006".
    for (const Record& article : articles_) {
      articleTexts_ << joinFilled({article[Artikel::artikel], formatMoney(article[Artikel::vk_preis]),
                                   QString::number(article[Artikel::art_nr])},
                                  "  ·  ");
    }
    setContent(ui::column({ui::grow(salesGrid(), 5), atRegister_ ? nullptr : buttons(),
                           ui::grow(new SummaryPanel(session(), account_, sales_, !atRegister_), 5)}));
    std::vector<BarButton> commands{{Cmd::Close, "zurück", "Fenster verlassen"}};
    // The print command exists just for accounts with a report, which is why tsprint may
    // dereference listReport without asking.
    if (listReport()) {
      commands.insert(
          commands.begin(),
          {Cmd::Print, "drucken", "Liste der Käufe", [this] { tsprint(); }, {}, [this] { return !sales_.eof(); }});
    }
    setbuttons(commands);
  }

 private:
  bool Init() override {
    // A record number of 0 means that there is no such customer; the window then does not open.
    if (customerRecord(session(), account_.kd_nr).recno() != 0) return true;
    warn("Bitte zuerst einen Kunden wählen.");
    return false;
  }

  /// The position of an order is changed there, since the order's sums would otherwise put it back.
  bool mayChange(const Record& sale) const { return !atRegister_ && sale[K::lf_nr] == 0; }
  bool mayRemove() const { return !sales_.eof() && mayChange(sales_.record()); }

  Grid* salesGrid() {
    const auto free = [this](const Record& sale) { return mayChange(sale); };
    std::vector<GridColumn> columns{
        {.caption = "Datum", .field = K::kaufdat, .editable = free},
        {.caption = "Artikel",
         .field = K::artikel,
         .chars = 30,
         .stretch = true,
         .editable = free,
         .choices = articleTexts_,
         .freeText = true,
         .store = [this](const Value& text) { enterArticle(text.toText().trimmed()); }},
        {.caption = "Menge", .field = K::stk, .editable = free, .left = [this] { leaveQuantity(); }},
        {.caption = "Preis",
         .field = K::preis,
         .chars = 9,
         .places = 2,
         .editable = free,
         .left = [this] { settleAmounts(sales_); }},
        {.caption = "Betrag", .value = [](const Record& sale) { return amountOf(Row<K>(sale)); }, .chars = 9}};
    // Cells that cannot be edited get a grey background, by the same test that locks them.
    for (GridColumn& column : columns) {
      column.look = [free](const Record& sale) {
        return CellLook{.background = free(sale) ? QColor() : QColor(247, 247, 247)};
      };
    }
    // Added after the loop and without the lock, so the mark can be set on an order's position and
    // at the register too. It is saved at once, together with whatever else is pending.
    columns.push_back({.caption = "Rabatt", .field = K::rabatt, .editable = true, .edited = [this] { Save(); }});
    grid_ = new Grid("grdVie_KontoKd_Nr", sales_, columns);
    return grid_->setEmptyText("Noch keine Käufe")->onRightClick([this](int) {
      if (atRegister_) return;
      popup({{ADDITEM_LOC, [this] { gridadditem(); }}, {REMOVEITEM_LOC, [this] { gridremoveitem(); }, mayRemove()}});
    });
  }

  QWidget* buttons() {
    return ui::row({ui::button("cmdBattAdd", "Artikel hinzufügen...", [this] { gridadditem(); })->withIcon("plus-lg"),
                    ui::button("cmdBattRemove", "Artikel entfernen...", [this] { gridremoveitem(); })
                        ->withIcon("dash-lg")
                        ->enabledWhen([this] { return mayRemove(); })});
  }

  void gridadditem() {
    // Pending input has to be taken over first; if that fails, no new row is begun.
    if (!WriteBuffer()) return;
    sales_.append(newAccessorySale(session(), account_));
    grid_->setFocus();
    grid_->editCell(dateColumn);
  }

  void gridremoveitem() {
    if (confirm(DELETEREC_LOC, DELETEWARN_LOC)) sales_.newtabledelete();
  }

  /// An entry of the list, an article number or barcode, or else a free text.
  void enterArticle(const QString& text) {
    // Leaving the cell unchanged must not take the article again, since that would replace a price
    // typed by hand with the selling price.
    if (text == sales_[K::artikel]) return;
    // The list is tried first because its entries are no numbers and would otherwise end up as
    // free text.
    if (const qsizetype listed = articleTexts_.indexOf(text); listed >= 0) return choose(articles_[listed]);
    // toLongLong gives 0 for text that is not a number, which makes it a free text. A number
    // without an article changes nothing, so the purchase keeps the article it had.
    if (const qint64 number = text.toLongLong(); number == 0) {
      sales_.set(K::artikel, text);
    } else if (const auto article = findStockArticle(session(), tableOf<Artikel>(), number)) {
      choose(*article);
    }
  }

  void choose(const Record& article) {
    takeArticle(session(), sales_, article);
    // The article cell is still open; a key that leaves it arrives at the quantity by itself.
    QTimer::singleShot(0, this, [this, id = sales_[K::konto_id]] {
      if (grid_->hasFocus() && sales_[K::konto_id] == id) grid_->editCell(quantityColumn);
    });
  }

  // Asks each time the quantity is left, and each yes books the whole quantity again: 3 pieces
  // confirmed twice take 6 from the stock.
  void leaveQuantity() {
    settleAmounts(sales_);
    if (confirmBooking(sales_[K::artikel])) issueAccessory(session(), sales_.row());
  }

  std::optional<ReportKey> listReport() const {
    if (account_.code == "HBK") return ReportKey{"LIST", "3", "BATT"};
    if (account_.code == "CPK") return ReportKey{"LIST", "2", "PFLG"};
    return {};
  }

  void tsprint() {
    // The list is read from the table and not from the cursor, so pending purchases would be
    // missing without this.
    Save();
    const auto report = findReport(*listReport());
    if (!report) return warn(REPORTNOTFOUND_LOC);
    // Proposes everything up to today. A bound left empty does not restrict the list.
    const auto period = datvonbis({QDate(), today()});
    if (!period) return;
    Condition listed = account_.purchases();
    if (period->from.isValid()) listed &= K::kaufdat >= period->from;
    if (period->to.isValid()) listed &= K::kaufdat <= period->to;
    std::vector<Record> curZuKonto = session().rows<K>(listed).orderBy({K::artikel, K::kaufdat}).records();
    if (curZuKonto.empty()) return waitwindow("Keine Käufe in diesem Zeitraum", Wait::Nowait);
    // An order's position holds the amount due of its whole order.
    for (Record& sale : curZuKonto) sale.setValue(K::bezsum, amountOf(Row<K>(sale)));
    const auto data = ReportData{{"from", period->from}, {"to", period->to}}
                          .set("stamm", customerRecord(session(), account_.kd_nr))
                          .set("rows", curZuKonto);
    print(reportOf(*report, data), Destination::asked("die Liste"));
  }

  // Members are initialised in this order; articles_ is filled from account_.code, so account_ has
  // to stand before it.
  CareAccount account_;
  bool atRegister_;
  Cursor<K> sales_;
  std::vector<Record> articles_;
  QStringList articleTexts_;
  Grid* grid_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(AccessoryWindow, windows::zubehoer, [] { return windows::AccessoryAccount{100001}; });

}  // namespace accounts
