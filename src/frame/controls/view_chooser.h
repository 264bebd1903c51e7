#pragma once

#include "frame/ui.h"

/// What a customer's order overview lists.
struct OverviewChoice {
  enum class Order { NewestFirst = 1, OldestFirst };

  bool fchkauftrag = true;
  bool fchkrefrak = true;
  bool fchkanpass = true;
  bool fchkanpday = true;
  bool fchkkontrl = true;
  bool fchknachkauf = true;
  Order fcombosort = Order::OldestFirst;
  /// 1: all data; 2 to 8: the last 1 to 7 years.
  int fcombozeitraum = 1;

  /// The first day that is listed; empty for all data.
  QDate since() const { return fcombozeitraum > 1 ? today().addYears(1 - fcombozeitraum) : QDate(); }
};

/// The panel `contansichten`, in which the user says what the order overview lists.
class ViewChooser : public Chained<ViewChooser, QWidget> {
 public:
  /// `done` runs when "weiter" is pressed.
  ViewChooser(const OverviewChoice& choice, std::function<void(const OverviewChoice&)> done);

  const OverviewChoice& choice() const { return choice_; }

 private:
  CheckBox* kind(const QString& name, const QString& caption, bool& shown);

  OverviewChoice choice_;
};
