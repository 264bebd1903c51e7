#pragma once

#include <QWidget>

#include "data/session.h"
#include "messaging/mailmerge/rules/filter_files.h"

class Grid;

namespace messaging {

/// The rows of a recipient filter in a grid, with the catalogue's criteria and examples, and the filter files they are
/// kept in. While a file is loaded, every change of the rows is written into it.
class CriteriaGrid : public QWidget {
 public:
  CriteriaGrid(Session& session, std::function<Preselection()> preselection);

  const Cursor<NewMail>& rows() const { return rows_; }
  /// The label "Filter Datei: ...".
  QString fileCaption() const;

  void addRow();
  void removeRow();
  /// A fresh set of one row; the file is forgotten.
  void renew();
  /// Loads a file and answers the preselection that its criteria belong to; nothing when none was chosen.
  std::optional<Preselection> open();
  void saveAs();
  /// Leaves only the rows with a criterion, unless none has one; answers whether any has.
  bool dropRowsWithoutCriterion();
  /// The filter for all customers whose salutation is not "no data".
  void presetAllCustomers();
  /// Puts the input into the opening brackets of the first row.
  void beginInput();

 private:
  /// The grid's columns; each choice leads the input on to the next one that is to be filled.
  enum class Column { Link, Opening, Criterion, Comparison, Value, Closing };

  void moveOn(Column column);
  void setRows(const Rows<NewMail>& rows, const QString& file);
  void keepInFile();
  void chooseCriterion();
  QStringList examplesOfRow() const;
  std::optional<Row<Mailing>> criterionOf(const QString& caption) const;

  Session& session_;
  std::function<Preselection()> preselection_;
  Cursor<NewMail> rows_;
  Grid* grid_;
  QString file_;
};

}  // namespace messaging
