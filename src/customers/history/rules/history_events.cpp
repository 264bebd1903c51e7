/*
 * Puts together a customer's history from stored events and the catalogue of codes, and narrows it
 * down for display. historyOf() reads everything once; historyFilters() and filtered() then work
 * on those rows without touching the database. The filter texts serve both as labels and as
 * values, so what historyFilters() offers must be what passes() understands. historyDocument()
 * finds the file that an event's remark names.
 */
#include "customers/history/rules/history_events.h"

#include <QDir>

#include "core/files.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/tables/customers/khistext.h"
#include "data/tables/customers/khistorie.h"

namespace customers {
namespace {

constexpr char allEvents[] = "Alle anzeigen";
constexpr char statusAndSms[] = "Status und SMS";
// Given to events whose code is not in the catalogue, so that modul is always set to something.
constexpr int areaOfUnknownCode = 10;

// Apart from the two special filters, an action passes when it begins with the filter. A filter
// "Brille" would thus also let "Brille bestellt" through.
bool passes(const QString& action, const QString& filter) {
  if (filter == statusAndSms) return action.startsWith("SMS versendet") || action.startsWith("Status geändert");
  return filter == allEvents || action.startsWith(filter);
}

}  // namespace

Rows<HistoryEvent> historyOf(const Session& session, qint64 kd_nr) {
  std::map<QString, Row<Khistext>> codes;
  // The codes are trimmed here and again in the lookup, so padding on either side does not prevent
  // a match. If two codes are equal after trimming, emplace keeps the first.
  for (const auto& code : session.rows<Khistext>().all()) codes.emplace(code[Khistext::hist_id].trimmed(), code);
  Rows<HistoryEvent> events;
  for (const auto& stored : session.rows<Khistorie>(Khistorie::kd_nr == kd_nr)
                                .orderBy({Khistorie::datum, Khistorie::zeit})
                                .reversed()
                                .all()) {
    // The reference is valid only until the next emplace_back, which may move the rows. It is not
    // used beyond this pass of the loop.
    Row<HistoryEvent>& event = events.emplace_back();
    event.copyFrom(stored);
    const auto code = codes.find(stored[Khistorie::hist_id].trimmed());
    event.set(HistoryEvent::modul, code == codes.end() ? areaOfUnknownCode : code->second[Khistext::modul]);
    // An event with an unknown code gets no text from the catalogue, but it stays in the history
    // and can still be shown by its remark.
    if (code != codes.end()) event.set(HistoryEvent::aktion, code->second[Khistext::text].trimmed());
  }
  return events;
}

QStringList historyFilters(const Rows<HistoryEvent>& events) {
  QStringList actions;
  for (const auto& event : events) actions << event[HistoryEvent::aktion];
  actions.removeDuplicates();
  // Events without an action would otherwise add a blank entry to the choices.
  actions.removeAll("");
  actions.sort(Qt::CaseInsensitive);
  // The entry for all events must stay in front, because the history window selects the first one.
  // Even without any events the list has the two special entries.
  return QStringList(allEvents) + actions + QStringList(statusAndSms);
}

// The rows are taken by value, so thinning them out leaves the caller's full list intact for the
// next filter.
Rows<HistoryEvent> filtered(Rows<HistoryEvent> events, const QString& filter) {
  std::erase_if(events, [&](const Row<HistoryEvent>& event) {
    const QString action = event[HistoryEvent::aktion];
    // Events with neither action nor remark are dropped under every filter. One with a remark but
    // no action appears only under "Alle anzeigen", since an empty text begins with none of the
    // others.
    return (action.isEmpty() && event[HistoryEvent::zutext].isEmpty()) || !passes(action, filter);
  });
  return events;
}

Folder::Entry historyDocument(const QString& remark) {
  const QString name = remark.trimmed();
  // The name must be unchanged by safeFileName() and the file must exist in the folder; if either
  // fails, the refusal below names the full path that was tried.
  const Folder folder = programFolder().madeFolder("Pdf");
  // A remark is free text, and must not lead anywhere else.
  if (name == safeFileName(name) && folder.hasFile(name)) return {folder, name};
  throw Refusal(QString(FILENOTEXIST_LOC) + ' ' + QDir::toNativeSeparators(folder.path() + '/') + name);
}

}  // namespace customers
