#pragma once

#include <QUrl>
#include <chrono>

#include "core/error.h"

/// The server cannot be reached, falls silent or refuses. The message names its host, never the whole address, which
/// may hold a password.
class HttpError : public Error {
 public:
  using Error::Error;
};

/// The server had the whole body of the request and fell silent or broke off its answer: it may have done what was
/// asked, so the request is not to be repeated unasked.
class HttpUnanswered : public HttpError {
 public:
  using HttpError::HttpError;
};

struct HttpRequest {
  /// A user name and password in it are sent as basic authentication.
  QUrl url;
  QByteArray method = "GET";
  QByteArray body = {};
  QList<std::pair<QByteArray, QByteArray>> headers = {};
  /// How long the server may stay silent.
  std::chrono::milliseconds timeout = std::chrono::seconds(30);
  /// Told the bytes received so far and their total, which is -1 while unknown.
  std::function<void(qint64 received, qint64 total)> progress = {};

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
/// and a Refusal when the address that the settings gave is none. Waits as `waitUntil` does.
HttpReply sendHttp(const HttpRequest& request);
/// The body of a successful reply; anything else is an HttpError.
QByteArray fetch(const HttpRequest& request);
/// The same into a file, which is replaced whole or not at all.
void download(const HttpRequest& request, const QString& path);
