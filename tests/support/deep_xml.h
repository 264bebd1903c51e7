#pragma once

#include <QByteArray>

/// Elements nested in one another, by default far deeper than any real file: what a hostile sender writes to exhaust
/// a reader that descends by recursion. Well formed, so that only its depth can refuse it.
inline QByteArray nestedXml(int depth = 100'000) {
  return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}
