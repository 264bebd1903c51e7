#pragma once

#include "accounts/positions/rules/care_purchases.h"

// What a customer buys without an order: extra sales, care products and batteries. Each purchase is a row of `konto`.

namespace accounts {

/// The branch's merchandise whose goods group belongs to the account: one article of each name, in name order.
std::vector<Record> fillcombo(const Session& session, const QString& code);

/// One piece of no article yet, paid in cash today. It is not stored.
Row<Konto> newAccessorySale(Session& session, const CareAccount& account);
/// The same for one more piece of what an earlier purchase was.
Row<Konto> repeatedSale(Session& session, const CareAccount& account, const Row<Konto>& earlier);
/// Makes the current purchase one of this row of `artikel`, at its selling price.
void takeArticle(const Session& session, const Cursor<Konto>& sale, const Record& article);
/// Amount due and amount paid follow quantity and price.
void settleAmounts(const Cursor<Konto>& sale);
/// Takes the purchase's pieces from the branch's stock, below zero too, and logs that. Stored at once.
void issueAccessory(Session& session, const Row<Konto>& sale);

}  // namespace accounts
