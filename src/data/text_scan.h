#pragma once

#include "data/row.h"

class Database;

/// Goes through a table, in stored order, for the rows in which one of the fields may show a text in any letter case.
/// The engine sifts them out, which is many times quicker than reading every row; it lets a few too many through, so
/// the caller looks at each again, unless `siftIsExact`. `visit` gets them in portions with the share that is done, in
/// percent, also when a portion is empty; false from it stops. With `read`, the candidates hold only those fields.
void scanForText(Database& database, const TablePtr& table, const std::vector<FieldInfo>& fields, const QString& text,
                 const std::function<bool(const std::vector<Record>& candidates, int percent)>& visit,
                 const std::vector<FieldInfo>& read = {});

/// Whether each row that `scanForText` lets through for the text does show it in a field, in some letter case. So it is
/// for words of plain letters, which only texts can show.
bool siftIsExact(const QString& text);
