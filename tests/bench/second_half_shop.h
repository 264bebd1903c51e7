#pragma once

#include "bench/bench_shop.h"

/// Merchandise of branch 1 that a count counts; `index` counts from 0 to 499 on either shop.
qint64 benchArticle(int index);
/// A subscription of branch 1 with twelve debits; `index` counts from 0 to 49.
qint64 benchPackage(int index);
/// The short code of an employee who clocks in every working day; `index` counts from 0 to 39.
QString benchEmployee(int index);
/// Where the autorefractor leaves its reading, and what it reads.
QString benchAutorefractorFile();
QByteArray benchAutorefractorReading();
