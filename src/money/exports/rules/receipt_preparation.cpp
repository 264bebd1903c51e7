/*
 * Rewrites the accounting fields of receipt lines and stores them, in one transaction for the
 * whole selection. For each line the goods group is settled first, because rate, VAT, accounts and
 * a missing purchase value are then taken from it. The set calculation follows, since it adds up
 * the purchase values just filled in. It carries state from line to line and so relies on the
 * lines of a receipt coming one after another, the set after its parts.
 */
#include "money/exports/rules/receipt_preparation.h"

#include "core/text.h"
#include "core/variants.h"
#include "data/tables/frame/filialen.h"
#include "money/exports/rules/chart_of_accounts.h"

namespace money {
namespace {

enum class Occasion { Export, Closing };

/// A complete price is sold as a set line after its frame and lenses at price 0; it takes over their purchase values.
/// A receipt can hold two such sets.
class SetPurchaseValues {
 public:
  void visit(Row<Bonstati>& line) {
    if (line[Bonstati::bonnum] != receipt_) *this = {}, receipt_ = line[Bonstati::bonnum];
    const QString code = line[Bonstati::kurznam].trimmed();
    if ((code == "BF" || code == "BG") && line[Bonstati::preis] == 0)
      sums_[parts_++ < 3 ? 0 : 1] += line[Bonstati::nettoek];
    if (!beginsWith(line[Bonstati::gruppe], u"SET") && !beginsWith(line[Bonstati::gruppe], u"KOMPLETTPREIS")) return;
    // A sum of 0 leaves the set's own purchase value, and a third set gets none. The set is
    // counted even so, to keep the next one on its own sum.
    if (sets_ < sums_.size() && sums_[sets_] > 0) line.set(Bonstati::nettoek, sums_[sets_]);
    ++sets_;
  }

 private:
  QString receipt_;
  std::array<Decimal, 2> sums_;
  int parts_ = 0;
  size_t sets_ = 0;
};

qint64 accountNumber(const QString& account) { return leadingNumber(account).toInt(); }

void takeValues(Row<Bonstati>& line, const Row<Wgruppen>& group, const VatRates& rates) {
  // A line of a group with a rate of its own keeps the rate at which it was sold.
  if (group[Wgruppen::nullmwst] || group[Wgruppen::p_mwst] <= 0) line.set(Bonstati::p_mwst, vatRateOf(group, rates));
  // Must follow the choice of the rate, which it reads back from the line.
  line.set(Bonstati::b_mwst, vatIn(line[Bonstati::betrag], line[Bonstati::p_mwst]));
  line.set(Bonstati::zusatzn3, accountNumber(group[Wgruppen::fibukto]));
  line.set(Bonstati::zusatzn2, accountNumber(group[Wgruppen::weskto]));
  const Decimal markUp = group[Wgruppen::avrohauf];
  // Fills a missing purchase value only: an amount of 250 with a mark-up of 2.5 gives 100. A
  // mark-up of 0 would divide by zero.
  if (line[Bonstati::nettoek] == 0 && markUp != 0 && markUp != 100)
    line.set(Bonstati::nettoek, line[Bonstati::betrag] / markUp);
}

void prepare(Row<Bonstati>& line, const ChartOfAccounts& accounts, Occasion occasion, const VatRates& rates) {
  const qint64 branch = line[Bonstati::filiale];
  const QString generalCode = line[Bonstati::p_mwst] > 0 ? "UM" : "UO";
  if (line[Bonstati::kurznam].trimmed().size() < 2) line.set(Bonstati::kurznam, generalCode);
  const bool isKnown = accounts.group(line[Bonstati::kurznam]) != nullptr;
  if (!isKnown) line.set(Bonstati::kurznam, generalCode);
  // Looked up again, as the code may just have been replaced. If the general group is missing too,
  // the line keeps its other values.
  const Row<Wgruppen>* group = accounts.group(line[Bonstati::kurznam]);
  if (!group) return;

  takeValues(line, *group, rates);
  if (isKnown) line.set(Bonstati::zusatzc3, (*group)[Wgruppen::gruppe]);
  if (isKnown || (occasion == Occasion::Export && isFirm("KESTRANOVA"))) {
    // Branch 1 gets the group's account itself, branch 3 the account plus 20.
    line.set(Bonstati::zusatzn1, (*group)[Wgruppen::wegkto] + 10 * branch - 10);
  }
  if (isKnown && occasion == Occasion::Closing) {
    // Replaces the group's account that takeValues has put here, so it has to come later.
    line.set(Bonstati::zusatzn3, accountNumber(accounts.revenueAccount(line[Bonstati::kurznam], branch)));
  }
}

Rows<Bonstati> prepareAll(Session& session, const Condition& selection, Occasion occasion, const VatRates& rates) {
  Transaction transaction{session};
  const ChartOfAccounts accounts(session);
  std::map<qint64, QString> branchNames;
  for (const auto& branch : session.rows<Filialen>().all())
    branchNames[branch[Filialen::fil_nr]] = branch[Filialen::kurzname];

  Rows<Bonstati> lines = session.rows<Bonstati>(selection).all();
  SetPurchaseValues sets;
  for (auto& line : lines) {
    line.set(Bonstati::zusatzc1, line[Bonstati::gruppe]).set(Bonstati::zusatzc2, branchNames[line[Bonstati::filiale]]);
    prepare(line, accounts, occasion, rates);
    sets.visit(line);
    // Forced: only the fields of the booking preparation, which every workstation computes alike from the master data
    // and the receipt's lines.
    if (line.isChanged()) session.update(line, Force::Yes);
  }
  transaction.commit();
  return lines;
}

}  // namespace

Rows<Bonstati> prepareReceiptLines(Session& session, Period period, const VatRates& rates) {
  return prepareAll(session, Bonstati::datum.within(period), Occasion::Export, rates);
}

void setkontonummer(Session& session, qint64 closing, const VatRates& rates) {
  prepareAll(session, Bonstati::losung == closing, Occasion::Closing, rates);
}

}  // namespace money
