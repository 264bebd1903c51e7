/*
 * Reduces raw column values to a filter list; of spellings that differ only in case the first one
 * met is kept.
 */
#include "contactlenses/lenschoice/rules/filter_values.h"

namespace contactlenses {

QStringList filterValues(const QStringList& values) {
  QStringList offered;
  for (const QString& value : values) {
    const QString text = value.trimmed();
    if (!text.isEmpty() && !offered.contains(text, Qt::CaseInsensitive)) offered << text;
  }
  offered.sort(Qt::CaseInsensitive);
  return offered;
}

}  // namespace contactlenses
