/*
 * Shows the suppliers in one window whose stacked views share a single cursor, `supplier_`. Search
 * box, arrow keys, both lists and the detail panel work on that cursor, so a move in one place
 * changes the current supplier for the others. The goods group combo box filters the same cursor,
 * and actions that need the whole table lift the filter first through `showAllGroups`. `Init`
 * tidies the table and places the cursor before the details follow it. The window's other views
 * are built beside the supplier view and reached through `showView`.
 */
#include <QStackedWidget>

#include "core/settings.h"
#include "core/text.h"
#include "data/tables/stock/faktor.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/sfaktor.h"
#include "data/tables/stock/slager.h"
#include "frame/contracts/printing.h"
#include "frame/contracts/suppliers.h"
#include "frame/dialogs/pick_list.h"
#include "frame/form.h"
#include "suppliers/master/rules/supplier_records.h"
#include "suppliers/master/windows/price_views.h"
#include "suppliers/master/windows/supplier_details.h"
#include "suppliers/master/windows/supplier_prints.h"

namespace suppliers {
namespace {

/// What fills the window, in the order of the stack.
enum class View { Supplier, LargeList, Bonus, FrameFactors, SunglassFactors, FurtherFactors, PriceLadder };

// The entry numbered 0 means no filter, and the group at index i gets number i + 1. `lstshow`
// relies on this order, so nothing may be inserted between the first entry and the groups.
Choices goodsFilters() {
  QStringList entries{"Alle Warengruppen"};
  for (const GoodsGroup& group : goodsGroups()) entries << group.filterEntry;
  return numberedChoices(entries, 0);
}

/// The suppliers: their list, the data of one of them, and the tables of bonus rates and price factors. Changes to
/// any number of suppliers stay pending until they are saved.
class SupplierWindow : public Form {
 public:
  SupplierWindow()
      : Form({.name = "wFirmen", .caption = "Lieferanten Verwaltung", .size = {1280, 680}, .right = "lieferant"}),
        supplier_(session().fileselect<Firmen>()) {
    // Comes before the first call of `isStandalone`, which decides here about the view buttons and
    // in `commands` about the print buttons.
    oSettingSeek(&Settings::Standalone);
    supplier_.neworderset(Firmen::by_kurzname);
    setMainTable(supplier_);
    setContent(
        ui::column({ui::row({finder(), ui::stretch(), isStandalone() ? nullptr : viewButtons()}), ui::grow(views())}));
    setbuttons(commands());
    hotKey(QKeySequence::Find, [this] { seek(); });
  }

 private:
  static bool isStandalone() { return oSettings.Standalone == 1; }

  bool Init() override {
    // Tidying precedes the requery so that the cursor reads the rows as they are afterwards. The
    // details come last because they take their rows from the current supplier.
    tidySuppliers(session());
    supplier_.requery();
    supplier_.first();
    details_->setfirmen();
    return true;
  }

  void FirstActivate() override {
    // Asks the table and not the filtered cursor, so a goods group without suppliers is not
    // mistaken for an empty table.
    if (!session().rows<Firmen>().exists()) offerFirstRecord();
  }

  void Activate() override { supplier_.requery(); }

  void AddNew() override {
    if (const auto name = DoFormRetVal(windows::firmenneu)) {
      // The cursor has to be read again before `showSupplier` can find the new short name in it.
      supplier_.requery();
      showSupplier(*name);
    }
  }

  // Escape leads back to the supplier view first; the form's own handling is reached only from
  // there.
  void pressEscape() override { view() == View::Supplier ? Form::pressEscape() : showView(View::Supplier); }

  std::vector<BarButton> commands() {
    const auto isShown = [this] { return !supplier_.eof(); };
    std::vector<BarButton> buttons{
        {Cmd::Delete, "löschen", "aktuelle Firma löschen", [this] { tsdelete(); }, {}, isShown},
        {Cmd::Lts01, "neu", "neuer Lieferant", [this] { AddNew(); }, "plus-lg"},
        {Cmd::Save, "speichern", "speichern"}};
    if (!isStandalone()) {
      buttons.push_back({Cmd::Print, "drucken", "Ausdrucke", [this] { print(); }});
      buttons.push_back({Cmd::Lts02, "Ausdrucke", "Diverse Ausdrucke",
                         [this] { DoForm(windows::lilareports, {supplier_[Firmen::kurzname]}); }, "files"});
    }
    buttons.push_back({Cmd::Close, "schließen", "schließen"});
    return buttons;
  }

  QWidget* finder() {
    TextBox* search = ui::textInput("txtSuchbegriff", 15)->chars(18)->hint("Kurzname suchen");
    search->onType([=, this] { suchbegriff(search->text()); })->onFocus([search] { search->selectAll(); });
    search->onKey(Qt::Key_Up, [this] { step(&AnyCursor::prior); });
    search->onKey(Qt::Key_Down, [this] { step(&AnyCursor::next); });
    filter_ = ui::comboInput("comboWarengruppe", goodsFilters())->onChange([this] { lstshow(); });
    return ui::row(
        {search, filter_, viewButton("cmdContFirm", "search", "große Liste", View::LargeList)->withIcon("list-ul")});
  }

  QWidget* viewButtons() {
    return ui::row({viewButton("cmdBoni", "Boni", "Boni aller Lieferanten", View::Bonus),
                    viewButton("cmdLinien", "Linien", "Preisfaktoren der Fassungen", View::FrameFactors),
                    viewButton("cmdSobri", "Sobri", "Preisfaktoren der Sonnenbrillen", View::SunglassFactors),
                    viewButton("cmdAndere", "andere", "Preisfaktoren anderer Waren", View::FurtherFactors),
                    viewButton("cmdListe", "Liste", "Verkaufspreise je Einkaufspreis", View::PriceLadder)},
                   4);
  }

  // The button works as a switch: pressing it while its own view is open returns to the supplier
  // view. The highlight uses the same comparison, so it also follows changes made by Escape or the
  // back button.
  Button* viewButton(const QString& name, const QString& caption, const QString& tip, View own) {
    return ui::button(name, caption, [=, this] { showView(view() == own ? View::Supplier : own); })
        ->tip(tip)
        ->highlightedWhen([=, this] { return view() == own; });
  }

  // Widgets must be added in the order of `View`, since `view` and `showView` convert between the
  // enum and the stack index. The bonus table, for example, is the third widget and has index 2,
  // the value of `View::Bonus`. A new view needs its place in both.
  QWidget* views() {
    details_ = new SupplierDetails(session(), [this](const QString& name) { showSupplier(name); });
    views_ = new QStackedWidget;
    views_->addWidget(ui::column({ui::grow(list("lstsource2")->setVisibleRows(3)), details_}));
    const auto add = [this](const QString& title, QWidget* content) {
      auto* back = ui::button("cmdZurueck", "zurück", [this] { showView(View::Supplier); })->withIcon("arrow-left");
      views_->addWidget(ui::group(title, ui::column({ui::grow(content), ui::row({back})})));
    };
    add("Lieferanten", list("contfirmen1")->onActivated([this] { showView(View::Supplier); }));
    add("Boni in Prozent", bonusView(session()));
    add("Preisfaktoren der Fassungen", lineFactorView(session(), tableOf<Faktor>(), tableOf<Lager>()));
    add("Preisfaktoren der Sonnenbrillen", lineFactorView(session(), tableOf<Sfaktor>(), tableOf<Slager>()));
    add("Preisfaktoren anderer Waren", furtherFactorView(session()));
    add("Preisliste", priceLadderView(session()));
    return views_;
  }

  // Called once for the short list above the details and once for the large list. Both grids share
  // `supplier_`, so activating a row in the large one need only switch the view.
  Grid* list(const QString& name) {
    const auto firm = [](const Record& row) {
      return joinFilled({row[Firmen::titel], row[Firmen::name1], row[Firmen::name2], row[Firmen::strasse]});
    };
    const auto place = [](const Record& row) { return joinFilled({row[Firmen::plz], row[Firmen::ort]}); };
    return new Grid(name, supplier_,
                    {{.caption = "Kurzname", .field = Firmen::kurzname},
                     {.caption = "Firma", .value = firm, .chars = 30, .stretch = true},
                     {.caption = "Ort", .value = place, .chars = 26},
                     {.caption = "Telefon", .field = Firmen::telefon},
                     {.caption = "Fax", .field = Firmen::fax}});
  }

  View view() const { return View(views_->currentIndex()); }

  void showView(View wanted) {
    if (wanted == View::Bonus) showAllGroups();
    views_->setCurrentIndex(int(wanted));
  }

  void lstshow() {
    const qint64 group = filter_->value().toInt();
    // Undoes the shift made in `goodsFilters`: the value 3 filters by `goodsGroups()[2]`, while 0
    // sets an empty condition.
    supplier_.setFilter(group == 0 ? Condition() : goodsGroups()[group - 1].flag == true);
  }

  void showAllGroups() {
    // The position is noted before the filter changes and restored afterwards, so lifting the
    // filter keeps the current supplier. A record number of 0 is not gone back to.
    const qint64 shown = supplier_.recno();
    filter_->setValue(0);
    lstshow();
    if (shown != 0) supplier_.go(shown);
  }

  void showSupplier(const QString& name) {
    showView(View::Supplier);
    // The first search respects the filter, which therefore stays in place when the supplier is
    // within the chosen group. Only a miss lifts it and searches again.
    if (supplier_.locate(Firmen::kurzname.is(name))) return;
    showAllGroups();
    supplier_.locate(Firmen::kurzname.is(name));
  }

  /// Moves the cursor, and leaves it where it was when that finds nobody.
  void moveOrStay(const std::function<bool()>& move) {
    // The number must be read before `move` runs, since a failed search may leave the cursor
    // elsewhere. With no current row the move is not even tried. Typing a name that no supplier
    // begins with thus keeps the last one found on the screen.
    const qint64 shown = supplier_.recno();
    if (!supplier_.eof() && !move()) supplier_.go(shown);
  }

  void suchbegriff(const QString& text) {
    moveOrStay([&] { return supplier_.locate(Firmen::kurzname.beginsWith(text)); });
  }

  // Takes the cursor's `prior` or `next` as a member pointer, so both arrow keys share the
  // protection at the ends of the list.
  void step(bool (AnyCursor::*direction)() const) {
    moveOrStay([&] { return (supplier_.*direction)(); });
  }

  void seek() {
    showAllGroups();
    popupedit(supplier_,
              {{.caption = "Kurzname", .field = Firmen::kurzname}, {.caption = "Name", .field = Firmen::name1}});
  }

  void print() {
    // Lifts the filter but keeps the current supplier, whose row is then passed on as the shown
    // one.
    showAllGroups();
    printmenue(session(), supplier_.row());
  }

  void tsdelete() {
    if (!confirm("Den Lieferanten " + supplier_[Firmen::kurzname].trimmed() + " löschen ?", YOL_LOC, Answer::No))
      return;
    supplier_.newtabledelete();
    supplier_.newtableupdate();
  }

  Cursor<Firmen> supplier_;
  // These three are set while the constructor builds the content, `filter_` in `finder` and the
  // others in `views`. `view`, `showView` and `lstshow` use them unchecked and must not run
  // earlier.
  ComboBox* filter_ = nullptr;
  SupplierDetails* details_ = nullptr;
  QStackedWidget* views_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(SupplierWindow, windows::firmen);

}  // namespace suppliers
