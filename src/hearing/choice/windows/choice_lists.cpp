/*
 * Builds a widget that stacks three grids, one for stock devices and two for catalogues, and keeps
 * a single one visible. show() picks the page, resets part of the filter and the search choices,
 * then has applyFilter() put a condition on that page's cursor. The filter inputs write to the
 * shared filter_ first and then run applyFilter(), while a search moves the cursor of the visible
 * grid. A changed filter and a completed search both report through rowChanged() to the handler
 * the owner registered. Grids and inputs must exist before show() runs, because it writes to them.
 */
#include "hearing/choice/windows/choice_lists.h"

#include <QPixmap>
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"

#include "frame/controls/grid.h"
#include "frame/message_box.h"
#include "frame/printing/document_window.h"
#include "frame/refresh.h"
#include "frame/ui.h"

namespace hearing {
namespace {

using A = HearingAidArticle;

// The entry ALLBRILL_LOC means no restriction and becomes an empty string here. The rest of the
// class tests filter_ for emptiness, so the entry's own text must not get into it.
QString filterValue(const ComboBox* box) {
  const QString value = box->value().toText();
  return value == ALLBRILL_LOC ? QString() : value;
}

// Puts the entry that filterValue() maps to an empty string first, so a combo box offers it even
// when there are no values.
Choices withAll(const QStringList& values) { return textChoices(QStringList{ALLBRILL_LOC} + values); }

/// The article's picture, for the picture layout of the catalogues.
GridColumn pictureColumn() {
  // Starts hidden to match pictures_, which starts as false; switchLayout() flips both together.
  return {.caption = "Bild",
          .chars = 12,
          .icon =
              [](const Record& row) {
                QPixmap picture;
                picture.loadFromData(row.value(CatalogueFields::media).toBytes());
                // Missing or undecodable bytes leave the pixmap null, and the row then gets an
                // empty icon.
                return picture.isNull() ? QIcon() : QIcon(picture);
              },
          .hidden = true};
}

// Expects a valid sale date, which seekDevice() checks before calling; an invalid one would format
// to empty text.
QString soldDeviceText(const Row<Hggeraet>& device) {
  return QString(HOER1_LOC) + "\n" + HGART_LOC + device[A::hg_art] + "\n" + LIEFER_LOC + device[A::hg_lief] + "\n" +
         MARKE_LOC + device[A::hg_marke] + "\n" + MODELL_LOC + device[A::hg_model] + "\n" + HGBEZ_LOC +
         device[A::hg_bez] + "\n" + FASS2_LOC + device[Hggeraet::hg_vkdat].toString("dd.MM.yyyy") + FASS3_LOC;
}

}  // namespace

// The cursors are opened from the parameter and not from session_, because session_ is declared
// after them and so is initialised later.
ChoiceLists::ChoiceLists(Session& session, bool filtersShown)
    : devices(session.fileselect<Hggeraet>()),
      hearingAids(session.fileselect<Hgartik>()),
      earMoulds(session.fileselect<Otoartik>()),
      session_(session) {
  // Each index equals the integer value of its Page: Stock 0, HearingAids 1, EarMoulds 2.
  // current() and show() convert the page to an index, so the enum and these lines must keep the
  // same order.
  lists_[0] = stockList();
  lists_[1] = catalogueList();
  lists_[2] = earMouldList();
  std::vector<ui::Item> lists;
  for (Grid* list : lists_) {
    // The grids call the member function and not the owner's handler, so the handler can be set or
    // replaced after construction.
    list->setSortable()->onRowChanged([this] { rowChanged(); });
    list->setEmptyText("Keine Einträge");
    lists.push_back(ui::grow(list));
  }
  QWidget* filters = filterRow();
  filters->setVisible(filtersShown);
  ui::fill(this, ui::column({ui::row({searchRow(), ui::stretch(), filters}), ui::grow(ui::column(lists))}));
  show(Page::Stock, false);
}

const AnyCursor& ChoiceLists::current() const { return lists_[int(page_)]->source(); }

// Gives an empty string for ear moulds and for an empty list. The eof() test comes first, so no
// row is read when there is none.
QString ChoiceLists::technicalDataText() const {
  if (page_ == Page::Stock && !devices.eof()) return technicalData(devices.row()).join("\r");
  if (page_ == Page::HearingAids && !hearingAids.eof()) return technicalData(Row<A>(hearingAids.row())).join("\r");
  return {};
}

// The supplier filter survives a change of page; kind and model start again. Both page_ and
// fullCatalogue_ must be set before applyFilter(), which reads them.
void ChoiceLists::show(Page page, bool fullCatalogue) {
  page_ = page;
  fullCatalogue_ = fullCatalogue;
  for (int index = 0; index < 3; ++index) lists_[index]->setVisible(index == int(page));
  filter_.kind.clear();
  filter_.model.clear();
  kind_->setValue(ALLBRILL_LOC);
  model_->setValue(ALLBRILL_LOC);
  seekBy_->setChoices(textChoices(page == Page::Stock ? QStringList{"Hörgeräte Nr.", "Artikel Nr.", "Lieferschein Nr."}
                                                      : QStringList{"Artikel Nr.", "Pos. Nummer"}));
  // The previous choice may not exist on the new page, so the first entry is selected: the device
  // number for stock, the article number for the catalogues.
  seekBy_->setValue(seekBy_->choices().front().value);
  applyFilter();
}

QWidget* ChoiceLists::filterRow() {
  supplier_ = ui::comboInput("comboHgLief", withAll(choiceSuppliers(session_)))->chars(16)->tip("Lieferant");
  supplier_->onChange([this] { chooseSupplier(); });
  kind_ = ui::comboInput("comboHgArt", withAll({}))->chars(10)->tip("Hg-Art");
  // The callback reads filter_ when it runs, so the kinds follow the supplier chosen by then. The
  // suppliers above are read once, when the row is built.
  kind_->fetching([this] { return withAll(choiceKinds(session_, oSettings.ShopNumber, filter_.supplier)); });
  kind_->onChange([this] {
    filter_.kind = filterValue(kind_);
    // The offered models depend on the filter, so a model picked under the former kind is dropped
    // before the list is filtered again.
    model_->setValue(ALLBRILL_LOC);
    filter_.model.clear();
    applyFilter();
  });
  model_ = ui::comboInput("comboHgMarke", withAll({}))->chars(14)->tip("Hg-Marke");
  model_->fetching(
      [this] { return withAll(choiceModels(session_, page_ == Page::Stock, oSettings.ShopNumber, filter_)); });
  model_->onChange([this] {
    filter_.model = filterValue(model_);
    applyFilter();
  });
  ui::enabledWhen(kind_, [this] { return !filter_.supplier.isEmpty(); });
  ui::enabledWhen(model_, [this] { return !filter_.supplier.isEmpty(); });
  return ui::row({"Lieferant", supplier_, "Art", kind_, "Modell", model_});
}

QWidget* ChoiceLists::searchRow() {
  seekBy_ = ui::comboInput("comboSeek", {})->chars(16);
  // The handler uses seekValue_, which is created just below; it is reached through this when the
  // handler runs, so the order of creation does no harm.
  seekBy_->onChange([this] {
    seekValue_->setValue(QString());
    seekValue_->setFocus();
  });
  seekValue_ = ui::textInput("txtSeekValue", 30)->chars(16)->onEnter([this] { search(); });
  auto* seek = ui::button("cmdSeek", " Suchen", [this] { search(); })->withIcon("search");
  auto* layout = ui::iconButton("cmdGridLayout", "grid", "Bilder oder Liste", [this] { switchLayout(); });
  ui::visibleWhen(layout, [this] { return page_ != Page::Stock; });
  return ui::row({"Suchen", seekBy_, seekValue_, seek, layout});
}

Grid* ChoiceLists::stockList() {
  return new Grid("grdHggeraet", devices,
                  {{"Art. Nr.", Hggeraet::lg_nr},
                   {"Pos.Nr.", A::kkposnr, {}, 7},
                   {"Hg.Nr.", Hggeraet::hg_nr, {}, 11},
                   {"Lfs.Nr.", Hggeraet::lfs_nr, {}, 10},
                   {"Art", A::hg_art, {}, 6},
                   {"Marke", A::hg_marke, {}, 10},
                   {"Modell", A::hg_model, {}, 12},
                   {"Bezeichnung", A::hg_bez, {}, 14},
                   {"Kommission", Hggeraet::hg_name, {}, 14},
                   {"Status", Hggeraet::hg_retour, {}, 10},
                   {"Vk-Preis", A::hg_vk}});
}

Grid* ChoiceLists::catalogueList() {
  // The callback reads the file name from the cursor at the time of the click, not when the grid
  // is built.
  GridColumn sheet{.chars = 2,
                   .clicked = [this] { showDataSheet(hearingAids[A::pdffile]); },
                   .icon = icon("file-earmark-pdf"),
                   .toolTip = QString("Datenblatt")};
  // The data sheet must stay column 0 and the picture column 1, here and in earMouldList(),
  // because switchLayout() addresses them by position.
  return new Grid("grdHgartik", hearingAids,
                  {sheet,
                   pictureColumn(),
                   {"Kat. Nr.", Hgartik::art_nr},
                   {"Pos.Nr.", A::kkposnr, {}, 7},
                   {"Art", A::hg_art, {}, 6},
                   {"Lieferant", A::hg_lief, {}, 12},
                   {"Marke", A::hg_marke, {}, 12},
                   {"Modell", A::hg_model, {}, 14},
                   {"Bezeichnung", A::hg_bez, {}, 16},
                   {"Vk-Preis", A::hg_vk}});
}

Grid* ChoiceLists::earMouldList() {
  using O = Otoartik;
  GridColumn sheet{.chars = 2,
                   .clicked = [this] { showDataSheet(earMoulds[O::pdffile]); },
                   .icon = icon("file-earmark-pdf"),
                   .toolTip = QString("Datenblatt")};
  return new Grid("grdOtoartik", earMoulds,
                  {sheet,
                   pictureColumn(),
                   {"Kat. Nr.", O::art_nr},
                   {"Pos.Nr.", O::kkposnr},
                   {"Lieferant", O::se_lief, {}, 12},
                   {"Form", O::se_form, {}, 10},
                   {"Material", O::se_mat, {}, 10},
                   {"Venting", O::se_vent, {}, 8},
                   {"Horn", O::se_horn, {}, 8},
                   {"Sonder", O::se_sond, {}, 8},
                   {"Bezeichnung", O::bez, {}, 18},
                   {"Vk-Preis", O::vk_preis}});
}

// Switches both catalogues at once, so the layout stays the same when the page changes.
void ChoiceLists::switchLayout() {
  pictures_ = !pictures_;
  for (Grid* list : {lists_[1], lists_[2]}) {
    for (int column = 1; column < int(list->columns().size()); ++column) {
      // Column 0 is skipped and stays as it is. With pictures on, column 1 gives true == true and
      // shows, while column 2 gives false == true and hides; with pictures off it is the reverse.
      list->setColumnVisible(column, (column == 1) == pictures_);
    }
    list->setLinesPerRow(pictures_ ? 3 : 1);
  }
}

// Only the visible page's cursor gets a new condition. Ear moulds depend on the catalogue flag
// alone and ignore filter_.
void ChoiceLists::applyFilter() {
  switch (page_) {
    case Page::Stock: devices.setFilter(stockListCondition(oSettings.ShopNumber, filter_)); break;
    case Page::HearingAids: hearingAids.setFilter(hearingAidCatalogueCondition(fullCatalogue_, filter_)); break;
    case Page::EarMoulds: earMoulds.setFilter(earMouldCatalogueCondition(fullCatalogue_)); break;
  }
  rowChanged();
}

void ChoiceLists::chooseSupplier() {
  filter_.supplier = filterValue(supplier_);
  filter_.model.clear();
  model_->setValue(ALLBRILL_LOC);
  if (!filter_.supplier.isEmpty()) {
    filter_.kind.clear();
    kind_->setValue(ALLBRILL_LOC);
  }
  applyFilter();
}

void ChoiceLists::search() {
  const QString text = seekValue_->value().toText().trimmed();
  // The input is cleared whatever the outcome, so the text has to be read before. Blank input ends
  // here without moving the cursor.
  seekValue_->setValue(QString());
  if (text.isEmpty()) return;
  const QString by = seekBy_->value().toText();
  bool found = false;
  if (page_ == Page::Stock) {
    found = seekDevice(text);
  } else {
    // Compared with the caption set in show(); a changed caption must be changed here and in
    // seekDevice() too.
    const bool byNumber = by == "Artikel Nr.";
    const AnyCursor& list = current();
    // The two catalogues are different tables, so their fields are wrapped in FieldInfo to let one
    // search serve both.
    const FieldInfo number = page_ == Page::HearingAids ? FieldInfo(Hgartik::art_nr) : FieldInfo(Otoartik::art_nr);
    const FieldInfo position = page_ == Page::HearingAids ? FieldInfo(A::kkposnr) : FieldInfo(Otoartik::kkposnr);
    // Article numbers are compared as integers, and toLongLong() yields 0 for text that is not a
    // number. Position numbers are compared as text.
    found = byNumber ? list.locate(Condition(number, Condition::Test::Equal, {text.toLongLong()}))
                     : list.locate(Condition(position, Condition::Test::Equal, {text}));
    if (!found) inform(page_ == Page::HearingAids ? HGARTNOTFOUND_LOC : OTOARTNOTFOUND_LOC);
  }
  // After a miss the list goes back to its first row and the input is ready for another try. A
  // sold device counts as a miss.
  if (!found) {
    current().first();
    seekValue_->setFocus();
  }
  rowChanged();
}

// Sorts the list by the field searched for, and the list keeps that order afterwards. It reports
// its own failures, so search() adds no message for stock.
bool ChoiceLists::seekDevice(const QString& text) {
  const QString by = seekBy_->value().toText();
  Condition condition;
  if (by == "Artikel Nr.") {
    devices.sortBy({Hggeraet::lg_nr});
    condition = Hggeraet::lg_nr == text.toLongLong();
  } else if (by == "Lieferschein Nr.") {
    devices.sortBy({Hggeraet::lfs_nr});
    condition = Hggeraet::lfs_nr == text;
  } else {
    devices.sortBy({Hggeraet::hg_nr});
    condition = Hggeraet::hg_nr == text;
  }
  if (!devices.locate(condition)) {
    inform(HOERNOTFOUND_LOC);
    return false;
  }
  // A valid sale date marks the device as sold: its details are shown, but it is not accepted as a
  // result.
  if (devices[Hggeraet::hg_vkdat].isValid()) {
    inform(soldDeviceText(devices.row()));
    return false;
  }
  return true;
}

void ChoiceLists::showDataSheet(const QString& file) {
  showDocument({programFolder(), "Pdf\\Unterlagen\\" + file.trimmed()});
}

void ChoiceLists::rowChanged() {
  // No handler is registered while the constructor runs show(), and calling an empty std::function
  // would throw.
  if (rowChanged_) rowChanged_();
}

}  // namespace hearing
