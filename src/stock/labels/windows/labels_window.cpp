/*
 * Shows the label queue of one stock as an open or a filed list and prints, files, restores or
 * deletes its entries. Status, branch and range feed one filter; a change of status or branch
 * passes the rights check first, then setfilter() reloads the rows. Printing goes to sheets or to
 * the label printer, depending on the settings, and both ways can end in an offer to file the
 * entries. Actions call newtableupdate on the cursor before they read or change rows, and reload
 * afterwards so that grid and counts follow the table.
 */
#include "core/error.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/variants.h"
#include "data/tables/stock/etartikel.h"
#include "data/tables/stock/label_queue.h"
#include "frame/access/access.h"
#include "frame/access/purchase_prices.h"
#include "frame/contracts/stock.h"
#include "frame/controls/branch_choice.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "stock/labels/rules/label_queues.h"
#include "stock/labels/windows/label_columns.h"
#include "stock/rules/stock_kinds.h"
#include "stock/windows/stock_rights.h"

namespace stock {
namespace {

/// What the list shows, and so which rights it needs: "lagprtfil" for the filed labels and for those of another branch,
/// or of all, which are printed; "etinach" besides for another branch's filed labels, which would be printed again.
struct LabelChoice {
  Value status;
  Value branch;
  bool filed = false;
  bool ownBranch = true;

  bool needsLagprtfil() const { return filed || !ownBranch; }
  bool needsEtinach() const { return filed && !ownBranch; }
};

// basis completes the ETIK report key; perRow is the number of labels in a row, which turns a
// start row into a label position.
struct SheetSetup {
  QString basis;
  int perRow;
};

/// The queue of price labels of a stock, open or filed: marked entries are printed on sheets or on the label printer,
/// filed after printing, brought back and deleted.
class LabelsWindow : public Form {
 public:
  explicit LabelsWindow(const windows::StockArguments& arguments)
      : Form({.name = "wEtiketten", .caption = "Etiketten Übersicht", .size = {1200, 720}}),
        stock_(stockOf(arguments.kind)),
        queue_(stock_.labelQueue),
        kind_(labelQueueKindOf(queue_->name)),
        labels_(session().cursor(queue_->name)) {
    setMainTable(labels_);
    contsteuerbutton().setHeadline("Etiketten · " + stock_.goods);
    branch_ = ui::comboInput("comboFiliale", branchChoices(session(), AllBranches::Offered))
                  ->withValue(oSettings.ShopNumber)
                  ->tip("Filiale")
                  ->onChange([this] { choose(); });
    status_ = ui::optionInput("optStatus", textChoices({"vorhandene Etiketten", "abgelegte Etiketten"}))
                  ->withValue(QString("vorhandene Etiketten"))
                  ->onChange([this] { choose(); });
    // The starting choice, open labels of the own branch, needs no right, so it can count as shown
    // without asking. It reads status_ and branch_, which must exist by now.
    shown_ = choice();
    QStringList ranges;
    for (const LabelRange& range : labelRanges(kind_)) ranges << range.caption;
    range_ = ui::optionInput("optAlle", textChoices(ranges))->onChange([this] { setfilter(); });
    range_->setValue(QString(allRange));
    range_->setVisible(!ranges.isEmpty());

    grid_ = new Grid("grdEtiketten", labels_, labelColumns(kind_));
    grid_->setEmptyText("Keine Etiketten")->onHeaderClicked([this](const HeaderClick& click) { headerClicked(click); });
    counts_ = ui::label()->showing([this] { return countsText(); });
    // The columns are built anew after a sign-in, because labelColumns() applies the purchase
    // price guard while building them.
    setContent(ui::column(
        {ui::row({status_, ui::stretch(), range_, branch_}), ui::grow(grid_),
         ui::row({counts_, ui::stretch(), purchasePricesSignIn([this] { grid_->setColumns(labelColumns(kind_)); })}),
         ui::row({openControls(), filedControls()})}));
    setbuttons({{Cmd::Close, "zurück", "zurück"}});
    // Has to come after the content is built: it sets marked_, which openControls() creates.
    setfilter();
  }

 private:
  bool Init() override { return mayShowStock(stock_.kind); }

  // Compares captions, so this text must stay equal to the one offered in optStatus.
  bool filed() const { return status_->value().toText() == "abgelegte Etiketten"; }
  QString range() const { return range_->value().toText(); }
  bool hasRows() const { return !labels_.isEmpty(); }

  // The settings are read at each call, so a change takes effect in an open window. Hearing-aid
  // labels go to sheets whatever the settings say.
  bool onLabelPrinter() const {
    switch (kind_) {
      case LabelQueueKind::Frames: return oSettings.PTouchFS > 0;
      case LabelQueueKind::Merchandise: return oSettings.PTouchHC > 0;
      case LabelQueueKind::Jewellery: return oSettings.PTouchSU > 0;
      case LabelQueueKind::HearingAids: return false;
    }
    return false;
  }

  QWidget* openControls() {
    marked_ = ui::checkInput("chkMarkiert", "Markiert")->tip("Markierte Positionen übernehmen");
    startRow_ = ui::numberInput("txtZeile", 2, 0)->withValue(1);
    editLayout_ = ui::checkInput("chkBearbeiten", "Ausdruck bearbeiten");
    QWidget* sheet = ui::row({marked_, "ansehen, drucken ab Zeile", startRow_});
    // The label printer path uses neither the mark box nor the start row. For hearing aids the
    // marks themselves decide what is printed, and the start row keeps its 1.
    ui::visibleWhen(sheet, [this] { return !onLabelPrinter() && kind_ != LabelQueueKind::HearingAids; });
    auto* print = ui::button("cmdDruck", " OK", [this] { printLabels(); })
                      ->tip("Etiketten ansehen, drucken")
                      ->withIcon("printer")
                      ->enabledWhen([this] { return hasRows(); });
    auto* file = ui::button("cmdMarkDelete", "OK", [this] { fileMarked(); })->enabledWhen([this] { return hasRows(); });
    QWidget* controls = ui::row({ui::group("Drucken", ui::row({sheet, editLayout_, print})),
                                 ui::group("Markierte Positionen ablegen ?", file), ui::stretch()});
    ui::visibleWhen(controls, [this] { return !filed(); });
    return controls;
  }

  QWidget* filedControls() {
    auto* restore =
        ui::button("cmdMarkRestore", "OK", [this] { restoreMarked(); })->enabledWhen([this] { return hasRows(); });
    auto* remove =
        ui::button("cmdMarkRemove", "OK", [this] { deleteMarked(); })->enabledWhen([this] { return hasRows(); });
    QWidget* controls = ui::row({ui::group("Markierte Positionen in die Etikettenliste aufnehmen ?", restore),
                                 ui::group("Markierte Positionen löschen ?", remove), ui::stretch()});
    ui::visibleWhen(controls, [this] { return filed(); });
    return controls;
  }

  LabelChoice choice() const {
    // Branch 0, for all branches, differs from the shop number and so needs the same rights as
    // another branch.
    return {status_->value(), branch_->value(), filed(), branch_->value().toInt() == oSettings.ShopNumber};
  }

  /// Asks the rights that the choice needs and the shown one did not.
  bool mayShow(const LabelChoice& wanted) const {
    // A right is asked when the wanted list needs it and the shown one did not. Going from the own
    // open labels to another branch's filed ones asks both, lagprtfil first; going there from the
    // own filed labels asks etinach alone.
    if (wanted.needsLagprtfil() && !shown_.needsLagprtfil() && !granted("lagprtfil")) return false;
    return !wanted.needsEtinach() || shown_.needsEtinach() || granted("etinach");
  }

  /// A choice of tab or branch that is refused brings the shown one back.
  void choose() {
    if (mayShow(choice())) {
      // After construction shown_ changes nowhere else, so it holds the last permitted choice for
      // a refusal to return to.
      shown_ = choice();
    } else {
      status_->setValue(shown_.status);
      branch_->setValue(shown_.branch);
    }
    setfilter();
  }

  void setfilter() {
    labels_.newtableupdate();
    labels_.setFilter(labelList(kind_, filed(), branch_->value().toInt(), range()));
    // Needed after the filter is set and before the marks are counted, as the count reads the
    // cursor's rows.
    labels_.requery();
    labels_.first();
    // Each reload sets the box from the marked count, so a tick changed by hand lasts until the
    // next reload.
    marked_->setChecked(markedCount() > 0);
    RefreshForm();
  }

  /// Labels on the merchandise page, else entries.
  qint64 countOf(const std::vector<Record>& rows) const {
    // Two entries with 3 and 2 labels count as 5 on the merchandise page and as 2 elsewhere.
    if (kind_ != LabelQueueKind::Merchandise) return qint64(rows.size());
    qint64 sum = 0;
    for (const Record& row : rows) sum += row.value(Etartikel::etiketten).toInt();
    return sum;
  }
  std::vector<Record> markedRows() const {
    std::vector<Record> marked;
    for (const Record& row : labels_.records())
      if (row.value(LabelQueue::markiert).toBool()) marked.push_back(row);
    return marked;
  }
  qint64 markedCount() const { return countOf(markedRows()); }
  QString countsText() const {
    return QString("Etiketten: %1      markierte Etiketten: %2").arg(countOf(labels_.records())).arg(markedCount());
  }

  void headerClicked(const HeaderClick& click) {
    if (click.column == 0) return markAll(click.button == Qt::LeftButton);
    if (kind_ != LabelQueueKind::Frames) return;
    const QString caption = grid_->columns()[click.column].caption;
    const bool descending = click.button == Qt::LeftButton;
    // The captions must match those in columnsOf(). The left button sorts descending, another
    // button ascending.
    if (caption == "EK-Datum") labels_.sortBy({SortKey(FieldInfo::named("ek_datum", FieldType::Date), descending)});
    if (caption == "Lfs.-Dat.") labels_.sortBy({SortKey(FieldInfo::named("lfsdat", FieldType::Date), descending)});
    setfilter();
  }

  void markAll(bool marked) {
    labels_.newtableupdate();
    // Goes through the session with the cursor's filter, so entries outside the shown list keep
    // their marks; setfilter() then fetches the change into the grid.
    session().rows<LabelQueue>(queue_, labels_.filter()).update({LabelQueue::markiert.to(marked)});
    setfilter();
  }

  std::vector<qint64> recnosOf(const std::vector<Record>& rows) const {
    std::vector<qint64> recnos;
    for (const Record& row : rows) recnos.push_back(row.recno());
    return recnos;
  }

  /// Filing by hand, not after a print, is for those who see purchase prices where the shop asks it.
  void fileMarked() {
    if (isFirm("PELMORA") && !granted("bonitat")) return;
    labels_.newtableupdate();
    // Marked entries of other branches stay open, because labelsToFile() picks those of the own
    // branch.
    fileLabels(session(), queue_, labelsToFile(labels_.records()));
    setfilter();
  }

  void restoreMarked() {
    labels_.newtableupdate();
    restoreLabels(session(), queue_, recnosOf(markedRows()));
    setfilter();
  }

  void deleteMarked() {
    labels_.newtableupdate();
    // A marked count of 0 ends without a question; otherwise No is the preset answer.
    if (markedCount() == 0 || !confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
    labels_.newtabledelete(LabelQueue::markiert == true);
    labels_.newtableupdate();
    setfilter();
  }

  SheetSetup sheetSetup() const {
    switch (kind_) {
      case LabelQueueKind::Frames: return {"LGEW", oSettings.EtiZeileGew};
      case LabelQueueKind::HearingAids: return {"LHG", oSettings.EtiZeileHG};
      case LabelQueueKind::Jewellery: return {"LSU", oSettings.EtiZeileSU};
      case LabelQueueKind::Merchandise:
        // These two ranges share one sheet layout; the remaining merchandise, the unrestricted
        // list included, uses the other.
        if (range() == "Linsen" || range() == shopGoodsRange) return {"LCL", oSettings.EtiZeileC};
        return {"LHAN", oSettings.EtiZeileH};
    }
    return {};
  }

  /// The entries to print; a count of 0 on the merchandise page becomes 1 first.
  std::vector<Record> sheetRows(bool markedOnly) {
    if (kind_ == LabelQueueKind::Merchandise) {
      // The 1 is saved in the table, so it stays even if the user then cancels the print. The
      // requery is needed because this update bypasses the cursor.
      session()
          .rows<Etartikel>(queue_, labels_.filter() && Etartikel::etiketten <= 0)
          .update({Etartikel::etiketten.to(1)});
      labels_.requery();
    }
    std::vector<Record> rows;
    for (const Record& row : markedOnly ? markedRows() : labels_.records()) {
      const qint64 copies = kind_ == LabelQueueKind::Merchandise ? row.value(Etartikel::etiketten).toInt() : 1;
      // An entry with a count of 3 yields three equal rows, one for each label on the sheet.
      for (qint64 copy = 0; copy < copies; ++copy) rows.push_back(row);
    }
    return rows;
  }

  void printLabels() {
    labels_.newtableupdate();
    const SheetSetup sheet = sheetSetup();
    const auto entry = findReport(ReportKey{"ETIK", sheet.basis});
    if (!entry) return warn(REPORTNOTFOUND_LOC);
    if (onLabelPrinter() && kind_ != LabelQueueKind::HearingAids) return printOnLabelPrinter();

    const bool editing = editLayout_->isChecked();
    const int answer = paraclass(QString("Wollen Sie die Etiketten auf dem Bild-\nschirm anzeigen oder ") +
                                     (editing ? "bearbeiten?" : "ausdrucken?"),
                                 {editing ? "Bearbeiten" : "Drucken", "Anzeigen", "Abbrechen"});
    // Hearing aids have no visible mark box: if entries are marked, those are printed, otherwise
    // the whole list.
    const bool markedOnly = kind_ == LabelQueueKind::HearingAids ? markedCount() > 0 : marked_->isChecked();
    Report report = reportOf(*entry, ReportData().set("rows", sheetRows(markedOnly)));
    const int startRow = std::max<int>(1, int(startRow_->value().toInt()));
    // Skips labels already used on a sheet. Starting at row 3 with 4 labels per row gives (3 - 1)
    // * 4 + 1 = 9; a start row of 0 counts as 1, and a perRow of 0 as one label per row.
    report.firstLabel = (startRow - 1) * std::max(1, sheet.perRow) + 1;
    if (answer == 1 && editing) return editLayout(report);
    const Destination destination =
        answer == 1 || answer == 2 ? Destination::answered(answer) : Destination::cancelled();
    // Filing is offered after a print that succeeded through the dialog destination; viewing,
    // cancelling or a failed print just reloads the list.
    if (!print(report, destination) || destination != Destination::dialog()) return setfilter();
    offerFiling(labelsToFile(labels_.records()));
  }

  void printOnLabelPrinter() {
    // Called for its side effect: it raises merchandise counts of 0 to 1 and reloads the cursor.
    // The rows it returns are not needed, as the printing calls below take the cursor's records.
    sheetRows(true);
    if (paraclass("Etikettendruck ausführen ?", {"Ja", "Abbrechen"}) != 1) return setfilter();
    std::vector<qint64> printed;
    // The lambda fills printed by reference, and done keeps a refused print or hand-over from
    // leading to the question about filing.
    const bool done = guarded([&] {
      if (labelModelOf(oSettings.TouchPrinterName) == LabelModel::PTouchDX) {
        printed = handOverLabels(queue_, labels_.records(), oSettings.PTouchEti, oSettings.ShopNumber);
        return;
      }
      // Reached by models that are not served by the hand-over, so a missing setup is refused here
      // and does not hinder that path.
      const auto setup = LabelSetup::fromSettings();
      if (!setup) throw Refusal("Für den Etikettendrucker ist kein bekanntes Modell eingestellt (TouchPrinterName).");
      printed = printLabelRows(*setup, kind_, labels_.records(), workstationFolder());
    });
    if (done) offerFiling(printed);
    setfilter();
  }

  void offerFiling(const std::vector<qint64>& printed) {
    if (printed.empty()) return setfilter();
    // For this shop the test ends at isFirm() and the entries are filed without a question;
    // elsewhere the user must confirm.
    if (isFirm("PELMORA") || confirm(DELETILIST_LOC)) fileLabels(session(), queue_, printed);
    setfilter();
  }

  // Members are initialised in this order, not in that of the constructor's list: queue_ needs
  // stock_, and kind_ and labels_ need queue_. stock_ is a reference, so what stockOf() returns
  // must outlive the window.
  const Stock& stock_;
  TablePtr queue_;
  LabelQueueKind kind_;
  AnyCursor labels_;
  ComboBox* branch_;
  OptionGroup* status_;
  LabelChoice shown_;
  OptionGroup* range_;
  Grid* grid_;
  Label* counts_;
  CheckBox* marked_;
  TextBox* startRow_;
  CheckBox* editLayout_;
};

}  // namespace

REGISTER_WINDOW(LabelsWindow, windows::etiketten);

}  // namespace stock
