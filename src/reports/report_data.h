#pragma once

#include <QImage>
#include <map>

#include "data/cursor.h"

struct ReportItem;

/// What a layout can print: named values, records, lists and pictures. Names ignore letter case. Cheap to copy.
///
///   ReportData{{"title", "Rechnung"}, {"due", today().addDays(14)}}.set("stamm", customer).set("rows", positions)
class ReportData {
 public:
  ReportData() = default;
  ReportData(std::initializer_list<std::pair<QString, Value>> values);
  /// The fields of a record under their own names.
  ReportData(const Record& fields) { add(fields); }

  /// A Decimal prints with `places` decimals.
  ReportData& set(const QString& name, const Value& value, int places = 2);
  /// A percentage, a VAT rate say, as every printout shows it: with the decimals that it has ("20", "7,5").
  ReportData& setRate(const QString& name, Decimal rate);
  /// A record or further values, read as `{{name.field}}`. For a cursor's current record pass `cursor.record()`.
  ReportData& set(const QString& name, const ReportData& nested);
  /// A list of Records, Rows or ReportData, walked by `{{#name}}`. For all rows of a cursor pass `cursor.records()`.
  template <std::convertible_to<ReportData> T>
  ReportData& set(const QString& name, const std::vector<T>& list) {
    return setList(name, {list.begin(), list.end()});
  }
  /// A missing record is false in `{{#name}}`, and its fields print as nothing.
  template <std::convertible_to<ReportData> T>
  ReportData& set(const QString& name, const std::optional<T>& nested) {
    return nested ? set(name, ReportData(*nested)) : set(name, Value());
  }
  ReportData& set(const QString& name, const QImage& picture);

  /// Adds the fields of a record, or all of other data, under their own names. What is set by name goes first, then
  /// the record added last.
  ReportData& add(const Record& fields);
  ReportData& add(const ReportData& other);

  std::optional<ReportItem> find(const QString& name) const;

 private:
  ReportData& setList(const QString& name, std::vector<ReportData> list);
  ReportData& setItem(const QString& name, ReportItem item);

  std::map<QString, std::shared_ptr<const ReportItem>> items_;
  std::vector<Record> records_;
};

/// One named thing of a ReportData.
struct ReportItem {
  struct Scalar {
    Scalar() : Scalar(Value()) {}
    explicit Scalar(Value value, int places = 2) : value(std::move(value)), places(places) {}
    Value value;
    int places;
  };
  struct Picture {
    QImage image;
    /// In millimetres; invalid for the picture's own size at 96 dots an inch.
    QSizeF size;
  };
  using List = std::vector<ReportData>;

  std::variant<Scalar, ReportData, List, Picture> content;

  template <class T>
  const T* as() const {
    return std::get_if<T>(&content);
  }
  /// The empty value for all that is no scalar.
  Value value() const;
  /// Whether a section is printed for it: not for "", 0, false, the empty date, an empty list or a missing picture.
  bool isFilled() const;
  /// As the shop reads it; amounts with two decimals have their thousands marked.
  QString text() const;
};
