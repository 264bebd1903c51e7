/*
 * Shows and edits the goods groups in a grid, filtered by the goods kind of the selected page. The
 * pages come from the kinds found in the table, so buildPages reads them anew when a row is given
 * a kind that does not fit its page. Editing starts switched off and is toggled by a button.
 * Saving closes the dialog with the short name of the current group as its result.
 */
#include "core/text.h"
#include "data/tables/stock/wgruppen.h"
#include "frame/contracts/stock.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "stock/rules/goods_groups.h"
#include "stock/windows/tab_strip.h"

namespace stock {
namespace {

/// The goods groups, a page for each goods kind.
class GoodsGroupsWindow : public Dialog<QString> {
 public:
  GoodsGroupsWindow()
      : Dialog({.name = "wWgruppen", .caption = "Warengruppen", .size = {1240, 600}}),
        groups_(session().fileselect<Wgruppen>()) {
    groups_.neworderset(Wgruppen::by_nummer);
    auto* grid = new Grid("grdWgruppen", groups_, columns());
    grid->setRowLook([](const Record& row) {
      return CellLook{.background = row[Wgruppen::delnot] ? QColor(247, 247, 247) : QColor(Qt::white)};
    });
    ui::editableWhen(grid, [this] { return editing_; });
    // An open cell editor belongs to a row of the old page, so it is finished, or cancelled if its
    // entry is not accepted, before the filter changes.
    pages_->onChange([this, grid] {
      if (!grid->finishEditing()) grid->cancelEditing();
      showPage();
    });
    auto* edit = ui::button("cmdBearbeiten", "Daten bearbeiten", [this] { editing_ = !editing_; });
    edit->withIcon("pencil")->highlightedWhen([this] { return editing_; });
    setContent(ui::column({ui::grow(ui::column({pages_, ui::grow(grid)}, 0)), ui::row({edit})}));
    setbuttons({{Cmd::SaveBack, "speichern u. neu", "speichern"}, {Cmd::Back, "abbrechen", "abbrechen"}});
    // Nothing is wanted here, so the first page opens.
    buildPages({});
  }

 private:
  // The columns work on groups_ directly. For the goods kind, store writes the trimmed entry and
  // remembers it in enteredKind_, and edited then lets followKind compare it with the page. The
  // turnover column shows "Ja" for a stored "i" and "Nein" for anything else, and writes back "i"
  // or an empty text.
  std::vector<GridColumn> columns() {
    const auto plain = [](const char* caption, const FieldInfo& field, int chars) {
      return GridColumn{.caption = caption, .field = field, .chars = chars, .editable = true};
    };
    return {
        plain("Nummer", Wgruppen::nummer, 9),
        plain("Kürzel", Wgruppen::kurznam, 6),
        plain("Gruppe", Wgruppen::gruppe, 18),
        {.caption = "Warenart",
         .field = Wgruppen::warenart,
         .chars = 17,
         .editable = true,
         .choices = [this](const Record&) { return kinds_; },
         .freeText = true,
         .store =
             [this](const Value& kind) { groups_.set(Wgruppen::warenart, enteredKind_ = kind.toText().trimmed()); },
         .edited = [this] { followKind(); }},
        plain("", Wgruppen::zubehoer, 5),
        plain("Anzahl", Wgruppen::anzahl, 6),
        plain("Preis", Wgruppen::preis, 8),
        plain("Abzug", Wgruppen::abzug, 6),
        plain("Mwst", Wgruppen::p_mwst, 6),
        {.caption = "in Umsatz",
         .value = [](const Record& row) { return row[Wgruppen::inumsatz] == "i" ? "Ja" : "Nein"; },
         .chars = 9,
         .editable = true,
         .choices = QStringList{"Ja", "Nein"},
         .store = [this](const Value& entry) { groups_.set(Wgruppen::inumsatz, entry.toText() == "Ja" ? "i" : ""); }},
        {.caption = "Type",
         .value = [](const Record& row) { return positionTypeName(row[Wgruppen::pos_typ]); },
         .chars = 14,
         .editable = true,
         .choices = positionTypeNames(),
         .store =
             [this](const Value& name) {
               // One type name stands for several fields, which are worked out together with the
               // row's goods kind and assigned in one go.
               groups_.assign(positionTypeFields(name.toText(), groups_[Wgruppen::warenart]));
             }},
        {.caption = "Rechnungstext", .field = Wgruppen::rechtext, .chars = 20, .stretch = true, .editable = true}};
  }

  // With no kinds the index is out of range, and value() then gives an empty text instead of
  // failing.
  QString pageKind() const { return kinds_.value(pages_->currentIndex()); }
  // Without kinds there is no condition, so groups that have no kind yet can still be seen.
  void showPage() { groups_.setFilter(kinds_.isEmpty() ? Condition() : Wgruppen::warenart.beginsWith(pageKind())); }

  void buildPages(const QString& wanted) {
    kinds_ = session().rows<Wgruppen>(Wgruppen::warenart.isFilled()).distinct(Wgruppen::warenart);
    // Trimmed for the captions and comparisons. The filter matches by beginning, so stored kinds
    // with trailing blanks are still found.
    for (QString& kind : kinds_) kind = kind.trimmed();
    pages_->setCaptions(kinds_.isEmpty() ? QStringList{"Keine Warengruppen vorhanden"} : kinds_);
    // Takes the first kind that begins with the wanted one, and the first page if there is none.
    const auto page = std::ranges::find_if(kinds_, [&](const QString& kind) { return beginsWith(kind, wanted); });
    pages_->select(page == kinds_.end() ? 0 : int(page - kinds_.begin()));
    showPage();
  }

  /// A group that has been given another page's kind, or a new one, takes the window along.
  void followKind() {
    // An entry that begins with the page's kind still passes the filter, so the window stays where
    // it is.
    if (!kinds_.isEmpty() && beginsWith(enteredKind_, pageKind())) return;
    // Saved first, because buildPages collects the kinds from the table and has to find the new
    // one there.
    Save();
    buildPages(enteredKind_);
  }

  void tssaveback() override {
    if (Save()) finish(groups_[Wgruppen::kurznam]);
  }
  void tsclose() override { tsback(); }

  Cursor<Wgruppen> groups_;
  TabStrip* pages_ = new TabStrip;
  QStringList kinds_;
  // Carries the entry from the column's store step to followKind.
  QString enteredKind_;
  bool editing_ = false;
};

}  // namespace

REGISTER_WINDOW(GoodsGroupsWindow, windows::wgruppen);

}  // namespace stock
