/*
 * Answers what follows from the kind of a supplier document and of its goods: which entries apply,
 * which bonus and net amount result, which account a share goes to and how the gross amount
 * spreads over the shares. The functions keep no state between calls. Some return a plain answer,
 * the others a list of assignments that takes effect only when the caller applies it to the
 * document. The split builds on accountSplits, whose order is the order in which shares are
 * filled.
 */
#include "money/documents/rules/supplier_document.h"

#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"

namespace money {
namespace {

// Only text is normalised, so the entries of capitals have to be in upper case and without outer
// blanks: " Fassungen" matches "FASSUNGEN", but would not match "Fassungen".
bool isOneOf(const QString& text, const QStringList& capitals) { return capitals.contains(text.trimmed().toUpper()); }

}  // namespace

bool hasPaymentTerms(const Row<LinkedFile>& document) {
  return isOneOf(document[LinkedFile::lfskenn], {"RECHNUNG", "GUTSCHRIFT"});
}

bool hasAmounts(const Row<LinkedFile>& document) {
  return hasPaymentTerms(document) || isOneOf(document[LinkedFile::lfskenn], {"LIEFERSCHEIN"});
}

bool isForOnePair(const Row<LinkedFile>& document) {
  return isOneOf(document[LinkedFile::lfsart], {"BRILLENGLÄSER", "FASSUNGEN", "SONNENBRILLEN"});
}

bool isForOneLens(const Row<LinkedFile>& document) {
  return document[LinkedFile::lfsstk] == 1 && isOneOf(document[LinkedFile::lfsart], {"BRILLENGLÄSER"});
}

// A goods kind outside the table, or an empty one, yields 0, which callers take as no bonus.
Decimal bonusOf(const Row<Firmen>& supplier, const QString& goodsKind) {
  constexpr std::pair<const char*, Field<Firmen, Decimal>> bonuses[] = {
      {"BRILLENGLÄSER", Firmen::gmbonus}, {"FASSUNGEN", Firmen::fbonus},     {"SONNENBRILLEN", Firmen::sbonus},
      {"HANDELSWARE", Firmen::hbonus},    {"OTOPLASTIK", Firmen::otobonus},  {"KONTAKTLINSEN", Firmen::clbonus},
      {"PFLEGEMITTEL", Firmen::pfbonus},  {"REPARATUREN", Firmen::repbonus}, {"HÖRGERÄTE", Firmen::hgbonus}};
  for (const auto& [kind, field] : bonuses) {
    if (isOneOf(goodsKind, {kind})) return supplier[field];
  }
  return 0;
}

// 200 before a bonus of 10 percent gives 200 - 200 * 10 / 100 = 180.
Decimal netAfterBonus(const Row<LinkedFile>& document) {
  const Decimal before = document[LinkedFile::lfsek];
  return before == 0 ? document[LinkedFile::lfsnetto]
                     : (before - before * document[LinkedFile::lfsbonus] / 100).rounded();
}

// An empty goods kind, or one without an entry in the list, empties the account, so that a share
// does not keep the account of its former kind.
std::vector<Assignment> bookedAs(const Session& session, const AccountSplit& split, const QString& goodsKind) {
  const auto entry = goodsKind.isEmpty() ? std::nullopt : findEntry(session, Popdat::liefware, goodsKind);
  return {split.goods.to(goodsKind), split.account.to(entry ? entry->value(Popdat::liefkonto).toText() : QString())};
}

// split counts from 0. With a gross amount of 216 and 200 in the first share, the second is
// proposed as 16. The total is summed before that proposal and stays 200 until it is computed
// again for the next share.
std::vector<Assignment> afterShare(const Row<LinkedFile>& document, size_t split) {
  Decimal total;
  Decimal upToHere;
  for (size_t share = 0; share < accountSplits.size(); ++share) {
    total += document[accountSplits[share].amount];
    if (share == split) upToHere = total;
  }
  std::vector<Assignment> changes{LinkedFile::lfsbttoges.to(total)};
  // A proposal goes only into a share that is still 0, so amounts already entered are not
  // overwritten; the last share has no successor to fill.
  if (split + 1 < accountSplits.size() && document[accountSplits[split].amount] != 0 &&
      document[accountSplits[split + 1].amount] == 0) {
    changes.push_back(accountSplits[split + 1].amount.to(document[LinkedFile::lfsbtto] - upToHere));
  }
  return changes;
}

}  // namespace money
