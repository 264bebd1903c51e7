#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/hearing/otofax.h"
#include "data/tables/orders/side.h"

namespace hearing {

/// Both sides of an ear-mould order beside each other: tick, id, article, count, price and the options, which offer
/// the presets of the laboratory that the window follows.
class EarMouldSideTable : public QWidget {
 public:
  struct Actions {
    /// The laboratory whose presets are offered.
    std::function<QString()> laboratory;
    std::function<void(Side)> ticked;
    std::function<void(Side)> chooseArticle;
    std::function<void()> leftArticleTyped;
    std::function<void(Side)> optionChanged;
  };

  EarMouldSideTable(const Session& session, const Cursor<Otofax>& orders, Actions actions);

 private:
  /// The cells of one line for the right and the left side.
  using Line = std::pair<QString, std::function<QWidget*(Side)>>;
  std::vector<Line> recordLines();
  std::vector<Line> optionLines();

  const Session& session_;
  Cursor<Otofax> orders_;
  Actions actions_;
};

}  // namespace hearing
