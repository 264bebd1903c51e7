/*
 * Brings events from the online calendar or a booking companion into the appointment table. A
 * refresh is asked for through a handshake, and its end is either awaited by awaitRefresh or
 * noticed later by finishPendingRefresh, which then has importCalendarData read the handed-in
 * file. fetchmonat needs no handshake and fetches one month through the calendar bridge. Both ways
 * meet in importEvents, which stores the events not yet known in a single transaction.
 */
#include "calendar/desk/rules/calendar_refresh.h"
#include "core/files.h"

#include <QDomDocument>

#include "calendar/appointments/rules/appointment_changes.h"
#include "calendar/appointments/rules/appointment_records.h"
#include "calendar/appointments/rules/online_push.h"
#include "core/clock.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/calendar/termin.h"
#include "formats/xml_nesting.h"
#include "platform/handshake.h"
#include "platform/online_calendar.h"
#include "platform/waiting.h"

namespace calendar {
namespace {

constexpr int readings = 50;
/// A refresh of the calendar companion was asked for and has not been seen finished yet.
bool glOnlineFetch = false;

Handshake calendarHandshake() { return Handshake(folders().gcLocalIniDir, "Calendar"); }
Handshake bookingHandshake() { return Handshake(oSettingSeek(&Settings::CituroPath), "Cituro"); }
// The request, the sign of its end, the folder of the file and the meaning of the event ids all
// depend on this test, so a change of the setting between request and import mixes the two ways.
bool usesBooking() { return oSettingSeek(&Settings::UseCituro) == 1; }

QString handedInFile() {
  const QString folder = usesBooking() ? resolveFolder(oSettingSeek(&Settings::CituroPath)) : folders().gcLocalIniDir;
  return resolvePath("Kalenderdaten.xml", folder);
}

/// Reads a document into Qt's tree; false when it is no XML. Qt walks its trees by recursion, so a document that nests
/// deeper than a real one is refused before.
bool readTree(QDomDocument& tree, const QByteArray& document, const QString& what) {
  if (nestsTooDeep(document)) throw Error(tooDeepRefusal(what));
  // Malformed XML returns false and leaves the answer to the caller: importEvents throws,
  // calendarOfBranch gives an empty name.
  return tree.setContent(document);
}

/// "24.12.2026 09:30:00"; another form gives nothing.
QDateTime germanMoment(const QString& text) { return QDateTime::fromString(text.trimmed(), "dd.MM.yyyy HH:mm:ss"); }

}  // namespace

void resetCalendarRequest(int branch) {
  // Sends the same values as a refresh, but with 0 in place of 1. glOnlineFetch is left as it is.
  calendarHandshake().request({{"Filiale", QString::number(branch)}, {"ResultCode", "-1"}}, "0");
}

void requestRefresh(int branch) {
  if (usesBooking()) {
    // ResultCode is overwritten so that awaitRefresh does not take the OK of an earlier run for
    // the end of this one.
    bookingHandshake().request({{"ResultCode", "-1"}, {"ResultMessage", ""}}, "1");
  } else {
    calendarHandshake().request({{"Filiale", QString::number(branch)}, {"ResultCode", "-1"}}, "1");
    // Set for the calendar companion alone; a booking refresh gives finishPendingRefresh nothing
    // to finish.
    glOnlineFetch = true;
  }
}

int finishPendingRefresh(Session& session, int branch) {
  // A result of 0 can mean that nothing is pending, that the online calendar is switched off, that
  // the companion is still busy, or that the import found nothing new.
  if (!glOnlineFetch || oSettingSeek(&Settings::onlinekalender) <= 0) return 0;
  const QString status = calendarHandshake().status().trimmed();
  if (!status.isEmpty() && status != "0") return 0;
  // Cleared before the import, so that an import that throws is not started again by the next
  // call.
  glOnlineFetch = false;
  return importCalendarData(session, branch);
}

RefreshEnd awaitRefresh(const std::function<void(int reading)>& waiting, std::chrono::milliseconds step) {
  const auto done = [] {
    if (usesBooking()) return bookingHandshake().value("ResultCode").trimmed().startsWith("OK");
    const QString status = calendarHandshake().status().trimmed();
    return status.isEmpty() || status == "0";
  };
  // Readings 1 to 49 are each followed by a wait, and the 50th comes after the loop, so an end
  // reached during the last wait is still seen. With a step of 200 ms the waits add up to 9.8
  // seconds.
  for (int reading = 1; reading < readings; ++reading) {
    if (done()) return RefreshEnd::Done;
    waiting(reading);
    waitFor(step);
  }
  return done() ? RefreshEnd::Done : RefreshEnd::TimedOut;
}

int importEvents(Session& session, const QByteArray& document, int branch, EventsOf source) {
  QDomDocument events;
  if (!readTree(events, document, "Das Kalenderdokument"))
    throw Error("Die Kalenderdaten sind kein lesbares XML-Dokument.");
  // The document is parsed before the transaction begins, so an unreadable one takes no lock.
  Transaction transaction{session};
  // One import at a time, so that an event fetched on two workstations at once is stored once; and none beside a
  // deletion, so that it sees either the row deleted or the record of its deletion.
  transaction.lock(topicOf<Termin>(), onlineEvents);
  int added = 0;
  for (QDomElement event = events.documentElement().firstChildElement("event"); !event.isNull();
       event = event.nextSiblingElement("event")) {
    const auto text = [&](const char* name) { return event.firstChildElement(name).text(); };
    // Cut to 50 characters before the lookup, just as it is stored, so that a longer id is
    // recognised at the next import.
    const QString id = text("id").trimmed().left(50);
    // Known, or deleted here: an event may be listed for a while after its deletion reached the online calendar.
    if (!id.isEmpty() &&
        (session.find<Termin>(Termin::termin_id.is(id) || Termin::id.is(id)) || deletedHere(session, id)))
      continue;
    const QString title = text("title").trimmed().left(50);
    // A moment that cannot be read leaves date and time empty, and the event is stored all the
    // same. A readable one is split into its date and, without the seconds, a time such as 09:30.
    const QDateTime start = germanMoment(text("startTime"));
    const QDateTime end = germanMoment(text("endTime"));
    Row<Termin> row({Termin::termin_id.to(id), Termin::filiale.to(branch), Termin::ttitel.to(title),
                     Termin::tbem.to(text("content").left(100)), Termin::tort.to(text("location").left(50)),
                     Termin::begindat.to(start.date()), Termin::wausdat.to(start.date()), Termin::enddat.to(end.date()),
                     Termin::begintim.to(start.isValid() ? start.toString("HH:mm") : QString()),
                     Termin::endtim.to(end.isValid() ? end.toString("HH:mm") : QString())});
    // The online calendar's event is the row's own there, which its changes and its deletion name; a booking
    // companion's id names nothing there.
    if (source == EventsOf::OnlineCalendar) row.set(Termin::id, id);
    // The end of the title is tried as an employee's short code: Schnitt AB looks for AB. Without
    // a match the appointment is stored with no employee.
    const QString code = title.right(2).trimmed();
    if (!code.isEmpty()) {
      if (const auto employee = session.find<Employ>(Employ::em_kurz.is(code))) {
        row.set(Termin::tkurz, title.right(2));
        row.set(Termin::temploy, fullName(*employee));
      }
    }
    session.insert(row);
    ++added;
  }
  // The commit follows the last event, so an exception on the way commits none of them.
  transaction.commit();
  return added;
}

int importCalendarData(Session& session, int branch) {
  const QString path = handedInFile();
  const std::optional<Folder::Entry> handed = chosenFile(path);
  const std::optional<QByteArray> events = handed ? handed->folder.readIfThere(handed->name) : std::nullopt;
  // A missing file is no error: nothing was handed in.
  if (!events) return 0;
  const int added =
      importEvents(session, *events, branch, usesBooking() ? EventsOf::BookingService : EventsOf::OnlineCalendar);
  // Kalenderdaten.xml loses its last 4 characters and becomes Kalenderdaten.eingelesen.xml. The
  // rename follows the import, so a failed import leaves the file for another try. When the rename
  // itself fails, the events are already stored, and a second reading passes over those whose id
  // is known.
  const QString taken = path.left(path.size() - 4) + ".eingelesen.xml";
  if (!handed->folder.rename(handed->name, lastNameOf(taken)).isEmpty())
    throw Error("Die Kalenderdaten " + path + " können nicht umbenannt werden.");
  return added;
}

QString calendarOfBranch(const QByteArray& calendarList, int branch) {
  QDomDocument list;
  if (branch <= 0 || !readTree(list, calendarList, "Die Kalenderliste")) return {};
  int entry = 0;
  for (QDomElement calendar = list.documentElement().firstChildElement("calender"); !calendar.isNull();
       calendar = calendar.nextSiblingElement("calender")) {
    const QDomElement feed = calendar.firstChildElement("feedstring");
    if (feed.isNull()) continue;
    // Entries count from 0, and a calendar without a feedstring is not counted. With feeds A, B
    // and C, branch 1 gets B; a branch beyond the list gets an empty text.
    if (entry++ == branch) return feed.text().trimmed();
  }
  return {};
}

int fetchmonat(Session& session, int month, int branch) {
  const QString base = oSettingSeek(&Settings::CalendarFeedHost).trimmed();
  if (base.isEmpty()) throw Refusal("Für die Kalender-Feeds ist keine Adresse eingetragen (Einstellungen, Internet).");
  const OnlineCalendar bridge({oSettingSeek(&Settings::CalendarBridgeHost), oSettingSeek(&Settings::CalendarBridgeUser),
                               oSettingSeek(&Settings::CalendarBridgePassword)});
  const QString calendar = calendarOfBranch(bridge.calendars(base + "/default/allcalendars/full"), branch);
  if (calendar.isEmpty()) throw Refusal(QString("Für die Filiale %1 gibt es keinen Online-Kalender.").arg(branch));
  // The month belongs to the present year and is forced into 1 to 12, so 0 fetches January and 13
  // December.
  const Period period = Period::monthOf(QDate(today().year(), std::clamp(month, 1, 12), 1));
  // The events come from the online calendar itself, so their ids are marked as its own whatever
  // UseCituro says.
  return importEvents(session, bridge.events(base + "/" + calendar + "/private/full", period.from, period.to), branch,
                      EventsOf::OnlineCalendar);
}

}  // namespace calendar
