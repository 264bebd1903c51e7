/*
 * Takes the frames of a delivery note through two stages: each is entered in `draft_` and stored
 * in `importlager`, and takeOver() later books the waiting rows into the stock. beginFrame() fills
 * the draft from a barcode and opens the panel; storeFrame() writes the row, empties the draft and
 * closes the panel again through `entering_`. Branch, stock mark, dates and note number stay in
 * the draft from one frame to the next. The grid reads `waiting_`, which has to be queried again
 * after each change to the table.
 */
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/stock/importlager.h"
#include "frame/access/purchase_prices.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "stock/rules/articles.h"
#include "stock/rules/bookkeeping.h"
#include "stock/windows/article_forms.h"
#include "stock/windows/desk_dialogs.h"
#include "stock/windows/stock_rights.h"

namespace stock {
namespace {

/// What all frames of a delivery note share.
const std::vector<FieldInfo> noteFields{Importlager::filiale, Importlager::lager, Importlager::ek_datum,
                                        Importlager::lfsnr, Importlager::lfsdat};

// "EK-Preis" and "Netto" reveal purchase prices, so the grid built from these columns is passed
// through guardingPurchasePrices().
std::vector<GridColumn> importColumns() {
  return {{.caption = "Lfs.Nummer", .field = Importlager::lfsnr, .chars = 11},
          {.caption = "Barcode", .field = Importlager::barcode, .chars = 14},
          {.caption = "Lieferant", .field = Importlager::firm_nam, .chars = 12},
          {.caption = "Linie", .field = Importlager::unfirm_nam, .chars = 12},
          {.caption = "Modell", .field = Importlager::fa_modell, .chars = 14, .stretch = true},
          {.caption = "Farbe", .field = Importlager::fa_farbe, .chars = 12},
          {.caption = "Grösse", .field = Importlager::fa_grosse, .chars = 9},
          {.caption = "EK-Preis", .field = Importlager::fa_ek_prei, .chars = 9},
          {.caption = "Netto", .field = Importlager::nettoek, .chars = 9},
          {.caption = "VK-Preis", .field = Importlager::fa_vk_prei, .chars = 9}};
}

/// Collects the frames or sunglasses of a delivery note in `importlager`, one after the other, and then takes them
/// into the stock together. A barcode that the shop has had before brings its data along.
class DeliveryNoteWindow : public Form {
 public:
  // The draft starts with one row holding the shop's branch, the mark of this stock and today's
  // date for both purchase and note. `stock_` must be declared before the two cursors, since both
  // are set up from it.
  explicit DeliveryNoteWindow(const windows::StockArguments& arguments)
      : Form({.name = deliveryNoteWindow.name, .caption = "Lieferschein erfassen", .size = {1160, 680}, .modal = true}),
        stock_(stockOf(arguments.kind)),
        waiting_(session().newCursor<Importlager>(waitingFor(stock_))),
        draft_(workingList<Importlager>(
            {{Importlager::filiale.to(oSettings.ShopNumber), Importlager::lager.to(importMark(stock_)),
              Importlager::ek_datum.to(today()), Importlager::lfsdat.to(today())}})) {
    contsteuerbutton().setHeadline("Lieferschein · " + stock_.goods);
    barcode_->hint("scannen oder leer lassen, dann Enter")->chars(32)->onEnter([this] { beginFrame(); });
    auto* begin = ui::button("cmdErfassen", "erfassen", [this] { beginFrame(); })->withIcon("upc-scan");
    auto* branch = ui::display(draft_, Importlager::filiale)->named("txtFiliale");
    auto* store = ui::button("cmdspeichern", "In die Importdatei übernehmen", [this] { storeFrame(); })->primary();
    panel_ = ui::named("contlfscontrol", ui::column({itemForm(session(), stock_, draft_),
                                                     ui::row({"Filiale", branch, ui::stretch(), store})}));
    // The panel is locked until beginFrame() sets `entering_`, so each frame starts with the
    // barcode step, even when the code is empty.
    ui::enabledWhen(panel_, [this] { return entering_; });

    Grid* list = guardingPurchasePrices(new Grid("grdImport", waiting_, importColumns()));
    list->setVisibleRows(4)->setEmptyText("Die Importdatei ist leer");
    // The grid hands its sum to `netSum_`, and the label below reads it from there. The sum
    // appears only while purchase prices are shown; otherwise the label gives just the count, such
    // as "12 Stück".
    list->SumColumn(Importlager::nettoek, [this](Decimal sum) { netSum_ = sum; });
    Label* total = ui::label({}, Label::Look::Strong)->showing([this, shown = purchasePricesShownAt(this)] {
      const QString pieces = QString("%1 Stück").arg(waiting_.count());
      return shown() ? pieces + " · Netto " + formatMoney(netSum_) : pieces;
    });
    setContent(ui::column({ui::row({"Nächster Barcode", barcode_, begin}), panel_, ui::grow(list),
                           ui::row({total, ui::stretch(), labels_})}));
    const auto hasRows = [this] { return !waiting_.eof(); };
    setbuttons(
        {{Cmd::Close, "zurück", "zurück; die Importdatei bleibt erhalten"},
         {Cmd::Okay, "ins Lager übernehmen", "die Importdatei ins Lager buchen", [this] { takeOver(); }, {}, hasRows},
         {Cmd::Delete,
          "Zeile löschen",
          "die Zeile aus der Importdatei löschen",
          [this] { removeRow(); },
          {},
          hasRows}});
  }

 private:
  bool Init() override { return mayShowStock(stock_.kind); }

  // Looks in the waiting rows first, then among the stock's barcodes, and last takes the code as
  // an article number at any branch. Where several rows carry the barcode, the last one wins. For
  // the final step "004711" becomes 4711, while a code that is not a number becomes 0. An empty
  // code is never looked up.
  std::optional<Record> knownFrame(const QString& code) const {
    if (code.isEmpty()) return std::nullopt;
    if (auto row = session().rows<Importlager>(waitingFor(stock_) && Importlager::barcode.is(code)).last()) return *row;
    if (auto row = session().rows<ItemStock>(stock_.table, ItemStock::cbarcode.is(code)).last()) return *row;
    return findArticle(session(), stock_.table, code.toLongLong(), anyBranch);
  }

  bool mayDropFrame() {
    // An entry counts as begun as soon as the supplier or the model is filled; the two are joined
    // so that one test covers both.
    const bool begun = !isBlank(draft_[Importlager::firm_nam] + draft_[Importlager::fa_modell]);
    return !begun ||
           confirm("Die begonnene Eingabe ist noch nicht in der Importdatei. Verwerfen?", YOL_LOC, Answer::No);
  }

  // Replaces the frame's data but leaves the `noteFields` alone. An empty row therefore clears the
  // frame while the note's branch, dates and number stay.
  void setFrame(const Record& frame) { draft_.copyFrom(frame, noteFields); }

  // Asks before it touches the draft, so a "No" leaves the begun frame as it was.
  void beginFrame() {
    if (!mayDropFrame()) return;
    const QString code = barcode_->value().toText().trimmed();
    const auto known = knownFrame(code);
    setFrame(known.value_or(Row<Importlager>()));
    // Has to follow setFrame(), which overwrites the barcode. A frame found by its article number
    // may carry another code than the one scanned.
    draft_.set(Importlager::barcode, code);
    entering_ = true;
    // The form is refreshed before the focus is set because Qt gives no focus to a disabled
    // widget.
    RefreshForm();
    // An unknown frame starts at the supplier. A known one needs only its price checked, so it
    // starts at the purchase price, or at the sale price when purchase prices are hidden. The
    // names must match those of the boxes in the panel, since the result of findChild() is used
    // unchecked.
    const char* first = !known ? "txtfirm_nam" : showsPurchasePrices() ? "txtekpreis" : "txtVkPreis";
    panel_->findChild<QWidget*>(first)->setFocus(Qt::TabFocusReason);
  }

  void storeFrame() {
    if (!mayStorePurchasePrice(*this, draft_[Importlager::fa_ek_prei] != 0,
                               "Der Einkaufspreis dieser Fassung ist nicht erfasst.")) {
      if (auto* price = panel_->findChild<QWidget*>("txtekpreis"); price && price->isVisible()) price->setFocus();
      return;
    }
    // Moving the focus first makes the current box run its leave handler before the draft is
    // copied. The bonus box, for one, works out the net price only then.
    barcode_->setFocus();
    Row<Importlager> frame;
    frame.copyFrom(draft_.record());
    session().insert(frame);
    // Emptying the draft also keeps mayDropFrame() from asking about a frame that has just been
    // stored.
    setFrame(Row<Importlager>());
    entering_ = false;
    barcode_->setValue("");
    setgrid();
  }

  void setgrid() {
    waiting_.requery();
    waiting_.first();
  }

  void removeRow() {
    if (!confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
    session().remove(waiting_.record());
    waiting_.requery();
  }

  void takeOver() {
    // The import gets the session and the stock but not the draft, so a frame that has not been
    // stored yet is not taken over.
    const int taken = takeOverImport(session(), stock_, labels_->isChecked() ? Labels::Queue : Labels::None);
    setgrid();
    inform(QString("%1 Stück ins %2 übernommen.").arg(taken).arg(stock_.name));
  }

  // mayDropFrame() judges by the draft, so WriteBuffer() comes first; if that fails, the question
  // is not asked and the window stays open.
  bool QueryUnload() override { return WriteBuffer() && mayDropFrame(); }

  const Stock& stock_;
  Cursor<Importlager> waiting_;
  Cursor<Importlager> draft_;
  TextBox* barcode_ = ui::textInput("txtScan", Importlager::barcode.width);
  CheckBox* labels_ = ui::checkInput("chkEtikett", "Etiketten vormerken", true);
  QWidget* panel_;
  bool entering_ = false;
  Decimal netSum_;
};

}  // namespace

REGISTER_WINDOW(DeliveryNoteWindow, deliveryNoteWindow);

}  // namespace stock
