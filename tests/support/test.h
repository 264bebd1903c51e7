#pragma once

// GoogleTest, taught to print the program's values.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <functional>

#include "core/decimal.h"
#include "core/error.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray& bytes, std::ostream* out) { *out << testing::PrintToString(bytes.toStdString()); }
inline void PrintTo(QDate date, std::ostream* out) { *out << date.toString("dd.MM.yyyy").toStdString(); }
inline void PrintTo(Decimal number, std::ostream* out) { *out << number.toString().toStdString(); }
inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }

/// `EXPECT_THAT(text, HasText("Rechnung"))` for a QString.
MATCHER_P(HasText, part, "") { return arg.contains(part); }

/// The message of the Refusal that the action throws; empty when it throws none.
inline QString refusalOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Refusal& refusal) {
    return refusal.message();
  }
  return {};
}

/// The message of the Error, a Refusal among them, that the action throws; empty when it throws none.
inline QString errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.message();
  }
  return {};
}
