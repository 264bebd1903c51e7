#pragma once

#include <QDateTime>

#include "data/session.h"

// The hearing measurements of a customer as the audiogram views take them: from the shop's ZIZO tables, or from the
// ZIZO 4 database, whose actions stay read-only.

namespace hearing {

struct MeasuredAction {
  QDateTime createdate;
  QString description;
  qint64 actionid = 0;
  int formatCode = 0;
  qint64 moduleId = 0;
  QByteArray publicData;
  /// Actions of the ZIZO 4 database are shown, never written.
  bool readOnly = false;
};

/// The actions of the customer's sessions in the shop's tables, the newest first.
std::vector<MeasuredAction> localActions(const Session& session, qint64 kd_nr);

/// Stores edited public data of a local action and notes the change.
void storePublicData(Session& session, qint64 actionid, const QByteArray& publicData);

}  // namespace hearing
