#pragma once

#include <QDate>
#include <QString>

/// From whom, how and under which commission the lenses of a pair are ordered.
struct LensOrderPresets {
  QString clieferant;
  /// The order access in `lief_gl` through which the supplier was chosen.
  qint64 liefernr = 0;
  /// The channel, as `bestell.bestart` stores it.
  int nbestart = 1;
  QString ckommnr;
  QString ckommtext;
  QDate ddatum;
  QDate derwdat;
};
