#pragma once

#include "frame/ui.h"

namespace optics {

/// What can be marked for labels.
struct Curclnachorder {
  FIELDS(Curclnachorder);
  TEXT_FIELD(pos_typ, 30);
  BOOL_FIELD(clnachorde);  // marked
};

/// `contnachorder`: the choices for a reorder of contact lenses. Both of its buttons hide it.
class ReorderNotice : public QWidget {
 public:
  enum class Group { Source = 1, Notification, Delivery };

  /// `afterauswahlclick` hears of every choice at once; options count from 1.
  ReorderNotice(const Cursor<Curclnachorder>& curclnachorder, std::function<void(Group, int option)> afterauswahlclick);
};

}  // namespace optics
