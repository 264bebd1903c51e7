/*
 * Runs the counts of one stock in the own branch: a register of counts above, and below it the
 * articles of the count being worked on. The chosen register row decides what is offered, since an
 * open count can be scanned into and closed, while a closed one has its lists, its write-down and
 * the mending of its prices. `count_` holds the count being worked on, and the visibility
 * conditions read it together with `closedEdit_`, so a change to either needs a `RefreshForm`
 * after it. A scan runs from `enter` through the counting functions to `showArticles`, which reads
 * the rows again and lets `takeFigures` renew the sums.
 */
#include "core/dates.h"
#include "core/error.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/procedures/branches.h"
#include "data/tables/frame/lilarepolist.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/quantity_stock.h"
#include "frame/access/purchase_prices.h"
#include "frame/contracts/stock.h"
#include "frame/controls/grid.h"
#include "frame/controls/menu.h"
#include "frame/dialogs/prompts.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "frame/windows.h"
#include "stock/counts/rules/stock_counts.h"
#include "stock/counts/windows/count_columns.h"
#include "stock/counts/windows/failure_sound.h"
#include "stock/windows/stock_rights.h"

namespace stock {
namespace {

// These captions are also the values of `view_`: the code finds out which list is shown by
// comparing the chosen text with them. The third caption, "noch nicht inventiert", is compared
// nowhere and so has no constant.
constexpr auto countedView = "Inventierte Artikel";
constexpr auto allArticlesView = "alle Artikel";

/// The stock counts of a stock in the own branch: the register, and for the open count the scanning into it with
/// running sums, its lists and its closing into the stock.
class CountWindow : public Form {
 public:
  // The conditions given to `visibleWhen` are lambdas that read the members when they are asked,
  // not now, so they can depend on `count_` and `closedEdit_`, which change later. `register_` is
  // filtered by `stock_` and `branch_`, which must therefore be initialised before it.
  explicit CountWindow(const windows::StockArguments& arguments)
      : Form({.name = "winventurneu", .caption = "Inventur", .size = {1240, 690}}),
        stock_(stockOf(arguments.kind)),
        branch_(oSettings.ShopNumber),
        register_(
            session().newCursor<Inventur>(Inventur::filiale == branch_ && Inventur::nlagerart == qint64(stock_.kind))) {
    contsteuerbutton().setHeadline(stock_.name + " - Inventur");
    register_.last();
    counts_ = new Grid("grdInventur", register_, registerColumns());
    auto* counts = counts_;
    counts->setVisibleRows(4)->setEmptyText("Noch keine Inventur")->onRowChanged([this] { chooseCount(); });
    // Hidden while this stock and branch have an open count, so that the window offers no second
    // one beside it.
    auto* begin = ui::button("cmdNeueInventur", "Neue Inventur beginnen", [this] { beginNew(); })->visibleWhen([this] {
      return !hasOpenCount();
    });
    // One button for two actions: `openCount` changes its text to closing, `chooseCount` changes
    // it back, and `openOrClose` tells the two apart by whether `count_` is set.
    auto* openClose =
        ui::button("cmdOpenInventur", "Inventur bearbeiten", [this] { openOrClose(); })->primary()->visibleWhen([this] {
          return selectedIsOpen();
        });
    openClose_ = openClose;
    // `printOpenList` uses `count_` without a test, so the button must stay hidden while there is
    // none. A closed count opened for mending prints through its own buttons below.
    auto* print = ui::button("cmdDruck", "Liste drucken", [this] { printOpenList(); })->visibleWhen([this] {
      return count_.has_value() && !closedEdit_;
    });
    auto* writeDown = ui::button("cmdAbwerten", "1. Abwerten", [this] { openWriteDown(); });
    auto* summary = ui::button("cmdAufstellung", "2. Aufstellung", [this] { printSummary(); });
    auto* countList = ui::button("cmdInvList", "3. Inventurliste", [this] { printClosed(false); });
    auto* shrinkList = ui::button("cmdSchwund", "4. Schwundliste", [this] { printClosed(true); });
    consignment_ = ui::checkInput("chkkommission", "mit Kommissionsware");
    ui::visibleWhen(consignment_, [this] { return offersConsignment(); });
    QWidget* closedButtons = ui::row({writeDown, consignment_, summary, countList, shrinkList});
    // `selectedIsOpen` is false for an empty register too, so `eof` has to be tested first, or
    // these buttons would appear with no count to print.
    ui::visibleWhen(closedButtons, [this] { return !register_.eof() && !selectedIsOpen(); });

    direction_ = ui::optionInput("opgInOrAus", textChoices({"in Inventur aufnehmen", "aus Inventur entfernen"}));
    entry_ = ui::textInput("txtArtikelnummer", 30)->hint("scannen oder eingeben")->onEnter([this] { enter(); });
    pieces_ = ui::numberInput("spiAnzahl", 3, 0)->withValue(1);
    QWidget* pieces = ui::row({"Anzahl", pieces_});
    // Pieces matter only for quantities; articles of the other layouts are entered one by one by
    // their number.
    ui::visibleWhen(pieces, [this] { return stock_.layout == Layout::Quantities; });
    view_ =
        ui::optionInput(
            "opgSchwundorinventur",
            textChoices({countedView, stock_.layout == Layout::Quantities ? allArticlesView : "noch nicht inventiert"}))
            ->onChange([this] { showArticles(); });
    // The choices count from 1, and `quantityFilter` takes 1 off again, so the preset 1 means no
    // restriction. Choosing a filter also sets the view to all articles, the one list it applies
    // to.
    stockFilter_ = ui::optionInput("opgBestandNull", numberedChoices({"Alle", "Bestand > 0", "Schwund <> 0"}))
                       ->withValue(1)
                       ->onChange([this] {
                         view_->setValue(QString(allArticlesView));
                         showArticles();
                       });
    QWidget* stockFilter = ui::row({ui::space(16), "Filter", stockFilter_});
    ui::visibleWhen(stockFilter, [this] { return showsAllQuantities(); });
    // An empty list gives the grid a source until `openCount` or `editClosed` puts the table of a
    // count in its place.
    articles_ = AnyCursor::workingList(stock_.table);
    // Kept as a function because the columns are built a second time after the sign-in for
    // purchase prices. Whether a cell can be edited is asked through `editing_` each time, so
    // "bearbeiten" needs no new columns.
    const auto articleColumns = [this] {
      return countColumns(
          stock_, [this](const FieldInfo& field) { return editing_ && mayEdit(field); }, [this] { storeEdited(); });
    };
    articlesGrid_ = new Grid("grdInventList", articles_, articleColumns());
    editButton_ = ui::button("cmdBearbeiten", "bearbeiten", [this] { toggleEditing(); })->visibleWhen([this] {
      return closedEdit_ || (count_ && stock_.layout != Layout::Items);
    });
    ui::onRightClick(findChild<QWidget*>("tsheadlinelabel1"), [this] {
      if (!register_.eof() && !selectedIsOpen()) popup({{"Inventurdaten bearbeiten", [this] { editClosed(); }}});
    });
    // Only a row of the missing or full list can be taken into the count; rows of the counted view
    // are in it already.
    articlesGrid_->setEmptyText("Keine Artikel")->onRightClick([this](int) {
      if (view_->value().toText() == countedView || articles_.eof()) return;
      popup({{"Diesen Artikel in die Inventur übernehmen", [this] { takeListed(); }}});
    });
    sums_ = ui::label()->showing([this] { return sumsText(); });
    QWidget* entering = ui::row({direction_, entry_, pieces});
    ui::visibleWhen(entering, [this] { return !closedEdit_; });
    ui::visibleWhen(view_, [this] { return !closedEdit_; });
    // The right to see purchase prices is read while the columns are built, so both grids need new
    // ones after it changes. The lambda takes `counts` and `articleColumns` by value, as both are
    // locals that end with the constructor.
    Button* signIn = purchasePricesSignIn([this, counts, articleColumns] {
      counts->setColumns(registerColumns());
      articlesGrid_->setColumns(articleColumns());
    });
    counting_ = ui::column(
        {ui::row({entering, ui::stretch(), view_, stockFilter, editButton_}), ui::grow(articlesGrid_), sums_});
    ui::visibleWhen(counting_, [this] { return count_.has_value(); });

    setContent(
        ui::column({ui::row({"Filiale", branchChoice(), ui::stretch()}), counts, datesRow(),
                    ui::row({begin, openClose, print, closedButtons, ui::stretch(), signIn}), ui::grow(counting_)}));
    setbuttons({{Cmd::Close, "zurück", "Inventur bearbeiten beenden und zurück"}});
  }

 private:
  bool Init() override { return mayShowStock(stock_.kind); }

  enum class CountList { Counted, Missing, Summary };

  /// The branch of a new count and the one where counted items belong; the own branch, and not to be changed.
  QWidget* branchChoice() {
    // The value 0 means no branch and is what `beginNew` refuses.
    Choices choices{{0, "Filiale wählen!"}};
    for (const auto& branch : branches(session()))
      choices.push_back({branch[Filialen::fil_nr], branch[Filialen::kurzname]});
    chosenBranch_ = ui::comboInput("comboFiliale", choices);
    for (const Choice& choice : choices)
      if (choice.value.toInt() == branch_) chosenBranch_->setValue(choice.value);
    chosenBranch_->setEnabled(false);
    return chosenBranch_;
  }
  qint64 chosenBranch() const { return chosenBranch_->value().toInt(); }

  /// The dates of the chosen count: begin and reference while it is open, and the end of one closed this year, whose
  /// clearing opens it again.
  QWidget* datesRow() {
    auto* begun = ui::edit(register_, Inventur::begindat)->editableWhen([this] { return selectedIsOpen(); });
    auto* reference = ui::edit(register_, Inventur::perdat)->editableWhen([this] { return selectedIsOpen(); });
    begun->onChange([this] { takeDates(); });
    reference->onChange([this] { takeDates(); });
    // This asks the stored row and not the cursor: clearing the field empties the end date in the
    // cursor, and a test on that would lock the field in the middle of the change. A count closed
    // in December 2025 can no longer be changed here from 1 January 2026.
    auto* ended = ui::edit(register_, Inventur::enddat)->editableWhen([this] {
      const QDate stored = storedEntry()[Inventur::enddat];
      return stored.isValid() && stored.year() == today().year();
    });
    ended->onChange([this] { takeEnd(); });
    return ui::row({"Beginn der Inventur", begun, "Inventurdatum per", reference, "Abgeschlossen am", ended,
                    ui::display(register_, Inventur::inventur)->wide()});
  }

  /// The sums are of purchase prices.
  std::vector<GridColumn> registerColumns() {
    std::vector<GridColumn> columns{{.caption = "Inventur", .field = Inventur::inventur, .chars = 28, .stretch = true},
                                    {.caption = "Beginn", .field = Inventur::begindat},
                                    {.caption = "Per", .field = Inventur::perdat},
                                    {.caption = "Abgeschl.", .field = Inventur::enddat}};
    struct Figure {
      const char* caption;
      FieldInfo stored;
      int chars;
      bool ofPrices = false;
    };
    for (const Figure& figure :
         {Figure{"Stück", Inventur::invstk, 7}, Figure{"Summe", Inventur::nettosum, 10, true},
          Figure{"Schwund", Inventur::schwstk, 7}, Figure{"SchwundSumme", Inventur::schwsumme, 10, true}}) {
      if (figure.ofPrices && !showsPurchasePrices()) continue;
      // `stored` is copied into the lambda because `figure` refers to an element of a temporary
      // list that is gone after the loop, while the grid calls the lambda later.
      columns.push_back({.caption = figure.caption,
                         .value = [this, stored = figure.stored](const Record& row) { return counted(row, stored); },
                         .chars = figure.chars});
    }
    return columns;
  }

  /// A count writes what was counted and what is missing into its register row when it is closed. Till then the row
  /// shows the running figures while the count is open here, and nothing else.
  Value counted(const Record& row, const FieldInfo& stored) const {
    if (row[Inventur::enddat].isValid()) return row.value(stored);
    // Counts are matched by `inventname`; another open row stays blank, since `figures_` belongs
    // to `count_` alone.
    if (!count_ || count_->entry[Inventur::inventname] != row[Inventur::inventname]) return {};
    // Two tests pick one of four figures: the first chooses missing or counted, the next pieces or
    // value. For `schwsumme` the first is true and the second false, which gives
    // `figures_.missing.value`.
    const bool missing = stored.hash == Inventur::schwstk.hash || stored.hash == Inventur::schwsumme.hash;
    const Pieces& figure = missing ? figures_.missing : figures_.counted;
    if (stored.hash == Inventur::invstk.hash || stored.hash == Inventur::schwstk.hash) return figure.pieces;
    return figure.value;
  }

  /// The chosen register row as stored, without what is being typed.
  Row<Inventur> storedEntry() const {
    if (register_.eof()) return Row<Inventur>{};
    // If the row is gone, an empty one is returned, whose dates are invalid, so callers need no
    // extra test.
    return session().findRecno<Inventur>(register_.recno()).value_or(Row<Inventur>{});
  }

  void takeDates() {
    if (register_.eof()) return;
    const QDate begun = register_[Inventur::begindat];
    const QDate reference = register_[Inventur::perdat];
    // The typed dates must be read before this line, which drops them from the cursor.
    // `setCountDates` then gets the entry as stored, with the new dates beside it.
    register_.ftablerevert();
    Row<Inventur> entry = register_.row();
    guarded([&] { setCountDates(session(), entry, begun, reference); });
    // Done after a refusal as well, so that the register shows the stored dates and not the
    // refused ones. `count_` keeps its own copy of the entry, which has to be renewed with it.
    register_.requery();
    if (count_) count_->entry = register_.row();
    RefreshForm();
  }

  // Takes a change of the end date: an empty date reopens the count through `reopenCount`, another
  // date is only stored in the register row.
  void takeEnd() {
    if (register_.eof()) return;
    const QDate ended = register_[Inventur::enddat];
    register_.ftablerevert();
    if (!ended.isValid()) {
      Row<Inventur> entry = register_.row();
      guarded([&] { reopenCount(session(), entry); });
    } else {
      // The revert above has taken the typed date out, so it is set again and is the only change
      // that gets written.
      register_.setValue(Inventur::enddat, ended);
      guarded([&] { register_.newtableupdate(); });
    }
    register_.requery();
    // Without this `chooseCount` would find the same row still chosen, return at once and keep a
    // count as it was before the change.
    count_.reset();
    chooseCount();
  }

  // Asks the database and not `register_`, so a count begun at another workplace is found before
  // the register is read again.
  bool hasOpenCount() const {
    return session()
        .rows<Inventur>(Inventur::filiale == branch_ && Inventur::nlagerart == qint64(stock_.kind) &&
                        Inventur::enddat.isEmpty())
        .exists();
  }
  /// The stock filter belongs to the list of all articles of an open quantity count.
  bool showsAllQuantities() const {
    return count_ && !closedEdit_ && stock_.layout == Layout::Quantities && view_->value().toText() == allArticlesView;
  }
  // The choices must stand in the order of `QuantityFilter`, whose values start at 0: "Bestand >
  // 0" is choice 2 and becomes 1.
  QuantityFilter quantityFilter() const { return QuantityFilter(stockFilter_->value().toInt() - 1); }

  // A count is open as long as it has no end date. With an empty register the answer is false,
  // which does not mean closed.
  bool selectedIsOpen() const { return !register_.eof() && !register_[Inventur::enddat].isValid(); }

  /// Prices and shrinkage of a closed count may be mended; in an open one every cell but the article's keys.
  bool mayEdit(const FieldInfo& field) const {
    // Fields are compared by their hash, so those of several tables can stand in one list. In an
    // open count the key columns stay locked because they say which article the row is. In a
    // closed count `Layout::Devices` passes both tests below and gets no editable cell.
    const auto is = [&](std::initializer_list<FieldInfo> fields) {
      return std::ranges::any_of(fields, [&](const FieldInfo& one) { return one.hash == field.hash; });
    };
    if (!closedEdit_) return !is({ArticleFields::art_nr, QuantityStock::barcode, Hggeraet::hg_nr, Hggeraet::lg_nr});
    if (stock_.layout == Layout::Items) return is({ItemStock::fa_ek_prei, ItemStock::bonus, ItemStock::nettoek});
    return stock_.layout == Layout::Quantities && is({CountedQuantity::schwund, QuantityStock::netto_ek});
  }

  void toggleEditing() {
    editing_ = !editing_;
    editButton_->setText(editing_ ? "fertig" : "bearbeiten");
    RefreshForm();
  }

  // Runs after each change of a cell and stores the whole row. `storeCountRow` returns the row as
  // stored, which replaces the typed one in the grid; the second function reads the stored row
  // again and does nothing if it no longer exists.
  void storeEdited() {
    if (!count_ || articles_.eof()) return;
    const Record edited = articles_.record();
    guarded([&] {
      storeOrShowStored([&] { showStored(storeCountRow(session(), *count_, edited)); },
                        [&] {
                          if (const auto stored = session().findRecno(count_->table, edited.recno()))
                            showStored(*stored);
                        });
    });
    if (!closedEdit_) takeFigures();
    articlesGrid_->refresh();
    RefreshForm();
  }

  /// The grid's row as it is stored, so that the next value typed into it is compared with what it shows.
  void showStored(const Record& stored) {
    std::vector<Record> rows = articles_.records();
    std::ranges::replace_if(
        rows, [&](const Record& row) { return row.recno() == stored.recno(); }, stored);
    // The list is replaced as a whole, so the cursor has to be put back on the row being edited.
    articles_.setRecords(rows);
    articles_.go(stored.recno());
  }

  /// The closed count's own rows in the article grid, to mend its prices.
  void editClosed() {
    guarded([&] {
      // The qualifier is needed: inside the class a plain `openCount` is the member without
      // arguments, which hides the function of the namespace.
      count_.emplace(stock::openCount(session(), register_.row()));
      closedEdit_ = true;
      articles_ = AnyCursor::workingList(count_->table);
      articlesGrid_->setSource(articles_);
      // Loads the count's table unfiltered, unlike `showArticles`, which lists either counted or
      // missing rows or goes by the stock filter.
      articles_.setRecords(session().rows<StockFields>(count_->table).records());
      takeFigures();
      RefreshForm();
    });
  }

  // Leaves the current count when another row is chosen. A row change that ends on the same
  // record, as after a requery, returns early, so a running count is not dropped while someone
  // scans.
  void chooseCount() {
    if (count_ && !register_.eof() && register_.recno() == count_->entry.recno()) return;
    count_.reset();
    closedEdit_ = false;
    openClose_->setText("Inventur bearbeiten");
    RefreshForm();
  }

  // The order matters: the register has to be read again before it can go to the new entry, and
  // `openCount` opens the row the register stands on.
  void beginNew() {
    guarded([&] {
      if (chosenBranch() == 0) throw Refusal("Filiale wählen!");
      const StockCount count = beginCount(session(), stock_, chosenBranch());
      register_.requery();
      register_.go(count.entry.recno());
      openCount();
    });
  }

  void openOrClose() {
    if (register_.eof()) return inform("Bitte zuerst eine neue Inventur beginnen!", "Info");
    if (count_) return closeOpenCount();
    guarded([&] { openCount(); });
  }

  // Opens the chosen count for scanning. The function it calls can throw, so both callers run it
  // inside `guarded`. The grid must be given the new cursor, because the articles now come from
  // the count's own table.
  void openCount() {
    count_.emplace(stock::openCount(session(), register_.row()));
    articles_ = AnyCursor::workingList(count_->table);
    articlesGrid_->setSource(articles_);
    openClose_->setText("Inventur abschließen");
    showArticles();
    entry_->setFocus();
  }

  // Reads the list for the chosen view again from the database, then the sums. With no count open
  // there is nothing to read, and only the controls are refreshed.
  void showArticles() {
    if (!count_) return RefreshForm();
    const bool counted = view_->value().toText() == countedView;
    std::vector<Record> rows;
    if (counted) {
      rows = countedRows(session(), *count_);
    } else if (stock_.layout == Layout::Quantities) {
      rows = quantityRows(session(), *count_, quantityFilter());
    } else {
      rows = missingRows(session(), *count_);
    }
    articles_.setRecords(rows);
    articles_.last();
    takeFigures();
    RefreshForm();
  }

  /// The running figures of the count, shown at once in its register row as below its articles.
  void takeFigures() {
    // Needs `count_` to be set, which callers see to. The register grid is refreshed because
    // `counted` takes the figures of the open row from `figures_`.
    figures_ = countFigures(session(), *count_);
    counts_->refresh();
  }

  QString sumsText() const {
    const auto pair = [](const Pieces& sum) {
      if (!showsPurchasePrices()) return QString("%1 Stk.").arg(sum.pieces);
      return QString("%1 Stk. · %2").arg(sum.pieces).arg(formatMoney(sum.value));
    };
    return QString("Bestand: %1      inventiert: %2      offen: %3")
        .arg(pair(figures_.expected), pair(figures_.counted), pair(figures_.missing));
  }

  /// A failure is heard before it is read.
  bool attempt(const std::function<void()>& action) {
    // Only a `Refusal` is caught here; any other exception goes on to the caller.
    try {
      action();
      return true;
    } catch (const Refusal& refusal) {
      playFailureSound();
      refuse(refusal.what());
      return false;
    }
  }

  // Takes one scanned or typed number into the count or out of it. The field is emptied before
  // anything can fail, so the next scan never joins on to the last one.
  void enter() {
    const QString entered = entry_->value().toText().trimmed();
    entry_->setValue("");
    if (entered.isEmpty() || !count_) return;
    const bool taking = direction_->value().toText() == "aus Inventur entfernen";
    // An empty field, 0 or a negative number counts as one piece.
    const int pieces = std::max<int>(1, int(pieces_->value().toInt()));
    view_->setValue(QString(countedView));
    // Set before `countQuantity` and cleared after it, so it stays true only when that call
    // throws. With 12 pieces typed, a refused number leaves the 12 for another try, while a
    // successful one puts the field back to 1, so that the next scan is not counted twelve times.
    bool keepPieces = false;
    attempt([&] {
      switch (stock_.layout) {
        case Layout::Items:
          if (taking) return uncount(session(), *count_, entered);
          // Each question must be answered with yes; the first no leaves before `countItem`, and
          // nothing is counted. Taking an item out asks nothing.
          for (const QString& question : itemQuestions(session(), *count_, entered, chosenBranch())) {
            playFailureSound();
            if (!confirm(question, YOL_LOC, Answer::No)) return;
          }
          return countItem(session(), *count_, entered);
        case Layout::Quantities:
          keepPieces = true;
          countQuantity(session(), *count_, entered, pieces, taking);
          keepPieces = false;
          return;
        case Layout::Devices:
          return taking ? uncount(session(), *count_, entered) : countDevice(session(), *count_, entered);
      }
    });
    if (!keepPieces) pieces_->setValue(1);
    // Runs after success and refusal alike, and the focus goes back to the entry field so that
    // scanning can go on without the mouse.
    showArticles();
    entry_->setFocus();
  }

  /// Counts the article of a row of the missing list, as if it had been scanned.
  void takeListed() {
    // Devices are entered by `hg_nr` as text, other articles by the whole number in the stock's
    // number field. The direction is set first, as `enter` would otherwise remove the article if
    // removal was still chosen.
    const QString number = stock_.layout == Layout::Devices
                               ? articles_.value(Hggeraet::hg_nr).toText()
                               : QString::number(articles_.value(stock_.numberField()).toInt());
    direction_->setValue(QString("in Inventur aufnehmen"));
    entry_->setValue(number);
    enter();
  }

  // Closes the open count after a question. The figures are worked out afresh, so the question
  // does not rest on sums shown earlier.
  void closeOpenCount() {
    const CountFigures figures = countFigures(session(), *count_);
    const QString question = QString("Inventur abschließen?\n%1 Stk. Inventur\n%2 Stk. Schwund\n%3 % Schwund")
                                 .arg(figures.counted.pieces)
                                 .arg(figures.missing.pieces)
                                 .arg(figures.shrinkagePercent());
    if (!confirm(question, "Abfrage!", Answer::No)) return;
    // Stays false except for quantities whose pieces may still be written back and where the user
    // agrees. It is settled here because `closeCount` takes it as an argument.
    bool writeBack = false;
    if (stock_.layout == Layout::Quantities) {
      if (!mayWriteBackQuantities(*count_)) {
        inform("Die Inventur wurde abgeschlossen,\nder Eintrag der Bestände in das Lager ist nicht mehr möglich!",
               "Info");
      } else {
        writeBack = confirm(
            "Die Inventur wurde abgeschlossen,\nsollen die Inventurbestände in die Lagerbestände "
            "eingetragen werden?");
      }
    }
    // When closing fails the window stays as it is, with the count still open in it.
    if (!guarded([&] { closeCount(session(), *count_, writeBack); })) return;
    if (stock_.layout == Layout::Devices)
      inform("Nicht inventierte Hörgeräte wurden mit Status 'gelöscht' markiert!", "Info");
    inform("Inventur wurde abgeschlossen!");
    // The cast gives null when that window is not open, and the refresh is then skipped. `Release`
    // comes last, since this window is done with afterwards.
    if (auto* desk = dynamic_cast<StockDesk*>(findWindow("wHauptFormLager"))) desk->mainset();
    Release();
  }

  void printOpenList() {
    // For quantities the list that is not the counted one has rows of its own, made by
    // `quantityListRows` under the current filter. The other lists print the rows the grid holds.
    const bool counted = view_->value().toText() == countedView;
    if (!counted && stock_.layout == Layout::Quantities)
      return printCountList(CountList::Missing, quantityListRows(session(), *count_, quantityFilter()));
    printCountList(counted ? CountList::Counted : CountList::Missing, articles_.records());
  }

  void openWriteDown() {
    guarded([&] {
      const StockCount count = stock::openCount(session(), register_.row());
      DoForm(windows::abwert, {.table = count.table->name, .reference = count.reference()});
    });
  }

  void printSummary() {
    guarded([&] {
      const StockCount count = stock::openCount(session(), register_.row());
      const FieldInfo year = FieldInfo::named("jahr", FieldType::Integer, 4);
      const FieldInfo group = FieldInfo::named("gruppe", FieldType::Text, 40);
      const FieldInfo percent = FieldInfo::named("aw_proz", FieldType::Decimal, 6, 2);
      const FieldInfo pieces = FieldInfo::named("stueck", FieldType::Integer, 9);
      const FieldInfo purchase = FieldInfo::named("ek", FieldType::Decimal, 14, 2);
      const FieldInfo writtenDown = FieldInfo::named("aw", FieldType::Decimal, 14, 2);
      // A table definition without a name, made only to carry the summary lines as records, the
      // form in which `printCountList` takes its rows.
      const auto table = std::make_shared<TableDef>(
          QString(), std::vector<FieldInfo>{year, group, percent, pieces, purchase, writtenDown});
      std::vector<Record> rows;
      for (const WriteDownLine& line : writeDownSummary(session(), count, withConsignment())) {
        Record row(table);
        row.setValue(year, line.year);
        row.setValue(group, line.group);
        row.setValue(percent, line.percent);
        row.setValue(pieces, line.pieces);
        row.setValue(purchase, line.purchase);
        row.setValue(writtenDown, line.writtenDown);
        rows.push_back(row);
      }
      printCountList(CountList::Summary, rows);
    });
  }

  // Builds the key from stock layout and list: counted items give "INVLIST", missing quantities
  // "INVHSCHW", counted devices "INVHGLIST". The refusal is thrown, so callers must be inside
  // `guarded`.
  QString reportKey(CountList list) const {
    const QString kind = stock_.layout == Layout::Items ? "" : stock_.layout == Layout::Quantities ? "H" : "HG";
    if (list == CountList::Summary && stock_.layout == Layout::Devices)
      throw Refusal("Für Hörgeräteinventur kein Inventuraufstellung vorhanden!");
    return "INV" + kind + (list == CountList::Counted ? "LIST" : list == CountList::Missing ? "SCHW" : "AUF");
  }

  /// Through the count's report of `lilarepolist`, with the rows and the count's reference date.
  void printCountList(CountList list, const std::vector<Record>& rows) {
    guarded([&] {
      const QString key = reportKey(list);
      const auto entry = findLilaReport(Lilarepolist::ctype == key);
      if (!entry) throw Refusal(key + " nicht in der LiLaRepolist-Tabelle");
      const auto destination = askDestination(*entry);
      if (!destination) return;
      // Subtitle and date come from the register row, not from the rows, so `rows` must belong to
      // the count chosen there. Nothing is put together when the user names no destination.
      const ReportData data =
          guardingPurchasePrices(ReportData{{"title", (*entry)[Lilarepolist::scription]},
                                            {"subtitle", countCaption(stock_, register_[Inventur::inventur]) +
                                                             " · per " + formatDate(register_[Inventur::perdat])},
                                            {"perdatum", formatDate(register_[Inventur::perdat])},
                                            {"schwund", list == CountList::Missing},
                                            {"gruppen", stock_.layout == Layout::Quantities},
                                            {"lagerart", QString::number(int(stock_.kind))}},
                                 rows);
      print(reportOf(*entry, data), *destination);
    });
  }

  /// Consignment goods enter the lists of a closed frame or sunglasses count only when asked for.
  bool withConsignment() const { return !offersConsignment() || consignment_->value().toBool(); }
  // For other kinds the check box is hidden and `withConsignment` answers yes without reading it,
  // so nothing is left out.
  bool offersConsignment() const { return stock_.kind == StockKind::Frames || stock_.kind == StockKind::Sunglasses; }

  void printClosed(bool shrinkage) {
    guarded([&] {
      const StockCount count = stock::openCount(session(), register_.row());
      std::vector<Record> rows;
      // The missing items of a closed item count are read from a shrinkage table of their own; if
      // there is none, the list is printed empty. Other layouts find them through `missingRows`.
      if (shrinkage && stock_.layout == Layout::Items) {
        const TablePtr table = session().database().table(shrinkageTableName(count));
        if (table) rows = session().rows<ItemStock>(table).records();
      } else {
        rows = shrinkage ? missingRows(session(), count) : countedRows(session(), count);
      }
      if (!withConsignment()) rows = withoutConsignment(std::move(rows));
      printCountList(shrinkage ? CountList::Missing : CountList::Counted, rows);
    });
  }

  // Held by reference, so the stock that `stockOf` returns has to outlive the window.
  const Stock& stock_;
  qint64 branch_;
  Cursor<Inventur> register_;
  // Set for an open count being scanned and also for a closed one being mended; `closedEdit_`
  // tells the two apart.
  std::optional<StockCount> count_;
  CountFigures figures_;
  Grid* counts_;
  CheckBox* consignment_;
  Button* editButton_;
  bool editing_ = false;
  bool closedEdit_ = false;
  ComboBox* chosenBranch_;
  Button* openClose_;
  OptionGroup* direction_;
  TextBox* entry_;
  TextBox* pieces_;
  OptionGroup* view_;
  OptionGroup* stockFilter_;
  AnyCursor articles_;
  Grid* articlesGrid_;
  Label* sums_;
  QWidget* counting_;
};

}  // namespace

REGISTER_WINDOW(CountWindow, windows::inventurneu);

}  // namespace stock
