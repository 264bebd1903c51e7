#pragma once

#include "core/text.h"
#include "data/row.h"

namespace money {

/// Whether one of two filled texts is the beginning of the other.
inline bool agreeInTheirBeginning(QStringView a, QStringView b) {
  return !isBlank(a) && !isBlank(b) && (beginsWith(a, b) || beginsWith(b, a));
}

/// The first row whose name equals the text, else the first whose name resembles it; null without either.
template <class T>
const Row<T>* matchByName(const Rows<T>& rows, Field<T, QString> name, const QString& text,
                          bool (*resembles)(QStringView name, QStringView text) = agreeInTheirBeginning) {
  if (isBlank(text)) return nullptr;
  for (const auto matches : {sameText, resembles}) {
    for (const auto& row : rows) {
      if (matches(row[name], text)) return &row;
    }
  }
  return nullptr;
}

}  // namespace money
