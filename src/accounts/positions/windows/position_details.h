#pragma once

#include <QWidget>

#include "accounts/positions/rules/position_list.h"
#include "data/tables/orders/side.h"

namespace accounts {

/// Tells of the merchandise or the hearing aid in the current position, and is blank for any other.
class PositionDetails : public QWidget {
 public:
  explicit PositionDetails(const PositionList& list);

 private:
  enum class Subject { None, Article, Device };

  void showfields();
  std::optional<Record> device(Side side) const;
  std::optional<Record> article() const;

  const PositionList& list_;
  Subject subject_ = Subject::None;
  /// Each holds the one row that is shown, or none.
  AnyCursor article_, device_;
};

}  // namespace accounts
