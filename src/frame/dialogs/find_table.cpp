#include "frame/dialogs/find_table.h"

#include "frame/dialogs/progress.h"

namespace {

std::vector<FieldInfo> searchedFields(const FindTable& search) {
  std::vector<FieldInfo> fields = search.table->fields();
  std::erase_if(fields, [&](const FieldInfo& field) {
    if (field.type == FieldType::Blob || field.type == FieldType::Logical) return true;
    if (field.type == FieldType::Memo && search.lSkipMemos) return true;
    return !search.cFields.isEmpty() && !search.cFields.contains(field.name, Qt::CaseInsensitive);
  });
  return fields;
}

}  // namespace

FindTable::Outcome FindTable::DoFind(const Session& session, const std::function<void(const Record&)>& listfull) const {
  const QString wanted = cFindString.trimmed();
  if (!table || wanted.isEmpty()) return Outcome::Complete;
  const std::vector<FieldInfo> fields = searchedFields(*this);
  const AnyQuery rows(session.database(), table, {});
  const qint64 total = rows.count();
  qint64 done = 0;

  Progress progress(QString("Suche nach \"%1\"").arg(wanted), Progress::Escape::Stops);
  rows.forEachRecord([&](const Record& row) {
    const auto holdsText = [&](const FieldInfo& field) {
      const Value& value = row.value(field);
      return !value.isEmpty() &&
             value.display(field.decimals).contains(wanted, lMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    };
    if (std::ranges::any_of(fields, holdsText)) listfull(row);
    return progress.step(++done, total);
  });
  return progress.wasStopped() ? Outcome::PressEscape : Outcome::Complete;
}
