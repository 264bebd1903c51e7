/*
 * Edits the table behind a mail merge in a modal window. The constructor opens the rows, holds the
 * file as in use and applies the stored layout to the grid. Commands that change rows run through
 * one wrapper, which checks for system tables first and stores afterwards; leaving a row stores
 * too. Sorting and moving columns only change the state in memory, and Save writes that to the
 * layout file together with the rows. Grid column 0 is the mark, so a data field stands one column
 * further right than its place in dataFields.
 */
#include <QHeaderView>

#include "core/files_in_use.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/excel_export.h"
#include "frame/access/access.h"
#include "frame/contracts/messaging.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "messaging/mailmerge/rules/data_source.h"
#include "messaging/mailmerge/rules/data_source_edits.h"
#include "messaging/mailmerge/windows/data_source_files.h"
#include "messaging/mailmerge/windows/excel_copy.h"

namespace messaging {
namespace {

/// Shows the rows of a data source, with the marked ones in red, and marks, sorts, matches and removes them. The rows
/// are written back whole by "speichern".
class DataSourceEditor : public Form {
 public:
  explicit DataSourceEditor(const windows::DataSourceChoice& source)
      : Form({.name = "wEditMail", .caption = "Selektion bearbeiten", .modal = true}), path_(source.path) {
    // Without a path rows_ stays closed: the window still opens, but its commands are disabled and
    // its counters show 0.
    if (!path_.isEmpty()) {
      rows_ = openDataSource(path_);
      // While it is open here, no other action appends it to itself or writes it.
      held_.emplace(path_);
    }
    if (!path_.isEmpty() && hasLayout(path_)) {
      // Read before the grid is set up, because restoring the column order and the sorting both
      // work from layout_.
      layout_ = readLayout(path_);
      sortCaption_ = layout_.order.isEmpty() ? "keine" : sortCaptionOf(layout_);
    }
    grid_ = new Grid("grdSelektion");
    if (rows_.isOpen()) {
      grid_->setSource(rows_, columns());
      setMainTable(rows_);
    }
    restoreColumnOrder();
    restoreHeaderOrder();
    grid_->setRowLook([](const Record& row) {
      return CellLook{.text = row.value(markField).toBool() ? QColor(255, 0, 0) : QColor(0, 0, 0)};
    });
    grid_->onHeaderClicked([this](const HeaderClick& click) { sortByHeader(click); });
    // finishEditing comes first, so that the text of the open cell is in the row before it is
    // stored. If it fails, nothing is stored and the answer is false.
    grid_->onLeavingRow([this] { return grid_->finishEditing() && guarded([this] { storeRows(); }); });
    setContent(ui::column({ui::row({commands(), ui::stretch()}), ui::grow(grid_), statusLine()}));
    setbuttons({{Cmd::Save, "speichern", "Speichern"},
                {Cmd::Prior, "", "Vorheriger Datensatz", {}, {}, [this] { return rows_.isOpen(); }},
                {Cmd::Next, "", "Nächster Datensatz", {}, {}, [this] { return rows_.isOpen(); }},
                {Cmd::Back, "zurück", "abbrechen"}});
  }

 private:
  std::vector<GridColumn> columns() {
    std::vector<GridColumn> columns = {{.caption = "M", .field = markField, .editable = true, .headerTip = "Markiert"}};
    for (const FieldInfo& field : dataFields(rows_)) {
      const QString name = field.name;
      // "NAME_A" becomes the caption "Name_a"; the field itself keeps its name.
      columns.push_back({.caption = name.left(1).toUpper() + name.mid(1).toLower(), .field = field, .editable = true});
    }
    return columns;
  }

  /// The columns stand where the layout file puts them; their widths follow their content.
  void restoreColumnOrder() {
    QHeaderView* header = grid_->horizontalHeader();
    for (const EditorLayout::Column& stored : layout_.columns) {
      for (int column = 1; column < int(grid_->columns().size()); ++column) {
        const auto& field = grid_->columns()[size_t(column)].field;
        // Position 0 is the place of the mark column, so stored positions of 0 or less are passed
        // over, as are fields that the table doesn't have.
        if (!field || QString(field->name) != stored.name || stored.position <= 0) continue;
        // moveSection wants visual places, and each move shifts other columns, so the current
        // place is asked for every time. The target is capped at the last column: position 12
        // among 8 columns becomes 7.
        header->moveSection(header->visualIndex(column), std::min(stored.position, header->count() - 1));
      }
    }
  }

  /// A header's order stored in the layout file is taken up again, in the direction it had.
  void restoreHeaderOrder() {
    // "sortindex" stands for an order from the sort dialog. It is no field name, so there is no
    // header to mark for it.
    if (!rows_.isOpen() || layout_.order.isEmpty() || layout_.order == "sortindex") return;
    const std::vector<FieldInfo> fields = dataFields(rows_);
    for (size_t place = 0; place < fields.size(); ++place) {
      if (QString(fields[place].name).compare(layout_.order, Qt::CaseInsensitive) != 0) continue;
      rows_.sortBy({SortKey(fields[place], layout_.descending)});
      rows_.first();
      // The added 1 skips the mark column: the field at place 0 is shown in grid column 1.
      grid_->showSorted(int(place) + 1, layout_.descending ? Direction::Descending : Direction::Ascending);
      sortCaption_ = grid_->columns()[place + 1].caption;
    }
  }

  QWidget* commands() {
    // Wraps an action that changes the rows. The check for system tables has to come before the
    // action, and storeRows after it writes only if changes are pending. "Sortieren" and the Excel
    // export are plain buttons, without this check and without storing.
    const auto changing = [this](const QString& name, const QString& caption, const QString& tip,
                                 std::function<void()> action) {
      return ui::button(name, caption,
                        [this, action] {
                          if (refusedAsSystemTable()) return;
                          action();
                          storeRows();
                        })
          ->tip(tip)
          ->enabledWhen([this] { return rows_.isOpen(); });
    };
    return ui::table(
        {{changing("cmdMark", "Markieren", "Aktuellen Datensatz markieren", [this] { setMark(rows_, true); }),
          changing("cmdDemark", "Demarkieren", "Aktuellen Datensatz demarkieren", [this] { setMark(rows_, false); }),
          changing("cmdMarkAll", "Alle Markieren", "Alle Datensätze markieren", [this] { markAll(rows_, true); }),
          changing("cmdDemarkAll", "Alle Demarkieren", "Alle Datensätze demarkieren",
                   [this] { markAll(rows_, false); }),
          changing("cmdBereich", "Bereich", "Bereich angeben",
                   [this] {
                     // The dialog's answer isn't read. What counts is whether rows_ has changes
                     // afterwards, which storeRows finds out.
                     DoFormRetVal(windows::bereich, {windows::RangeArguments::Page::Marking, rows_});
                   }),
          changing("cmdDoppelte", "Doppelte", "Doppelte Datensätze markieren", [this] { duplicates(); })},
         {changing("cmdFamilie", "Familie", "Familienabgleich", [this] { families(); }),
          ui::button("cmdSort", "Sortieren", [this] { sort(); })->tip("Sortieren")->enabledWhen([this] {
            return rows_.isOpen();
          }),
          changing("cmdAppend", "Anfügen aus", "Anfügen aus", [this] { append(); }),
          changing("cmdDelete", "löschen", "Markierte Datensätze löschen!", [this] { removeMarked(); }),
          ui::button("cmdExcel", "Export to XLS", [this] { exportToExcel(); })
              ->tip("Excel Export ")
              ->enabledWhen([this] { return rows_.isOpen(); })}});
  }

  // The labels get functions and not numbers, so they can follow the rows. The unmarked count is
  // the difference: 120 rows with 15 marked show 105. Past the last row the record number is 0.
  QWidget* statusLine() {
    const auto count = [](std::function<qint64()> value) {
      return ui::label()->showing([value] { return QString::number(value()); });
    };
    const auto total = [this] { return rows_.isOpen() ? qint64(rows_.records().size()) : 0; };
    const auto marked = [this] { return rows_.isOpen() ? markedCount(rows_) : 0; };
    return ui::row({"Sortierreihenfolge:", ui::label()->named("lblSortValue")->showing([this] { return sortCaption_; }),
                    ui::space(16), "Datensatz:", ui::label()->showing([this] {
                      return QString::number(rows_.isOpen() && !rows_.eof() ? rows_.recno() : 0);
                    }),
                    ui::space(16), "Demarkiert:", count([=] { return total() - marked(); }), ui::space(16),
                    "Markiert:", count(marked), ui::space(16), "Datensätze Gesamt:", count(total), ui::stretch(),
                    ui::label("Datei: " + path_)});
  }

  static QString sortCaptionOf(const EditorLayout& layout) {
    // For the dialog's order the entries are joined, so "plz" and "ort" show as "plz+ort";
    // otherwise the order is the field name itself.
    return layout.order == "sortindex" ? layout.sortEntries.join('+') : layout.order;
  }

  // Goes by the file name alone, without folder, ending or case: a STAMM.DBF in any folder is
  // refused. The answer true stops the command before its action runs.
  bool refusedAsSystemTable() const {
    const QString name = stemOf(path_).toLower();
    if (name != "stamm" && name != "auftrag" && name != "cauftrag") return false;
    refuse(name.toUpper() + " ist eine systemrelevante Datei und kann daher nicht bearbeitet werden!");
    return true;
  }

  void duplicates() {
    if (!confirm(DOPPABGLEICH_LOC, DELETEWARN_LOC, Answer::No)) return;
    markDuplicates(rows_);
  }

  void families() {
    if (!confirm(FAMABGLEICH_LOC, DELETEWARN_LOC, Answer::No)) return;
    matchFamilies(rows_);
    informBriefly("Familienabgleich wurde durchgeführt.", 5000);
  }

  void sort() {
    const auto sorted = DoFormRetVal(windows::sortmail, {rows_});
    if (!sorted) return;
    // Only noted in layout_; the file gets it with Save. A dialog that was cancelled leaves the
    // old order and caption.
    layout_.order = "sortindex";
    layout_.sortEntries = sorted->entries;
    layout_.descending = sorted->descending;
    sortCaption_ = sorted->expression;
    // The order may consist of several entries, so -1 names no single column as the sorted one.
    grid_->showSorted(-1);
  }

  void sortByHeader(const HeaderClick& click) {
    // The mark column has no entry in dataFields, and subtracting 1 from 0 would give an index out
    // of range.
    if (click.column == 0) return;
    const FieldInfo field = dataFields(rows_)[size_t(click.column - 1)];
    // The left button sorts descending, any other ascending.
    const bool descending = click.button == Qt::LeftButton;
    rows_.sortBy({SortKey(field, descending)});
    rows_.first();
    grid_->showSorted(click.column, descending ? Direction::Descending : Direction::Ascending);
    layout_.order = field.name;
    // Emptied so that the entries of an earlier dialog sort aren't saved beside a header's order.
    layout_.sortEntries = {};
    layout_.descending = descending;
    sortCaption_ = grid_->columns()[size_t(click.column)].caption;
  }

  void append() {
    const QString other = chooseMailMergeFile("Datenquellen", "dbf", "Anfügen aus", "Anfügen", "Datei bereits geöffnet",
                                              "Datensätze hinzufügen");
    if (other.isEmpty()) return;
    appendFrom(rows_, other);
    writeBack();
  }

  void removeMarked() {
    if (!confirm(DELETEMARK_LOC, DELETEWARN_LOC, Answer::No)) return;
    // withoutMarked yields a new cursor. The grid and the form's main table were set to the old
    // one, so both have to be given the new rows.
    rows_ = withoutMarked(rows_);
    writeBack();
    grid_->setSource(rows_);
    setMainTable(rows_);
  }

  void exportToExcel() {
    if (!granted("excelexport")) return;
    copyToExcel(rows_, path_, ExcelTarget::Editor);
  }

  /// The file follows every row that is left and every operation, so that "zurück" loses at most the row at hand.
  void storeRows() {
    if (rows_.isOpen() && rows_.hasChanges()) writeBack();
  }

  /// Appending and removing leave no pending change behind, so they write the rows themselves.
  void writeBack() {
    // The file is written before the changes are taken as done. If writing throws, they stay
    // pending and the next storeRows tries again.
    storeDataSource(path_, rows_);
    rows_.newtableupdate();
  }

  // Without open rows there is nothing to save and the answer is true. An entry that can't be
  // finished stops the saving before anything is written.
  bool Save() override {
    if (!rows_.isOpen()) return true;
    if (!grid_->finishEditing()) return false;
    // The column list is rebuilt from the header as it stands now. The loop starts at 1 because
    // the mark column isn't stored, yet it counts in visualIndex: with the mark in front, the
    // first data column has position 1.
    layout_.columns.clear();
    const QHeaderView* header = grid_->horizontalHeader();
    for (int column = 1; column < int(grid_->columns().size()); ++column) {
      layout_.columns.push_back(
          {grid_->columns()[size_t(column)].field->name, header->visualIndex(column), header->sectionSize(column)});
    }
    writeLayout(path_, layout_);
    // Unlike storeRows, this writes the rows even if no change is pending.
    storeDataSource(path_, rows_);
    rows_.newtableupdate();
    return true;
  }

  // Leaves without calling Save, so a new sorting or column order is dropped, while rows already
  // stored stay written.
  void tsback() override { Release(); }

  QString path_;
  // Empty when there is no path to hold. Members are destroyed in reverse order, so the file stays
  // held until rows_ is gone.
  std::optional<FileInUse> held_;
  AnyCursor rows_;
  EditorLayout layout_;
  QString sortCaption_ = "keine";
  Grid* grid_;
};

}  // namespace

REGISTER_WINDOW(DataSourceEditor, windows::editmail);

}  // namespace messaging
