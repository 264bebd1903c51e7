#pragma once

#include "data/session.h"

namespace launcher {

/// A tab of the customer detail page.
class DetailTab : public QWidget {
 public:
  /// Reads what the tab lists of this customer; nothing for 0.
  virtual void fill(qint64 kd_nr) = 0;
};

DetailTab* ordersTab(const Session& session);
DetailTab* accountTab(const Session& session);
DetailTab* invoicesTab(const Session& session);
DetailTab* historyTab(const Session& session);

}  // namespace launcher
