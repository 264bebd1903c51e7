/*
 * Offers the branch's stock and the lens catalogue as two searchable, filtered lists and copies
 * the chosen row into the right, the left or both lenses of one record. The three filter boxes
 * narrow both lists together, and the active page decides which list the search, the offered
 * groups and families and the take-over use. Taking a lens over also gives its LensParameters page
 * the range key of the catalogue article. The constructor builds everything, while Init fills the
 * boxes and chooses the first page.
 */
#include "contactlenses/fitting/rules/session_lens_fields.h"
#include "contactlenses/lenschoice/rules/data_sheets.h"
#include "contactlenses/lenschoice/rules/filter_values.h"
#include "contactlenses/lenschoice/windows/lens_parameters.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/pictures.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/stock/clager.h"
#include "data/tables/stock/clarten.h"
#include "data/tables/stock/clartik.h"
#include "data/tables/stock/wgruppen.h"
#include "data/tables/suppliers/firmen.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/printing.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace contactlenses {
namespace {

/// Picks a lens from the branch's stock or the catalogue for the right, the left or both lenses of a session or a
/// repurchase, and offers its values within the delivery ranges of its catalogue article.
class LensChoiceWindow : public Form {
 public:
  // Both lists start with the conditions that setfilter() gives while no filter is chosen and the
  // part is not "Katalog".
  explicit LensChoiceWindow(const windows::LensChoiceArguments& arguments)
      : Form({.name = "wPrtLinsen", .caption = "Linsenauswahl", .size = {1300, 700}, .modal = true}),
        mode_(arguments.mode),
        record_(mode_ == 2 ? Cursor<ProtocolLenses>(session().fileselect<Prtnachk>())
                           : Cursor<ProtocolLenses>(session().fileselect<Prtanpday>())),
        stock_(session().newCursor<Clager>(stockFilter())),
        catalogue_(session().newCursor<Clartik>(Clartik::katalog == false)) {
    // Mode 2 finds a repurchase by kauf_nr in Prtnachk, other modes a session in Prtanpday, whose
    // number is compared as text. A miss is only noted here; Init acts on it.
    found_ = mode_ == 2 ? record_.locate(Prtnachk::kauf_nr == arguments.number)
                        : record_.locate(Prtanpday::anpday_nr == QString::number(arguments.number));
    setMainTable(record_);
    stock_.sortBy({Clager::artikel});
    catalogue_.sortBy({Clartik::artikel});
    for (const Side side : bothSides) {
      parameters_[int(side)] = new LensParameters(session(), record_, side, side == Side::Right);
    }
    // Follows the loop, because both pages must exist before one can be given to the other.
    parameters_[0]->setLeftPage(parameters_[1]);
    lists_ = ui::pages({{"Lager", stockGrid()}, {"Katalog", catalogueList()}})->named("pgfClagerOrClartik");
    // The handler uses the filter and search boxes, which filters() and search() create only
    // further down. The page must therefore not be changed before the content is set.
    lists_->onChange([this] {
      offerSearchKinds();
      offerGroups();
    });
    auto* eyes = ui::pages({{"CL rechts/links", parameters_[0]}, {"CL links", parameters_[1]}})->named("pgfRL");
    eyes_ = eyes;
    setContent(ui::row({ui::grow(ui::column({filters(), search(), ui::grow(lists_), takeOverButtons()})), eyes}));
    setbuttons(
        {{Cmd::SaveBack, "speichern u.schließen", "Schließen"}, {Cmd::Back, "abbrechen", "ohne speichern schließen"}});
  }

 private:
  bool Init() override {
    // Without its record the window has nothing to write the lenses to.
    if (!found_) return false;
    // Gives each page the range key of the article its lens already has. No range is chosen here,
    // unlike after a take-over.
    for (const Side side : bothSides) {
      const auto article = session().find<Clartik>(Clartik::art_nr == record_[sessionLens(side).catalogueNumber]);
      if (article) parameters_[int(side)]->setRangeKey((*article)[Clartik::kat_nr]);
    }
    // Opens on the stock when `clager` has rows at all, otherwise on the catalogue. The count does
    // not use stockFilter().
    lists_->setCurrentIndex(session().rows<Clager>().count() > 0 ? 0 : 1);
    // Called directly, so that the boxes are filled even if the page was the right one already.
    offerSearchKinds();
    offerGroups();
    return true;
  }

  // The base condition of the stock list, on which setfilter() and offerFamilies() build: in
  // stock, and in this branch.
  static Condition stockFilter() { return Clager::bestand > 0 && Clager::filiale == oSettings.ShopNumber; }

  // The first column has no field; it only draws an arrow beside the row on which stock_ stands.
  QWidget* stockGrid() {
    auto* grid = new Grid(
        "grdClager", stock_,
        {{.caption = "",
          .chars = 2,
          .icon =
              [this](const Record& row) { return row.recno() == stock_.recno() ? icon("chevron-right") : QIcon(); }},
         {.caption = "Art.Nr.", .field = Clager::art_nr},
         {.caption = "Lieferant", .field = Clager::handler, .chars = 10},
         {.caption = "Produktfamilie", .field = Clager::artikel, .chars = 16},
         {.caption = "Bezeichnung", .field = Clager::bez, .chars = 22, .stretch = true},
         {.caption = "sph", .field = Clager::sta, .chars = 6},
         {.caption = "cyl", .field = Clager::cyl, .chars = 6},
         {.caption = "ax", .field = Clager::ax, .chars = 4},
         {.caption = "Bestand", .field = Clager::bestand, .chars = 5},
         {.caption = "Preis", .field = Clager::vk_preis}});
    // The pointer follows the current row.
    grid->onRowChanged([grid] { grid->refresh(); });
    return sortable(grid, stock_);
  }

  /// A click on a header orders the list by that column: the left button descending, another ascending.
  static Grid* sortable(Grid* grid, const AnyCursor& list) {
    // Grid and list are captured by value, as the handler outlives this call.
    grid->onHeaderClicked([grid, list](const HeaderClick& click) {
      const GridColumn& column = grid->columns()[click.column];
      // A column without a field, such as the one with the arrow, has nothing to sort by.
      if (!column.field) return;
      const bool descending = click.button == Qt::LeftButton;
      list.sortBy({SortKey{*column.field, descending}});
      grid->showSorted(click.column, descending ? Direction::Descending : Direction::Ascending);
      // Goes to the top of the new order; that row is then the one a take-over copies.
      list.first();
    });
    return grid;
  }

  QWidget* catalogueList() {
    // The first column serves both views: its text and its icon depend on pictures_. A click on it
    // opens the data sheet if the article names one.
    catalogueGrid_ = new Grid("grdClartik", catalogue_,
                              {{.caption = "Kat. Nr.",
                                .field = Clartik::art_nr,
                                .value = [this](const Record& row) { return catalogueCell(row); },
                                .chars = 8,
                                .clicked =
                                    [this] {
                                      if (!isBlank(catalogue_[Clartik::pdffile])) showDataSheet();
                                    },
                                .icon = [this](const Record& row) { return articlePicture(row); }},
                               {.caption = "Lieferant", .field = Clartik::handler, .chars = 10},
                               {.caption = "Produktfamilie", .field = Clartik::artikel, .chars = 16},
                               {.caption = "Bezeichnung", .field = Clartik::bez, .chars = 22, .stretch = true},
                               {.caption = "Linsenart", .field = Clartik::clart, .chars = 20},
                               {.caption = "Einheit", .field = Clartik::einheit, .chars = 8},
                               {.caption = "Preis", .field = Clartik::vk_preis}});
    auto* grid = sortable(catalogueGrid_, catalogue_);
    // The value 2 stands for "Katalog" and selects rows whose katalog is true; the rest are the
    // favourites. The families are offered anew before the lists are filtered.
    part_ = ui::optionInput("optKatalog", numberedChoices({"Favoriten", "Katalog"}))->onChange([this] {
      offerFamilies();
      setfilter();
    });
    // The test for eof comes first, so no field is read without a current row.
    auto* sheet = ui::button("cmdInformation", "Information", [this] { showDataSheet(); })
                      ->tip("Datenblatt des Artikels")
                      ->enabledWhen([this] { return !catalogue_.eof() && !isBlank(catalogue_[Clartik::pdffile]); });
    auto* view = ui::button("cmdGridLayout", "Ansicht", [this] {
                   switchView();
                 })->tip("zwischen Liste und Bildern der Artikel wechseln");
    return ui::column({ui::row({part_, ui::stretch(), view, sheet}), ui::grow(grid)}, 4);
  }

  /// In the picture view the first column shows the article's picture and its names, and only the unit stands beside.
  void switchView() {
    pictures_ = !pictures_;
    // Works on a copy of the columns, which takes effect with setColumns below.
    std::vector<GridColumn> columns = catalogueGrid_->columns();
    columns.front().chars = pictures_ ? 40 : 8;
    columns.front().stretch = pictures_;
    catalogueGrid_->setColumns(columns);
    // Starts at 1, since the first column stays visible in both views. The unit column is
    // recognised by its caption, so a new caption has to be changed here too.
    for (size_t column = 1; column < columns.size(); ++column) {
      catalogueGrid_->setColumnVisible(int(column), !pictures_ || columns[column].caption == "Einheit");
    }
    // Three lines make room for supplier, description and lens type, which catalogueCell puts one
    // below the other.
    catalogueGrid_->setLinesPerRow(pictures_ ? 3 : 1);
    catalogueGrid_->refresh();
  }

  // Reads the row handed in and not the cursor, because the grid asks for rows other than the
  // current one.
  Value catalogueCell(const Record& row) const {
    const qint64 number = row.value(Clartik::art_nr).toInt();
    if (!pictures_) return QString::number(number);
    return joinFilled({row.value(Clartik::handler).as<QString>(), row.value(Clartik::bez).as<QString>()}, "\n") + "\n" +
           row.value(Clartik::clart).as<QString>().trimmed();
  }

  /// The picture of the article in the picture view; the data-sheet mark in the list.
  QIcon articlePicture(const Record& row) const {
    // The list view returns here, before a picture file is read.
    if (!pictures_) return isBlank(row.value(Clartik::pdffile).as<QString>()) ? QIcon() : icon("file-earmark-pdf");
    const QString file = row.value(Clartik::bmpfile).as<QString>().trimmed();
    if (file.isEmpty()) return icon("image");
    try {
      const QPixmap picture = QPixmap::fromImage(readPicture(programFolder(), file));
      // A blank name, an empty picture and a refused name all end in the same neutral icon.
      return picture.isNull() ? icon("image") : QIcon(picture);
    } catch (const Error&) {
      return icon("image");
    }
  }

  QWidget* search() {
    // A number typed for one kind of search is cleared when the kind changes.
    seekKind_ = ui::comboInput("comboSeek", {})->chars(12)->onChange([this] { seekValue_->setValue(QString()); });
    seekValue_ = ui::textInput("txtSeekValue", 20)->onKey(Qt::Key_Return, [this] { seek(); });
    return ui::row({seekKind_, seekValue_, ui::button("cmdSeek", " Suchen", [this] { seek(); }), ui::stretch()});
  }

  // Only the stock can be searched by barcode. Each change of page sets the search back to the
  // article number and clears the text.
  void offerSearchKinds() {
    Choices kinds{{QString("art_nr"), "Artikel Nr."}};
    if (stockActive()) kinds.push_back({QString("barcode"), "Barcode"});
    seekKind_->setChoices(kinds);
    seekKind_->setValue(QString("art_nr"));
    seekValue_->setValue(QString());
  }

  /// Searches the active list by the chosen number; a miss leaves the row where it was.
  void seek() {
    const QString text = seekValue_->value().as<QString>().trimmed();
    // Cleared once the text has been read, so the next number can be entered at once, whatever the
    // search finds.
    seekValue_->setValue(QString());
    if (text.isEmpty()) return;
    // Text that is not a whole number gives 0, so "12a" searches for 0.
    const qint64 number = text.toLongLong();
    const AnyCursor list = stockActive() ? AnyCursor(stock_) : AnyCursor(catalogue_);
    // Remembers the row, as the search may move the list; 0 means that there was none to go back
    // to.
    const qint64 before = list.eof() ? 0 : list.recno();
    const bool barcode = seekKind_->value().as<QString>() == "barcode";
    // The barcode matters only for the stock; the catalogue is searched by article number in any
    // case.
    const bool found = stockActive() ? stock_.locate(barcode ? Clager::barcode == number : Clager::art_nr == number)
                                     : catalogue_.locate(Clartik::art_nr == number);
    if (found) return;
    inform(NODATAFOUND_LOC);
    if (before > 0) list.go(before);
  }

  QWidget* filters() {
    // The first entry stands for no restriction; chosen() and setfilter() recognise it by its
    // text.
    QStringList firms{ALLBRILL_LOC};
    // The short names are compared with the handler columns of both lists, so they must match the
    // text stored there.
    for (const auto& firm : session().rows<Firmen>(Firmen::clager == true).orderBy({Firmen::kurzname}).all()) {
      firms << firm[Firmen::kurzname].trimmed();
    }
    // A supplier starts the group and the family afresh, a group the family.
    supplier_ = ui::comboInput("txtLieferfirma", textChoices(firms))->onChange([this] {
      // Both boxes are reset first, because offerFamilies() reads the group and setfilter() reads
      // all three boxes.
      group_->setValue(QString(ALLBRILL_LOC));
      family_->setValue(QString(ALLBRILL_LOC));
      offerFamilies();
      setfilter();
    });
    // Starts without choices; offerGroups() fills it from Init and on each change of page.
    group_ = ui::comboInput("txtGruppe", {})->onChange([this] {
      family_->setValue(QString(ALLBRILL_LOC));
      offerFamilies();
      setfilter();
    });
    // Nothing depends on the family, so only the lists are filtered.
    family_ = ui::comboInput("txtArtikel", {})->onChange([this] { setfilter(); });
    return ui::row({"Lieferfirma", supplier_, "Gruppe", group_, "Produktfamilie", family_, ui::stretch()});
  }

  // Gives an empty text for the entry that stands for all, so callers need to test for one case
  // only.
  static QString chosen(const ComboBox* box) {
    const QString value = box->value().as<QString>().trimmed();
    return value == ALLBRILL_LOC ? QString() : value;
  }

  /// New choices for a filter box; what it shows stays.
  static void offer(ComboBox* box, const QStringList& values) {
    // Read before the choices are replaced, so that it can be set again. A box that is still empty
    // shows the entry for all.
    const Value shown = box->value();
    box->setChoices(textChoices(QStringList{ALLBRILL_LOC} + values));
    box->setValue(shown.as<QString>().isEmpty() ? Value(QString(ALLBRILL_LOC)) : shown);
  }

  /// The groups of the active list: for the stock those of the goods groups shown as contact lenses.
  void offerGroups() {
    QStringList groups;
    if (stockActive()) {
      for (const auto& group : session().rows<Wgruppen>().all()) {
        if (group[Wgruppen::zeiggruppe].trimmed().startsWith('C')) groups << group[Wgruppen::gruppe];
      }
    } else {
      // Takes the groups of the whole catalogue, whichever part is chosen.
      groups = session().rows<Clartik>().distinct(Clartik::gruppe);
    }
    offer(group_, filterValues(groups));
    // The families depend on the chosen group, so they follow it.
    offerFamilies();
  }

  /// The families of the active list's stock or part of the catalogue, of the supplier and group when chosen.
  void offerFamilies() {
    const QString firm = chosen(supplier_);
    const QString group = chosen(group_);
    // Conditions for both lists are built, but only that of the active list is queried. The family
    // box is left out, since its own choices are being made here.
    Condition stock = stockFilter();
    Condition catalogue = Clartik::katalog == (part_->value().toInt() == 2);
    if (!firm.isEmpty()) {
      stock = stock && Clager::handler == firm;
      catalogue = catalogue && Clartik::handler == firm;
    }
    if (!group.isEmpty()) {
      stock = stock && Clager::gruppe == group;
      catalogue = catalogue && Clartik::gruppe == group;
    }
    offer(family_, filterValues(stockActive() ? session().rows<Clager>(stock).distinct(Clager::artikel)
                                              : session().rows<Clartik>(catalogue).distinct(Clartik::artikel)));
  }

  QWidget* takeOverButtons() {
    return ui::row({ui::button("cmdReDat", "Rechte CL", [this] { takeOver({Side::Right}); }),
                    ui::button("cmdLiDat", "Linke CL", [this] { takeOver({Side::Left}); }),
                    ui::button("cmdReLiDat", "Beide CL",
                               [this] {
                                 // The order counts: takeOver() turns to the page of the first
                                 // side, here the right one.
                                 takeOver({Side::Right, Side::Left});
                               }),
                    ui::stretch()});
  }

  /// The article's data sheet is shown, never run; one that is not in its folder is missing.
  void showDataSheet() {
    // Uses the current catalogue row, even if the stock page is in front.
    const QString name = catalogue_[Clartik::pdffile];
    const std::optional<Folder::Entry> sheet = dataSheet(name);
    if (!sheet) return warn(QString(FILENOTEXIST_LOC) + " " + dataSheetShownPath(name));
    DoForm(windows::tsviewform, {*sheet});
  }

  // Depends on the order of the pages in the constructor, with the stock first.
  bool stockActive() const { return lists_->currentIndex() == 0; }

  // Filters both lists whichever is active, so a change of page shows the other one with the same
  // choice.
  void setfilter() {
    Condition stock = stockFilter();
    Condition catalogue = Clartik::katalog == (part_->value().toInt() == 2);
    // Pairs each box with its column in the stock and in the catalogue.
    const std::tuple<ComboBox*, FieldOf<QString>, FieldOf<QString>> filters[] = {
        {supplier_, Clager::handler, Clartik::handler},
        {group_, Clager::gruppe, Clartik::gruppe},
        {family_, Clager::artikel, Clartik::artikel}};
    // A box that is empty or shows the entry for all adds no condition. With only a supplier
    // chosen, each list gets its base condition and that one comparison.
    for (const auto& [box, inStock, inCatalogue] : filters) {
      const QString value = box->value().as<QString>().trimmed();
      if (value.isEmpty() || value == ALLBRILL_LOC) continue;
      stock = stock && inStock.is(value);
      catalogue = catalogue && inCatalogue.is(value);
    }
    stock_.setFilter(stock);
    catalogue_.setFilter(catalogue);
  }

  /// The current row of the active list into the lenses; without a current row nothing is copied.
  void takeOver(std::initializer_list<Side> sides) {
    // One cursor type for both lists lets the rest of the take-over run the same way; copyInto()
    // then reads the fields by name.
    const AnyCursor source = stockActive() ? AnyCursor(stock_) : AnyCursor(catalogue_);
    if (source.eof()) return;
    const Record row = source.record();
    for (const Side side : sides) copyInto(row, side);
    eyes_->setCurrentIndex(int(*sides.begin()));
    // For both lenses the first range is only offered; it counts once the user chooses it.
    LensParameters* page = parameters_[int(*sides.begin())];
    // Must come after copyInto(), which sets the range key whose first range is chosen here. With
    // both lenses only the right page gets the call.
    page->chooseFirstRange(sides.size() == 1);
  }

  // Copies one row into the fields of one side. Stock and catalogue share most field names, so
  // these are read by name; where the two differ, fromStock decides.
  void copyInto(const Record& row, Side side) {
    const SessionLensFields& lens = sessionLens(side);
    const bool fromStock = stockActive();
    const auto text = [&](const char* field) { return row.value(field).as<QString>(); };
    // A repurchase keeps the group in its own columns typ_r and typ_l. The field is known only at
    // run time and is therefore written apart from the block below.
    const FieldInfo group = mode_ == 2 ? FieldInfo(side == Side::Right ? ProtocolLenses::typ_r : ProtocolLenses::typ_l)
                                       : FieldInfo(lens.group);
    // A stock row with art_nr 9 and kat_nr 5 gives article number 9 and catalogue number 5. A
    // catalogue row with art_nr 5 gives 0 and 5, so 0 marks a lens that is not from stock.
    record_.assign({lens.articleNumber.to(fromStock ? row.value("art_nr").toInt() : 0),
                    lens.catalogueNumber.to(row.value(fromStock ? "kat_nr" : "art_nr").toInt()),
                    lens.supplier.to(text("handler")), lens.description.to(text("bez")),
                    lens.price.to(row.value("vk_preis").as<Decimal>()), lens.quantity.to(1),
                    lens.unit.to(text("einheit")), lens.maker.to(text("erzeuger")), lens.article.to(text("artikel")),
                    lens.baseCurve.to(text("bas1")), lens.baseCurve2.to(text("bas2")), lens.diameter.to(text("dur")),
                    lens.eccentricity.to(text("exc")), lens.addition.to(text("add")),
                    lens.prism.to(fromStock ? text("prisma") : QString()), lens.material.to(text("mat")),
                    lens.colour.to(text("farbe"))});
    record_.setValue(group, text("gruppe"));
    // Only a stock lens with a power or a cylinder replaces the values entered. A catalogue row,
    // or a stock row with both blank, leaves power, cylinder and axis as they are.
    if (fromStock && (!isBlank(text("sta")) || !isBlank(text("cyl")))) {
      record_.assign({lens.power.to(text("sta")), lens.cylinder.to(text("cyl")), lens.axis.to(text("ax"))});
    }
    // The kind chosen on the lens's page, where one of the list is.
    const QString kind = record_[lens.kind];
    // A kind that is not in the selection list, an empty one for example, becomes "Kontaktlinse".
    record_.setValue(lens.kind, selectionList(session(), Popdat::linsenart).contains(kind) ? kind : "Kontaktlinse");
    // The name kat_nr has two meanings: in the stock it is the article number of the catalogue, in
    // the catalogue the key of the delivery ranges. A stock row therefore needs the article looked
    // up first.
    const qint64 articleNumber = fromStock ? row.value("kat_nr").toInt() : row.value("art_nr").toInt();
    const auto article = session().find<Clartik>(Clartik::art_nr == articleNumber);
    // Without a catalogue article the key is 0, which also replaces the key of the lens taken
    // before.
    parameters_[int(side)]->setRangeKey(article ? (*article)[Clartik::kat_nr] : 0);
  }

  void tsback() override {
    Restore();
    Release();
  }

  // Must stay declared before record_, whose initialiser reads it to choose the table.
  int mode_;
  Cursor<ProtocolLenses> record_;
  Cursor<Clager> stock_;
  Cursor<Clartik> catalogue_;
  // Result of the search in the constructor, kept until Init can refuse the window.
  bool found_ = false;
  // Index 0 is the right lens and 1 the left, as int(side) gives it; eyes_ has its pages in the
  // same order.
  LensParameters* parameters_[2] = {};
  Pages* lists_ = nullptr;
  Pages* eyes_ = nullptr;
  ComboBox* supplier_ = nullptr;
  ComboBox* group_ = nullptr;
  ComboBox* family_ = nullptr;
  OptionGroup* part_ = nullptr;
  // Kept for switchView(), which changes the columns after the grid has been built.
  Grid* catalogueGrid_ = nullptr;
  // False shows the plain list, true the view with pictures; changed only by switchView().
  bool pictures_ = false;
  ComboBox* seekKind_ = nullptr;
  TextBox* seekValue_ = nullptr;
};

}  // namespace
}  // namespace contactlenses

// The sample arguments open session number 1, as a mode other than 2 leads to Prtanpday.
REGISTER_WINDOW(contactlenses::LensChoiceWindow, windows::prtlinse,
                [] { return windows::LensChoiceArguments{.number = 1, .mode = 1}; });
