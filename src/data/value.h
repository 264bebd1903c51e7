#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <variant>

#include "core/decimal.h"

enum class FieldType { Text, Memo, Integer, Decimal, Logical, Date, DateTime, Blob };

/// The content of a field whose type is only known at run time. Every accessor converts: a number reads as its text,
/// a text as its leading number, and what has no sensible conversion as the empty value.
class Value {
 public:
  Value() = default;
  Value(QString text) : content_(std::move(text)) {}
  Value(const char* text) : content_(QString(text)) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  Value(I number) : content_(qint64(number)) {}
  Value(Decimal number) : content_(number) {}
  template <std::same_as<bool> B>
  Value(B flag) : content_(flag) {}
  Value(QDate date) : content_(date) {}
  Value(QDateTime moment) : content_(std::move(moment)) {}
  Value(QByteArray bytes) : content_(std::move(bytes)) {}

  /// "", 0, false or the empty date.
  static Value emptyOf(FieldType type);

  /// Text for both texts and memos.
  FieldType type() const;
  bool isEmpty() const;
  /// Independent of the shop's settings: numbers with a point, dates as 24.12.2026.
  QString toText() const;
  qint64 toInt() const;
  Decimal toDecimal() const;
  bool toBool() const;
  QDate toDate() const;
  QDateTime toDateTime() const;
  QByteArray toBytes() const;
  /// As the shop reads it: numbers with `places` decimals and the shop's separator, logicals as "ja" and "nein".
  QString display(int places = 2) const;

  template <class V>
  V as() const {
    if constexpr (std::same_as<V, QString>) return toText();
    if constexpr (std::same_as<V, qint64>) return toInt();
    if constexpr (std::same_as<V, Decimal>) return toDecimal();
    if constexpr (std::same_as<V, bool>) return toBool();
    if constexpr (std::same_as<V, QDate>) return toDate();
    if constexpr (std::same_as<V, QDateTime>) return toDateTime();
    if constexpr (std::same_as<V, QByteArray>) return toBytes();
  }

  /// Exact; a whole number equals the same Decimal.
  bool operator==(const Value& other) const;
  /// The order of indexes and sorted lists, in which texts are folded: below, at or above 0.
  static int compare(const Value& a, const Value& b);

 private:
  std::variant<QString, qint64, Decimal, bool, QDate, QDateTime, QByteArray> content_;
};
