#pragma once

#include "core/folder.h"
#include "data/session.h"

namespace customers {

/// An event of a customer's history, with the text and the area of its code.
struct HistoryEvent {
  FIELDS(HistoryEvent);
  DATE_FIELD(datum);
  TEXT_FIELD(zeit, 8);
  TEXT_FIELD(aktion, 80);
  TEXT_FIELD(zutext, 254);
  INT_FIELD(modul, 2);
  TEXT_FIELD(user, 100);
  INT_FIELD(lf_nr, 10);
};

/// All events of a customer, the latest first.
Rows<HistoryEvent> historyOf(const Session& session, qint64 kd_nr);
/// The filters for these events: all, each action, and status changes with SMS.
QStringList historyFilters(const Rows<HistoryEvent>& events);
/// The events that have something to show and pass one of those filters.
Rows<HistoryEvent> filtered(Rows<HistoryEvent> events, const QString& filter);
/// The document in the folder `Pdf` that a remark names; a Refusal when it names none.
Folder::Entry historyDocument(const QString& remark);

}  // namespace customers
