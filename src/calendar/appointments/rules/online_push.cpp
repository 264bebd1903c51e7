#include "calendar/appointments/rules/online_push.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "core/dates.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/outbox/outbox.h"
#include "data/outbox/route_step.h"
#include "data/procedures/owed_steps.h"
#include "data/tables/frame/filialen.h"

namespace calendar {
namespace {

QString workingFolder(int branch) {
  if (branch == 1) return "C:\\YolClientTools\\YolDlls\\";
  return folders().gcMainPath.replace('/', '\\') +
         QString("YolOnlineCalendar\\Filialen\\Filiale%1\\").arg(branch, 2, 10, QChar('0'));
}

/// A deletion's subject: the appointment's number behind this mark.
const QString deletionMark = "DEL ";

/// What a deletion keeps of the row that is gone: what the online calendar needs, and what names it to the user.
const std::vector<const Field<Termin, QString>*> deletionTexts{&Termin::termin_nr, &Termin::id, &Termin::calkurz,
                                                               &Termin::ttitel, &Termin::begintim};

/// A job's payload: the row that a deletion keeps; none for a job that pushes a row.
using Deleted = PushCodec::Payload;

bool isOn() { return oSettingSeek(&Settings::onlinekalender) == 1; }

QString account(const Session& session, int branch) {
  auto row = session.find<Filialen>(Filialen::fil_nr == branch);
  if (!row) row = session.rows<Filialen>().first();
  return row ? (*row)[Filialen::account].trimmed() : QString();
}

}  // namespace

QString PushCodec::write(const Payload& deleted) {
  if (!deleted) return {};
  QJsonObject kept{{"begindat", QDate((*deleted)[Termin::begindat]).toString(Qt::ISODate)}};
  for (const Field<Termin, QString>* field : deletionTexts) kept.insert(field->name, (*deleted)[*field]);
  return QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact));
}

std::optional<PushCodec::Payload> PushCodec::read(const QString& text) {
  if (text.isEmpty()) return Payload{};
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  const QJsonObject kept = document.object();
  if (!document.isObject() || kept.value(Termin::termin_nr.name).toString().trimmed().isEmpty()) return std::nullopt;
  Row<Termin> row;
  for (const Field<Termin, QString>* field : deletionTexts) row.set(*field, kept.value(field->name).toString());
  row.set(Termin::begindat, QDate::fromString(kept.value("begindat").toString(), Qt::ISODate));
  return Payload{row};
}

OnlineCalendar::Values pushValues(const Session& session, const Row<Termin>& row, const QString& action) {
  const int branch = int(oSettings.ShopNumber);
  const QString calendar = account(session, branch);
  const QString id = eventIdOf(row);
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

/// Hands the row to the bridge, its wait watched by `observer` (none where nobody watches); answers the id of a new
/// event.
QString handOver(const Session& session, const Row<Termin>& row, const QString& action, WaitObserver* observer) {
  const OnlineCalendar bridge({oSettingSeek(&Settings::CalendarBridgeHost), oSettingSeek(&Settings::CalendarBridgeUser),
                               oSettingSeek(&Settings::CalendarBridgePassword)});
  return bridge.push(action, pushValues(session, row, action), observer);
}

/// "Der Termin „Sehtest“ am 26.05.2026 um 09:00"
QString named(const Row<Termin>& row) {
  return QString("Der Termin „%1“ am %2 um %3")
      .arg(row[Termin::ttitel].trimmed(), formatDate(row[Termin::begindat]), row[Termin::begintim]);
}

/// What is so where the push did not go, and when it follows.
QString storedText(const std::optional<Row<Termin>>& row) {
  if (!row) return "Der Termin ist gespeichert.";
  return named(*row) +
         " ist gespeichert. In den Online-Kalender wird er beim nächsten Speichern eines Termins oder beim nächsten "
         "Öffnen des Kalenders eingetragen.";
}

/// What is so where a deletion did not reach the online calendar, and when it follows.
QString deletedText(const Row<Termin>& row) {
  return named(row) +
         " ist gelöscht. Aus dem Online-Kalender wird er beim nächsten Ändern eines Termins oder beim nächsten Öffnen "
         "des Kalenders gelöscht.";
}

/// Whether an appointment that is gone, or names no employee, has nothing to push, now or later: its job is then
/// settled as done by the outbox. One without an employee is told so.
bool nothingToPush(const std::optional<Row<Termin>>& row, const outbox::User& user) {
  if (row && !(*row)[Termin::tkurz].trimmed().isEmpty()) return false;
  if (row) user.tell("Ohne Mitarbeiter kann kein Termin eingetragen werden!");
  return true;
}

/// Whether the row's push stands in the online calendar once it is done: not for a row without an employee, nor for a
/// series with removed days.
bool pushedOnline(const Row<Termin>& row) {
  return !row[Termin::tkurz].trimmed().isEmpty() && row[Termin::id].trimmed() != "1";
}

/// The online calendar no longer holds the event that a change named: it was deleted there. That is told once; the
/// online calendar refused the change, and the push is forgotten, the row losing the event's id in the commit that
/// settles it (`keep`), so that the row's next save enters it anew.
StepResult lostOnline(const Row<Termin>& row, const outbox::User& user) {
  user.tell(named(row) +
            " steht nicht mehr im Online-Kalender: Dort wurde er gelöscht. Hier bleibt er gespeichert; beim nächsten "
            "Speichern wird er dort wieder eingetragen.");
  return {.state = StepState::Refused, .answer = eventIdOf(row)};
}

/// What the push keeps in the transaction that settles it, from what the online calendar answered: a new event's id,
/// stored in the one commit that settles its push, so that a kill or a failed commit leaves the push begun, to be
/// asked about by name; or, for an event that it no longer holds, that the row holds it no more. Answers whether a
/// push refused is owed again.
bool keep(Session& session, const outbox::Job&, const PushedAppointment& pushed, const Deleted& deleted,
          const StepResult& result) {
  if (deleted || result.answer.isEmpty()) return true;
  auto stored = session.find<Termin>(Termin::termin_nr == pushed.termin_nr);
  if (result.state == StepState::Done) {
    if (stored) {
      stored->set(Termin::id, result.answer);
      // Forced: only this push knows the online calendar's number.
      session.update(*stored, Force::Yes);
    }
    return true;
  }
  if (stored && eventIdOf(*stored) == result.answer) {
    stored->set(Termin::id, QString());
    // Forced: only this push knows that the online calendar has lost the event.
    session.update(*stored, Force::Yes);
  }
  return false;
}

/// Tells the online calendar of a deletion. One that may have reached it goes again unasked: a second one changes
/// nothing. An event that the online calendar no longer holds is deleted there already.
StepResult pushDeletion(Session& session, const Row<Termin>& row, const outbox::User& user) {
  StepResult sent = stepOfRequest([&] {
    try {
      handOver(session, row, "DEL", user.wait);
    } catch (const OnlineEventUnknown&) {
      // Deleted there already.
    }
  });
  if (sent.state == StepState::Done) return sent;
  if (sent.state == StepState::InDoubt) sent = {StepState::Refused, sent.why, true};
  user.tell(deletedText(row) + "\n\n" + sent.why);
  return sent;
}

StepResult push(Session& session, const outbox::Job&, const PushedAppointment& pushed, const Deleted& deleted,
                const outbox::User& user) {
  // Switched off meanwhile, it stays owed.
  if (!isOn()) return {StepState::Refused};
  if (deleted) return pushDeletion(session, *deleted, user);
  const auto row = session.find<Termin>(Termin::termin_nr == pushed.termin_nr);
  // Claimed after its row was gone or lost its employee: nothing is pushed, now or later.
  if (!row || (*row)[Termin::tkurz].trimmed().isEmpty()) return {StepState::Done};
  if ((*row)[Termin::id].trimmed() == "1") {
    user.tell(named(*row) +
              " ist gespeichert. In den Online-Kalender wird diese Serie nicht eingetragen: Einzelne ihrer Tage sind "
              "gelöscht, und dort stünde sie auch an diesen Tagen.");
    return {StepState::Done};
  }
  const QString action = eventIdOf(*row).isEmpty() ? "NEW" : "UPDATE";
  QString id;
  bool goneOnline = false;
  StepResult sent = stepOfRequest([&] {
    try {
      id = handOver(session, *row, action, user.wait);
    } catch (const OnlineEventUnknown&) {
      goneOnline = true;
    }
  });
  if (goneOnline) return lostOnline(*row, user);
  if (sent.state == StepState::Done) return {.state = StepState::Done, .answer = id};
  if (sent.state == StepState::InDoubt) {
    // The online calendar had the whole request and fell silent: the others wait. A new event may stand there
    // already; an update goes again unasked.
    sent.unreachable = true;
    if (action == "UPDATE") {
      sent.state = StepState::Refused;
    } else {
      sent.why +=
          "\nOb der Online-Kalender den Termin schon hat, ist offen: Bevor er noch einmal eingetragen wird, "
          "werden Sie gefragt.";
    }
  }
  user.tell(storedText(row) + "\n\n" + sent.why);
  return sent;
}

[[maybe_unused]] const bool enrolled =
    outbox::declare({calendarPush}) &&
    // What older versions owed of it, by the step's number there.
    enrollOlderSteps({{5, calendarPush}}) &&
    outbox::enroll(calendarPush,
                   {.send = push,
                    .doubt = [](Session& session, const outbox::Job&, const PushedAppointment& pushed,
                                const Deleted& deleted, const QString&, const outbox::User& user) -> outbox::Doubt {
                      // A deletion that may have gone changes nothing when it goes again.
                      if (deleted) return outbox::Redo{};
                      const auto row = session.find<Termin>(Termin::termin_nr == pushed.termin_nr);
                      if (nothingToPush(row, user)) return outbox::SettleDone{};
                      // An update that may have gone changes nothing when it goes again.
                      if (!(*row)[Termin::id].trimmed().isEmpty()) return outbox::Redo{};
                      // The online calendar cannot be asked whether it has the event: the user looks there.
                      return outbox::Ask{
                          named(*row) +
                              " wurde vielleicht schon in den Online-Kalender eingetragen: Das Eintragen brach ab, "
                              "bevor bekannt war, ob er dort angekommen ist.\nBitte sehen Sie im Online-Kalender nach. "
                              "Steht er dort, löschen Sie ihn dort, damit er nicht doppelt eingetragen wird.\n\nJetzt "
                              "eintragen?",
                          {{"Eintragen", outbox::Answer::Again}, {"Später", outbox::Answer::Later}}};
                    },
                    .again = outbox::nothing,
                    .offer = [](Session& session, const outbox::Job&, const PushedAppointment& pushed,
                                const Deleted& deleted, const outbox::User& user) -> outbox::Offered {
                      if (deleted) return outbox::Answer::Again;
                      const auto row = session.find<Termin>(Termin::termin_nr == pushed.termin_nr);
                      return nothingToPush(row, user) ? outbox::Answer::Done : outbox::Answer::Again;
                    },
                    .settles = keep,
                    .locksFirst = outbox::nothing,
                    .told = [](const Session& session, const outbox::Job&, const PushedAppointment& pushed,
                               const Deleted& deleted, StepState state) -> QString {
                      if (deleted) {
                        if (state == StepState::Done) return named(*deleted) + " ist aus dem Online-Kalender gelöscht.";
                        return deletedText(*deleted) + "\n\nDer Termin wurde nicht aus dem Online-Kalender gelöscht.";
                      }
                      const auto row = session.find<Termin>(Termin::termin_nr == pushed.termin_nr);
                      if (state == StepState::Done)
                        return row && pushedOnline(*row) ? named(*row) + " ist in den Online-Kalender eingetragen."
                                                         : QString();
                      return storedText(row) + "\n\nDer Termin wurde nicht an den Online-Kalender gesendet.";
                    },
                    .asked = outbox::Asked::BeforeItsNextChance,
                    .elsewhere = outbox::nothing});

}  // namespace

QString PushSubject::write(const Subject& pushed) {
  return pushed.deletion ? deletionMark + pushed.termin_nr : pushed.termin_nr;
}

std::optional<PushedAppointment> PushSubject::read(const QString& text) {
  const bool deletion = text.startsWith(deletionMark);
  const QString number = deletion ? text.mid(deletionMark.size()) : text;
  if (number.trimmed().isEmpty()) return std::nullopt;
  return PushedAppointment{number, deletion};
}

QString eventIdOf(const Row<Termin>& row) {
  const QString id = row[Termin::id].trimmed();
  return id == "1" ? QString() : id;
}

void owePush(Session& session, const Row<Termin>& row, Change change) {
  if (!isOn()) return;
  if (change == Change::Deleted) {
    if (!eventIdOf(row).isEmpty()) calendarPush.owe(session, {row[Termin::termin_nr], true}, row);
  } else if (!row[Termin::tkurz].trimmed().isEmpty()) {
    calendarPush.owe(session, {row[Termin::termin_nr]});
  }
}

void finishOwedPushes(Session& session, const outbox::User& user) {
  if (!isOn()) return;
  // Where the online calendar cannot be reached for one, it cannot be for the others either: they wait, unasked.
  outbox::finish(session, {calendarPush}, {.user = user, .policy = {.atUnreachable = outbox::AtUnreachable::Stop}});
}

}  // namespace calendar
