/*
 * Edits lists in which an entry's place is either the record that holds it or a number stored
 * beside it. EditedList belongs to the first sort: it takes the filled entries out of the table,
 * rearranges them and writes their values back from the top, so that the records stay where they
 * are and only their contents move. Text modules and insurer kinds belong to the second and are
 * renumbered through storeOrder(). Changes of several steps run in one transaction, and reading
 * inside it comes before writing.
 */
#include "frame/presets/preset_lists.h"

#include "core/text.h"
#include "data/tables/frame/kassen_sort.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/insurers/kadress.h"

EditedList::EditedList(Session& session, const Row<Feldvorgaben>& definition)
    : session_(&session), table_(declaredTable(definition[Feldvorgaben::poptabelle].trimmed())) {
  // A filled `zusammen` joins all definitions that carry the same text into one list with several
  // columns. A blank one leaves the given definition as the only column.
  const QString together = definition[Feldvorgaben::zusammen];
  const Rows<Feldvorgaben> definitions = isBlank(together)
                                             ? Rows<Feldvorgaben>{definition}
                                             : session.rows<Feldvorgaben>(Feldvorgaben::zusammen == together).all();
  for (const auto& row : definitions) {
    const QString name = row[Feldvorgaben::popdatfeld].trimmed();
    const FieldInfo* field = table_ ? table_->find(name) : nullptr;
    if (!field) throw Refusal(QString("Die Liste \"%1\" gibt es nicht.").arg(name));
    columns_.push_back({*field, row[Feldvorgaben::prescript].trimmed()});
  }
}

std::vector<Record> EditedList::records() const { return AnyQuery(session_->database(), table_, {}).heldRecords(); }

std::vector<Record> EditedList::filled(std::vector<Record> records) const {
  // A record is a gap only when all columns of the list are empty in it; one filled companion is
  // enough to keep it as an entry.
  std::erase_if(records, [this](const Record& row) {
    return std::ranges::all_of(columns_, [&](const Column& column) { return row.value(column.field).isEmpty(); });
  });
  return records;
}

/// The main window's link pictures are tied to record numbers, so the gaps between their addresses mean something.
bool EditedList::keepsPositions() const { return columns_.front().field.hash == Popdat::internet.hash; }

QStringList EditedList::entries() const {
  QStringList texts;
  for (const Record& row : filled(records())) {
    QStringList cells;
    for (const Column& column : columns_) {
      const Value& cell = row.value(column.field);
      if (column.field.type != FieldType::Memo && !cell.isEmpty()) cells << cell.display();
    }
    texts << cells.join("  ·  ");
  }
  return texts;
}

void EditedList::writeBack(const std::vector<Record>& entries) const {
  const Record blank(table_);
  // With records A, empty, C and the entries A and C, the records become A, C, empty. A list that
  // keeps its positions hands only its filled records to this loop, so its gaps are passed over
  // and stay.
  for (size_t next = 0; Record & row : keepsPositions() ? filled(records()) : records()) {
    // Once the entries are used up, the remaining records are emptied, otherwise the last entries
    // would stand in the list twice.
    const Record& source = next < entries.size() ? entries[next++] : blank;
    for (const Column& column : columns_) row.setValue(column.field, source.value(column.field));
    if (row.isChanged()) session_->update(row);
  }
}

void EditedList::move(int from, int to) const {
  Transaction transaction{*session_};
  // The positions count the filled entries, as entries() shows them, and not the records of the
  // table.
  std::vector<Record> entries = filled(records());
  if (moveElement(entries, from, to)) writeBack(entries);
  transaction.commit();
}

qint64 EditedList::store(qint64 recno, const FieldInfo& field, const Value& value) const {
  Transaction transaction{*session_};
  // Closing the gaps rewrites rows that another workstation may be storing at the same moment, so the whole list is
  // held before any of it is read.
  records();
  Record row = session_->findRecno(table_, recno).value();
  row.setValue(field, value);
  // Without its first column the entry is gone, so the companions are emptied too. Otherwise
  // filled() would still count the record as an entry and the gap would not close.
  if (field.hash == columns_.front().field.hash && row.value(field).isEmpty()) {
    for (const Column& column : columns_) row.setValue(column.field, Value::emptyOf(column.field.type));
  }
  session_->update(row);

  // Read again after the update, so that the new value takes part, and kept from before
  // writeBack(), because its record numbers name the places that the entries move into.
  const std::vector<Record> all = records();
  const std::vector<Record> entries = filled(all);
  writeBack(entries);
  transaction.commit();
  const auto entry = std::ranges::find(entries, recno, &Record::recno);
  // Entry number n ends up in record number n of the table. If records 5, 6 and 7 hold A, nothing
  // and C, a change to record 7 makes its entry the second one, so it now stands in record 6 and 6
  // is the answer.
  return entry == entries.end() || keepsPositions() ? recno : all[entry - entries.begin()].recno();
}

Rows<Memdat> textModules(const Session& session, const QString& kind) {
  return session.rows<Memdat>(Memdat::memart == kind).orderBy({Memdat::sortnum}).all();
}

qint64 addTextModule(Session& session, const QString& kind, const QString& name, int position) {
  Transaction transaction{session};
  const auto module = session.insert<Memdat>({Memdat::memart.to(kind), Memdat::membez.to(name.trimmed())});
  Rows<Memdat> modules = textModules(session, kind);
  // The new module has no chosen place yet, so it is looked up by its record number wherever the
  // sorting has put it. Then it moves to the wanted position; with four modules, the new one
  // included, -1 leads to position 3.
  const int inserted = int(std::ranges::find(modules, module.recno(), &Record::recno) - modules.begin());
  moveElement(modules, inserted, position < 0 ? int(modules.size()) - 1 : position);
  storeOrder(session, modules, Memdat::sortnum);
  transaction.commit();
  return module.recno();
}

void removeTextModule(Session& session, Row<Memdat> module) {
  // The table's first row also holds the SMS credit, which must outlive the module.
  const auto first = session.rows<Memdat>().first();
  if (!first || first->recno() != module.recno()) return session.remove(module);
  // Forced: removing empties the module whatever it says now.
  session.update(module.set(Memdat::memart, "").set(Memdat::membez, "").set(Memdat::memtext, ""), Force::Yes);
}

QStringList insurerKinds(const Session& session) {
  QStringList kinds;
  for (const auto& row : session.rows<KassenSort>().all()) kinds << row[KassenSort::kassart];
  for (const QString& kind : session.rows<Kadress>().distinct(Kadress::kassenart)) {
    // Cut to what `kassart` can hold, so that a longer kind equals its stored form and is not
    // listed a second time.
    kinds << kind.left(KassenSort::kassart.width).trimmed();
  }
  kinds.removeAll(QString());
  // The first occurrence stays, so the placed kinds keep their order: B, A from the first table
  // and A, C from the second give B, A, C.
  kinds.removeDuplicates();
  return kinds;
}

void storeInsurerKinds(Session& session, const QStringList& kinds) {
  Transaction transaction{session};
  // The kinds are stored on one workstation at a time, so that the rows they fill are made once.
  transaction.lock(LockTopics::insurerKinds, QString());
  // Read only under the lock, so that rows which another workstation has just added are counted
  // and not made again.
  Rows<KassenSort> rows = session.rows<KassenSort>().all();
  while (std::ssize(rows) < kinds.size()) rows.push_back(session.insert(Row<KassenSort>()));
  // Surplus rows get an empty kind, which insurerKinds() leaves out: with five rows and three
  // kinds the last two are emptied. The rows are not stored here, since storeOrder() writes the
  // kind along with the number.
  for (qsizetype index = 0; Row<KassenSort> & row : rows) row.set(KassenSort::kassart, kinds.value(index++));
  storeOrder(session, rows, KassenSort::kass_srt);
  transaction.commit();
}
