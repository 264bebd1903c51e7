#pragma once

#include <QStringList>

namespace contactlenses {

/// What a filter list of the lens choice offers: the values trimmed, without empty ones and repeats (case aside), in
/// alphabetical order.
QStringList filterValues(const QStringList& values);

}  // namespace contactlenses
