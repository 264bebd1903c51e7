#include "data/text_scan.h"

#include <QSqlQuery>

#include "data/engine/connection.h"
#include "data/engine/sql.h"
#include "data/engine/stored_rows.h"

namespace {

constexpr qint64 portionSize = 2000;
/// More than a screen of hits, and few enough to be read at once.
constexpr size_t firstPortion = 60;
constexpr size_t indexedPortion = 1000;
/// A trigram needs three characters.
constexpr qsizetype shortestIndexed = 3;

bool isIndexed(const FieldInfo& field) { return field.type != FieldType::Blob && field.type != FieldType::Logical; }

/// For a LIKE that takes the text as it stands.
QString literalPattern(QString text) {
  text.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
  return '%' + text + '%';
}

/// The rows whose indexed text holds the text, ascending, at most `limit` unless it is 0; of each the columns of
/// `selectList`, the record number first. The trigram index of the container also lets through other letter cases, so
/// the text is compared again; the server's LIKE compares itself. The container's index gives its rows in order, so
/// they need no sorting.
Sql hitsQuery(const Connection& connection, const Layout& layout, const QString& form, const QString& selectList,
              qint64 limit) {
  const QString column = quotedName(DerivedColumn::fullTextName);
  const QString index = quotedName(DerivedColumn::textIndexName(layout.storedName));
  const QString portion = limit > 0 ? " LIMIT " + QString::number(limit) : QString();
  return connection.isServer() ? Sql("SELECT " + selectList + " FROM " + layout.name + " WHERE " + column +
                                         " LIKE ? AND _deleted = 0 ORDER BY _recno" + portion,
                                     {literalPattern(form)})
                               : Sql("SELECT " + selectList + " FROM (SELECT t.* FROM " + index + " JOIN " +
                                         layout.name + " AS t ON t._recno = " + index + ".rowid WHERE " + index +
                                         " MATCH ? AND t._deleted = 0 AND instr(t." + column + ", ?) > 0 ORDER BY " +
                                         index + ".rowid" + portion + ")",
                                     {'"' + QString(form).replace('"', "\"\"") + '"', form});
}

/// For a caseless LIKE. Any one character stands for what the engines cannot fold, for the shop's decimal
/// separator and for the marks of LIKE itself.
QString patternOf(const QString& text) {
  QString pattern;
  for (const char32_t letter : text.toUcs4()) {
    const bool isPlain = letter < 128 && !QStringView(u"%\\,").contains(QChar(letter));
    pattern += isPlain ? QChar(letter) : QChar('_');
  }
  return '%' + pattern + '%';
}

/// A column as the shop writes it.
QString shownTerm(const QString& column, const FieldInfo& field, bool onServer) {
  switch (field.type) {
    case FieldType::Integer: return "CAST(" + column + " AS TEXT)";
    case FieldType::Decimal:
      return (onServer ? QString("CAST(round(%1, %2) AS TEXT)") : QString("printf('%.' || %2 || 'f', %1)"))
          .arg(column)
          .arg(field.decimals);
    case FieldType::Date:
    case FieldType::DateTime:
      return QString("(substr(%1, 9, 2) || '.' || substr(%1, 6, 2) || '.' || substr(%1, 1, 4) || substr(%1, 11, 9))")
          .arg(column);
    default: return column;
  }
}

bool canHold(FieldType type, const QString& text) {
  static const QRegularExpression whole("^-?[0-9]*$"), fraction("^-?[0-9]*[.,]?[0-9]*$"), moment("^[0-9.: ]*$");
  if (isTextual(type)) return true;
  return (type == FieldType::Integer ? whole : type == FieldType::Decimal ? fraction : moment).match(text).hasMatch();
}

/// Empty when none of the fields can show the text.
Sql mayShow(const Layout& layout, const std::vector<FieldInfo>& fields, const QString& text, bool onServer) {
  const Sql pattern = parameter(patternOf(text));
  Sql test;
  for (const FieldInfo& field : fields) {
    if (!canHold(field.type, text)) continue;
    const QString& column = layout.column(field);
    const bool isNumber = field.type == FieldType::Integer || field.type == FieldType::Decimal;
    // Most fields are empty, and to see that costs the least.
    const QString filled = column + (isNumber ? " <> 0" : " <> ''");
    const QString shown = shownTerm(column, field, onServer);
    test.add(" OR ", Sql('(' + filled + " AND " + shown + (onServer ? " ILIKE " : " LIKE ")) + pattern + ")");
  }
  return test;
}

/// Reads the rows of a result, whole or as rows of the table that the caller keeps, of which only the fields that the
/// searched table has are read; the others stay empty.
class Reader {
 public:
  Reader(const Layout& layout, TablePtr kept) : layout_(layout), kept_(std::move(kept)) {
    if (!kept_) return;
    for (const FieldInfo& field : kept_->fields()) {
      const bool isRead = layout.table->indexOf(field) >= 0;
      columns_.push_back(isRead ? ++read_ : 0);
      if (isRead) selectList_ += ", " + layout.column(field);
    }
  }

  QString selectList() const { return kept_ ? "_recno" + selectList_ : layout_.selectList; }

  Record recordOf(const QSqlQuery& result) const {
    if (!kept_) return layout_.recordOf(result);
    QList<Value> values;
    values.reserve(qsizetype(columns_.size()));
    const std::vector<FieldInfo>& fields = kept_->fields();
    for (size_t field = 0; field < fields.size(); ++field) {
      const int column = columns_[field];
      values.emplaceBack(column > 0 ? fromStorage(result.value(column), fields[field])
                                    : Value::emptyOf(fields[field].type));
    }
    return {kept_, result.value(0).toLongLong(), std::move(values)};
  }

 private:
  const Layout& layout_;
  TablePtr kept_;
  /// For each field of `kept_`, its column in the result; 0 for one that the table lacks.
  std::vector<int> columns_;
  int read_ = 0;
  QString selectList_;
};

}  // namespace

void scanForText(Database& database, const TablePtr& table, const std::vector<FieldInfo>& fields, const QString& text,
                 const std::function<bool(const std::vector<Record>&, int)>& visit, const TablePtr& kept) {
  const auto layout = StoredRows(database, table).layout();
  const Sql test = mayShow(*layout, fields, text, database.isServer());
  if (test.text.isEmpty()) return;
  const Reader reader(*layout, kept);
  const qint64 last = database.connection().readInt("SELECT MAX(_recno) FROM " + layout->name);
  const QString select = "SELECT " + reader.selectList() + " FROM " + layout->name +
                         " WHERE _recno > ? AND _recno <= ? AND _deleted = 0 AND (";
  for (qint64 done = 0; done < last; done += portionSize) {
    std::vector<Record> candidates;
    database.connection().read(Sql(select, {done, done + portionSize}) + test + ") ORDER BY _recno",
                               [&](const QSqlQuery& result) { candidates.push_back(reader.recordOf(result)); });
    if (!visit(candidates, int(std::min(done + portionSize, last) * 100 / last))) return;
  }
}

QString indexedText(const Record& row) {
  QStringList lines;
  for (const FieldInfo& field : row.table().fields()) {
    const Value& value = row.value(field);
    if (isIndexed(field) && !value.isEmpty()) lines << indexedForm(value.display(field.decimals));
  }
  return lines.join('\n');
}

QString indexedForm(const QString& text) { return text.trimmed().toCaseFolded(); }

bool indexServes(const TableDef& table, const QString& text) {
  return table.fullText && indexedForm(text).toUcs4().size() >= shortestIndexed;
}

void findIndexed(Database& database, const TablePtr& table, const QString& text,
                 const std::function<bool(const std::vector<Record>&, int)>& visit, const TablePtr& kept) {
  const auto layout = StoredRows(database, table).layout();
  const Reader reader(*layout, kept);
  const QString form = indexedForm(text);
  Connection& connection = database.connection();
  const qint64 last = connection.readInt("SELECT MAX(_recno) FROM " + layout->name);
  const auto share = [&](const std::vector<Record>& hits) {
    return hits.empty() ? 100 : int(hits.back().recno() * 100 / std::max(last, qint64(1)));
  };
  std::vector<Record> hits;
  const auto keep = [&](const QSqlQuery& result) { hits.push_back(reader.recordOf(result)); };
  // The first screen of hits alone, so that the engine need not find all of them first.
  connection.read(hitsQuery(connection, *layout, form, reader.selectList(), qint64(firstPortion)), keep);
  if (hits.size() < firstPortion) {
    visit(hits, 100);
    return;
  }
  const qint64 after = hits.back().recno();
  if (!visit(hits, share(hits))) return;
  // The rest in one statement, so that each hit is read once, handed on a portion at a time. A condition on the record
  // number would lead the server to go through all rows in their order instead of asking the index.
  hits.clear();
  bool isStopped = false;
  connection.read(hitsQuery(connection, *layout, form, reader.selectList(), 0), [&](const QSqlQuery& result) {
    if (isStopped) return;
    Record hit = reader.recordOf(result);
    if (hit.recno() <= after) return;
    hits.push_back(std::move(hit));
    if (hits.size() < indexedPortion) return;
    isStopped = !visit(hits, share(hits));
    hits.clear();
  });
  if (!isStopped) visit(hits, 100);
}

Sql indexedQuery(Database& database, const TablePtr& table, const QString& text) {
  return hitsQuery(database.connection(), *StoredRows(database, table).layout(), indexedForm(text), "_recno", 0);
}

bool siftIsExact(const QString& text) {
  // No number or date can show a letter, and both engines fold plain letters as the program does.
  static const QRegularExpression words("^[A-Za-z -]*[A-Za-z][A-Za-z -]*$");
  return words.match(text).hasMatch();
}
