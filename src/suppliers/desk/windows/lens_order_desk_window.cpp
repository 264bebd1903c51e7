/*
 * Shows the lens-order lines in one grid and lets the user narrow them by supplier tab, status
 * page, branch and period, then mark, list or order them. The choices are kept in view_, which is
 * also handed to the order actions. A changed tab, page or branch goes through rebuild, which sets
 * the filter anew, rereads the lines and remakes the DFÜ buttons. The action buttons go through
 * act instead, and an action rereads the lines by view_.refresh. Buttons and labels take their
 * state from count_ and marked_, which refreshLines brings up to date.
 */
#include <QLabel>
#include <QTabBar>

#include "core/clock.h"
#include "core/settings.h"
#include "data/tables/frame/filialen.h"
#include "frame/contracts/suppliers.h"
#include "frame/controls/branch_choice.h"
#include "frame/controls/date_range.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "suppliers/desk/windows/coverage_log.h"
#include "suppliers/desk/windows/desk_view.h"
#include "suppliers/desk/windows/electronic_orders.h"
#include "suppliers/desk/windows/frame_shape.h"

namespace suppliers {
namespace {

using B = Bestell;

struct StatusPage {
  DeskPage page;
  QString caption;
  QString toolTip;
  QColor colour;
};

// The place in this table is the tab index in pages() and also the colour index in colourOf, so
// its order must be that of DeskPage.
const StatusPage statusPages[] = {{DeskPage::Electronic, "DFÜ", "DFÜ Bestellung", QColor(255, 255, 255)},
                                  {DeskPage::Fax, "FAX", "Fax Bestellung", QColor(255, 193, 132)},
                                  {DeskPage::Other, "andere", "", QColor(132, 215, 255)},
                                  {DeskPage::Sent, "Bestellt", "bereits bestellt", QColor(255, 255, 176)},
                                  {DeskPage::Delivered, "Geliefert", "", QColor(205, 254, 133)}};

// The captions fill the sort box and are also the key by which sortBy finds the field, so they
// must differ from one another.
const std::pair<QString, FieldInfo> sortOrders[] = {{"Bestelldatum", B::bestdat},
                                                    {"Datum", B::datum},
                                                    {"Kommis.Text", B::kommtext},
                                                    {"Lieferant", B::rlieferant},
                                                    {"Laufende Nr.", B::lf_nr}};

/// "Bestellungen": the lens-order lines by state and supplier, marked, moved and ordered.
class LensOrderDeskWindow : public Form {
 public:
  LensOrderDeskWindow()
      : Form({.name = "wDfuFax", .caption = "Bestellungen", .size = {1280, 700}, .modal = true, .right = "dfubest"}),
        view_{.session = session(), .lines = session().fileselect<B>()},
        log_(oSettings.DoCoverage == 1) {
    loadOrderDefaults();
    view_.filter.branch = oSettings.ShopNumber;
    // Bound to refreshLines and not to rebuild: rebuild deletes the DFÜ order buttons, and an
    // action may call this while the click of such a button is still running.
    view_.refresh = [this] { refreshLines(); };
    view_.cover = [this](const QString& text) { cover(text); };
    view_.lines.sortBy({B::bestdat});
    // Must be read before supplierTabs(), which makes the tabs from this list.
    suppliers_ = deskSuppliers(session());
    // The braces build the parts from left to right: filterRow sets dates_ and byDate_, pages sets
    // electronicOrders_. The rebuild below needs byDate_ and electronicOrders_, so it comes after
    // them.
    setContent(ui::column({supplierTabs(), filterRow(), pages(), ui::grow(list()), footRow()}));
    setbuttons({{Cmd::Close, "zurück", "Fenster verlassen"}});
    rebuild();
  }

 private:
  void FirstActivate() override {
    // Set before rebuild, which would otherwise still filter with an empty period, as it does when
    // the constructor calls it.
    firstActivated_ = true;
    dates_->setdate({{}, today()});
    rebuild();
  }

  QWidget* supplierTabs() {
    tabs_ = new QTabBar;
    tabs_->setObjectName("pgfLieferant");
    tabs_->setExpanding(false);
    tabs_->addTab(suppliers_.isEmpty() ? "Keine Bestellungen vorhanden" : "Alle");
    for (const QString& supplier : suppliers_) tabs_->addTab(tabCaption(supplier));
    // Connected after the tabs are added: QTabBar makes its first tab current and signals that,
    // and rebuild would then run while byDate_ is still null.
    QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
      // Tab 0 stands for no single supplier, so tab 2 is suppliers_[1]. Index 0, or -1 for no tab,
      // gives an empty name.
      view_.filter.supplier = index > 0 ? suppliers_.value(index - 1) : QString();
      log_.note("Lieferant " + view_.filter.supplier);
      rebuild();
    });
    return tabs_;
  }

  QWidget* filterRow() {
    auto* branch = ui::comboInput("comboFiliale", branchChoices(session(), AllBranches::Offered))->tip("Filiale");
    branch->setValue(view_.filter.branch);
    branch->onChange([this, branch] {
      view_.filter.branch = branch->value().as<qint64>();
      rebuild();
    });
    dates_ = new DateRange({{}, today()});
    auto* months = new MonthYearRange(dates_);
    byDate_ = ui::optionInput("optDatum", {{1, "Datum"}, {2, "Best.Dat"}});
    // The value 2 is what rebuild compares with to set byOrderDate, so the list starts out
    // filtered by order date.
    byDate_->setValue(2);
    // Dates and date kind have no handler here; rebuild reads them, so a change shows with this
    // button or with the next change of tab, page or branch.
    auto* show = ui::button("cmdShowFilter", "Filterwahl anzeigen", [this] { rebuild(); })->withIcon("funnel");
    return ui::row({"Filiale", branch, dates_, months, byDate_, show, ui::stretch()});
  }

  QWidget* footRow() {
    QStringList sortCaptions;
    for (const auto& [caption, field] : sortOrders) sortCaptions << caption;
    auto* sort = ui::comboInput("comboSort", textChoices(sortCaptions))->tip("Sortierreihenfolge");
    sort->onChange([this, sort] { sortBy(sort->value().toText()); });
    auto* counts = ui::label()->showing(
        [this] { return QString("Bestellungen: %1   markierten Bestellungen: %2").arg(count_).arg(marked_); });
    counts->setObjectName("lblAnzBest");
    return ui::row({"Sortieren", sort, ui::space(16), counts, ui::stretch(), shape_});
  }

  QWidget* pages() {
    std::vector<ui::Captioned> pages;
    for (const StatusPage& page : statusPages) pages.push_back({page.caption, pageButtons(page.page)});
    Pages* status = ui::pages(pages);
    status->setObjectName("pgfStatus");
    // The 5 is the number of entries in statusPages; a page added there needs it raised, or its
    // tab gets no tool tip.
    for (int index = 0; index < 5; ++index) status->setTabToolTip(index, statusPages[index].toolTip);
    status->onChange([this, status] {
      view_.filter.page = statusPages[status->currentIndex()].page;
      // Going to the DFÜ page drops the start date and keeps the end: 1 to 31 March becomes
      // everything up to 31 March. It has to happen before rebuild reads the period.
      if (view_.filter.page == DeskPage::Electronic) dates_->setdate({{}, dates_->GetDateTo()});
      log_.note("Seite " + statusPages[status->currentIndex()].caption);
      rebuild();
    });
    return status;
  }

  QWidget* pageButtons(DeskPage page) {
    // On these two pages marking needs lines in the list; on the DFÜ and sent pages the button
    // stays usable when the list is empty.
    const bool hasLines = page == DeskPage::Fax || page == DeskPage::Other;
    std::vector<ui::Item> items;
    if (page != DeskPage::Delivered) {
      auto* mark = ui::button("cmdMark", "Markierte Positionen",
                              [this] { act("cmdMark", [this] { offerMarkedLines(view_, nullptr); }); });
      mark->withIcon("check2-square");
      if (hasLines) ui::enabledWhen(mark, [this] { return count_ > 0; });
      items.push_back(mark);
    }
    if (page == DeskPage::Fax) items.push_back(faxButtons());
    if (page == DeskPage::Electronic || page == DeskPage::Sent || page == DeskPage::Delivered) {
      items.push_back(listButton(page == DeskPage::Electronic));
    }
    if (page == DeskPage::Electronic) {
      // An empty holder that showElectronicOrders fills again at each rebuild. It exists for the
      // DFÜ page alone, but rebuild uses it whichever page is shown.
      items.push_back(electronicOrders_ = new QWidget);
      auto* scope = ui::optionInput("optMark", {{1, "Alle"}, {2, "nur markierte"}, {3, "nicht markiert"}});
      // The option's number is cast straight to MarkScope, so 1, 2 and 3 must agree with that
      // enum's values.
      scope->onChange([this, scope] { view_.markScope = MarkScope(scope->value().as<qint64>()); });
      ui::visibleWhen(scope, [this] { return !electronicOrders(view_).empty(); });
      items.push_back(scope);
    }
    items.push_back(ui::stretch());
    return ui::row(items);
  }

  QWidget* listButton(bool withMarks) {
    auto* print = ui::button("cmdListe", "OK", [this] {
                    act("cmdListe", [this] { printLineList(view_); });
                  })->withIcon("printer");
    print->setToolTip("Liste der aktuellen DFÜ Bestellung drucken, ansehen");
    ui::enabledWhen(print, [this] { return count_ > 0; });
    std::vector<ui::Item> items{"Liste", print};
    if (withMarks) {
      auto* marks = ui::checkInput("chkMarkList", "Markierte Positionen übernehmen");
      // Kept apart from markedOnly, which the FAX page's box sets, so ticking one does not change
      // the other.
      marks->onChange([this, marks] { view_.listMarkedOnly = marks->isChecked(); });
      items.push_back(marks);
    }
    return ui::row(items);
  }

  QWidget* faxButtons() {
    const auto channel = [this](const QString& name, const QString& icon, const QString& tip,
                                std::function<void()> action) {
      // The handler outlives this call, so it holds its own copies of name and action.
      auto* button = ui::button(name, "OK", [this, name, action] { act(name, action); })->withIcon(icon);
      button->setToolTip(tip);
      // These orders go to one supplier, so under "Alle", where the name is empty, the buttons
      // stay disabled.
      ui::enabledWhen(button, [this] { return count_ > 0 && !view_.filter.supplier.isEmpty(); });
      return button;
    };
    auto* marked = ui::checkInput("chkMarkFax", "Markierte Positionen übernehmen");
    marked->onChange([this, marked] { view_.markedOnly = marked->isChecked(); });
    return ui::row(
        {"Bestellen Fax, eMail, Telefon, Post",
         channel("cmdFax", "printer", "Bestellen per Faxliste", [this] { orderByList(view_, OrderChannel::Fax); }),
         channel("cmdEmail", "envelope", "Bestellen per eMail", [this] { orderByMail(view_); }),
         channel("cmdTel", "telephone", "Bestellen per Telefon", [this] { orderByPhone(view_); }),
         channel("cmdPost", "mailbox", "Bestellen per Post", [this] { orderByList(view_, OrderChannel::Post); }),
         marked});
  }

  Grid* list() {
    const auto ifSent = [](const FieldInfo& field) {
      // Lines in another status than "S" show an empty cell, even where the field holds a date.
      return [field](const Record& line) { return line[B::status] == "S" ? line.value(field) : Value(); };
    };
    auto* grid = new Grid(
        "grdBestell", view_.lines,
        {{.caption = "Markiert",
          .field = B::bestell,
          .editable = true,
          // The desk writes its lines at once, so that other workstations see the mark.
          .edited =
              [this] {
                // Forced: the tick is the choice made now; the order run claims the lines it sends by itself.
                view_.lines.storeFields({B::bestell});
                // Counts by a query of its own, so the mark has to be stored first.
                countMarked();
              }},
         {"Auftrag", B::lf_nr},
         {"Paar", B::brille},
         {"Kommission", B::kommtext, {}, 16},
         {"Lieferant re", B::rlieferant, {}, 10},
         {"Glas rechts",
          {},
          [](const Record& line) { return Value(line[B::rglascode] + " " + line[B::rglasbez]); },
          24},
         {"Lieferant li", B::llieferant, {}, 10},
         {"Glas links", {}, [](const Record& line) { return Value(line[B::lglascode] + " " + line[B::lglasbez]); }, 24},
         {"Datum", B::datum},
         {"Art", B::bestartxt, {}, 6},
         {"Status", B::status, {}, 4},
         {"Erwartet", B::erwdat, ifSent(B::erwdat)},
         {"Bestellt", B::bestdat, ifSent(B::bestdat)},
         {"Geliefert", B::liefdat, ifSent(B::liefdat)},
         {"geliefert", B::liefern, ifSent(B::liefern)}});
    grid->setRowLook([this](const Record&) { return CellLook{.background = colourOf(view_.filter.page)}; });
    grid->onRowChanged([this] { shape_->setShape(frameShape(view_.lines[B::formdaten])); });
    grid->setEmptyText("Keine Bestellungen");
    return grid;
  }

  // Relies on DeskPage counting from 1: the page with value 2 takes entry 1, the FAX colour.
  static QColor colourOf(DeskPage page) { return statusPages[int(page) - 1].colour; }

  void sortBy(const QString& caption) {
    for (const auto& [name, field] : sortOrders) {
      // An unknown caption leaves the former key in place. The key is kept because rebuild sorts
      // by it again.
      if (name == caption) sortKey_ = field;
    }
    view_.lines.sortBy({sortKey_});
    view_.lines.first();
  }

  /// Reads the list anew with the choices made.
  void rebuild() {
    view_.filter.period = firstActivated_ ? dates_->period() : Period{};
    view_.filter.byOrderDate = byDate_->value().as<qint64>() == 2;
    // Taken after the choices above are stored in view_.filter, so that the list condition can
    // follow them.
    view_.lines.setFilter(view_.list());
    view_.lines.sortBy({sortKey_});
    view_.lines.first();
    refreshLines();
    showElectronicOrders();
  }

  /// The order buttons of the DFÜ page, after the supplier tab.
  void showElectronicOrders() {
    // Deleting a layout leaves its widgets alive, so they are deleted next. Direct children are
    // enough, as these take their own children with them; listing the deeper ones too would delete
    // them twice.
    delete electronicOrders_->layout();
    qDeleteAll(electronicOrders_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    const std::vector<DeskAction> actions = electronicOrders(view_);
    std::vector<ui::Item> items;
    if (!actions.empty()) items.push_back("Bestellen via");
    for (const DeskAction& action : actions) {
      auto* button =
          ui::button(action.name, action.caption, [this, action] { act(action.name, [&] { action.run(view_); }); });
      button->setToolTip(action.toolTip);
      ui::enabledWhen(button, [this, action] { return action.run && count_ > 0; });
      items.push_back(button->withIcon("send"));
      auto* path = ui::label(action.path);
      path->setObjectName("cmdPath");
      items.push_back(path);
    }
    ui::fill(electronicOrders_, ui::row(items));
  }

  /// "shpabdeck" covers the whole window, with "lblwarten" across its middle.
  void cover(const QString& text) {
    if (!cover_) {
      cover_ = new QWidget(this);
      cover_->setObjectName("shpabdeck");
      cover_->setAutoFillBackground(true);
      waiting_ = new QLabel(cover_);
      waiting_->setObjectName("lblwarten");
      waiting_->setAlignment(Qt::AlignCenter);
    }
    // Set at each call, since the window may have been resized. At a height of 700 the text line
    // runs from 330 to 370.
    cover_->setGeometry(rect());
    waiting_->setGeometry(0, height() / 2 - 20, width(), 40);
    waiting_->setText(text);
    cover_->setVisible(!text.isEmpty());
    if (!text.isEmpty()) cover_->raise();
    // Paints at once, where update would wait for the event loop, which a long action may be
    // holding up.
    cover_->repaint();
  }

  void refreshLines() {
    view_.lines.requery();
    count_ = view_.lines.count();
    countMarked();
    // After the requery another line may be the current one, so the outline is set here as well as
    // in the grid's row handler.
    shape_->setShape(frameShape(view_.lines[B::formdaten]));
  }
  // Uses the same condition as the list plus the mark, so marked_ covers the filtered lines and
  // leaves the grid's current line alone.
  void countMarked() { marked_ = session().rows<B>(view_.list() && B::bestell == true).count(); }

  void act(const QString& name, const std::function<void()>& action) {
    log_.note(name);
    // Actions start from the first line, wherever the user stood. The lines are not reread here;
    // an action that changes them does so through view_.refresh.
    view_.lines.first();
    action();
    RefreshForm();
  }

  DeskView view_;
  CoverageLog log_;
  QStringList suppliers_;
  QTabBar* tabs_ = nullptr;
  DateRange* dates_ = nullptr;
  OptionGroup* byDate_ = nullptr;
  // Made by the initializer, so it is there when the constructor body places it in footRow and the
  // first refreshLines sets its outline.
  FrameShape* shape_ = new FrameShape;
  QWidget* cover_ = nullptr;
  QLabel* waiting_ = nullptr;
  /// The DFÜ page's row of electronic orders of the supplier tab.
  QWidget* electronicOrders_ = nullptr;
  FieldInfo sortKey_ = B::bestdat;
  bool firstActivated_ = false;
  qint64 count_ = 0;
  qint64 marked_ = 0;
};

}  // namespace

REGISTER_WINDOW(LensOrderDeskWindow, windows::dfufax);

}  // namespace suppliers
