#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/error.h"
#include "platform/http.h"

/// Where the online calendar is reached: the bridge's address, and the login that is sent as basic authentication.
struct OnlineCalendarAccess {
  QString address;
  QString user = {};
  QString password = {};
};

/// The online calendar holds no event of the id that a change or a deletion named: the bridge answered 404 (not found)
/// or 410 (gone), since it was deleted there.
class OnlineEventUnknown : public Error {
 public:
  using Error::Error;
};

/// The shop's online calendar, reached through a bridge on the web: each call is one HTTPS POST, and every failure
/// is an `Error` that names the bridge's host, never the login. A bare host is reached over HTTPS; where the bridge's
/// address names plain http://, a call with the login is refused before anything goes out (`LoginInClear`).
class OnlineCalendar {
 public:
  using Values = QList<std::pair<QString, QString>>;

  /// Refuses an empty address at once, so that nothing can seem sent.
  explicit OnlineCalendar(OnlineCalendarAccess access);

  /// Hands one appointment over: "NEW", "UPDATE" or "DEL" with its property values in their order. Answers the id of
  /// the new event on "NEW", else empty. An "UPDATE" or "DEL" of an event that the calendar does not hold is an
  /// `OnlineEventUnknown`. The wait for the bridge may be watched and given up by the observer (platform/waiting.h).
  QString push(const QString& action, const Values& values, WaitObserver* observer = nullptr) const;
  /// The calendars of the account at a feed address, and the events at a calendar's feed address in a period, as the
  /// bridge's XML documents.
  QByteArray calendars(const QString& feed) const;
  QByteArray events(const QString& feed, QDate from, QDate to) const;
  /// Single events: a new one answers its id.
  QString create(const QString& calendar, const Values& values) const;
  void update(const QString& calendar, const QString& id, const Values& values) const;
  void remove(const QString& calendar, const QString& id) const;

 private:
  /// The bridge's reply, whatever its status.
  HttpReply send(const QString& operation, const Values& values, WaitObserver* observer = nullptr) const;
  /// Its body; a reply that is no success is an `Error`.
  QByteArray call(const QString& operation, const Values& values) const;

  OnlineCalendarAccess access_;
};
