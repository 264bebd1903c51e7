/*
 * Turns each calendar operation into one POST of name and value pairs to the bridge and judges the
 * reply by its status. Everything goes through `send`, which accepts any status; `call` makes an
 * Error of each failure, while `push` sorts the statuses itself to recognise an event that is
 * gone. Errors from `sendHttp` pass through unchanged.
 */
#include "platform/online_calendar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

OnlineCalendar::OnlineCalendar(OnlineCalendarAccess access) : access_(std::move(access)) {
  if (access_.address.trimmed().isEmpty())
    throw Refusal("Für den Online-Kalender ist keine Adresse eingetragen (Einstellungen, Internet).");
}

HttpReply OnlineCalendar::send(const QString& operation, const Values& values, WaitObserver* observer) const {
  QUrl url = serviceUrl(access_.address, "/" + operation);
  // With the login in the address, `sendHttp` recognises it and refuses plain http; `carriesLogin`
  // therefore stays unset.
  if (!access_.user.isEmpty()) {
    url.setUserName(access_.user);
    url.setPassword(access_.password);
  }
  QJsonArray properties;
  // An array of pairs, not an object, keeps the order of the values and any repeated name:
  // [["calendar","a"],["id","7"]].
  for (const auto& [name, value] : values) properties.append(QJsonArray{name, value});
  const QByteArray body = QJsonDocument(QJsonObject{{"properties", properties}}).toJson(QJsonDocument::Compact);
  HttpRequest request = HttpRequest::post(url, "application/json", body);
  request.observer = observer;
  request.addressSetting = "„Online-Kalender: Brücke“ (CalendarBridgeHost)";
  return sendHttp(request);
}

namespace {

QString refusal(const OnlineCalendarAccess& access, int status) {
  // Only the host is shown, so port, path and login stay out of the message.
  return QString("Der Online-Kalender (%1) hat den Auftrag abgelehnt: Status %2.")
      .arg(serviceUrl(access.address, "/").host())
      .arg(status);
}

}  // namespace

QByteArray OnlineCalendar::call(const QString& operation, const Values& values) const {
  const HttpReply reply = send(operation, values);
  if (!reply.isSuccess()) throw Error(refusal(access_, reply.status));
  return reply.body;
}

QString OnlineCalendar::push(const QString& action, const Values& values, WaitObserver* observer) const {
  const HttpReply reply = send("push/" + action.toLower(), values, observer);
  // Must come before the general check, which would make a plain Error of it. A "NEW" names no
  // existing event, so its 404 is an ordinary refusal.
  if (action != "NEW" && (reply.status == 404 || reply.status == 410)) {
    throw OnlineEventUnknown(refusal(access_, reply.status) + " Er hat den Termin nicht (mehr).");
  }
  if (!reply.isSuccess()) throw Error(refusal(access_, reply.status));
  const QString answer = reply.text();
  // Without an id the new event could not be named in a later change or deletion.
  if (action == "NEW" && answer.isEmpty())
    throw Error("Der Online-Kalender hat dem neuen Termin keine Nummer gegeben.");
  return action == "NEW" ? answer : QString();
}

QByteArray OnlineCalendar::calendars(const QString& feed) const { return call("calendars", {{"url", feed}}); }

QByteArray OnlineCalendar::events(const QString& feed, QDate from, QDate to) const {
  // Days go out in German notation, 5 March 2024 as "05.03.2024".
  return call("events", {{"url", feed}, {"from", from.toString("dd.MM.yyyy")}, {"to", to.toString("dd.MM.yyyy")}});
}

QString OnlineCalendar::create(const QString& calendar, const Values& values) const {
  return QString::fromUtf8(call("create", Values{{"calendar", calendar}} + values)).trimmed();
}

void OnlineCalendar::update(const QString& calendar, const QString& id, const Values& values) const {
  // The body of the answer is dropped. A 404 is a plain Error here, not the `OnlineEventUnknown`
  // of `push`.
  call("update", Values{{"calendar", calendar}, {"id", id}} + values);
}

void OnlineCalendar::remove(const QString& calendar, const QString& id) const {
  call("delete", {{"calendar", calendar}, {"id", id}});
}
