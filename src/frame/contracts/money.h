#pragma once

#include "core/dates.h"
#include "core/decimal.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"

/// The windows of the cash register, the invoices and the accounting exports.
namespace windows {

/// The cash register; a desk.
inline constexpr WindowName<> dIzaraZiDuviz{"dIzaraZiDuviz"};

struct CashBookEntryArguments {
  enum class Kind { Receipt = 1, Expense = 2 };

  Kind kind = Kind::Expense;
  /// The row of `buch` to edit; 0 for a new entry.
  qint64 recno = 0;
  /// The short code of the register's cashier.
  QString kassier = {};
};
/// One entry of the cash book. Answers the short code of the cashier picked in its list, whom the register takes on;
/// empty where none was picked.
inline constexpr WindowName<CashBookEntryArguments, QString> ausgabe{"ausgabe"};
inline constexpr WindowName<> deskkabu{"deskkabu"};

struct ClosingArguments {
  /// The days whose closings are printed again; without them the open days are closed.
  std::optional<Period> nachdruck = {};
  /// The cashier's short code.
  QString ckassier = {};
  /// The cash that was counted with the register's counting list.
  Decimal zahlsumme = 0;
};
/// The daily closing.
inline constexpr WindowName<ClosingArguments> losung{"losung"};

struct DayViewArguments {
  enum class Kind { Day = 1, Overview = 2 };

  Kind kind = Kind::Day;
};
/// The receipts and takings of the cash register. It asks for the right "tagsicht" for a day, "gessicht" for a period.
inline constexpr WindowName<DayViewArguments> tagsicht{"tagsicht"};

/// Exports the daily closings of a period to the accounting program again; by default today's.
inline constexpr WindowName<Period> rzldatei{"rzldatei"};
/// The turnover diagrams, and the numbers of customers and orders of each branch.
inline constexpr WindowName<> diagramm{"diagramm"}, quick{"quick"};
/// The turnover against the sales targets. It asks for the right "analyse".
inline constexpr WindowName<> analysenew{"analysenew"};

/// The export of bookings to the accounting program.
inline constexpr WindowName<> export2fibu{"export2fibu"};

struct SupplierDocumentsArguments {
  /// Only the documents of this supplier, and of this customer; by default all.
  QString kurzname = {};
  qint64 kd_nr = 0;
};
/// The delivery notes, invoices and letters of suppliers.
inline constexpr WindowName<SupplierDocumentsArguments> custliefers{"custliefers"};
/// The incoming invoices of all suppliers in a period.
inline constexpr WindowName<> liefers{"liefers"};

struct SupplierDocumentArguments {
  /// The record of `linkliefers` to edit; 0 for a new one, with this supplier, customer and order.
  qint64 recno = 0;
  QString kurzname = {};
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  /// A plain linked file of `linkfiles` instead.
  bool linkdata = false;
  /// The delivery note of a supplier order, which begins with its pieces.
  bool deliveryNote = false;
};
/// Edits and stores one supplier document or linked file.
inline constexpr WindowName<SupplierDocumentArguments> dokuslfs{"dokuslfs"};

/// The customer's collective invoice; it can take the order in.
inline constexpr WindowName<CustomerOrder> sammelrech{"sammelrech"};

// The print windows of an order. Each is an `OrderCompanion`, which stays while its `chkWindowStay` is ticked.

/// Work sheets and other forms.
inline constexpr WindowName<CustomerOrder> vorlagenformulare{"vorlagenformulare"};

struct InvoiceFormsArguments {
  qint64 kd_nr = 0;
  OrderRef order = {};
  /// "RE" invoices, "KV" cost estimates.
  QString tcREorKV = "RE";
};
inline constexpr WindowName<InvoiceFormsArguments> vorlagenrechnungen{"vorlagenrechnungen"};

struct TemplateNavigatorArguments {
  qint64 kd_nr = 0;
  OrderRef order = {};
  /// A stored document, which is offered for printing again.
  QString rech_id = {};
};
/// The same choice of templates and stored documents, apart from the desktop.
inline constexpr WindowName<TemplateNavigatorArguments> vorlagennavnew{"vorlagennavnew"};

struct InvoiceArguments {
  qint64 kd_nr = 0;
  OrderRef order = {};
  /// The template of a new document, from `repofile`.
  QString rechkurz = "BARRECHNUNG";
  /// In place of all this, a stored document.
  QString rech_id = {};
};
/// The invoice form under its three names; `invoiceForm` in frame/contracts/invoice_form.h tells the shop's.
inline constexpr WindowName<InvoiceArguments> rechnunga{"rechnunga"}, rechnung{"rechnung"}, rechnungde{"rechnungde"};

struct InvoiceOverviewArguments {
  /// From the desktop: the overview begins with this customer's documents, and "zurück" closes it.
  qint64 kd_nr = 0;
};
/// The invoice overview and the dunning window. Each asks its right itself.
inline constexpr WindowName<InvoiceOverviewArguments> rechall{"rechall"};
inline constexpr WindowName<> mahnung{"mahnung"};

/// An invoice's payment as it is shown.
struct InvoicePayment {
  /// Empty while the invoice stays open.
  QDate bezdat = {};
  /// In all, with earlier part payments.
  Decimal bezahlt = {};
  QString zahlart = {};
  QString zszahlart = {};
};
struct PaymentArguments {
  enum class Mode { Customer = 1, Insurer, Collective };

  Mode mode = Mode::Customer;
  /// Number and addressee.
  QString invoice = {};
  Decimal amount = {};
  InvoicePayment present = {};
};
/// What the user entered: a payment, and the invoice's other payment fields as they are to be.
struct PaymentEntry {
  /// Paid now, on top of what has been paid before.
  Decimal amount = {};
  /// Empty while the invoice stays open.
  QDate bezdat = {};
  QString zahlart = {};
  QString zszahlart = {};
};
/// Asks for the payment of an invoice; the caller books it.
inline constexpr WindowName<PaymentArguments, PaymentEntry> bezfromall{"bezfromall"};

/// The listing of a customer's invoices.
inline constexpr WindowName<CustomerOrder> aufstellung{"aufstellung"};

}  // namespace windows
