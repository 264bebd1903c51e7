#pragma once

#include "accounts/positions/rules/positions.h"

namespace accounts {

/// An article that can fill a position.
struct FoundArticle {
  /// How it leaves the stock, if at all.
  enum class Stock { None, Sunglasses, LensesOrCare, Merchandise };

  Stock stock;
  Record row;
  /// What questions and lists call it.
  QString name;
  /// For the position.
  std::vector<Assignment> values;
};

/// The article of a typed or scanned number, whose range tells where to look. What is missing, in another branch or
/// sold is a Refusal; only an unknown care package and 0 give nothing.
std::optional<FoundArticle> lookUpArticle(const Session& session, const GoodsGroups& groups, qint64 number);

/// What the article cell of a position offers, by the entries' texts: for trade goods the branch's merchandise of its
/// short name, else the group articles.
std::map<QString, FoundArticle> articlesFor(const Session& session, const GoodsGroups& groups,
                                            const Row<Konto>& position);

/// Adds the entry of a merchandise article to the stock statistics, whether or not it is booked out.
void logListEntry(Session& session, OrderKind kind, const Record& article, qint64 quantity);

}  // namespace accounts
