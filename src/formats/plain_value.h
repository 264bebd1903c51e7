#pragma once

#include <QDateTime>
#include <variant>

#include "core/decimal.h"

/// The content of one field or cell in a file.
using PlainValue = std::variant<QString, qint64, Decimal, bool, QDate, QDateTime>;
using PlainValues = std::vector<PlainValue>;
