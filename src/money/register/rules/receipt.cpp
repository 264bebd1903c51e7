#include "money/register/rules/receipt.h"

#include "core/error.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/counters.h"
#include "data/procedures/workstations.h"
#include "data/tables/customers/stamm.h"
#include "money/register/rules/order_bookings.h"
#include "money/register/rules/receipt_invoice.h"
#include "money/register/rules/receipt_lines.h"
#include "money/register/rules/stock_bookings.h"

namespace money {
namespace {

using B = Bonstati;

void requireKnownKind(const Rows<Zahlart>& kinds, const QString& kind) {
  // The daily closing would never see such a line.
  if (!kindOfPayment(kinds, kind)) throw Refusal(QString("Die Zahlart \"%1\" ist nicht angelegt.").arg(kind));
}

/// An order that another workstation is editing would lose its payment, or the other its input, when that is saved.
/// Held to the commit, so that none takes it meanwhile; in the order of their numbers, so that two registers with the
/// same orders take turns.
void requireFreeOrders(const Transaction& transaction, const Session& session, const Receipt& receipt) {
  std::set<qint64> orders;
  for (const ReceiptLine& line : receipt.lines) {
    if (const OrderRef order = orderOf(line)) orders.insert(order.lf_nr);
  }
  for (const qint64 lf_nr : orders) {
    if (const LockResult free = testLockHeld(transaction, session, Lock::Order, lf_nr); !free)
      throw Refusal(free.refusal);
  }
}

/// A workstation without a register number would book under a register that no closing takes.
void requireRegisterNumber() {
  if (oSettings.CashNumber == 0) throw Refusal(noRegisterText);
}

/// Answers the payment kinds, which the booking needs again.
Rows<Zahlart> check(const Transaction& transaction, const Session& session, const Receipt& receipt) {
  requireRegisterNumber();
  if (receipt.lines.empty()) throw Refusal("Der Bon hat keine Positionen.");
  requireFreeOrders(transaction, session, receipt);
  auto kinds = paymentKinds(session);
  requireKnownKind(kinds, receipt.payment.kind);
  Decimal shared;
  for (const PaymentShare& share : receipt.payment.shares) {
    requireKnownKind(kinds, share.kind);
    shared += share.amount;
  }
  if (!receipt.payment.shares.empty() && shared != receipt.total()) {
    throw Refusal(QString("Die Teilbeträge ergeben %1, zu zahlen sind aber %2.")
                      .arg(formatMoney(shared), formatMoney(receipt.total())));
  }
  return kinds;
}

/// Those of the order first, as the customer's account expects, and the shares last.
Rows<B> withShares(const Session& session, const Receipt& receipt, const VatRates& rates) {
  const Payment& payment = receipt.payment;
  Rows<B> lines;
  for (const auto& line : receipt.lines) {
    lines.emplace_back().copyFrom(line);
    lines.back().assign({B::zahlart.to(payment.kind), B::kd_nr.to(receipt.kd_nr)});
  }
  std::stable_partition(lines.begin(), lines.end(), [](const auto& line) { return line[B::lf_nr] != 0; });
  if (payment.shares.empty()) return lines;

  for (auto& line : lines) line.set(B::zahlart2, payment.shares.back().kind);
  const auto group = programGroup(session, shareGroup);
  const auto add = [&](const QString& kind, Decimal amount) {
    lines.push_back(groupLine(group, amount, rates).set(B::zahlart, kind).set(B::artikel, kind));
  };
  add(payment.kind, -receipt.total());
  for (const PaymentShare& share : payment.shares) add(share.kind, share.amount);
  return lines;
}

std::vector<Assignment> commonFields(const Receipt& receipt, const QString& number) {
  const ReceiptAddress& to = receipt.address;
  std::vector fields{B::bonnum.to(number),
                     B::filiale.to(oSettings.ShopNumber),
                     B::kassa_nr.to(oSettings.CashNumber),
                     B::datum.to(today()),
                     B::zeit.to(timeText()),
                     B::kassier.to(receipt.payment.cashier),
                     B::gegeben.to(receipt.payment.given),
                     B::retour.to(receipt.payment.given - receipt.total()),
                     B::anrede.to(to.cAnrede),
                     B::titel.to(to.cTitel),
                     B::vorname.to(to.cVorname),
                     B::name.to(to.cName),
                     B::strasse.to(to.cStrasse),
                     B::plz.to(to.cPlz),
                     B::ort.to(to.cOrt)};
  if (receipt.korrekturbon())
    fields.insert(fields.end(), {B::bemerkung.to("KB zu " + receipt.corrects), B::stornob.to(true)});
  return fields;
}

void requireCorrectable(const Rows<B>& lines, const QString& bonnum) {
  if (lines.empty()) throw Refusal(QString("Der Bon %1 wurde nicht gefunden.").arg(bonnum));
  const ReceiptLine& first = lines.front();
  if (first[B::bemerkung].startsWith("KB zu")) throw Refusal(QString("Der Bon %1 ist ein Korrekturbon.").arg(bonnum));
  if (first[B::stornob]) throw Refusal(QString("Zum Bon %1 gibt es bereits einen Korrekturbon.").arg(bonnum));
  if (first[B::filiale] != oSettings.ShopNumber)
    throw Refusal(QString("Der Bon %1 stammt aus einer anderen Filiale.").arg(bonnum));
}

/// Bank data that were entered for a customer are kept for his direct debits.
void keepBankData(const Session& session, const Receipt& receipt) {
  const ReceiptAddress& to = receipt.address;
  if (receipt.kd_nr == 0 || isBlank(to.cktonr)) return;
  session.rows<Stamm>(Stamm::kd_nr == receipt.kd_nr && Stamm::ktonr.isEmpty())
      .update({Stamm::custbank.to(to.ccustbank), Stamm::ktonr.to(to.cktonr), Stamm::blz.to(to.cblz)});
}

/// A receipt on account to an address typed at the register is made out to the customer of that address, found or
/// made here, so that the receivable has its debtor in every export.
std::optional<Receipt> madeOutToItsCustomer(Session& session, const Receipt& receipt, const Rows<Zahlart>& kinds) {
  const ReceiptAddress& to = receipt.address;
  const bool onAccount = isOnAccount(kinds, receipt.payment.kind) ||
                         std::ranges::any_of(receipt.payment.shares,
                                             [&](const PaymentShare& share) { return isOnAccount(kinds, share.kind); });
  if (receipt.kd_nr != 0 || !onAccount || isBlank(to.cName)) return std::nullopt;
  using S = Stamm;
  const Condition same = S::name.is(to.cName) && S::vorname.is(to.cVorname) && S::strasse.is(to.cStrasse) &&
                         S::plz.is(to.cPlz) && S::ort.is(to.cOrt);
  Receipt madeOut = receipt;
  if (const auto known = session.find<S>(same)) {
    madeOut.kd_nr = (*known)[S::kd_nr];
  } else {
    madeOut.kd_nr =
        session.insert<S>({S::anrede.to(to.cAnrede), S::titel.to(to.cTitel), S::vorname.to(to.cVorname),
                           S::name.to(to.cName), S::strasse.to(to.cStrasse), S::plz.to(to.cPlz), S::ort.to(to.cOrt),
                           S::custbank.to(to.ccustbank), S::ktonr.to(to.cktonr), S::blz.to(to.cblz)})[S::kd_nr];
  }
  return madeOut;
}

}  // namespace

OrderRef orderOf(const ReceiptLine& line) {
  const qint64 number = line[B::lf_nr];
  return {line[B::modul] != 0 ? orderKindOf(line[B::modul]) : kindOfOrderNumber(number), number};
}

bool paysOrder(const ReceiptLine& line) { return orderOf(line) && line[B::kauf_nr] == 0 && !isDeposit(line); }

Decimal Receipt::total() const { return sumOf(lines); }

OrderRef Receipt::paidOrder() const {
  const auto line = std::find_if(lines.begin(), lines.end(), paysOrder);
  return line == lines.end() ? OrderRef() : orderOf(*line);
}

qint64 Receipt::repurchase() const {
  for (const auto& line : lines) {
    if (line[B::kauf_nr] != 0) return line[B::kauf_nr];
  }
  return 0;
}

void Receipt::setCustomer(const Session& session, qint64 number) {
  using S = Stamm;
  const auto customer = number == 0 ? Row<S>() : session.find<S>(S::kd_nr == number).value_or(Row<S>());
  kd_nr = number;
  address = {customer[S::anrede],  customer[S::titel], customer[S::vorname], customer[S::name],
             customer[S::strasse], customer[S::plz],   customer[S::ort]};
}

Rows<B> linesToStore(const Session& session, const Receipt& receipt, const QString& bonnum, const VatRates& rates) {
  const auto common = commonFields(receipt, bonnum);
  Rows<B> lines = withShares(session, receipt, rates);
  qint64 position = 0;
  for (ReceiptLine& line : lines) {
    line.assign(common);
    line.assign({B::pos.to(++position), B::b_mwst.to(vatOf(line))});
    if (line[B::verk].isEmpty()) line.set(B::verk, receipt.payment.cashier);
  }
  return lines;
}

StoredReceipt storeReceiptLines(Session& session, const Receipt& typed, const VatRates& rates) {
  Transaction transaction{session};
  // A register's day is closed over the receipts stored before or after the closing, never during it.
  transaction.lock(topicOf(Bonstati::kassa_nr), QString("%1/%2").arg(oSettings.ShopNumber).arg(oSettings.CashNumber));
  const Rows<Zahlart> kinds = check(transaction, session, typed);
  const std::optional<Receipt> madeOut = madeOutToItsCustomer(session, typed, kinds);
  const Receipt& receipt = madeOut ? *madeOut : typed;
  if (receipt.korrekturbon()) {
    // A receipt is corrected once, also from two workstations at once.
    transaction.lock(topicOf(Bonstati::stornob), receipt.corrects.trimmed());
    const Rows<B> corrected = storedReceipt(session, receipt.corrects);
    requireCorrectable(corrected, receipt.corrects);
    cancelInvoiceMadeFrom(session, corrected);
    session.rows<B>(B::bonnum == receipt.corrects).update({B::stornob.to(true)});
  }
  keepBankData(session, receipt);
  Rows<B> lines = linesToStore(session, receipt, QString(), rates);
  bookStock(session, lines);
  // Every receipt of every register draws from one counter and holds it from the draw to the commit: what needs no
  // number comes first.
  const QString number = newReceiptNumber(session);
  transaction.names("Bon " + number);
  for (ReceiptLine& line : lines) line.set(B::bonnum, number);
  bookOrder(session, receipt, number, rates);
  if (!receipt.korrekturbon()) issueInvoiceIfDue(session, lines, kinds);
  for (ReceiptLine& line : lines) line = session.insert(line);
  transaction.commit();
  const auto days = takingsPerDay(kinds, lines);
  return {lines, days.empty() ? Decimal(0) : days.front().cash};
}

Receipt correctionOf(const Session& session, const QString& bonnum) {
  const Rows<B> stored = storedReceipt(session, bonnum);
  requireCorrectable(stored, bonnum);
  const ReceiptLine& first = stored.front();
  Receipt correction{.kd_nr = first[B::kd_nr],
                     .address = {first[B::anrede], first[B::titel], first[B::vorname], first[B::name],
                                 first[B::strasse], first[B::plz], first[B::ort]},
                     .payment = {.kind = first[B::zahlart]},
                     .corrects = first[B::bonnum]};
  for (const auto& line : stored) {
    if (!isNotCancelled().matches(line)) continue;
    if (isShare(line)) {
      correction.payment.shares.push_back({line[B::zahlart], -line[B::betrag]});
      continue;
    }
    ReceiptLine& back = correction.lines.emplace_back();
    back.copyFrom(line, {B::bon_id, B::losung, B::zahlart2});
    back.set(B::stk, -line[B::stk]);
    for (const auto& amount : {B::betrag, B::bttobetrag, B::nettoek, B::kk, B::b_mwst, B::re_mwst})
      back.set(amount, -line[amount]);
  }
  // The first of the share lines only takes the total off the receipt's own kind.
  auto& shares = correction.payment.shares;
  if (!shares.empty()) shares.erase(shares.begin());
  correction.payment.given = correction.total();
  return correction;
}

}  // namespace money
