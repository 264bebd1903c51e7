#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/contactlenses/protocol_lenses.h"
#include "data/tables/orders/side.h"

class CheckBox;
class ComboBox;
class Label;

namespace contactlenses {

/// The values of one lens of a session or repurchase, each offered within the delivery range chosen for the lens's
/// catalogue article. A value of which the range has only one is filled in and locked. Choosing from a list moves on to
/// the next value.
///
/// With `withLeftValues` the right lens's page also holds the left lens's values and price, limited by the right lens's
/// range, and what the user sets as the right quantity, unit and kind the left lens takes as well.
class LensParameters : public QWidget {
 public:
  LensParameters(Session& session, const Cursor<ProtocolLenses>& record, Side side, bool withLeftValues = false);

  /// The range key of the lens's article; 0 when it has no ranges.
  void setRangeKey(qint64 kat_nr);
  /// Chooses the first range, when there is one, and applies it unless `apply` is false.
  void chooseFirstRange(bool apply = true);
  /// The range chosen; 0 for none.
  qint64 range() const { return liefber_; }
  /// The page of the left lens, whose lens this page's trial-lens box switches as well.
  void setLeftPage(LensParameters* left) { leftPage_ = left; }

 private:
  void applyRange(qint64 liefber);
  /// Between the catalogue article's ordinary data and those of its trial lens, priced for `pieces`.
  void switchTrial(bool trial);
  void switchTrial(Side side, bool trial, Decimal pieces);
  void offerRanges();

  Session& session_;
  const Cursor<ProtocolLenses> record_;
  Side side_;
  qint64 kat_nr_ = 0;
  qint64 liefber_ = 0;
  ComboBox* ranges_ = nullptr;
  Label* hint_ = nullptr;
  CheckBox* trial_ = nullptr;
  LensParameters* leftPage_ = nullptr;
  struct ValueField {
    QString kind;
    ComboBox* box;
    FieldInfo field;
    /// The left lens's value on the right lens's page; it follows the right one.
    ComboBox* left = nullptr;
    FieldInfo leftField = {};
  };
  /// Any value may be typed.
  static void freeValue(ValueField& value);
  void offerOnEntry(const ValueField& value, ComboBox* box);
  void applyValue(ValueField& value, const QStringList& offered, bool hasRows);
  /// After a choice from the list of `box`, the input goes to `next`.
  static void chain(ComboBox* box, QWidget* next);
  std::vector<ValueField> values_;
};

}  // namespace contactlenses
