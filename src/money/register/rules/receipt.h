#pragma once

#include "core/error.h"
#include "data/tables/orders/order_kind.h"
#include "data/tables/orders/side.h"
#include "hearing/orders/rules/device_sale.h"
#include "money/rules/takings.h"
#include "money/rules/vat_rates.h"

namespace money {

using ReceiptLine = Row<Bonstati>;

/// What a workstation without a register number (an office) says where a sale, a closing or a correction is asked of
/// it: it books under no register that a closing would take.
inline constexpr char noRegisterText[] =
    "Dieser Arbeitsplatz hat keine Kassa: hier wird nicht kassiert, kein Tag abgeschlossen und kein Bon korrigiert. "
    "Bitte an einer Kassa kassieren; eine Kassennummer für diesen Arbeitsplatz trägt Ihr Betreuer in den "
    "Einstellungen ein.";

/// A receipt that takes more for an order than its invoice has open now: a payment was entered elsewhere meanwhile.
class PaidMeanwhile : public Refusal {
 public:
  using Refusal::Refusal;
};

/// The part of a total that is paid with one kind.
struct PaymentShare {
  QString kind;
  Decimal amount;
};

struct Payment {
  QString kind = cashKind;
  /// Short code.
  QString cashier = {};
  Decimal given = 0;
  /// Of a mixed payment; they add up to the total.
  std::vector<PaymentShare> shares = {};
};

/// Whom the receipt is made out to.
struct ReceiptAddress {
  QString cAnrede, cTitel, cVorname, cName, cStrasse, cPlz, cOrt;
  QString ccustbank, cktonr, cblz;
};

/// What is noted for an order when it is handed over.
struct HandOver {
  struct Claim {
    QString cYolStatus;
    QString cMonat;
    QDate dAbgabDat;
    /// The billing year of `cMonat`; 0 for the present year.
    int jahr = 0;
    /// The claim whose period the cashier saw and chose (`ka_ab_id`); the order's other claims keep their own.
    qint64 shownClaim = 0;
  };
  struct OfPair {
    /// Take it off the list of active orders.
    bool lAktivDel = true;
    QString workshop = {};
    QString workshopCode = {};
  };

  /// Nothing leaves the claim against the insurer as it is.
  std::optional<Claim> claim;
  std::array<OfPair, 2> pairs;
  /// Whether ringing up a hearing-aid order on account sells its devices: as the shop's setting says.
  hearing::DeviceHandOut devices = hearing::deviceHandOutOfSettings();

  OfPair& of(Pair pair) { return pairs[int(pair) - 1]; }
  const OfPair& of(Pair pair) const { return pairs[int(pair) - 1]; }
};

/// A receipt that is not stored yet. Its lines come from receipt_lines.h and order_lines.h, and tell by themselves
/// what has to be booked with them. At most one order or repurchase is among them.
struct Receipt {
  Rows<Bonstati> lines;
  qint64 kd_nr = 0;
  ReceiptAddress address = {};
  Payment payment = {};
  HandOver handOver = {};
  /// Of a correction receipt: the number of the one that it takes back.
  QString corrects = {};

  Decimal total() const;
  bool korrekturbon() const { return !corrects.isEmpty(); }
  /// The order that is paid in full; none for a deposit or a repurchase.
  OrderRef paidOrder() const;
  /// 0 without a repurchase.
  qint64 repurchase() const;
  /// Makes it out to a customer, or with 0 to nobody.
  void setCustomer(const Session& session, qint64 number);
};

OrderRef orderOf(const ReceiptLine& line);
inline bool isDeposit(const ReceiptLine& line) { return line[Bonstati::kurznam] == depositGroup; }
/// Whether the line is part of the full payment of an order.
bool paysOrder(const ReceiptLine& line);

/// The lines as they would be stored under that number; the lines of a mixed payment's shares bear these rates.
Rows<Bonstati> linesToStore(const Session& session, const Receipt& receipt, const QString& bonnum,
                            const VatRates& rates);
struct StoredReceipt {
  Rows<Bonstati> lines;
  /// What the receipt puts into the drawer, or takes out of it.
  Decimal cash;
};
/// Draws the number, stores the lines and books stock, order, invoice and repurchase, all in one transaction; a receipt
/// on account to a typed address is made out to that address's customer, who is made where none has it. What
/// another workstation has sold or settled meanwhile is a Refusal. Answers the receipt as it was stored, so that what
/// follows need not read it again.
StoredReceipt storeReceiptLines(Session& session, const Receipt& receipt, const VatRates& rates);

/// The receipt that takes a stored one back; a Refusal for an unknown or corrected one, or one of another branch.
Receipt correctionOf(const Session& session, const QString& bonnum);

}  // namespace money
