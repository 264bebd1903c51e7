/*
 * Gives tests on the sample shop short ways to read and change stored invoices and to draft and
 * issue new ones, where `issue` goes by way of `draft`.
 */
#pragma once

#include "data/tables/accounts/konto.h"
#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/money.h"
#include "money/invoices/rules/drafts.h"
#include "money/invoices/rules/issuing.h"

namespace money {

/// On the sample shop, with short ways to its invoices.
class InvoiceTest : public WindowTest {
 protected:
  using R = Rechnung;

  /// 1012.00 less a discount of 62.00 and a deposit of 300.00.
  static constexpr OrderRef withDeposit{OrderKind::Spectacles, 100009};

  // Reads the row anew at each call. Where no invoice has the number, `.value()` throws and the
  // test ends there.
  Row<R> invoice(const QString& number) { return session.find<R>(R::rechnum == number).value(); }
  void change(const QString& number, const std::vector<Assignment>& values) {
    session.rows<R>(R::rechnum == number).update(values);
  }
  Row<Auftrag> order(qint64 lf_nr) { return session.find<Auftrag>(Auftrag::lf_nr == lf_nr).value(); }
  // Without an order given it bills `withDeposit`, which leaves 650.00 due, at a normal VAT rate
  // of 20.
  Invoice draft(const QString& rechkurz, OrderRef order = withDeposit) {
    return draftInvoice(session, invoiceTemplate(session, rechkurz), 0, order, {.normal = 20});
  }
  Invoice issue(const QString& rechkurz, OrderRef order = withDeposit) {
    return issueInvoice(session, draft(rechkurz, order));
  }
};

}  // namespace money
