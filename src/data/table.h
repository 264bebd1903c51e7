#pragma once

#include <functional>

#include "core/clock.h"
#include "data/field.h"

// How tables are declared. A table is a struct of constants:
//
//   /// Frames in stock.
//   struct Lager : StockFields {            // twins inherit a group of fields
//     TABLE(Lager, "lager");
//     INT_FIELD(art_nr, 10);                // article number
//     DECIMAL_FIELD(vk_preis, 10, 2);
//     DATE_FIELD(ek_datum);
//     KEY(art_nr, 10'000'001, 19'999'999);  // issued at append
//     DEFAULT(ek_datum, today());
//     ORDER(by_art_nr, art_nr, filiale);
//   };
//   REGISTER_TABLE(Lager);
//
// A group of fields, a working list and the result of a query begin with FIELDS(Name) and are not registered.

class Record;

/// The numbers from which a key is issued: the next is one above the highest ever issued or stored in the range.
struct KeyRange {
  qint64 first = 1;
  qint64 last = 9'999'999'999;
};

/// The structure of a table or working list at run time.
class TableDef {
 public:
  struct OrderDef {
    QString name;
    /// Texts are ordered folded. Rows with equal keys keep their stored order.
    std::vector<SortKey> keys;
    /// In place of `keys`: one text computed from the row.
    std::function<QString(const Record&)> computedKey;
  };
  struct KeyDef {
    FieldInfo field;
    std::function<KeyRange()> range;
  };
  struct DefaultDef {
    FieldInfo field;
    std::function<Value()> value;
  };
  /// What makes a number that a program gives: no two rows hold the same values in these fields. Rows whose first
  /// field is empty, where that is a text, are not held to it.
  struct UniqueDef {
    std::vector<FieldInfo> fields;
  };

  TableDef() = default;
  TableDef(QString name, const std::vector<FieldInfo>& fields);

  /// Empty for a working list.
  QString name;
  std::vector<OrderDef> orders;
  std::vector<KeyDef> keys;
  std::vector<DefaultDef> defaults;
  std::vector<UniqueDef> uniques;
  /// The fields of which one record belongs to each value, as `data/one_record.h` makes it; none where a table has
  /// no such rule.
  std::vector<FieldInfo> oneRecordKey;
  /// The table is not made at installation but by `Database::createTable`, and callers ask whether it exists.
  bool optional = false;
  /// The full-text search goes through its rows, so the database keeps an index of the text that each row shows.
  bool fullText = false;

  const std::vector<FieldInfo>& fields() const { return fields_; }
  void addField(const FieldInfo& field);
  /// The position of a field, or -1.
  int indexOf(const FieldInfo& field) const;
  /// The field of that name in any letter case, or null.
  const FieldInfo* find(const QString& fieldName) const;
  const OrderDef& order(const char* orderName) const;

 private:
  std::vector<FieldInfo> fields_;
  std::unordered_map<quint64, int> positions_;
};

using TablePtr = std::shared_ptr<const TableDef>;

/// Each line of a declaration leaves one of these in the struct; making the struct once collects its TableDef.
struct Declared {
  explicit Declared(const FieldInfo& field);
  explicit Declared(void (*describe)(TableDef&));
  static TablePtr collect(void (*makeStruct)());
};

template <class T>
const TablePtr& tableOf() {
  static const TablePtr table = Declared::collect([] { [[maybe_unused]] T declaration; });
  return table;
}

/// All registered tables, and the one of a name that comes from data (null when there is none).
const std::vector<TablePtr>& declaredTables();
TablePtr declaredTable(const QString& name);
bool registerTable(const TablePtr& (*table)());

#define FIELDS(Name) using Self = Name
#define TABLE(Name, tableName)                      \
  FIELDS(Name);                                     \
  Declared declared_name {                          \
    [](TableDef& table) { table.name = tableName; } \
  }
#define OPTIONAL_TABLE(Name, tableName)            \
  TABLE(Name, tableName);                          \
  Declared declared_optional {                     \
    [](TableDef& table) { table.optional = true; } \
  }

/// Declares that the full-text search goes through the table (see `TableDef::fullText`).
#define FULL_TEXT_INDEX                            \
  Declared declared_full_text {                    \
    [](TableDef& table) { table.fullText = true; } \
  }

/// For a field whose stored name is a keyword of C++ or the name of its struct.
#define FIELD_NAMED(member, name, V, type, width, decimals)                                            \
  [[maybe_unused]] static constexpr Field<Self, V> member{{{name, FieldType::type, width, decimals}}}; \
  Declared declared_field_##member { member }
#define TEXT_FIELD(name, width) FIELD_NAMED(name, #name, QString, Text, width, 0)
#define MEMO_FIELD(name) FIELD_NAMED(name, #name, QString, Memo, 0, 0)
#define INT_FIELD(name, width) FIELD_NAMED(name, #name, qint64, Integer, width, 0)
#define DECIMAL_FIELD(name, width, decimals) FIELD_NAMED(name, #name, Decimal, Decimal, width, decimals)
#define BOOL_FIELD(name) FIELD_NAMED(name, #name, bool, Logical, 0, 0)
#define DATE_FIELD(name) FIELD_NAMED(name, #name, QDate, Date, 0, 0)
#define DATETIME_FIELD(name) FIELD_NAMED(name, #name, QDateTime, DateTime, 0, 0)
#define BLOB_FIELD(name) FIELD_NAMED(name, #name, QByteArray, Blob, 0, 0)

/// The field, a number or a digit text, is issued at append. The bounds are evaluated each time.
#define KEY(field, ...)                                                                          \
  Declared declared_key_##field {                                                                \
    [](TableDef& table) { table.keys.push_back({field, [] { return KeyRange{__VA_ARGS__}; }}); } \
  }
#define DEFAULT(field, ...)                                                                                \
  Declared declared_default_##field {                                                                      \
    [](TableDef& table) { table.defaults.push_back({field, [] { return field.to(__VA_ARGS__).value; }}); } \
  }
/// The fields that make a number which the program gives; the engine refuses a second row with the same values.
#define UNIQUE_KEY(name, ...)                                                               \
  Declared declared_unique_##name {                                                         \
    [](TableDef& table) { table.uniques.push_back({std::vector<FieldInfo>{__VA_ARGS__}}); } \
  }
/// One record belongs to each value of these fields: every maker of one decides by `data/one_record.h` where it
/// stores, and no key of the engine enforces it, so that an older shop's two records both stay.
#define ONE_RECORD_PER(...)                                                           \
  Declared declared_one_record {                                                      \
    [](TableDef& table) { table.oneRecordKey = std::vector<FieldInfo>{__VA_ARGS__}; } \
  }
#define ORDER(name, ...)                                                    \
  [[maybe_unused]] static constexpr Order<Self> name{#name};                \
  Declared declared_order_##name {                                          \
    [](TableDef& table) { table.orders.push_back({#name, {__VA_ARGS__}}); } \
  }
/// `keyOf` is a function from `const Record&` to QString.
#define COMPUTED_ORDER(name, keyOf)                                     \
  [[maybe_unused]] static constexpr Order<Self> name{#name};            \
  Declared declared_order_##name {                                      \
    [](TableDef& table) { table.orders.push_back({#name, {}, keyOf}); } \
  }

// The build includes every header of data/tables/ once with ZELTO_REGISTER_TABLES defined.
#ifdef ZELTO_REGISTER_TABLES
#define REGISTER_TABLE(Name) inline const bool registered##Name = registerTable(&tableOf<Name>)
#else
#define REGISTER_TABLE(Name) static_assert(std::is_class_v<Name>)
#endif
