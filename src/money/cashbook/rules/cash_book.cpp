#include "money/cashbook/rules/cash_book.h"

#include "core/settings.h"
#include "core/text.h"
#include "data/tables/frame/filialen.h"

namespace money {
namespace {

Query<Buch> chainOf(const Session& session, qint64 branch, const Condition& days = {}) {
  return session.rows<Buch>(Buch::filiale == branch && days).orderBy({Buch::datum});
}

Decimal movement(const Row<Buch>& entry) { return entry[Buch::haben] - entry[Buch::soll]; }

void rechain(Session& session, const Query<Buch>& chain, Decimal balance, const std::function<void()>& step = {}) {
  chain.forEach([&](Row<Buch> entry) {
    balance += movement(entry);
    if (entry[Buch::saldo] != balance) session.update(entry.set(Buch::saldo, balance));
    if (step) step();
  });
}

/// A branch's chain of balances is written by one workstation at a time.
void holdChain(const Transaction& transaction, qint64 branch) { transaction.lock(topicOf<Buch>(), branch); }

}  // namespace

Posted postEntry(Session& session, Row<Buch> entry) {
  const qint64 branch = oSettings.ShopNumber;
  const QDate day = entry[Buch::datum].isValid() ? entry[Buch::datum] : today();

  Transaction transaction{session};
  holdChain(transaction, branch);
  const VoucherNumber voucher = newkabuch_id(session, day);
  transaction.names("Kassabuchung " + voucher.text);
  const auto previous = chainOf(session, branch, Buch::datum <= day).last();
  const Decimal balance = (previous ? (*previous)[Buch::saldo] : 0) + movement(entry);
  entry.assign({Buch::filiale.to(branch), Buch::cashnum.to(oSettings.CashNumber), Buch::datum.to(day),
                Buch::belegnr.to(voucher.text), Buch::saldo.to(balance)});
  Posted posted{session.insert(entry), voucher.warning};
  // An entry that is dated back lands in the middle of the chain.
  rechain(session, chainOf(session, branch, Buch::datum > day), balance);
  transaction.commit();
  return posted;
}

void amendEntry(Session& session, Row<Buch> entry) {
  const bool movesCash = entry.isChanged(Buch::haben) || entry.isChanged(Buch::soll) || entry.isChanged(Buch::datum);
  Transaction transaction{session};
  if (movesCash) holdChain(transaction, entry[Buch::filiale]);
  session.update(entry);
  if (movesCash) saldoneu(session, entry[Buch::filiale]);
  transaction.commit();
}

void saldoneu(Session& session, qint64 branch, const std::function<void(qint64, qint64)>& progress) {
  Transaction transaction{session};
  holdChain(transaction, branch);
  const auto chain = chainOf(session, branch);
  const qint64 total = chain.count();
  qint64 done = 0;
  rechain(session, chain, 0, [&] {
    if (progress) progress(++done, total);
  });
  transaction.commit();
}

Condition entriesOf(Period period, qint64 branch) {
  return Buch::datum.within(period) && (branch ? Buch::filiale == branch : Condition());
}

QList<qint64> bookedBranches(const Session& session, qint64 branch) {
  return branch ? QList{branch} : session.rows<Buch>().distinct(Buch::filiale);
}

Condition isPayout(const Session& session) {
  std::vector<QString> differences{"Kassadifferenz"};
  for (const QString& text : session.rows<Filialen>().distinct(Filialen::cwechsltxt)) {
    if (!isBlank(text)) differences.push_back(text);
  }
  return Buch::haben.isEmpty() && Buch::soll != 0 && Buch::losung == 0 && !Buch::text.in(differences) &&
         !Buch::text.beginsWith(closingDepositText);
}

CarryOver carryOver(const Session& session, qint64 branch, QDate day) {
  CarryOver carried;
  for (const qint64 each : bookedBranches(session, branch)) {
    if (const auto last = chainOf(session, each, Buch::datum < day).last()) {
      carried.balance += (*last)[Buch::saldo];
      carried.date = std::max(carried.date, (*last)[Buch::datum]);
    }
  }
  return carried;
}

Rows<Buch> sumsByText(const Rows<Buch>& entries) {
  std::map<std::pair<QString, QString>, Row<Buch>> byText;
  for (const auto& entry : entries) {
    const QString text = entry[Buch::text];
    Row<Buch>& sum = byText[{folded(text), text}];
    sum.assign({Buch::text.to(text), Buch::haben.to(sum[Buch::haben] + entry[Buch::haben]),
                Buch::soll.to(sum[Buch::soll] + entry[Buch::soll])});
  }
  Rows<Buch> sums;
  for (const auto& [key, sum] : byText) sums.push_back(sum);
  return sums;
}

}  // namespace money
