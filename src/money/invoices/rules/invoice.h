#pragma once

#include "data/session.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/money/rechpos.h"
#include "data/tables/money/repofile.h"
#include "data/tables/orders/order_kind.h"
#include "money/rules/vat_rates.h"

namespace money {

/// An invoice or another document with its lines. A draft has no number yet.
struct Invoice {
  Row<Rechnung> head;
  Rows<Rechpos> lines;

  QString number() const { return head[Rechnung::rechnum]; }
  bool isDraft() const { return number().isEmpty(); }
};

/// A Refusal when there is none.
Invoice loadInvoice(const Session& session, const QString& rech_id);
/// A number may occur in several branches; this is the one of the workstation's.
std::optional<Row<Rechnung>> findInvoiceNumber(const Session& session, const QString& rechnum);

/// The documents that are invoices of a customer, cancelled or not.
Condition isInvoice();
/// False as a condition for a general document.
OrderRef orderOf(const Row<Rechnung>& head);
/// The order's own invoice, unless that is cancelled.
std::optional<Row<Rechnung>> invoiceOfOrder(const Session& session, OrderRef order);
/// The invoice of its order that a credit note corrects: the last issued before it, cancelled or not.
std::optional<Row<Rechnung>> correctedInvoice(const Session& session, const Row<Rechnung>& creditNote);
/// Whether a firm is billed for the order, or will be.
bool isOnCollectiveInvoice(const Session& session, OrderRef order);

/// A Refusal when there is none.
Row<Repofile> invoiceTemplate(const Session& session, const QString& rechkurz);
/// The template that a document was made from or, when that is gone, one of its kind.
Row<Repofile> templateOf(const Session& session, const Row<Rechnung>& head);

/// "Reparaturrechnung", "Auftragsbestätigung".
QString titleOf(const Row<Rechnung>& head);
/// "Huber Franz Ing.", as lists show the customer.
QString rechname(const Record& head);
/// The text of a line that the document's `standgenau` chooses for lists.
QString shownText(const Row<Rechnung>& head, const Record& line);
bool isDepositLine(const Row<Rechpos>& line);

/// The sums of a document. The tax of each rate is that rate's share of its lines' sum (`VatByRate`), as on receipts.
struct InvoiceTotals {
  explicit InvoiceTotals(const Rows<Rechpos>& lines);

  /// Before the deposit, the highest rate first.
  std::vector<RateShare> rates;
  Decimal gross;
  Decimal tax;
  /// Negative.
  Decimal deposit;
  Decimal depositTax;

  /// What the document asks for, and stores as `btto`.
  Decimal due() const { return gross + deposit; }
};

/// What the overview shows of a stored document.
struct InvoiceAmounts {
  explicit InvoiceAmounts(const Invoice& invoice);

  /// The lines that have a text and an amount.
  Rows<Rechpos> shownLines;
  Decimal gross;
  /// What the customer pays on top of the insurer's share.
  Decimal topUp;
  /// What the customer has to pay in all.
  Decimal due;
};

/// In documents whose gross total does not yet allow for the deposit, its line begins with this.
inline constexpr QStringView separateDepositText = u"Anzahlung-";

}  // namespace money
