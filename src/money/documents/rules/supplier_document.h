#pragma once

#include "data/session.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/linked_file.h"

namespace money {

/// One of the four shares in which a document's gross amount goes to accounts.
struct AccountSplit {
  Field<LinkedFile, QString> goods;
  Field<LinkedFile, QString> account;
  Field<LinkedFile, Decimal> amount;
};
inline constexpr std::array<AccountSplit, 4> accountSplits{
    {{LinkedFile::lfsart01, LinkedFile::lfskonto01, LinkedFile::lfsbtto01},
     {LinkedFile::lfsart02, LinkedFile::lfskonto02, LinkedFile::lfsbtto02},
     {LinkedFile::lfsart03, LinkedFile::lfskonto03, LinkedFile::lfsbtto03},
     {LinkedFile::lfsart04, LinkedFile::lfskonto04, LinkedFile::lfsbtto04}}};

/// An invoice or a credit note.
bool hasPaymentTerms(const Row<LinkedFile>& document);
/// Those, or a delivery note.
bool hasAmounts(const Row<LinkedFile>& document);
/// Its goods belong to one pair of spectacles.
bool isForOnePair(const Row<LinkedFile>& document);
bool isForOneLens(const Row<LinkedFile>& document);

/// The supplier's bonus for a goods kind, in percent.
Decimal bonusOf(const Row<Firmen>& supplier, const QString& goodsKind);
/// The net amount after the bonus. A document that names only its net amount keeps it.
Decimal netAfterBonus(const Row<LinkedFile>& document);
/// Gives a share a goods kind with its account.
std::vector<Assignment> bookedAs(const Session& session, const AccountSplit& split, const QString& goodsKind);
/// What follows from the amount of one share: the total and, as a proposal for the next share, the rest of the gross.
std::vector<Assignment> afterShare(const Row<LinkedFile>& document, size_t split);

}  // namespace money
