#include "calendar/appointments/rules/online_push.h"

#include "core/paths.h"
#include "core/settings.h"
#include "data/outbox/outbox.h"
#include "data/tables/frame/filialen.h"
#include "platform/http.h"

namespace calendar {
namespace {

QString workingFolder(int branch) {
  if (branch == 1) return "C:\\YolClientTools\\YolDlls\\";
  return folders().gcMainPath.replace('/', '\\') +
         QString("YolOnlineCalendar\\Filialen\\Filiale%1\\").arg(branch, 2, 10, QChar('0'));
}

/// The kind of the outbox's jobs that push an appointment, by its number, to the online calendar.
const QString calendarPush = "CalendarPush";

outbox::Job pushOf(const QString& termin_nr) { return {calendarPush, termin_nr}; }

bool isOn() { return oSettingSeek(&Settings::onlinekalender) == 1; }

QString account(const Session& session, int branch) {
  auto row = session.find<Filialen>(Filialen::fil_nr == branch);
  if (!row) row = session.rows<Filialen>().first();
  return row ? (*row)[Filialen::account].trimmed() : QString();
}

}  // namespace

OnlineCalendar::Values pushValues(const Session& session, const Row<Termin>& row, const QString& action) {
  const int branch = int(oSettings.ShopNumber);
  const QString calendar = account(session, branch);
  const QString id = row[Termin::id].trimmed();
  OnlineCalendar::Values values{{"zelto_event_termin_nr", row[Termin::termin_nr]},
                                {"zelto2google_init", workingFolder(branch)},
                                {"calendar_id", calendar},
                                {"calendar_filiale", QString::number(branch)},
                                {"calendar_summary", row[Termin::calkurz].trimmed()}};
  const OnlineCalendar::Values event{{"event_date_start", QDate(row[Termin::begindat]).toString("dd.MM.yyyy")},
                                     {"event_date_end", QDate(row[Termin::enddat]).toString("dd.MM.yyyy")},
                                     {"event_time_start", row[Termin::begintim]},
                                     {"event_time_end", row[Termin::endtim]},
                                     {"event_location", row[Termin::tort].trimmed()},
                                     {"event_description", row[Termin::tbem].trimmed()},
                                     {"event_fullday", row[Termin::fullday] ? "true" : "false"},
                                     {"event_summary", row[Termin::ttitel].trimmed()}};
  if (action == "NEW") {
    values += event;
  } else if (action == "UPDATE") {
    values += OnlineCalendar::Values{{"event_id", id}} + event + OnlineCalendar::Values{{"event_guid", id}};
  } else if (action == "DEL") {
    values += OnlineCalendar::Values{
        {"zelto_event_termin_nr", row[Termin::termin_nr].trimmed()}, {"event_id", calendar}, {"event_guid", id}};
  }
  return values;
}

namespace {

/// Hands the row to the bridge; answers the id of a new event.
QString handOver(const Session& session, const Row<Termin>& row, const QString& action) {
  const OnlineCalendar bridge({oSettingSeek(&Settings::CalendarBridgeHost), oSettingSeek(&Settings::CalendarBridgeUser),
                               oSettingSeek(&Settings::CalendarBridgePassword)});
  return bridge.push(action, pushValues(session, row, action));
}

/// The push is done: a new event's id is stored with it in one commit.
void storeSent(Session& session, const QString& termin_nr, const QString& action, const QString& id) {
  Transaction transaction{session};
  if (action == "NEW") {
    if (auto stored = session.find<Termin>(Termin::termin_nr == termin_nr)) {
      stored->set(Termin::id, id);
      // Forced: only this push knows the online calendar's number.
      session.update(*stored, Force::Yes);
    }
  }
  outbox::settleWith(session, pushOf(termin_nr), StepState::Done);
  transaction.commit();
}

}  // namespace

Pushed onlinkalender(Session& session, const QString& termin_nr, const QString& action) {
  if (!isOn()) return Pushed::Off;
  auto row = session.find<Termin>(Termin::termin_nr == termin_nr);
  if (!row) return Pushed::Off;
  if ((*row)[Termin::tkurz].trimmed().isEmpty()) return Pushed::NoEmployee;
  storeSent(session, termin_nr, action, handOver(session, *row, action));
  return Pushed::Sent;
}

void owePush(Session& session, const Row<Termin>& row) {
  if (isOn() && !row[Termin::tkurz].trimmed().isEmpty()) outbox::owe(session, pushOf(row[Termin::termin_nr]));
}

std::vector<OwedPush> owedPushes(Session& session) {
  if (!isOn()) return {};
  std::vector<OwedPush> pushes;
  for (const outbox::Job& owed : outbox::owedJobs(session, {calendarPush})) {
    const auto row = session.find<Termin>(Termin::termin_nr == owed.subject);
    const bool inDoubt = owed.begun && row && (*row)[Termin::id].trimmed().isEmpty();
    // An appointment saved again before its push went owes it twice: it is sent once, in doubt where either is.
    auto known = std::ranges::find(pushes, owed.subject, &OwedPush::termin_nr);
    if (known == pushes.end())
      pushes.push_back({owed.subject, inDoubt});
    else
      known->inDoubt = known->inDoubt || inDoubt;
  }
  return pushes;
}

Pushed sendOwedPush(Session& session, const OwedPush& push) {
  if (!isOn()) return Pushed::Off;
  const outbox::Job owed = pushOf(push.termin_nr);
  const auto row = session.find<Termin>(Termin::termin_nr == push.termin_nr);
  // Without the row, or without an employee, nothing is sent, now or later.
  if (!row || (*row)[Termin::tkurz].trimmed().isEmpty()) {
    outbox::settleWith(session, owed, StepState::Done);
    return row ? Pushed::NoEmployee : Pushed::Off;
  }
  if (const StepResult claimed = outbox::claim(session, owed); claimed.state != StepState::Done) {
    if (claimed.state == StepState::InDoubt)
      throw Error("Der Termin wurde nicht an den Online-Kalender gesendet. " + claimed.why);
    return Pushed::Off;
  }
  const QString action = (*row)[Termin::id].trimmed().isEmpty() ? "NEW" : "UPDATE";
  QString id;
  try {
    id = handOver(session, *row, action);
  } catch (const HttpError& failure) {
    if (action == "UPDATE") {
      (void)outbox::settle(session, owed, {StepState::Refused});
      throw;
    }
    // Without an answer the new event may stand there already: it stays begun, to be asked about.
    throw HttpError(failure.message() +
                    "\nOb der Online-Kalender den Termin schon hat, ist offen: Bevor er noch einmal eingetragen wird, "
                    "werden Sie gefragt.");
  } catch (...) {
    (void)outbox::settle(session, owed, {StepState::Refused});
    throw;
  }
  // A failure from here on leaves it begun: an update is sent again, a new event asked about.
  storeSent(session, push.termin_nr, action, id);
  return Pushed::Sent;
}

}  // namespace calendar
