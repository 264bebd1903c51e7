/*
 * Records each month once in the evaluation table, during its first days, and for one firm first
 * saves the stock tables as text. checkevaluation decides whether anything is due; evalvantero
 * writes one file per table, built from the lines of the snapshot helpers. The files are written
 * before the transaction begins, so an exception there leaves the month unrecorded.
 */
#include "launcher/shell/rules/monthly_routine.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/variants.h"
#include "data/database.h"
#include "data/tables/launcher/evaluation.h"
#include "formats/outgoing_text.h"

namespace launcher {
namespace {

constexpr int lastDayOfRoutine = 4;

QString snapshotText(const FieldInfo& field, const Value& value) {
  switch (field.type) {
    // A text runs from one semicolon to the next, and a row is a line.
    case FieldType::Text: return ';' + outgoingText(value.toText(), {.reserved = ";"}) + ';';
    case FieldType::Decimal: return value.toDecimal().toString(field.decimals);
    case FieldType::Date: return compactDate(value.toDate());
    case FieldType::Logical: return value.toBool() ? "T" : "F";
    default: return value.toText();
  }
}

QString snapshotLine(const Record& row) {
  QStringList texts;
  for (const FieldInfo& field : row.table().fields()) {
    if (field.type != FieldType::Memo && field.type != FieldType::Blob) texts << snapshotText(field, row.value(field));
  }
  // Only texts carry semicolons around them: a text A12 followed by a true logical field gives
  // ;A12;,T as the line.
  return texts.join(',') + '\n';
}

}  // namespace

void evalvantero(const Session& session, int year, int month) {
  for (const QString table : {"lager", "slager", "artikel", "plager", "clager", "hggeraet"}) {
    QByteArray content;
    AnyQuery(session.database(), declaredTable(table), {}).forEachRecord([&](const Record& row) {
      content += toWindowsText(snapshotLine(row));
      return true;
    });
    // The month is not padded, so March 2026 goes to save2026_3. The content is complete before
    // the write, so a table whose reading throws leaves no half-written file.
    dataFolder().write(QString(R"(zelto\evaluation\save%1_%2\%3.csv)").arg(year).arg(month).arg(table), content);
  }
}

void checkevaluation(Session& session) {
  const QDate day = today();
  // This is a query, not a result: each exists() asks the database anew.
  const auto recorded = session.rows<Evaluation>(Evaluation::jahr == day.year() && Evaluation::monat == day.month());
  if (day.day() > lastDayOfRoutine || recorded.exists()) return;
  if (isFirm("VANTERO")) evalvantero(session, day.year(), day.month());
  Transaction transaction{session};
  transaction.lock(topicOf<Evaluation>(), QString("%1/%2").arg(day.year()).arg(day.month()));
  // Asked again under the lock, as another workstation may have recorded the month since the first
  // look, above all during a long save.
  if (!recorded.exists())
    session.insert<Evaluation>({Evaluation::jahr.to(day.year()), Evaluation::monat.to(day.month())});
  transaction.commit();
}

}  // namespace launcher
