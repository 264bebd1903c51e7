#pragma once

#include "accounts/positions/rules/article_lookup.h"
#include "accounts/positions/rules/position_list.h"

namespace accounts {

/// The ways in which an article gets into a position, with their questions and stock bookings.
///
/// Merchandise is confirmed before its quantity is known, so its booking waits for `settleBooking`. That must be called
/// before another position becomes the current one.
class ArticleEntry {
 public:
  explicit ArticleEntry(PositionList& list) : list_(list) {}

  /// Fills the current position from a typed or scanned number; false when that names no article.
  bool enterNumber(qint64 number);
  /// The entries of the current position's article list, and a text that was picked from them or typed.
  QStringList offeredArticles() const;
  void enterArticleText();
  /// Lets the user search a table of care products or packages for the current position.
  bool pflegepop(const QString& table);
  /// Lets the user search `artikel` or `plager` for a new position.
  bool artikelsuche(const QString& table, const QString& group = {});

  void settleBooking();
  /// What will be left of the merchandise whose booking is waiting.
  std::optional<qint64> remainingStock() const;

 private:
  void fill(const FoundArticle& article);

  PositionList& list_;
  std::optional<Record> confirmed_;
};

}  // namespace accounts
