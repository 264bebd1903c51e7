#include "calendar/appointments/windows/owed_pushes.h"

#include "calendar/appointments/rules/online_push.h"
#include "core/dates.h"
#include "frame/message_box.h"
#include "platform/http.h"

namespace calendar {
namespace {

QString named(const Row<Termin>& row) {
  return QString("Der Termin „%1“ am %2 um %3")
      .arg(row[Termin::ttitel].trimmed(), formatDate(row[Termin::begindat]), row[Termin::begintim]);
}

/// The online calendar cannot be asked whether it has the event: the user looks there.
bool sendAgain(const Row<Termin>& row) {
  return paraclass(named(row) +
                       " wurde vielleicht schon in den Online-Kalender eingetragen: Das Eintragen brach ab, "
                       "bevor bekannt war, ob er dort angekommen ist.\nBitte sehen Sie im Online-Kalender nach. Steht "
                       "er dort, löschen "
                       "Sie ihn dort, damit er nicht doppelt eingetragen wird.\n\nJetzt eintragen?",
                   {"Eintragen", "Später"}) == 1;
}

}  // namespace

void finishOwedPushes(Session& session) {
  std::vector<OwedPush> pushes;
  if (!guarded([&] { pushes = owedPushes(session); })) return;
  for (const OwedPush& push : pushes) {
    const auto row = session.find<Termin>(Termin::termin_nr == push.termin_nr);
    if (row && push.inDoubt && !sendAgain(*row)) continue;
    const QString stored = row ? named(*row) +
                                     " ist gespeichert. In den Online-Kalender wird er beim nächsten Speichern "
                                     "eines Termins oder beim nächsten Öffnen des Kalenders eingetragen."
                               : QString("Der Termin ist gespeichert.");
    // Where the online calendar cannot be reached for one, it cannot for the next either: one message is enough. One
    // that it refused leaves the others to go.
    bool unreachable = false;
    afterStored(stored, [&] {
      try {
        if (sendOwedPush(session, push) == Pushed::NoEmployee)
          inform("Ohne Mitarbeiter kann kein Termin eingetragen werden!", "Info");
      } catch (const HttpError&) {
        unreachable = true;
        throw;
      }
    });
    if (unreachable) return;
  }
}

}  // namespace calendar
