#pragma once

#include "money/invoices/rules/payments.h"
#include "money/invoices/windows/overview_page.h"

namespace money {

/// The overview's list of the documents made for customers.
class CustomerInvoicePage : public OverviewPage {
 public:
  CustomerInvoicePage(Session& session, OverviewFilter& filter);

  void select(OverviewFilter::Change = {}) override;
  void pay() override;
  bool canCancel() const override { return !head_.eof(); }
  bool isCancelled() const override { return head_[Rechnung::storno]; }
  void setCancelled(bool cancelled) override;

  /// No record when the list is empty.
  const Cursor<Rechnung>& current() const { return head_; }
  /// All that was last selected, in the list's order.
  Rows<CurRechnung> selected() const;
  Period selectedPeriod() const { return selection_.kd_nr ? Period{} : selection_.period; }

 private:
  QWidget* list();
  QWidget* document();
  QWidget* positions();
  QWidget* payment();
  QStringList addressBlock() const;
  template <class Control>
  Control* stored(Control* control);

  void showCurrent();
  void storePaymentField(const FieldInfo& field);
  bool book(const PaymentChange& change, PaidIn where);
  void showCustomer();

  InvoiceFilter selection_;
  bool isComplete_ = true;
  Cursor<Rechnung> list_ = workingList<Rechnung>();
  Cursor<Rechnung> head_;
  Cursor<Rechpos> lines_ = workingList<Rechpos>();
  InvoiceAmounts amounts_{Invoice()};
};

}  // namespace money
