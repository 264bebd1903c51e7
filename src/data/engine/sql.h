#pragma once

#include <QVariant>

#include "data/field.h"

/// A statement, or a piece of one, with a value for each of its `?`.
struct Sql {
  Sql() = default;
  Sql(const char* text) : text(text) {}
  Sql(QString text, std::vector<Value> values = {}) : text(std::move(text)), values(std::move(values)) {}

  Sql& operator+=(const Sql& more);
  friend Sql operator+(Sql start, const Sql& more) { return std::move(start += more); }
  /// Appends `more`, after the separator unless it is the first piece.
  void add(const char* separator, const Sql& more);

  QString text;
  std::vector<Value> values;
};

QString quotedName(QString name);
/// The placeholder for one value.
Sql parameter(const Value& value);
/// Whether a field of this type holds text.
inline bool isTextual(FieldType type) { return type == FieldType::Text || type == FieldType::Memo; }
/// The value as it is compared with a field of that type. Numbers stay as exact as they are.
Value comparableWith(FieldType type, const Value& value);

/// Values in the form in which both engines hold them, and back.
QVariant toStorage(const Value& value, bool onServer);
Value fromStorage(const QVariant& stored, const FieldInfo& field);
