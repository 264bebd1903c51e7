/*
 * Edits the conditions of a recipient filter as rows of a working list in memory. The cells show
 * German captions while the rows hold codes, so columns translate in both directions. A finished
 * cell leads the input on, and choosing a criterion also sets the type and the example flag that
 * govern the value column. A listener on the cursor passes changes of the rows to keepInFile.
 * Replacing the cursor loses that listener, so new row sets go through setRows.
 */
#include "messaging/mailmerge/windows/criteria_grid.h"

#include "core/messages.h"
#include "frame/controls/grid.h"
#include "frame/controls/menu.h"
#include "frame/message_box.h"
#include "frame/ui.h"
#include "messaging/mailmerge/rules/data_source.h"
#include "messaging/mailmerge/windows/data_source_files.h"

namespace messaging {
namespace {

const QStringList links = {"UND", "ODER"};

// A code other than the two, including an empty one, leaves the cell blank. The column is editable
// only where the row has a code at all.
QString linkShown(const QString& code) { return code == ".OR." ? "ODER" : code == ".AND." ? "UND" : ""; }

// Looks the code up backwards in the list of comparisons. An unknown code, perhaps from a loaded
// file, is shown as it stands and not hidden.
QString comparisonShown(const QString& code) {
  for (const auto& [shown, stored] : comparisons()) {
    if (stored == code) return shown;
  }
  return code;
}

QStringList comparisonCaptions() {
  QStringList captions;
  for (const auto& [shown, code] : comparisons()) captions << shown;
  return captions;
}

}  // namespace

// The preselection comes as a function, because it is asked anew each time the criteria are listed
// or looked up.
CriteriaGrid::CriteriaGrid(Session& session, std::function<Preselection()> preselection)
    : session_(session), preselection_(std::move(preselection)), rows_(workingList<NewMail>({newFilterRow(true)})) {
  // The columns must stand in the order of the enum Column, since moveOn uses its value as the
  // column number; addRow also names columns 0 and 2 directly.
  grid_ = new Grid(
      "grdMailling", rows_,
      {{.caption = "Logisch",
        .field = NewMail::logisch,
        .value = [](const Record& row) { return Value(linkShown(row[NewMail::logisch])); },
        .chars = 7,
        .editable = [](const Record& row) { return !row[NewMail::logisch].isEmpty(); },
        .choices = links,
        .store =
            [this](const Value& shown) {
              rows_.setValue(NewMail::logisch, shown.toText() == "ODER" ? ".OR." : ".AND.");
            },
        .edited = [this] { moveOn(Column::Opening); }},
       {.caption = "KL",
        .field = NewMail::kl1,
        .chars = 4,
        .editable = true,
        .choices = QStringList{"", "(", "(("},
        .edited = [this] { moveOn(Column::Criterion); },
        .headerTip = "Klammer"},
       {.caption = "Feld",
        .field = NewMail::kriterium,
        .chars = 24,
        .stretch = true,
        .editable = true,
        .choices =
            [this](const Record&) {
              QStringList captions;
              for (const Row<Mailing>& criterion : offeredCriteria(session_, preselection_()))
                captions << criterion[Mailing::text].trimmed();
              return captions;
            },
        .edited = [this] { chooseCriterion(); }},
       {.caption = "Vergleich",
        .field = NewMail::bedingung,
        .value = [](const Record& row) { return Value(comparisonShown(row[NewMail::bedingung])); },
        .chars = 14,
        .editable = true,
        .choices = comparisonCaptions(),
        .store =
            [this](const Value& shown) {
              for (const auto& [caption, code] : comparisons()) {
                if (caption != shown.toText()) continue;
                rows_.setValue(NewMail::bedingung, code);
                // This comparison needs no value, so one entered earlier is cleared.
                if (caption == "nicht leer") rows_.setValue(NewMail::wergwert, "");
              }
            },
        .edited = [this] { moveOn(Column::Value); }},
       {.caption = "Vergleich mit",
        .field = NewMail::wergwert,
        .chars = 20,
        .stretch = true,
        .editable = true,
        .choices = [this](const Record& row) { return row[NewMail::auswahl] ? examplesOfRow() : QStringList(); },
        .freeText = true,
        .validate =
            [this](const Value& value) {
              // Only a criterion of type "datum" is checked, and an empty value passes. typedValue
              // is called just for its refusal, which is thrown on after the hint so that the grid
              // learns of it.
              if (rows_[NewMail::art] == "datum" && !value.toText().trimmed().isEmpty()) {
                try {
                  typedValue("datum", value.toText());
                } catch (const Refusal&) {
                  waitwindow("falsches Datum");
                  throw;
                }
              }
              return value;
            },
        .edited =
            [this] {
              // Only an example taken from the list leads on; a typed value may still grow.
              if (rows_[NewMail::auswahl] && examplesOfRow().contains(rows_[NewMail::wergwert].trimmed()))
                moveOn(Column::Closing);
            }},
       {.caption = "KL", .field = NewMail::kl2, .chars = 4, .editable = true, .choices = QStringList{"", ")", "))"}},
       {.button = [](const Record& row) { return row[NewMail::lastrow] ? QString(">>") : QString(); },
        .clicked = [this] { addRow(); }}});
  grid_->onRightClick([this](int) {
    Menu menu = {{"Weitere Filterbedingung", [this] { addRow(); }}};
    // The menu doesn't offer to delete the first row, so a set can't be emptied through it.
    if (rows_.recno() != rows_.records().front().recno())
      menu.push_back({"Bedingung löschen", [this] { removeRow(); }});
    popup(menu);
  });
  rows_.changed().listen(this, [this](AnyCursor::Change change) {
    // Moving to another row changes no content and needs no writing.
    if (change != AnyCursor::Change::Moved) keepInFile();
  });
  ui::fill(this, grid_);
}

QString CriteriaGrid::fileCaption() const {
  return "Filter Datei: " + (file_.isEmpty() ? QString("Unbennant") : file_);
}

std::optional<Row<Mailing>> CriteriaGrid::criterionOf(const QString& caption) const {
  // Searches only the criteria offered for the current preselection, so a caption that belongs to
  // another one gives nothing. Both sides are trimmed before comparing.
  for (const Row<Mailing>& criterion : offeredCriteria(session_, preselection_())) {
    if (criterion[Mailing::text].trimmed() == caption.trimmed()) return criterion;
  }
  return std::nullopt;
}

// Takes the type and the example flag from the catalogue into the row. A criterion has examples if
// its dbwo is filled or its type is "monat": "Monat" with an empty dbwo is stored as "monat" with
// auswahl true. With an unknown caption the row stays as it is and the input doesn't move on.
void CriteriaGrid::chooseCriterion() {
  const auto criterion = criterionOf(rows_[NewMail::kriterium]);
  if (!criterion) return;
  rows_.assign({NewMail::art.to((*criterion)[Mailing::art].trimmed().toLower()),
                NewMail::auswahl.to(!(*criterion)[Mailing::dbwo].trimmed().isEmpty() ||
                                    (*criterion)[Mailing::art].trimmed().toLower() == "monat")});
  moveOn(Column::Comparison);
}

void CriteriaGrid::moveOn(Column column) { grid_->editCell(int(column)); }

void CriteriaGrid::beginInput() {
  rows_.first();
  moveOn(Column::Opening);
}

QStringList CriteriaGrid::examplesOfRow() const {
  const auto criterion = criterionOf(rows_[NewMail::kriterium]);
  return criterion ? examplesOf(session_, *criterion) : QStringList();
}

void CriteriaGrid::addRow() {
  if (rows_[NewMail::kriterium].trimmed().isEmpty()) {
    waitwindow("Filter unvollständig");
    grid_->editCell(2);
    return;
  }
  // setValue works on the row at hand, so the flag that shows the ">>" button has to go before the
  // new row is appended.
  rows_.setValue(NewMail::lastrow, false);
  rows_.append(newFilterRow(false));
  rows_.newtableupdate();
  grid_->editCell(0);
}

void CriteriaGrid::removeRow() {
  if (!confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
  rows_.newtabledelete();
  // Forced: a working list in memory, which no other workstation writes.
  rows_.newtableupdate(Force::Yes);
  rows_.first();
}

// The listener and the grid are bound to the cursor, so both are set up again for the new list.
// file_ is set first: a change reported from here on then goes to the new file and not over the
// one loaded before.
void CriteriaGrid::setRows(const Rows<NewMail>& rows, const QString& file) {
  file_ = file;
  rows_ = workingList<NewMail>(rows);
  rows_.changed().listen(this, [this](AnyCursor::Change change) {
    if (change != AnyCursor::Change::Moved) keepInFile();
  });
  grid_->setSource(rows_);
  rows_.last();
}

void CriteriaGrid::renew() { setRows({newFilterRow(true)}, {}); }

std::optional<Preselection> CriteriaGrid::open() {
  const QString path = chooseMailMergeFile("Filter", "dbf", "Filterbedingung", "Öffnen");
  if (path.isEmpty()) return std::nullopt;
  // The file is read before anything is replaced. If reading throws, the old rows and their file
  // stay in place.
  const Rows<NewMail> rows = readFilterFile(session_, chosenTable(path));
  setRows(rows, path);
  return preselectionOf(session_, rows_.records());
}

void CriteriaGrid::saveAs() {
  const QString path = chooseMailMergeTarget("Filter", "dbf", "Filterbedingung");
  if (path.isEmpty()) return;
  rows_.newtableupdate();
  writeFilterFile(chosenTable(path, true), rows_.records());
  // Set only after the file has been written, so a failed write doesn't attach the rows to it.
  // Later changes go to this file.
  file_ = path;
}

void CriteriaGrid::keepInFile() {
  // Writes all rows anew, not just the changed one. Without a file the rows live only in memory.
  if (!file_.isEmpty()) writeFilterFile(chosenTable(file_, true), rows_.records());
}

bool CriteriaGrid::dropRowsWithoutCriterion() {
  const std::vector<Record> all = rows_.records();
  // Checked before anything is deleted, so a set without any criterion keeps its rows.
  if (std::none_of(all.begin(), all.end(),
                   [](const Record& row) { return !row.value(NewMail::kriterium).toText().trimmed().isEmpty(); }))
    return false;
  rows_.newtabledelete(NewMail::kriterium == "");
  // Forced: a working list in memory, which no other workstation writes.
  rows_.newtableupdate(Force::Yes);
  rows_.first();
  return true;
}

void CriteriaGrid::presetAllCustomers() {
  Row<NewMail> preset = newFilterRow(true);
  preset.assign({NewMail::kriterium.to("Anrede"), NewMail::bedingung.to("!="), NewMail::wergwert.to("no data")});
  // The blank row lasts only until the next call, which leaves the single condition "Anrede" !=
  // "no data". The empty file name keeps the preset from overwriting a filter file loaded before.
  setRows({newFilterRow(true), preset}, {});
  dropRowsWithoutCriterion();
}

}  // namespace messaging
