#include "messaging/notifications/windows/notification_looks.h"

#include "messaging/notifications/rules/notification_entries.h"

namespace messaging {

CellLook templateLook(const Record& entry) {
  switch (entryState(entry)) {
    case EntryState::Sent: return {.text = QColor(255, 0, 0)};
    case EntryState::Waiting: return {.text = QColor(218, 175, 7)};
    default: return {.text = QColor(0, 128, 0)};
  }
}

}  // namespace messaging
