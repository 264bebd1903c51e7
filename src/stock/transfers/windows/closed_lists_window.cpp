/*
 * Groups the closed rows of one branch by delivery note number and prints the chosen note.
 * showNotes folds the rows into one in-memory record for each number and fills the upper grid; a
 * row change there runs showLines, which reads the rows of that number into the lower grid.
 * Printing goes through the same linesOfNote query, so paper and screen draw on the same rows. The
 * list kind handed in by the two subclasses decides the table, the captions, the receiver and the
 * report.
 */
#include "core/dates.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/stock/list_fields.h"
#include "data/tables/stock/stock_fields.h"
#include "data/tables/suppliers/firmen.h"
#include "frame/contracts/stock.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/printing/print.h"
#include "stock/transfers/rules/return_note.h"
#include "stock/transfers/rules/supplier_returns.h"
#include "stock/transfers/windows/list_lines.h"
#include "suppliers/master/rules/supplier_address.h"

namespace stock {
namespace {

// These two fields exist only in the in-memory note records. The first holds the receiver as text
// already resolved by receiverOf, the second the count that showNotes adds up.
const FieldInfo noteTo = FieldInfo::named("an", FieldType::Text, 60);
const FieldInfo noteLines = FieldInfo::named("stk", FieldType::Integer, 7);

/// The delivery notes of a branch's closed transfers or returns: one line for each number, the lines of the chosen one
/// below, and its print.
class ClosedListsWindow : public Form {
 public:
  // A branch of 0 in the arguments stands for the shop's own number from the settings. The notes
  // are loaded as the last step, because showNotes fills both cursors and refreshes the form.
  ClosedListsWindow(const windows::ClosedListArguments& arguments, ListKind kind)
      : Form({.name = kind == ListKind::Transfer ? "TransferClosed" : "retourenclosed",
              .caption = kind == ListKind::Transfer ? "Abgeschlossene Transfers" : "Abgeschlossene Retouren",
              .size = {1100, 680}}),
        stock_(stockOf(arguments.kind)),
        kind_(kind),
        branch_(arguments.branch != 0 ? arguments.branch : oSettings.ShopNumber),
        supplier_(arguments.supplier),
        table_(listTable(session(), stock_, kind, true)),
        notesTable_(std::make_shared<TableDef>(
            QString(), std::vector<FieldInfo>{ListFields::number, ListFields::closed, noteTo, noteLines})),
        notes_(AnyCursor::workingList(notesTable_)),
        lines_(AnyCursor::workingList(table_)) {
    contsteuerbutton().setHeadline(QString("Lieferscheine · %1 · Filiale %2").arg(stock_.goods).arg(branch_));
    auto* notes = new Grid(
        "grdLieferscheine", notes_,
        {{.caption = "Lieferschein", .field = ListFields::number, .chars = 12},
         {.caption = "Datum", .field = ListFields::closed, .chars = 10},
         {.caption = kind == ListKind::Transfer ? "an" : "Lieferant", .field = noteTo, .chars = 30, .stretch = true},
         {.caption = kind == ListKind::Transfer ? "Stück" : "Anzahl", .field = noteLines, .chars = 7}});
    notes->setVisibleRows(8)->setEmptyText("Keine abgeschlossenen Listen")->onRowChanged([this] { showLines(); });
    auto* lines = new Grid("grdPositionen", lines_, lineColumns(stock_, kind));
    setContent(ui::column({ui::grow(notes), ui::grow(lines)}));
    // Goes with the print command as its condition: without a current note there is no number,
    // date or receiver for print() to read.
    const auto chosen = [this] { return !notes_.eof(); };
    setbuttons(
        {{Cmd::Close, "zurück", "zurück"},
         {Cmd::Print, "Lieferschein drucken", "den gewählten Lieferschein drucken", [this] { print(); }, {}, chosen}});
    showNotes();
  }

 private:
  // Transfers store a target number that has to be resolved to a name. Returns already carry text:
  // tocfil is shown if it is filled, otherwise the supplier stored in the row itself.
  QString receiverOf(const Record& row) const {
    if (kind_ == ListKind::Transfer) return targetName(session(), row.value(TransferFields::tofil).toInt());
    const QString shown = row.value(ReturnFields::tocfil).toText();
    return shown.isEmpty() ? row.value(supplierField(stock_)).toText() : shown;
  }

  Condition ofBranch() const {
    Condition rows = StockFields::filiale == branch_;
    // The supplier narrows returns only. "Alle Lieferanten" is the text ReturnsWindow uses for its
    // entry without a certain supplier and passes on here, so the two texts must stay equal;
    // otherwise the window would look for a supplier of that name and list nothing.
    if (kind_ == ListKind::SupplierReturn && !supplier_.isEmpty() && supplier_ != "Alle Lieferanten")
      rows = rows && supplierField(stock_).is(supplier_);
    return rows;
  }

  void showNotes() {
    std::vector<Record> notes;
    // Date and receiver of a note come from the first row met with its number; later rows only
    // raise the count.
    for (const Record& row : session().rows<ListFields>(table_, ofBranch()).records()) {
      const QString number = row.value(ListFields::number).toText();
      auto note = std::ranges::find_if(notes, [&](const Record& n) { return n.value(ListFields::number) == number; });
      if (note == notes.end()) {
        Record added(notesTable_);
        added.assign({ListFields::number.to(number), ListFields::closed.to(row.value(ListFields::closed).toDate())});
        added.setValue(noteTo, receiverOf(row));
        notes.push_back(added);
        // push_back can move the vector's storage, which invalidates the iterator from the search,
        // so it is taken anew before the count is written through it.
        note = std::prev(notes.end());
      }
      // Only quantity transfers hold several pieces in a row. Two rows with 3 and 2 pieces under
      // one number show 5 there, while two rows of a return or of single items show 2.
      const qint64 pieces = kind_ == ListKind::Transfer && stock_.layout == Layout::Quantities
                                ? row.value(TransferFields::trans_stk).toInt()
                                : 1;
      note->setValue(noteLines, note->value(noteLines).toInt() + pieces);
    }
    // Numbers are text, so they are converted for sorting: 100 comes before 99, which a text
    // comparison would turn round. Text that is no number converts to 0.
    std::ranges::sort(notes, std::greater{},
                      [](const Record& n) { return n.value(ListFields::number).toText().toLongLong(); });
    notes_.setRecords(notes);
    notes_.first();
    // Called directly so that the lower grid matches the new notes even if there are none and no
    // row can become current.
    showLines();
  }

  // Keeps the branch and supplier condition beside the number, so these are the rows that
  // showNotes counted, and rows of another branch under the same number stay out. Without a
  // current note the result is empty.
  std::vector<Record> linesOfNote() const {
    if (notes_.eof()) return {};
    return session()
        .rows<ListFields>(table_, ofBranch() && ListFields::number == notes_.value(ListFields::number).toText())
        .records();
  }

  void showLines() {
    lines_.setRecords(linesOfNote());
    lines_.first();
    RefreshForm();
  }

  // Returns leave at once for their own report; what follows prints a transfer as a general list.
  // The global ::print needs its qualifier, because inside the class the plain name finds this
  // method.
  void print() {
    if (kind_ == ListKind::SupplierReturn) return printReturnNote();
    const QString number = notes_.value(ListFields::number).toText();
    const QString title = QString("Lieferschein Nr. %1").arg(number);
    const QString subtitle = QString("%1 vom %2 · von Filiale %3 %4 an %5")
                                 .arg(kind_ == ListKind::Transfer ? "Transfer" : "Retoure")
                                 .arg(formatDate(notes_.value(ListFields::closed).toDate()))
                                 .arg(branch_)
                                 .arg(branchName(session(), branch_))
                                 .arg(notes_.value(noteTo).toText());
    ::print(generalList(title, printedColumns(stock_, kind_), linesOfNote(), subtitle),
            Destination::asked("den Lieferschein"));
  }

  /// A return goes with the goods to the supplier, who reads it as a delivery note from the shop.
  void printReturnNote() {
    // Read once and used twice: for the printed rows and for the supplier, which is taken from the
    // first of them.
    const std::vector<Record> lines = linesOfNote();
    std::vector<ReportData> rows;
    for (const Record& line : lines) {
      const ReturnLine returned = returnLine(stock_, line);
      rows.push_back({{"artikel", returned.article},
                      {"lief_nr", returned.supplierNumber},
                      {"menge", returned.pieces},
                      {"lieferschein", returned.deliveryNote},
                      {"ek", returned.purchasePrice}});
    }
    // The check for an empty list comes first because front() on an empty vector is undefined. The
    // name is trimmed before it serves as the key for the supplier's record.
    const QString supplier = lines.empty() ? QString() : lines.front().value(supplierField(stock_)).toText().trimmed();
    const QString number = notes_.value(ListFields::number).toText();
    ReportData data{{"title", "Lieferschein Nr. " + number},
                    {"number", number},
                    {"date", notes_.value(ListFields::closed).toDate()}};
    // The lookup by short name may find no record, so the receiver text from the grid is passed
    // along with it.
    data.set("supplier", suppliers::supplierAddress(session().find<Firmen>(Firmen::kurzname.is(supplier)),
                                                    notes_.value(noteTo).toText()));
    ::print(Report{"return_note", data.set("rows", rows)}, Destination::asked("den Lieferschein"));
  }

  // A reference, not a copy: the object returned by stockOf must live at least as long as the
  // window.
  const Stock& stock_;
  ListKind kind_;
  qint64 branch_;
  QString supplier_;
  // Members are initialised in the order of their declaration. The two tables must stay above the
  // cursors, which are built from them, and below stock_, which listTable needs.
  TablePtr table_;
  TablePtr notesTable_;
  AnyCursor notes_;
  AnyCursor lines_;
};

// Fixes the list kind, since the kind in the arguments names the stock and not the sort of list.
class ClosedTransfersWindow : public ClosedListsWindow {
 public:
  explicit ClosedTransfersWindow(const windows::ClosedListArguments& arguments)
      : ClosedListsWindow(arguments, ListKind::Transfer) {}
};

class ClosedReturnsWindow : public ClosedListsWindow {
 public:
  explicit ClosedReturnsWindow(const windows::ClosedListArguments& arguments)
      : ClosedListsWindow(arguments, ListKind::SupplierReturn) {}
};

}  // namespace

// TransferWindow opens the first of these contracts and ReturnsWindow the second, each passing its
// stock kind and the branch it shows; the returns also pass the chosen supplier.
REGISTER_WINDOW(ClosedTransfersWindow, windows::TransferClosed);
REGISTER_WINDOW(ClosedReturnsWindow, windows::retourenclosed);

}  // namespace stock
