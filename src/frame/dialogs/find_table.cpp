/*
 * Searches a table in two steps: the full-text index or a scan supplies portions of candidate
 * rows, and `visit` checks them where needed and passes on the hits. The same callback moves the
 * progress window and ends the search when Esc is pressed.
 */
#include "frame/dialogs/find_table.h"

#include "data/text_scan.h"
#include "frame/dialogs/progress.h"

namespace {

std::vector<FieldInfo> searchedFields(const FindTable& search) {
  std::vector<FieldInfo> fields = search.table->fields();
  // Blobs and logicals are left out even when `cFields` names them, and so are memos under
  // `lSkipMemos`.
  std::erase_if(fields, [&](const FieldInfo& field) {
    if (field.type == FieldType::Blob || field.type == FieldType::Logical) return true;
    if (field.type == FieldType::Memo && search.lSkipMemos) return true;
    return !search.cFields.isEmpty() && !search.cFields.contains(field.name, Qt::CaseInsensitive);
  });
  return fields;
}

/// The fields of the row that the table holds, empty where the row lacks one.
Record partOf(const TablePtr& table, const Record& row) {
  // The values must follow the order of the target table's fields; the record number stays that of
  // the source row.
  QList<Value> values;
  values.reserve(qsizetype(table->fields().size()));
  for (const FieldInfo& field : table->fields())
    values << (row.has(field) ? row.value(field) : Value::emptyOf(field.type));
  return {table, row.recno(), std::move(values)};
}

}  // namespace

FindTable::Outcome FindTable::DoFind(const Session& session, const std::function<void(const Record&)>& listfull) const {
  const QString wanted = cFindString.trimmed();
  if (!table || wanted.isEmpty()) return Outcome::Complete;
  const std::vector<FieldInfo> fields = searchedFields(*this);
  const auto holdsText = [&](const Record& row) {
    return std::ranges::any_of(fields, [&](const FieldInfo& field) {
      const Value& value = row.value(field);
      // Compares the text as displayed, with the field's decimals, not the stored value.
      return !value.isEmpty() &&
             value.display(field.decimals).contains(wanted, lMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    });
  };

  // The index decides alone only if no field is excluded and the text has no line break; matching
  // case always needs the second look.
  const bool isIndexed = indexServes(*table, wanted);
  // Where the engine's choice is exact, a hit need not be looked at again, and only what the caller keeps is read.
  const bool isExact = !lMatchCase && kept &&
                       (isIndexed ? cFields.isEmpty() && !lSkipMemos && !wanted.contains('\n') : siftIsExact(wanted));
  Progress progress(QString("Suche nach \"%1\"").arg(wanted), Progress::Escape::Stops);
  const auto visit = [&](const std::vector<Record>& candidates, int percent) {
    for (const Record& row : candidates) {
      if (isExact) {
        listfull(row);
      } else if (holdsText(row)) {
        listfull(kept ? partOf(kept, row) : row);
      }
      // Asked after each row, so Esc also works within a portion; `portionDone` is then not called
      // for it.
      if (!progress.setProgressValue(percent)) return false;
    }
    if (portionDone) portionDone();
    return progress.setProgressValue(percent);
  };
  // Inexact candidates are read whole, because `holdsText` may need fields that `kept` lacks;
  // `partOf` cuts the hits down afterwards.
  const TablePtr read = isExact ? kept : nullptr;
  if (isIndexed) {
    findIndexed(session.database(), table, wanted, visit, read);
  } else {
    scanForText(session.database(), table, fields, wanted, visit, read);
  }
  return progress.wasStopped() ? Outcome::PressEscape : Outcome::Complete;
}
