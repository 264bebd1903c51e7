/*
 * Runs the stock desk, where one list shows the articles of the stock whose page is selected.
 * stock_ is the shared state: showStock changes it once the right is granted, and the command bar,
 * the menus and the list follow it. Commands on an article first read the current row afresh
 * through article(), then open a dialog or call a stock rule, and afterwards refresh the list or
 * reveal the saved row. Other windows can reach the desk through the StockDesk interface.
 */
#include "core/settings.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/quantity_stock.h"
#include "frame/access/access.h"
#include "frame/contracts/hearing.h"
#include "frame/dialogs/prompts.h"
#include "frame/form.h"
#include "stock/rules/articles.h"
#include "stock/rules/bookkeeping.h"
#include "stock/rules/labels.h"
#include "stock/windows/desk_dialogs.h"
#include "stock/windows/entry_controls.h"
#include "stock/windows/stock_list.h"
#include "stock/windows/tab_strip.h"

namespace stock {
namespace {

using windows::StockArguments;

/// The stock desk: a page for each stock, on which its articles are found, entered, changed and labelled.
class StockDeskWindow : public Form, public StockDesk {
 public:
  explicit StockDeskWindow(const StockArguments& arguments)
      : Form({.name = "wHauptFormLager", .caption = "Lager", .size = {1320, 690}}),
        stock_(&stockOf(arguments.kind)),
        list_(new StockList(session())) {
    QStringList captions;
    for (const Stock& stock : allStocks()) captions << stock.goods;
    pages_->setCaptions(captions);
    pages_->onChange([this] { showStock(allStocks().at(pages_->currentIndex()).kind); });
    list_->grid()->onActivated([this] { edit(article()); })->onRightClick([this](int) { popup(articleMenu()); });
    setContent(ui::column({pages_, ui::grow(list_)}));
  }

  StockKind flstartlager() const override { return stock_->kind; }
  void mainset() override { list_->requery(); }

  // Asks for the right to the stock before anything changes. If it is refused, stock_, list and
  // commands stay as they were, and the caller gets false.
  bool showStock(StockKind kind) override {
    const bool allowed = granted(oSettings.oLager.aPwKurz(int(kind)));
    if (allowed) {
      // Has to come before the lines below, since commands() chooses its buttons by stock_.
      stock_ = &stockOf(kind);
      contsteuerbutton().setHeadline(stock_->name);
      setbuttons(commands());
      list_->showStock(*stock_);
    }
    // Runs after a refusal too, and then puts the strip back on the page of the stock still shown.
    // The index is the distance from the first entry, 2 for the third stock, so stock_ has to
    // point into the array of allStocks().
    pages_->select(int(stock_ - allStocks().data()));
    return allowed;
  }

  // Books pieces in when positive and out when negative. Without an article, or in a stock not
  // kept by quantity, the call does nothing.
  void changelagerstk(int pieces) override {
    if (!hasArticle() || !countsPieces()) return;
    adjustQuantity(session(), article(), pieces);
    mainset();
  }

 private:
  // A refused right to the first stock makes Init fail.
  bool Init() override { return showStock(stock_->kind); }
  void Activate() override { mainset(); }

  bool hasArticle() const { return !list_->articles().eof(); }
  bool countsPieces() const { return stock_->layout == Layout::Quantities; }
  bool holdsFrames() const { return stock_->kind == StockKind::Frames || stock_->kind == StockKind::Sunglasses; }

  /// The current row as it is stored now.
  Record article() {
    // The list may hold an older state of the row, so it is looked up again by record number. If
    // it is gone, the list is refreshed before the refusal ends the command.
    const auto row = session().findRecno(stock_->table, list_->articles().recno());
    if (row) return *row;
    mainset();
    throw Refusal("Der Artikel wurde inzwischen gelöscht.");
  }

  std::vector<BarButton> commands() {
    // Passed as a function, because the buttons outlive the current row and the answer changes as
    // the list does.
    const auto chosen = [this] { return hasArticle(); };
    std::vector<BarButton> buttons{
        {Cmd::Close, "zurück", "Lager schließen"},
        {Cmd::New, "neu", "neuen Artikel erfassen"},
        {Cmd::Lts01, "ändern", "Artikel ändern", [this] { edit(article()); }, "pencil", chosen},
        {Cmd::Lts02, "kopieren", "ähnlichen Artikel erfassen", [this] { copy(); }, "files", chosen},
        {Cmd::Delete, "löschen", "Artikel löschen", [this] { remove(); }, {}, chosen},
        {Cmd::Seek, "suchen", "Nummer oder Barcode in allen Lagern suchen", [this] { seek(); }},
        {Cmd::Lts03, "Etikett", "Etikett vormerken", [this] { label(); }, "tag", chosen}};
    if (holdsFrames()) {
      buttons.push_back({Cmd::Lts04, "Lieferschein", "Lieferschein erfassen", opening(deliveryNoteWindow), "truck"});
    }
    if (countsPieces()) {
      buttons.push_back(
          {Cmd::Lts04, "Zugang/Abgang", "Bestand ändern", [this] { adjust(); }, "plus-slash-minus", chosen});
    }
    buttons.push_back({Cmd::Menu, "weitere", "weitere Funktionen", [this] { popup(stockMenu()); }});
    return buttons;
  }

  // The kind is read when the command runs, not when the button or menu is made. The list is
  // refreshed afterwards, as the window may have changed the stock.
  std::function<void()> opening(WindowName<StockArguments> window) {
    return [this, window] {
      DoForm(window, {stock_->kind});
      mainset();
    };
  }

  Menu articleMenu() {
    // A menu is built anew for each right click, so a plain value is enough here, unlike in
    // commands().
    const bool chosen = hasArticle();
    return {{"ändern", [this] { edit(article()); }, chosen},
            {"kopieren", [this] { copy(); }, chosen},
            {"Etikett vormerken", [this] { label(); }, chosen},
            {"Zugang/Abgang", [this] { adjust(); }, chosen && countsPieces()},
            {"VK Preis Faktor", [this] { editFactor(*stock_, article()); }, chosen && stock_->factors},
            {"Gerätehistorie", [this] { deviceHistory(); }, chosen && stock_->kind == StockKind::HearingAids},
            {},
            {"löschen", [this] { remove(); }, chosen}};
  }

  Menu stockMenu() {
    // Relies on the order of the StockKind enumerators: kinds up to and including HearingAids can
    // be transferred. Moving or inserting an enumerator changes who gets this entry.
    const bool isTransferred = stock_->kind <= StockKind::HearingAids;
    return {{"Etiketten Übersicht", opening(windows::etiketten)},
            {"Inventur", opening(windows::inventurneu)},
            {"Transfer Lieferscheine", opening(windows::transferneu), isTransferred},
            {"Retouren", opening(windows::retourneu), holdsFrames() || stock_->kind == StockKind::HearingAids},
            {"Lager zahlen", opening(windows::wlagerzahlen), holdsFrames()},
            {},
            {"Warengruppen", [] { DoForm(windows::wgruppen); }}};
  }

  /// The life of the chosen device across all customers.
  void deviceHistory() { DoForm(windows::hghistoplus, {.hgr_nr = article().value(Hggeraet::hg_nr).toText()}); }

  void AddNew() override { edit(blankArticle(session(), *stock_)); }
  void copy() { edit(similarArticle(session(), article())); }

  // Serves new, copied and existing articles alike. Without a saved article from the window, the
  // list stays where it is.
  void edit(const Record& row) {
    if (const auto saved = DoFormRetVal(articleWindow, row)) list_->reveal(*saved);
  }

  // The row is read once, so the article in the question is the one that gets deleted.
  void remove() {
    const Record row = article();
    // Only stocks kept by quantity have this field, so the layout is tested before it is read.
    // With 4 pieces left the question begins with "Auf Lager: noch 4 Stück."; with none the
    // warning is left out.
    const qint64 held = countsPieces() ? row[QuantityStock::bestand] : 0;
    const QString warning = held > 0 ? QString("Auf Lager: noch %1 Stück.\n").arg(held) : "";
    if (!confirm(warning + DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
    deleteArticle(session(), row);
    mainset();
  }

  void adjust() {
    // The booking goes through changelagerstk, which reads the article again after the dialog has
    // closed.
    if (const auto pieces = DoFormRetVal(windows::zugang, {stock_->kind, article()})) changelagerstk(*pieces);
  }

  void label() {
    // A single item or device gets one label without a question; for articles kept by quantity the
    // number is asked, with 1 as the preset.
    const std::optional<Decimal> count = countsPieces() ? dnumhol("Anzahl der Etiketten", 1) : Decimal(1);
    if (!count || *count < 1) return;
    // Capped before the conversion to int: an entry of 1500 queues 999 labels.
    queueLabel(session(), article(), int(std::min<Decimal>(*count, 999).toInt()));
    waitwindow("Das Etikett ist vorgemerkt.", Wait::Nowait);
  }

  /// The shown stock and the own branch go first.
  std::optional<Record> find(const windows::SeekRequest& request) const {
    const QString value = request.lcretnum.trimmed();
    // A device number can occur in several rows; the last one is taken.
    if (request.lcseekfield == "HGNR") return session().rows<Hggeraet>(Hggeraet::hg_nr.is(value)).last();
    const auto here = findArticle(session(), stock_->table, value.toLongLong(), anyBranch);
    return here ? here : findInAnyStock(session(), value.toLongLong(), anyBranch);
  }

  void seek() {
    using enum windows::SeekSubject;
    // A device number can be searched for when the shown stock has the device layout; otherwise
    // the prompt offers just stock number or barcode.
    const auto request =
        DoFormRetVal(windows::seeklager, {.subject = stock_->layout == Layout::Devices ? HearingAids : Articles});
    if (!request || request->lcretnum.trimmed().isEmpty()) return;
    const auto found = find(*request);
    if (!found) return inform(QString("Zu „%1“ wurde kein Artikel gefunden.").arg(request->lcretnum.trimmed()));
    const Stock* holder = stockOfTable(found->table().name);
    // An article of the shown stock is revealed without asking for the right again. For another
    // stock showStock asks, and after a refusal the list stays as it is.
    if (holder == stock_ || showStock(holder->kind)) list_->reveal(*found);
  }

  // Points into the array of allStocks() and is never null; showStock computes the page index from
  // it.
  const Stock* stock_;
  TabStrip* pages_ = new TabStrip;
  StockList* list_;
};

}  // namespace

REGISTER_WINDOW(StockDeskWindow, windows::wHauptFormLager);

}  // namespace stock
