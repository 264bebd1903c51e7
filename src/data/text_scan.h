#pragma once

#include "data/row.h"

class Database;
struct Sql;

/// Goes through a table, in stored order, for the rows in which one of the fields may show a text in any letter case.
/// The engine sifts them out, which is many times quicker than reading every row; it lets a few too many through, so
/// the caller looks at each again, unless `siftIsExact`. `visit` gets them in portions with the share that is done, in
/// percent, also when a portion is empty; false from it stops. With `kept`, the candidates come as rows of that table,
/// and only those of its fields are read that the searched table has; the others are empty.
void scanForText(Database& database, const TablePtr& table, const std::vector<FieldInfo>& fields, const QString& text,
                 const std::function<bool(const std::vector<Record>& candidates, int percent)>& visit,
                 const TablePtr& kept = nullptr);

/// What the full-text index holds of a row: each field that a search may look at (neither a logical nor a blob), as
/// the shop writes it, caseless, one on each line.
QString indexedText(const Record& row);
/// The text as a search looks for it in `indexedText`.
QString indexedForm(const QString& text);

/// Whether a table's full-text index can serve a search for the text: it needs three letters or more.
bool indexServes(const TableDef& table, const QString& text);

/// Goes through a full-text table, in stored order, for the rows whose indexed text holds the text, trimmed. The first
/// screen of hits comes from a statement of its own, so that it can be shown at once; the rest come from one statement
/// and are handed on in portions. A row is found exactly when one of its fields shows the text in some letter case,
/// unless the text spans two lines. `visit` gets the portions with the share that is done; false from it stops.
/// `kept` as for `scanForText`.
void findIndexed(Database& database, const TablePtr& table, const QString& text,
                 const std::function<bool(const std::vector<Record>& hits, int percent)>& visit,
                 const TablePtr& kept = nullptr);

/// The statement by which `findIndexed` asks the index, for a look at its plan.
Sql indexedQuery(Database& database, const TablePtr& table, const QString& text);

/// Whether each row that `scanForText` lets through for the text does show it in a field, in some letter case. So it is
/// for words of plain letters, which only texts can show.
bool siftIsExact(const QString& text);
