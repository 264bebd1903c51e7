/*
 * Edits one article in `draft_`, a working list filled from `start_`, so the stock itself is not
 * touched before Save(). A record number of 0 marks a new article, which decides the caption, the
 * buttons, the editable branch and the number of pieces. Save() then either receives the article
 * into the stock or changes the stored one, and answers the resulting record. The layout of the
 * stock selects the form and the purchase price field.
 */
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/quantity_stock.h"
#include "frame/access/purchase_prices.h"
#include "frame/controls/branch_choice.h"
#include "frame/form.h"
#include "stock/rules/bookkeeping.h"
#include "stock/windows/article_forms.h"
#include "stock/windows/desk_dialogs.h"

namespace stock {
namespace {

/// Null when the stock has none.
const char* catalogueOf(StockKind kind) {
  // A null result also keeps the "Katalog" button away, so takeFromCatalogue() runs only for the
  // three kinds named here.
  switch (kind) {
    case StockKind::ContactLenses: return "clartik";
    case StockKind::CareProducts: return "pfartik";
    case StockKind::HearingAids: return "hgartik";
    default: return nullptr;
  }
}

/// Enters or changes one article of any stock.
class ArticleWindow : public Dialog<Record> {
 public:
  // A record without a table stands for a new frame. `start_` has to be declared before `stock_`
  // and `draft_`, which are derived from it. The record must come from a table that belongs to a
  // stock, because the result of stockOfTable() is dereferenced.
  explicit ArticleWindow(const Record& article)
      : Dialog({.name = articleWindow.name, .caption = "Lagerartikel"}),
        start_(article.tablePtr() ? article : blankArticle(session(), stockOf(StockKind::Frames))),
        stock_(*stockOfTable(start_.table().name)),
        draft_(AnyCursor::workingList(stock_.table, {start_})),
        label_(ui::checkInput("chkEtikett", "Etiketten vormerken", isNew())) {
    contsteuerbutton().setHeadline(stock_.name + " · " +
                                   (isNew() ? "neuer Artikel" : QString::number(start_[stock_.numberField()])));
    const auto form = stock_.layout == Layout::Items        ? itemForm
                      : stock_.layout == Layout::Quantities ? goodsForm
                                                            : deviceForm;
    setContent(ui::column({form(session(), stock_, draft_), booking()}));
    std::vector<BarButton> buttons{{Cmd::SaveBack, "speichern", "speichern und zurück"},
                                   {Cmd::Back, "abbrechen", "Änderungen verwerfen und zurück"}};
    if (isNew() && catalogueOf(stock_.kind)) {
      buttons.push_back({Cmd::Seek, "Katalog", "Artikel aus dem Katalog übernehmen", [this] { takeFromCatalogue(); }});
    }
    setbuttons(buttons);
  }

 private:
  bool isNew() const { return start_.recno() == 0; }

  /// Goods change their branch by a transfer and their quantity by a booking, so both are fixed once they are stored.
  QWidget* booking() {
    std::vector<ui::Item> items{
        "Filiale",
        ui::combo(draft_, StockFields::filiale, branchChoices(session()))->editableWhen([this] { return isNew(); })};
    // The box for the number of pieces exists only for new articles other than devices. Otherwise
    // `pieces_` stays null, and Save() has to allow for that.
    if (isNew() && stock_.layout != Layout::Devices) {
      items.insert(items.end(), {"Stück", ui::numberInput("txtStueck", 5, 0)->withValue(1)->keep(pieces_)});
    } else if (stock_.layout == Layout::Quantities) {
      items.insert(items.end(), {"Bestand", ui::display(draft_, QuantityStock::bestand)});
    }
    items.insert(items.end(), {ui::stretch(), label_});
    return ui::lightPanel(ui::row(items));
  }

  void takeFromCatalogue() {
    const auto choice = DoFormRetVal(windows::fassung, {.table = catalogueOf(stock_.kind), .eyeByEye = false});
    if (!choice) return;
    // A device keeps the catalogue's number as its article number, a lens in `kat_nr`.
    const qint64 number = choice->row[ArticleFields::art_nr];
    // Copies the catalogue's data into a copy of the draft but leaves out `art_nr`, so the
    // catalogue's number does not become the article's own. The kinds that need the number get it
    // explicitly below.
    Record row = draft_.record();
    row.copyFrom(choice->row, {ArticleFields::art_nr});
    if (stock_.kind == StockKind::HearingAids) row.setValue(ArticleFields::art_nr, number);
    if (stock_.kind == StockKind::ContactLenses) row.setValue(LensParameters::kat_nr, number);
    // The draft changes only here, field by field over the stock's own fields.
    for (const FieldInfo& field : stock_.table->fields()) draft_.setValue(field, row.value(field));
  }

  // Only the draft counts as data: the label tick and the number of pieces lie outside it and do
  // not make the window changed.
  bool DataChanged() override { return draft_.hasChanges(); }

  bool Save() override {
    // Each layout keeps its purchase price in a field of a different name. The type is spelled out
    // so that all three branches yield a FieldInfo.
    const FieldInfo& purchase = stock_.layout == Layout::Items        ? FieldInfo(ItemStock::fa_ek_prei)
                                : stock_.layout == Layout::Quantities ? FieldInfo(QuantityStock::ek_preis)
                                                                      : FieldInfo(Hggeraet::hg_ek);
    // Only a new article is checked for its purchase price. A refusal returns before anything is
    // booked, and the draft keeps what was entered.
    if (isNew() && !mayStorePurchasePrice(*this, !draft_.value(purchase).toDecimal().isZero(),
                                          "Der Einkaufspreis dieses Artikels ist nicht erfasst.")) {
      return false;
    }
    // Starts from the record the window was opened with and lays the draft's values over it.
    Record article = start_;
    article.copyFrom(draft_.record());
    const Labels labels = label_->isChecked() ? Labels::Queue : Labels::None;
    if (isNew()) {
      // Without a box for the pieces, as with a device, exactly one is received.
      article = receiveArticle(session(), article, pieces_ ? int(pieces_->value().toInt()) : 1, labels);
    } else {
      changeArticle(session(), article, labels);
    }
    uRetVal = article;
    return true;
  }

  Record start_;
  const Stock& stock_;
  AnyCursor draft_;
  CheckBox* label_;
  TextBox* pieces_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(ArticleWindow, articleWindow, []() -> Record { return *Session().find<Lager>({}); });

}  // namespace stock
