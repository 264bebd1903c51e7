#pragma once

#include "frame/contracts/money.h"
#include "money/invoices/rules/payments.h"
#include "money/invoices/windows/overview_page.h"

namespace money {

/// What the pages of the insurers' and of the collective invoices share: a row is paid by its date and amount alone.
class BillingPage : public OverviewPage {
 public:
  void pay() override;

 protected:
  struct Fields {
    FieldOf<QString> number, addressee;
    FieldOf<Decimal> amount, paid;
    FieldOf<QDate> paidOn;
  };

  BillingPage(Session& session, OverviewFilter& filter, const TablePtr& table, Fields fields,
              windows::PaymentArguments::Mode mode);

  /// The controls' names begin with `prefix` after their kind: "txtKKBezahlt".
  QWidget* payment(const QString& prefix, std::vector<ui::Captioned> moreDates = {});
  /// Replaces the list's rows and stays on the current one when that is among them.
  void showRows(std::vector<Record> rows);

  virtual void showCurrent() = 0;
  virtual void listAgain() = 0;

  /// The stored rows, under their record numbers.
  AnyCursor list_;

 private:
  void book(const PaymentChange& change);
  void store(const PaymentChange& change);

  Fields fields_;
  windows::PaymentArguments::Mode mode_;
};

OverviewPage* insurerInvoicePage(Session& session, OverviewFilter& filter);
OverviewPage* collectiveInvoicePage(Session& session, OverviewFilter& filter);

}  // namespace money
