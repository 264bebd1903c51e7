#pragma once

#include "data/session.h"
#include "frame/ui.h"
#include "stock/rules/stock_kinds.h"
#include "stock/windows/article_list.h"

namespace stock {

/// The list of the stock desk: one stock at a time, narrowed by a search text, a branch and whether it is in stock.
class StockList : public QWidget {
 public:
  explicit StockList(Session& session);

  Grid* grid() const { return grid_; }
  const AnyCursor& articles() const { return grid_->source(); }

  void showStock(const Stock& stock);
  /// After the stock has changed.
  void requery();
  /// Makes a row current, and widens the list as far as that needs.
  void reveal(const Record& article);

 private:
  enum class State { InStock = 1, Gone, All };

  Condition inState() const;
  Condition inBranch() const;
  void narrow();
  void count();

  Session& session_;
  const Stock* stock_ = nullptr;
  Grid* grid_;
  ArticleSearchBox search_;
  ComboBox* branch_;
  OptionGroup* state_;
  Label* total_;
};

}  // namespace stock
