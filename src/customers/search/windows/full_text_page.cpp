/*
 * Searches one table of the shop for a text and lists the hits, of which the current one can be
 * returned as customer and order. Choosing a table builds an empty working list with that table's
 * columns, and a search fills it. Both steps must use the same hit table, or the records would not
 * fit the grid. A flag notes whether the present question has been answered and so governs the
 * start button.
 */
#include "customers/search/windows/full_text_page.h"

#include "customers/search/windows/search_input.h"
#include "data/tables/customers/fieldsshow.h"
#include "data/tables/orders/order_key.h"
#include "frame/dialogs/find_table.h"

namespace customers {
namespace {

// With kind None a hit names only its customer. Without givesResult its hits can be viewed, but
// choice returns nothing.
struct SearchedTable {
  const char* caption;
  const char* name;
  OrderKind kind = OrderKind::None;
  bool givesResult = true;
};

// The position in this list is the value of the combo box, as tableChoices numbers the captions in
// this order.
constexpr SearchedTable searchedTables[] = {{"Stammdaten", "stamm"},
                                            {"Brillen-Daten", "auftrag", OrderKind::Spectacles},
                                            {"Brillen-Fassungs-Daten", "auffssg", OrderKind::Spectacles},
                                            {"Brillen-Preis-Daten", "aufpreis", OrderKind::Spectacles},
                                            {"Linsen-Daten", "cauftrag", OrderKind::ContactLenses},
                                            {"Hörgeräte-Daten", "hgauftr", OrderKind::HearingAids},
                                            {"Hörgeräte-Historie", "hghistorie", OrderKind::None, false}};

const SearchedTable& chosenIn(const ComboBox& box) { return searchedTables[box.value().toInt()]; }

Choices tableChoices() {
  QStringList captions;
  for (const SearchedTable& table : searchedTables) captions << table.caption;
  return numberedChoices(captions, 0);
}

std::vector<GridColumn> shownColumns(const Session& session, const TableDef& table) {
  using F = Fieldsshow;
  constexpr int pixelsPerChar = 7;
  std::vector<GridColumn> columns;
  for (const auto& row :
       session.rows<F>(F::mastertab == table.name && F::feldshow == true).orderBy({F::feldsort}).all()) {
    // A row that names a field unknown to the table is passed over.
    if (const FieldInfo* field = table.find(row[F::feldname])) {
      // The stored width is in pixels and is cut to whole characters: 100 / 7 gives 14.
      columns.push_back({.caption = row[F::caption], .field = *field, .chars = int(row[F::colwidth] / pixelsPerChar)});
    }
  }
  return columns;
}

/// A search may find most of the customers, so of a hit only what is shown and what names it is kept.
TablePtr hitTable(const std::vector<GridColumn>& columns) {
  // The two keys are put in whether shown or not, because choice reads them from the hit.
  auto table = std::make_shared<TableDef>(QString(), std::vector<FieldInfo>{OrderKey::kd_nr, OrderKey::lf_nr});
  for (const GridColumn& column : columns) {
    // Skips a key that is also a shown column, and a field listed twice.
    if (table->indexOf(*column.field) < 0) table->addField(*column.field);
  }
  return table;
}

}  // namespace

FullTextPage::FullTextPage(Session& session, std::function<void()> confirm) : session_(session) {
  const auto questionChanged = [this] { isAnswered_ = false; };
  // The old hits have the old table's columns, so a change of table clears them.
  table_ = ui::comboInput("comboSeek", tableChoices())->onChange([this] { restorepgfseek(); });
  // Where case counts, the text is searched as it is typed.
  const auto ignoresCase = [this] { return !matchCase_ || !matchCase_->value().toBool(); };
  // matchCase_ is created only after this field, which is why ignoresCase tests the pointer first.
  // Enter searches even while the button is disabled.
  text_ = searchInput("txtFindString", ignoresCase)->chars(30)->onType(questionChanged)->onEnter([this] { search(); });
  matchCase_ = ui::checkInput("chkCase", "&Groß-/Kleinschreibung beachten")->onChange(questionChanged);
  skipMemos_ = ui::checkInput("chkSkip", "&Memos übergehen")->onChange(questionChanged);
  auto* start = ui::button("cmdStarten", "Suche starten...", [this] { search(); })->withIcon("search");
  start->enabledWhen([this] { return !isAnswered_; });
  auto* restart = ui::button("cmdNeuStarten", "neue Suche...", [this] { restorepgfseek(); });
  hits_ = new Grid("grdFinden");
  hits_->setEmptyText("Es gibt keine Elemente die angezeigt werden können...")->onActivated(std::move(confirm));
  count_ = ui::label({}, Label::Look::Strong)->named("lblAnzahl");
  auto* stopped = ui::label("Suche wurde abgebrochen !", Label::Look::Alert)->named("lblSeekExit");
  stopped->visibleWhen([this] { return wasStopped_; });

  ui::fill(this, ui::column({ui::row({table_, text_, start, restart, ui::space(8), matchCase_, skipMemos_}),
                             ui::grow(hits_), ui::row({"Anzahl der gefundenen Elemente:", count_, stopped})}));
  setObjectName("pageText");
  // Comes last because it reads the combo box and fills the grid and the count.
  aliasuse();
}

// Clears the hits but keeps the text, selected so that typing replaces it.
void FullTextPage::restorepgfseek() {
  aliasuse();
  text_->setFocus();
  text_->selectAll();
}

std::optional<windows::SearchResult> FullTextPage::choice() const {
  const SearchedTable& table = chosenIn(*table_);
  if (!table.givesResult) return std::nullopt;
  const Record& hit = curfound_.record();
  // The customer table has no order to name, so lf_nr is read only for tables with a kind.
  const OrderRef order = table.kind == OrderKind::None ? OrderRef() : OrderRef{table.kind, hit[OrderKey::lf_nr]};
  return windows::SearchResult{hit[OrderKey::kd_nr], order};
}

void FullTextPage::aliasuse() {
  const std::vector<GridColumn> columns = shownColumns(session_, *declaredTable(chosenIn(*table_).name));
  // Kept as a member because search hands it to the finder, whose records must match this list.
  hitTable_ = hitTable(columns);
  curfound_ = AnyCursor::workingList(hitTable_);
  hits_->setSource(curfound_, columns);
  count_->setText("0");
  isAnswered_ = wasStopped_ = false;
}

void FullTextPage::search() {
  FindTable finder{.table = declaredTable(chosenIn(*table_).name),
                   .cFindString = text_->text(),
                   .lMatchCase = matchCase_->value().toBool(),
                   .lSkipMemos = skipMemos_->value().toBool(),
                   .kept = hitTable_};
  std::vector<Record> found;
  const auto listfull = [&](const Record& hit) { found.push_back(hit); };
  bool isShown = false;
  // Acts once, at the first portion that has hits; later ones only add to found.
  finder.portionDone = [&] {
    // The first screen of hits, while the rest are being found.
    if (isShown || found.empty()) return;
    isShown = true;
    // Not moved, since found goes on growing.
    curfound_.setRecords(found);
    count_->setText(QString::number(found.size()));
    // Paints at once, as the search has not yet returned to the event loop.
    hits_->repaint();
  };
  wasStopped_ = finder.DoFind(session_, listfull) == FindTable::Outcome::PressEscape;
  // After a stop the hits so far stay in the list, and the start button remains available for the
  // same question.
  isAnswered_ = !wasStopped_;
  count_->setText(QString::number(found.size()));
  curfound_.setRecords(std::move(found));
  if (hasHit()) hits_->setFocus();
}

}  // namespace customers
