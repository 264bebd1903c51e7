/*
 * Brings the tables of a database to the structure that the program declares, and answers how each
 * table is stored. `open` compares a fingerprint of the declarations with the ones noted in the
 * database and, when it is new, sends the tables through `extend` in one transaction. The table
 * `_tables` keeps a description of each table's fields, orders and columns, from which later
 * starts work out what is to be added. `known_` and `layouts_` mirror that in memory, so a change
 * of structure has to renew both, and a rollback has to undo it.
 */
#include "data/engine/schema.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include "data/database_words.h"
#include "data/engine/connection.h"
#include "data/engine/stored_rows.h"
#include "data/tables/common/commit_marks.h"

namespace {

/// Raised whenever the same declarations are to be stored differently, or every table is to be walked once more.
constexpr quint64 storageVersion = 4;
// The limit of the layout cache, which is emptied as a whole when it is reached.
constexpr size_t maxLayouts = 2000;

// The places in each array are a stored format that `tableFrom` reads by position, and the type
// goes in as its number: reordering either makes existing descriptions mean something else. Orders
// without plain keys are left out, and so are keys, defaults and unique keys, which come from the
// declaration alone.
QJsonObject described(const TableDef& table, const QStringList& columns) {
  QJsonArray fields;
  for (const FieldInfo& field : table.fields()) {
    fields.append(QJsonArray{field.name, int(field.type), field.width, field.decimals});
  }
  QJsonObject orders;
  for (const auto& order : table.orders) {
    QJsonArray keys;
    for (const SortKey& key : order.keys) keys.append(QJsonArray{key.field.name, key.descending});
    if (!keys.isEmpty()) orders[order.name] = keys;
  }
  QJsonObject description{{"fields", fields}, {"orders", orders}, {"columns", QJsonArray::fromStringList(columns)}};
  if (table.fullText) description["fullText"] = true;
  return description;
}

// Fields have to be added before the orders, whose keys are looked up among them; a key whose
// field is not found is passed over.
TablePtr tableFrom(const QString& name, const QJsonObject& description) {
  auto table = std::make_shared<TableDef>();
  table->name = name;
  table->fullText = description["fullText"].toBool();
  for (const QJsonValue field : description["fields"].toArray()) {
    table->addField(
        FieldInfo::named(field[0].toString(), FieldType(field[1].toInt()), field[2].toInt(), field[3].toInt()));
  }
  const QJsonObject orders = description["orders"].toObject();
  for (const QString& orderName : orders.keys()) {
    table->orders.push_back({orderName});
    for (const QJsonValue key : orders[orderName].toArray()) {
      if (const FieldInfo* field = table->find(key[0].toString()))
        table->orders.back().keys.emplace_back(*field, key[1].toBool());
    }
  }
  return table;
}

/// Whether `name` is an index that the program lays on `storedName` for an order or a key, named after its columns,
/// rather than the primary key's, the search index, or one that the engine or an administrator made.
bool isIndexOfAnOrder(const QString& name, const QString& storedName) {
  // For a table "auftrag", "_auftrag_3k9x" counts as such an index. The names from `layUniqueKeys`
  // do not, since their double underscore fails the pattern even where the beginning fits.
  static const QRegularExpression hash("^[0-9a-z]+$");
  const QString prefix = '_' + storedName.left(30) + '_';
  return name != DerivedColumn::textIndexName(storedName) && name.startsWith(prefix) &&
         hash.match(QStringView(name).mid(prefix.size())).hasMatch();
}

/// The table with whatever `other` has beyond it; the table itself when that is nothing.
TablePtr completed(const TablePtr& table, const TablePtr& other) {
  // Either side may be null; then the other is the answer.
  if (!table || !other || table == other) return table ? table : other;
  auto both = std::make_shared<TableDef>(*table);
  both->fullText = table->fullText || other->fullText;
  for (const FieldInfo& field : other->fields()) {
    if (both->indexOf(field) < 0) both->addField(field);
  }
  // An entry counts as present by its identity alone, so where both sides have the same field or
  // order in different forms, the one of `table` stays. That lets a declared order with new keys
  // win over the stored one.
  const auto addMissing = [](auto& own, const auto& others, auto identity) {
    for (const auto& entry : others) {
      if (std::ranges::count(own, identity(entry), identity) == 0) own.push_back(entry);
    }
  };
  const auto fieldOf = [](const auto& entry) { return entry.field.hash; };
  addMissing(both->orders, other->orders, [](const auto& order) { return order.name; });
  addMissing(both->keys, other->keys, fieldOf);
  addMissing(both->defaults, other->defaults, fieldOf);
  const auto fieldsOf = [](const TableDef::UniqueDef& unique) {
    QStringList names;
    for (const FieldInfo& field : unique.fields) names << field.name;
    return names;
  };
  addMissing(both->uniques, other->uniques, fieldsOf);
  const auto size = [](const TableDef& t) {
    return t.fields().size() + t.orders.size() + t.keys.size() + t.defaults.size() + t.uniques.size();
  };
  // Entries are only ever added, so equal sizes mean that nothing was missing.
  return size(*both) == size(*table) && both->fullText == table->fullText ? table : both;
}

}  // namespace

bool Schema::mayBeRenamed(const QString& declared) { return declared == "auftrag" || declared == "cauftrag"; }

Schema::Schema(Connection& connection, const DatabaseOptions& options) : connection_(connection) {
  // A table under its own name is no renamed one: the start passes both names, the delivered ones too.
  for (const auto& [declared, name] : {std::pair{"auftrag", options.Auf2Name}, {"cauftrag", options.Cauf2Name}}) {
    const QString stored = name.trimmed().toLower();
    if (!stored.isEmpty() && stored != declared) renamed_[declared] = stored;
  }
}

void Schema::open(const std::vector<TablePtr>& declared, Create create) {
  // The marks by which the outcome of a commit is known belong to every database, whatever else it holds.
  std::vector<TablePtr> tables = declared;
  if (std::ranges::none_of(tables, [](const TablePtr& table) { return table->name == tableOf<CommitMarks>()->name; }))
    tables.push_back(tableOf<CommitMarks>());
  // Entered before any check or `extend`, which complete a table with what is known under its
  // stored name.
  for (const TablePtr& table : tables) known_[storedName(table->name)] = table;
  const bool prepared = connection_.hasSqlTable("_tables");
  // The commit marks are left out of the count because they are in every database: one that holds
  // nothing else has no business data.
  const Sql business{"SELECT COUNT(*) FROM _tables WHERE name <> ?", {tableOf<CommitMarks>()->name}};
  // The count is read only when `_tables` exists, as the statement would fail without it.
  if (create == Create::No && (!prepared || connection_.readInt(business) == 0)) {
    throw DataError({DataFailure::NoBusinessData, connection_.place()});
  }
  connection_.requireTrigrams();
  requireRenamedTablesApart(tables);
  const qint64 fingerprint = fingerprintOf(tables);
  // A known fingerprint means that these declarations were carried out in full, so the start needs
  // no walk through the tables. `_fingerprints` is made in the same transaction as `_tables`, so
  // it can be read once that one is there.
  if (prepared && connection_.readInt({"SELECT COUNT(*) FROM _fingerprints WHERE value = ?", {fingerprint}}) > 0)
    return connection_.markCommits();
  // A database that is only now being set up has no earlier tables to mistake for the renamed
  // ones.
  if (prepared) {
    requireRenamedTables(tables);
    requireRenamedTablesOfTheirKind(tables);
  }

  // The progress window of long work goes also when it fails.
  const auto hideWork = qScopeGuard([] { showWork({}, 1, 1); });
  connection_.inOneTransaction([&] {
    // Two workstations that start a new version at once change the structure one after the other.
    connection_.lockKey("schema", {});
    connection_.execute("CREATE TABLE IF NOT EXISTS _tables (name TEXT PRIMARY KEY, description TEXT NOT NULL)");
    connection_.execute("CREATE TABLE IF NOT EXISTS _counters (name TEXT PRIMARY KEY, value BIGINT NOT NULL)");
    connection_.execute("CREATE TABLE IF NOT EXISTS _fingerprints (value BIGINT NOT NULL)");
    connection_.installFunctions();
    for (const TablePtr& table : tables) {
      // An optional table is not made here, only brought up to date where it already exists.
      if (!table->optional || has(storedName(table->name))) extend(storedName(table->name), table);
    }
    // A shop whose rows break a unique key is compared again at each start, until they are mended.
    if (conflicts_.empty()) connection_.write({"INSERT INTO _fingerprints VALUES (?)", {fingerprint}});
  });
  // Logged after the transaction, when the conflicts that `layUniqueKeys` gathered belong to a
  // structure that is stored.
  for (const KeyConflict& conflict : conflicts_) logDataNotice(wordedKeyConflict(conflict));
  connection_.markCommits();
}

// Stops a start whose setting for a renamed table does not fit the database. Otherwise `extend`
// would make an empty table under the expected name while the rows lie in another. When no table
// with such rows is found, the name is taken as new and the start goes on.
void Schema::requireRenamedTables(const std::vector<TablePtr>& tables) const {
  for (const TablePtr& table : tables) {
    const QString name = table->name.trimmed().toLower();
    if (!mayBeRenamed(name) || has(storedName(name))) continue;
    // A table that this program did not make has no structure it knows, and cannot be taken for orders.
    if (renamed_.contains(name) && connection_.hasSqlTable(renamed_[name]))
      refuseRenamed(name, DataFailure::RenamedTableNotOfOrders);
    const QString holder = tableWithRowsLike(*table);
    if (holder.isEmpty()) continue;
    throw DataError({renamed_.contains(name) ? DataFailure::RenamedTableMissing : DataFailure::UnrenamedTableMissing,
                     connection_.place(),
                     {name, storedName(name), holder}});
  }
}

void Schema::refuseRenamed(const QString& declared, DataFailure why, const QString& other) const {
  throw DataError({why, connection_.place(), {declared, renamed_[declared], other}});
}

// Refuses a new name that collides with another declared table. The first test finds a name that
// the program declares itself; the second finds both renamable tables sent to one name, such as
// "auftrag" and "cauftrag" both to "orders".
void Schema::requireRenamedTablesApart(const std::vector<TablePtr>& tables) const {
  for (const TablePtr& table : tables) {
    const QString name = table->name.trimmed().toLower();
    if (!renamed_.contains(name)) continue;
    for (const TablePtr& other : tables) {
      if (other == table) continue;
      // Named crosswise, each table would take the other's rows and keep the other's columns for good.
      if (other->name.trimmed().toLower() == renamed_[name])
        refuseRenamed(name, DataFailure::RenamedTableIsTheProgramsTable, other->name.trimmed().toLower());
      if (storedName(other->name) == renamed_[name])
        refuseRenamed(name, DataFailure::RenamedTableIsAnotherTable, other->name);
    }
  }
}

// Checks by its description that a table under a new name can serve as the declared one. Missing
// fields are allowed, since `extend` adds them, but a field of another type is not: its column
// exists already and would be kept as it is.
void Schema::requireRenamedTablesOfTheirKind(const std::vector<TablePtr>& tables) const {
  for (const TablePtr& table : tables) {
    const QString name = table->name.trimmed().toLower();
    if (!renamed_.contains(name) || !has(renamed_[name])) continue;
    const TablePtr stored = tableFrom(renamed_[name], description(renamed_[name]));
    const auto asDeclared = [&](const FieldInfo& field) {
      const FieldInfo* found = stored->find(field.name);
      return !found || found->type == field.type;
    };
    // Key fields have to be there already, not merely be free of contradiction as the other
    // fields.
    const bool keyed = std::ranges::all_of(table->keys, [&](const TableDef::KeyDef& key) {
      return stored->find(key.field.name) && asDeclared(key.field);
    });
    const bool ofItsKind = keyed && std::ranges::all_of(table->fields(), asDeclared);
    if (!ofItsKind) refuseRenamed(name, DataFailure::RenamedTableNotOfOrders);
  }
}

QString Schema::tableWithRowsLike(const TableDef& table) const {
  const qsizetype fields = std::ssize(table.fields());
  for (const QString& name : storedNames()) {
    const TablePtr stored = tableFrom(name, description(name));
    const auto shared =
        std::ranges::count_if(table.fields(), [&](const FieldInfo& field) { return stored->indexOf(field) >= 0; });
    // At least nine tenths of the fields must be shared, reckoned in whole numbers: of 40 fields
    // 36 are enough, while 35 give 350 < 360 and the table is passed over.
    if (shared * 10 < fields * 9) continue;
    // The inner limit lets the probe end at the first row, where a plain count would go through a
    // large table.
    if (connection_.readInt("SELECT COUNT(*) FROM (SELECT 1 FROM " + quotedName(name) + " LIMIT 1) AS probe") > 0) {
      return name;
    }
  }
  return {};
}

// Depends on the order of tables and fields as well as on their content; another order costs one
// more walk, no data. Defaults do not enter, and of a computed key only the name of its order
// does, so a change in how such a key is computed leaves the fingerprint as it was unless
// `storageVersion` is raised.
qint64 Schema::fingerprintOf(const std::vector<TablePtr>& tables) const {
  quint64 print = storageVersion;
  const auto mix = [&](quint64 number) { print = std::rotl((print ^ number) * 1099511628211ULL, 23); };
  const auto mixName = [&](const QString& name) { mix(FieldInfo::hashOf(name.toUtf8().constData())); };
  for (const TablePtr& table : tables) {
    mixName(storedName(table->name));
    mix(table->optional);
    mix(table->fullText);
    for (const FieldInfo& field : table->fields()) {
      // The parts are shifted to lie side by side: width 10 with 2 decimals adds 2560 + 32 to the
      // hash and the type.
      mix(field.hash + quint64(field.type) + (field.decimals << 4) + (field.width << 8));
    }
    for (const auto& key : table->keys) mix(key.field.hash);
    for (const auto& unique : table->uniques) {
      mixName("unique");
      for (const FieldInfo& field : unique.fields) mix(field.hash);
    }
    for (const auto& order : table->orders) {
      mixName(order.name);
      for (const SortKey& key : order.keys) mix(key.field.hash + key.descending);
    }
  }
  // Drops one bit, so that the number is never negative as a signed BIGINT.
  return qint64(print >> 1);
}

// Lookups go by the trimmed name in lower case, so spelling in a declaration does not matter; a
// table that is not renamed is stored under that same name.
QString Schema::storedName(const QString& tableName) const {
  const QString name = tableName.trimmed().toLower();
  return renamed_.value(name, name);
}

QStringList Schema::storedNames() const {
  QStringList names;
  connection_.read("SELECT name FROM _tables", [&](const QSqlQuery& row) { names << row.value(0).toString(); });
  names.sort();
  return names;
}

bool Schema::has(const QString& storedName) const {
  return connection_.readInt({"SELECT COUNT(*) FROM _tables WHERE name = ?", {storedName}}, Plan::Kept) > 0;
}

// Empty when the table is not listed, which `structure` and `extend` take to mean that it does not
// exist yet.
QJsonObject Schema::description(const QString& storedName) const {
  const Value json =
      connection_.readValue({"SELECT description FROM _tables WHERE name = ?", {storedName}}, {}, Plan::Kept);
  return QJsonDocument::fromJson(json.toBytes()).object();
}

// Null for a table that is not listed. Otherwise the declaration comes first and the stored
// description adds the fields that the database has beyond it.
TablePtr Schema::structure(const QString& storedName) const {
  const QJsonObject stored = description(storedName);
  return stored.isEmpty() ? nullptr : completed(known_.value(storedName), tableFrom(storedName, stored));
}

// Makes a table or adds what it lacks; no column is dropped, and a repeated call with the same
// declaration finds nothing to add. `fill` runs once the columns and the description are there,
// but before indexes and unique keys, so that its rows are checked by `layUniqueKeys` too.
void Schema::extend(const QString& storedName, const TablePtr& table, const std::function<void()>& fill) {
  // Names that begin with an underscore are kept for the program's own tables, such as `_tables`
  // and `_counters`.
  if (storedName.isEmpty() || storedName.startsWith('_')) {
    throw DataError({DataFailure::NotATableName, {}, {storedName}});
  }
  connection_.inOneTransaction([&] {
    // So a table made by name on two workstations at once comes into being once.
    connection_.lockKey("table", storedName);
    // Read only after the lock is held, so that it shows what another workstation has just added;
    // an earlier reading could lead to adding the same columns twice.
    const QJsonObject before = description(storedName);
    const TablePtr known = completed(table, known_.value(storedName));
    const TablePtr complete = before.isEmpty() ? known : completed(known, tableFrom(storedName, before));
    const QStringList present = before["columns"].toVariant().toStringList();
    // On the server a table made to be filled gets its key after the rows, with its indexes: laid in one pass over
    // them, where each row would otherwise be entered into the key's index as it comes.
    const bool keyAfterFill = fill && present.isEmpty() && connection_.isServer();
    const QStringList added = addColumns(storedName, *complete, present, keyAfterFill);
    connection_.keepRecordNumbersAbove(storedName);
    // The earlier entry is captured before it is replaced below. Without this, a rollback would
    // leave the program reading columns that the database no longer has.
    connection_.onRollback([this, storedName, earlier = known_.value(storedName)] {
      known_[storedName] = earlier;
      layouts_.clear();
    });
    known_[storedName] = known;
    // Layouts built before this point lack the new columns.
    layouts_.clear();

    const bool newDerived = std::ranges::any_of(added, [](const QString& column) { return column.startsWith('_'); });
    // Columns added to existing rows are empty at first, so the derived ones have to be computed
    // for the rows already there. A table made just now has none.
    if (!before.isEmpty() && newDerived) fillDerivedColumns({complete, *complete, storedName});
    // Columns are listed in the description separately from the fields, because the ones with an
    // underscore have no field of their own.
    const QJsonObject after = described(*complete, present + added);
    if (after != before)
      connection_.write(
          {"INSERT INTO _tables VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET description = excluded.description",
           {storedName, QString(QJsonDocument(after).toJson(QJsonDocument::Compact))}});
    if (fill) fill();
    if (keyAfterFill) connection_.execute("ALTER TABLE " + quotedName(storedName) + " ADD PRIMARY KEY (_recno)");
    QStringList laid;
    for (const Index& index : indexesOf(*complete, storedName)) {
      // SQLite ends every index with the record number by itself.
      connection_.execute("CREATE INDEX IF NOT EXISTS " + index.name + " ON " + quotedName(storedName) + " (" +
                          index.columns.join(", ") + (connection_.isServer() ? ", _recno)" : ")"));
      laid << index.name.mid(1, index.name.size() - 2);  // as the engine lists it
    }
    // Comes after the new indexes are laid, since whatever is not among `laid` counts as replaced.
    dropReplacedIndexes(storedName, laid);
    layUniqueKeys(storedName, *complete);
    if (complete->fullText) {
      showWork(workText(DataWork::TextIndex, storedName), 0, 1);
      connection_.keepTextIndex(storedName);
    }
  });
}

void Schema::dropReplacedIndexes(const QString& storedName, const QStringList& laid) {
  bool dropped = false;
  for (const QString& name : connection_.indexNames(storedName)) {
    if (laid.contains(name) || !isIndexOfAnOrder(name, storedName)) continue;
    // An order whose keys have changed has an index of its own now; the one it replaces would only make every write
    // of the table slower, and give the planner a choice that a new shop does not have.
    connection_.execute("DROP INDEX " + quotedName(name));
    dropped = true;
  }
  // A table is noted once, however many of its indexes were dropped. The note is taken back with
  // the transaction, which restores the indexes as well.
  if (!dropped || replacedIndexes_.contains(storedName)) return;
  replacedIndexes_ << storedName;
  connection_.onRollback([this, storedName] { replacedIndexes_.removeOne(storedName); });
}

// Returns the names of the columns it added, unquoted, as `extend` appends them to the
// description. With `keyLater` the record number gets no primary key here, and the caller has to
// add it after the rows.
QStringList Schema::addColumns(const QString& storedName, const TableDef& table, const QStringList& present,
                               bool keyLater) {
  QStringList added;
  QStringList definitions;
  const auto add = [&](const QString& name, FieldType type) {
    if (present.contains(name)) return;
    added << name;
    definitions << quotedName(name) + ' ' + connection_.columnType(type);
  };
  add("_deleted", FieldType::Logical);
  for (const DerivedColumn& column : derivedColumnsOf(table)) add(column.name, column.type);
  for (const FieldInfo& field : table.fields()) add(QString(field.name).toLower(), field.type);

  const QString name = quotedName(storedName);
  // No columns on record means that the table does not exist yet, so it is created whole.
  if (present.isEmpty()) {
    // In SQLite exactly this type makes the column the table's own row number, which needs no
    // index beside it.
    definitions.prepend(!connection_.isServer() ? "_recno INTEGER PRIMARY KEY"
                        : keyLater              ? "_recno BIGINT NOT NULL"
                                                : "_recno BIGINT PRIMARY KEY");
    connection_.execute("CREATE TABLE " + name + " (" + definitions.join(", ") + ')');
  } else {
    // One statement for each column, as SQLite adds no more than one at a time.
    for (const QString& definition : definitions) connection_.execute("ALTER TABLE " + name + " ADD " + definition);
  }
  return added;
}

// Rows that already break a unique key do not stop the start: they are gathered in `conflicts_`
// and the index is left out. While there are any, `open` notes no fingerprint, so the next start
// comes here again.
void Schema::layUniqueKeys(const QString& storedName, const TableDef& table) {
  const QString name = quotedName(storedName);
  for (const TableDef::UniqueDef& unique : table.uniques) {
    QStringList columns, fieldNames, same;
    for (const FieldInfo& field : unique.fields) {
      const QString column = quotedName(QString(field.name).toLower());
      columns << column;
      fieldNames << QString(field.name).toLower();
      same << "a." + column + " = b." + column;
    }
    const FieldInfo& first = unique.fields.front();
    // When the first field is a text, rows in which it is empty are exempt and may repeat. The
    // search for duplicates and the index have to use the same condition, or the index could fail
    // on rows that the search let pass.
    const QString filled = isTextual(first.type) ? columns.front() + " <> ''" : QString();
    const QString index = quotedName("_u_" + storedName.left(20) + "__" + fieldNames.join("__"));
    // An index that is there already proves the rows unique, which saves joining the table with
    // itself.
    if (connection_.indexNames(storedName).contains(index.mid(1, index.size() - 2))) continue;
    QList<qint64> breaking;
    // Three rows with the same key pair up six ways, hence DISTINCT, which names each of them
    // once. Testing only `a` for being filled is enough, since `b` has equal values. The list ends
    // at 20 rows, so it may not be complete.
    connection_.read("SELECT DISTINCT a._recno FROM " + name + " a JOIN " + name + " b ON " + same.join(" AND ") +
                         " AND a._recno <> b._recno" + (filled.isEmpty() ? "" : " WHERE a." + filled) +
                         " ORDER BY a._recno LIMIT 20",
                     [&](const QSqlQuery& row) { breaking << row.value(0).toLongLong(); });
    if (!breaking.isEmpty()) {
      conflicts_.push_back({storedName, fieldNames, breaking});
      continue;
    }
    connection_.execute("CREATE UNIQUE INDEX IF NOT EXISTS " + index + " ON " + name + " (" + columns.join(", ") + ')' +
                        (filled.isEmpty() ? "" : " WHERE " + filled));
  }
}

// Computes all derived columns anew for the stored rows, not only the ones just added, with one
// UPDATE for each row. It needs the columns to exist, so `extend` calls it after `addColumns`.
void Schema::fillDerivedColumns(const Layout& layout) {
  const QString work = workText(DataWork::DerivedColumns, layout.storedName);
  const qint64 total = connection_.readInt("SELECT COUNT(*) FROM " + layout.name);
  qint64 done = 0;
  forEachStoredRow(connection_, layout, [&](const Record& row, bool) {
    // Progress is shown at the first row and then once in 200, so that the display does not slow
    // the work.
    if (done++ % 200 == 0) showWork(work, done, total);
    Sql assignments;
    for (const DerivedColumn& column : layout.derived) {
      assignments.add(", ", {quotedName(column.name) + " = ?", {column.valueOf(row)}});
    }
    connection_.write(Sql("UPDATE " + layout.name + " SET ") + assignments + Sql(" WHERE _recno = ?", {row.recno()}));
  });
  showWork(work, total, total);
}

// Layouts are kept by the address of the table definition, so two definitions of one stored table,
// such as a part with fewer fields, each get their own.
std::shared_ptr<const Layout> Schema::layoutOf(const TablePtr& table) {
  if (const auto known = layouts_.find(table.get()); known != layouts_.end()) return known->second;
  const QString name = storedName(table->name);
  const TablePtr complete = structure(name);
  if (!complete) throw DataError({DataFailure::NoSuchTable, {}, {table->name}});
  // Callers that still hold a layout keep it alive through their shared pointer when the cache is
  // emptied, but it goes on describing the structure from which it was built.
  if (layouts_.size() >= maxLayouts) layouts_.clear();
  return layouts_[table.get()] = std::make_shared<Layout>(table, *complete, name);
}
