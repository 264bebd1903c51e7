#pragma once

#include "frame/ui.h"
#include "money/invoices/rules/selection.h"

namespace money {

/// The bar above the overview's lists. It chooses the list and what is in it.
class OverviewFilter : public QWidget {
 public:
  enum class Mode { Customers, Insurers, Collective };
  /// What the user has changed.
  enum class Change { PaymentState, Other };

  /// With a customer it begins with all his documents. `currentCustomer` is asked when the user turns to that later.
  OverviewFilter(const Session& session, qint64 kd_nr, std::function<qint64()> currentCustomer);

  Mode mode() const;
  InvoiceFilter filter() const;
  /// The first day of the chosen month, else of the current one.
  QDate month() const;
  void markMonthAsEmpty(bool empty);
  void focusSearch() { search_->setFocus(); }

  Event<Change> changed;

 private:
  QWidget* selectionRow(const Session& session);
  QWidget* periodRow();
  ComboBox* choice(const QString& name, Choices choices, const Value& preset, ComboBox*& member);
  void announce() { changed.announce(Change::Other); }
  void setsourcenback();
  void takeMonth();
  void takeDates();
  void toggleCustomer();
  void setPeriod(Period period);

  std::optional<qint64> kd_nr_;
  std::function<qint64()> currentCustomer_;
  qint64 acceptedMonth_ = 0;
  ComboBox *line_, *branch_, *kind_, *range_, *state_, *addressee_, *month_;
  TextBox *from_, *to_, *search_;
  CheckBox* withCancelled_;
};

}  // namespace money
