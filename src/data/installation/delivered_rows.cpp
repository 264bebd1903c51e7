#include "data/installation/delivered_rows.h"

#include "core/folder.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "data/database.h"
#include "data/installation/delivered_sheet.h"
#include "data/tables/frame/delivered.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/suppliers/lief_gl.h"

namespace {

/// Passwords are stored as the windows store them: those of the staff hashed, those that go to a supplier sealed.
Record withSecretsProtected(Record row) {
  const auto protect = [&](const FieldInfo& field, bool (*isProtected)(const QString&),
                           QString (*protection)(const QString&)) {
    const QString plain = row.value(field).toText();
    if (!plain.isEmpty() && !isProtected(plain)) row.setValue(field, protection(plain));
  };
  if (row.tablePtr() == tableOf<Employ>()) protect(Employ::em_pass, isPasswordHash, hashPassword);
  if (row.tablePtr() == tableOf<LiefGl>()) {
    for (const FieldInfo& field : {LiefGl::liefpass, LiefGl::liefpass2}) protect(field, isSealed, seal);
  }
  return row;
}

/// The blank records below the longest selection list, in which the shop enters its own entries.
constexpr qint64 spareListRecords = 40;

class RowDelivery {
 public:
  RowDelivery(Session& session, const Folder& delivery, Origin origin)
      : session_(session), delivery_(delivery), isSample_(origin == Origin::SampleShop) {}

  void addAll() {
    for (const auto& [folder, from] : foldersIn("rows")) {
      const TablePtr table = tableOfFolder(folder);
      for (const QString& name : folder.files({"*.csv"})) addRows(table, folder, from + name);
      addBlankRows(table, folder, from);
    }
    for (const auto& [folder, from] : foldersIn("lists")) addLists(tableOfFolder(folder), folder, from);
  }

 private:
  /// A folder of the delivery, and its name from the delivery's folder with a separator after it ("rows/kasse/").
  struct Sheets {
    Folder folder;
    QString from;
  };

  /// The folders in the delivery's folder of that name, in the order of their names.
  std::vector<Sheets> foldersIn(const QString& name) const {
    std::vector<Sheets> found;
    if (const std::optional<Folder> parent = delivery_.folder(name)) {
      for (const QString& below : parent->folders())
        if (const std::optional<Folder> folder = parent->folder(below))
          found.push_back({*folder, name + '/' + below + '/'});
    }
    return found;
  }

  /// An optional table comes into being with its delivered rows, be they none.
  TablePtr tableOfFolder(const Folder& folder) const {
    const TablePtr table = declaredTable(lastNameOf(folder.path()));
    if (!table) throw Error(QString("%1: Eine Tabelle dieses Namens gibt es nicht.").arg(folder.path()));
    if (table->optional) session_.database().createTable(table);
    return table;
  }

  /// Notes that a file's rows are taken, and answers how many of them were so before. The file is named by its way
  /// from the delivery's folder ("rows/kasse/kasse.csv").
  qint64 take(const QString& source, qint64 rows) {
    auto note = session_.find<Delivered>(Delivered::source == source && Delivered::sample == isSample_);
    if (!note) note = session_.insert(Row<Delivered>{Delivered::source.to(source), Delivered::sample.to(isSample_)});
    const qint64 before = (*note)[Delivered::taken];
    if (rows > before) session_.update(note->set(Delivered::taken, rows));
    return before;
  }

  void addRows(const TablePtr& table, const Folder& folder, const QString& source) {
    const std::vector<Record> rows = DeliveredSheet(folder, lastNameOf(source)).records(table);
    for (qint64 index = take(source, std::ssize(rows)); index < std::ssize(rows); ++index) {
      const Record row = withSecretsProtected(rows[index]);
      if (!isSample_ || !replaceBranch(row)) session_.insertRecord(row);
    }
  }

  /// The sample shop has its own idea of the delivered first branch.
  bool replaceBranch(const Record& row) {
    if (row.tablePtr() != tableOf<Filialen>()) return false;
    auto branch = session_.find<Filialen>(Filialen::fil_nr == row[Filialen::fil_nr]);
    if (!branch) return false;
    branch->copyFrom(row);
    session_.update(*branch);
    return true;
  }

  void addBlankRows(const TablePtr& table, const Folder& folder, const QString& from) {
    const std::optional<QByteArray> content = folder.readIfThere("blank.count", FileBound::list);
    if (!content) return;
    const qint64 count = content->trimmed().toLongLong();
    for (qint64 index = take(from + "blank.count", count); index < count; ++index) session_.insertRecord(Record(table));
  }

  /// Line k of a list goes into record k, unless the shop has an entry of its own there.
  void addLists(const TablePtr& table, const Folder& folder, const QString& from) {
    std::vector<Record> records = AnyQuery(session_.database(), table, {}).records();
    for (const QString& name : folder.files({"*.csv"})) {
      const DeliveredSheet sheet(folder, name);
      const std::vector<FieldInfo> fields = sheet.fieldsIn(*table);
      const std::vector<Record> lines = sheet.records(table);
      const qint64 count = std::ssize(lines);
      if (std::ssize(records) < count + spareListRecords) records.resize(count + spareListRecords, Record(table));
      for (qint64 index = take(from + name, count); index < count; ++index) {
        if (!records[index].value(fields.front()).isEmpty()) continue;
        for (const FieldInfo& field : fields) records[index].setValue(field, lines[index].value(field));
      }
    }
    for (Record& record : records) {
      if (record.recno() == 0) {
        session_.insertRecord(record);
      } else {
        session_.update(record);
      }
    }
  }

  Session& session_;
  Folder delivery_;
  bool isSample_;
};

}  // namespace

void addDeliveredRows(Session& session, const Folder& delivery, Origin origin) {
  Transaction transaction{session};
  RowDelivery(session, delivery, origin).addAll();
  transaction.commit();
}
