#pragma once

#include "data/cursor.h"
#include "frame/controls/grid_column.h"

struct PickOptions {
  /// The list starts on the first row whose seek column begins with this; typing in the list seeks in the same way.
  QString seek;
  /// Counted from 0.
  int seekColumn = 0;
  QString title = "Bitte auswählen...";
  /// For the German insurer form: shows the box "Zugehörige Arbeit / Material übernehmen" and keeps its state here.
  bool* llarbmat = nullptr;
};

/// The pick list over plain rows. Answers the position of the chosen one, from 0; nothing when cancelled.
std::optional<int> popupedit(const QStringList& captions, const std::vector<QStringList>& rows,
                             const PickOptions& options = {});
/// The pick list over a cursor, in its order and filter. True leaves the cursor on the chosen record, false where it
/// was.
bool popupedit(const AnyCursor& cursor, std::vector<GridColumn> columns, const PickOptions& options = {});

/// Shows all fields of a cursor's rows for inspection, and leaves it on the row that was current when the user closed.
void showbrowser(const AnyCursor& cursor, const QString& title = {});
/// The same with chosen columns.
void showbrowser(const AnyCursor& cursor, std::vector<GridColumn> columns, const QString& title);
