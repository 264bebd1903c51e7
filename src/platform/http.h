#pragma once

#include <QUrl>
#include <chrono>

#include "core/error.h"
#include "platform/waiting.h"

class Folder;

/// The server cannot be reached, falls silent or refuses. The message names its host, never the whole address, which
/// may hold a password.
class HttpError : public Error {
 public:
  using Error::Error;
};

/// The server had the whole body of the request and fell silent, broke off its answer, did not answer within the bound
/// or was given up: it may have done what was asked, so the request is not to be repeated unasked.
class HttpUnanswered : public HttpError {
 public:
  using HttpError::HttpError;
};

/// A request carries a login (a user name or password in its address, an Authorization header, a login in its body)
/// and its address names plain http://: nothing goes out. The message names the setting, so that the shop knows where
/// to put https://.
class LoginInClear : public Refusal {
 public:
  using Refusal::Refusal;
};

/// The server answered and refused the request by its status: it was reached, and has not done what was asked.
class HttpRefused : public HttpError {
 public:
  using HttpError::HttpError;
};

struct HttpRequest {
  /// A user name and password in it are sent as basic authentication, and only over HTTPS.
  QUrl url;
  QByteArray method = "GET";
  QByteArray body = {};
  QList<std::pair<QByteArray, QByteArray>> headers = {};
  /// Told the bytes received so far and their total, which is -1 while unknown.
  std::function<void(qint64 received, qint64 total)> progress = {};
  /// Watches the wait for the server ("Server <host>") and may give it up; may be null.
  WaitObserver* observer = nullptr;
  /// The setting that gives the address, as the shop reads it (`„SMS: Pool-Adresse“ (SmsPoolHost)`), named where a
  /// login would go over plain HTTP.
  QString addressSetting = {};
  /// The body or a header of the service's own carries a login (a form with the password, a maker's password header);
  /// one in the address or an Authorization header is known without it.
  bool carriesLogin = false;
  /// Whether a login goes with it.
  bool hasLogin() const;

  static HttpRequest post(const QUrl& url, const QByteArray& contentType, const QByteArray& body) {
    return {url, "POST", body, {{"Content-Type", contentType}}};
  }
};

struct HttpReply {
  int status = 0;
  QByteArray body;

  bool isSuccess() const { return status >= 200 && status < 300; }
  /// The body, read as UTF-8 and trimmed.
  QString text() const { return QString::fromUtf8(body).trimmed(); }
};

/// The address of a page on a host from the settings. The host may bring a port, a path and a scheme of its own.
/// Query values are encoded here.
QUrl serviceUrl(const QString& host, const QString& path, const QList<std::pair<QString, QString>>& query = {},
                const QString& scheme = "https");

/// A Refusal when the address that the settings gave is none: a setting to mend, no failure of the server.
void requireServerAddress(const QUrl& url);
/// The server's reply, whatever its status; HttpError without one (HttpUnanswered after the server had the whole body),
/// a Refusal when the address that the settings gave is none, and LoginInClear, before anything goes out, for a login
/// to a plain http:// address. Waits for the server on its line, windows painted and user input held back, until it has
/// answered, at most `receiverBound()` in all, head and body, and only as long as the request's observer lets it.
HttpReply sendHttp(const HttpRequest& request);
/// The body of a successful reply; another status is an HttpRefused, and no reply an HttpError.
QByteArray fetch(const HttpRequest& request);
/// The same into the file of that name in the folder, which is replaced whole or not at all.
void download(const HttpRequest& request, const Folder& folder, const QString& name);
