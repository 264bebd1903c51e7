#pragma once

#include <QColor>
#include <QIcon>

#include "data/row.h"

/// Something that is the same for all rows or a function of the row: `true`, or `[](const Record& row) { ... }`.
template <class V>
class PerRow {
 public:
  PerRow() = default;
  template <class F>
    requires std::is_invocable_r_v<V, F, const Record&>
  PerRow(F function) : function_(std::move(function)) {}
  template <class C>
    requires(std::convertible_to<C, V> && !std::invocable<C, const Record&>)
  PerRow(C constant) : function_([value = V(std::move(constant))](const Record&) { return value; }) {}

  bool isGiven() const { return bool(function_); }
  V operator()(const Record& row) const { return function_ ? function_(row) : V(); }

 private:
  std::function<V(const Record&)> function_;
};

/// How a row or cell stands out. A colour that is left out is the usual one.
struct CellLook {
  QColor text;
  QColor background;
  bool bold = false;
  bool italic = false;
  bool struckOut = false;
};

/// One column of a Grid. Give only what differs from the defaults, in the order of the members.
struct GridColumn {
  QString caption;
  std::optional<FieldInfo> field;
  /// A computed cell. Together with `field` it only replaces what is shown.
  std::function<Value(const Record&)> value;

  /// The width in characters; without it, as wide as the field and the caption need.
  int chars = 0;
  /// Shares the remaining width. When no column is marked, the last text column does.
  bool stretch = false;
  /// A fixed part of the width: when every shown column has one, they divide the list's width in these proportions,
  /// whatever their content needs.
  int share = 0;
  /// Otherwise numbers stand right, check boxes and lone icons in the middle, the rest left.
  Qt::Alignment alignment;
  /// Decimals; otherwise those of the field, and two for a computed Decimal.
  int places = -1;
  bool blankZero = false;
  /// With "+" before positive numbers, as dioptres are written.
  bool withSign = false;

  PerRow<bool> editable;
  /// Edited with a drop-down list. A number field holds the position of its entry, counted from 1.
  PerRow<QStringList> choices;
  /// A text that is not among the choices may be typed.
  bool freeText = false;
  /// Looks at what the user entered and answers the value to store. Throwing a Refusal keeps the user in the cell.
  std::function<Value(const Value&)> validate;
  /// Keeps an entered value, in place of setting the field; this makes a computed cell editable.
  std::function<void(const Value&)> store;
  /// After the user has changed the cell.
  std::function<void()> edited;
  /// The user has left the open cell with a good value, changed or not; after `edited`.
  std::function<void()> left;

  /// The caption of a button in the cell; a row with an empty one has no button.
  PerRow<QString> button;
  /// The button, or without one the cell, was clicked. The cursor stands on the row.
  std::function<void()> clicked;

  PerRow<QIcon> icon;
  PerRow<QString> toolTip;
  /// Shown over the header.
  QString headerTip;
  /// Goes before the look of the row.
  std::function<CellLook(const Record&)> look;
  /// What a click on the header sorts by, when that is not just the field.
  std::vector<SortKey> sortKeys;
  bool hidden = false;
};
