#include "calendar/appointments/rules/online_push.h"

#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/frame/filialen.h"

namespace calendar {
namespace {

QString workingFolder(int branch) {
  if (branch == 1) return "C:\\YolClientTools\\YolDlls\\";
  return folders().gcMainPath.replace('/', '\\') +
         QString("YolOnlineCalendar\\Filialen\\Filiale%1\\").arg(branch, 2, 10, QChar('0'));
}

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

Pushed onlinkalender(Session& session, const QString& termin_nr, const QString& action) {
  if (oSettingSeek(&Settings::onlinekalender) != 1) return Pushed::Off;
  auto row = session.find<Termin>(Termin::termin_nr == termin_nr);
  if (!row) return Pushed::Off;
  if ((*row)[Termin::tkurz].trimmed().isEmpty()) return Pushed::NoEmployee;
  const OnlineCalendar bridge({oSettingSeek(&Settings::CalendarBridgeHost), oSettingSeek(&Settings::CalendarBridgeUser),
                               oSettingSeek(&Settings::CalendarBridgePassword)});
  const QString id = bridge.push(action, pushValues(session, *row, action));
  if (action == "NEW") {
    Transaction transaction{session};
    if (auto stored = session.find<Termin>(Termin::termin_nr == termin_nr)) {
      stored->set(Termin::id, id);
      // Forced: only this push knows the online calendar's number.
      session.update(*stored, Force::Yes);
    }
    transaction.commit();
  }
  return Pushed::Sent;
}

}  // namespace calendar
