#include "platform/http.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "core/files.h"
#include "platform/waiting.h"

namespace {

/// Ends even a transfer that trickles on for ever.
constexpr std::chrono::hours longestTransfer{1};

QNetworkRequest networkRequest(const HttpRequest& request) {
  QNetworkRequest result(request.url.adjusted(QUrl::RemoveUserInfo));
  result.setTransferTimeout(int(request.timeout.count()));
  for (const auto& [name, value] : request.headers) result.setRawHeader(name, value);
  if (!request.url.userName().isEmpty()) {
    const QString login = request.url.userName() + ':' + request.url.password();
    result.setRawHeader("Authorization", "Basic " + login.toUtf8().toBase64());
    // A redirection must not take the login to another server.
    result.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  }
  return result;
}

QString transportFailure(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError: return "Der Server %1 antwortet nicht.";
    case QNetworkReply::SslHandshakeFailedError: return "Zum Server %1 kam keine sichere Verbindung zustande.";
    case QNetworkReply::RemoteHostClosedError: return "Der Server %1 hat die Verbindung abgebrochen.";
    default: return "Der Server %1 ist nicht erreichbar.";
  }
}

}  // namespace

QUrl serviceUrl(const QString& host, const QString& path, const QList<std::pair<QString, QString>>& query,
                const QString& scheme) {
  QString base = host.trimmed();
  if (base.endsWith('/') && path.startsWith('/')) base.chop(1);
  QUrl url(base.contains("://") ? base : scheme + "://" + base);
  url.setPath(url.path() + path);
  QByteArrayList items;
  for (const auto& [key, value] : query) items << QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
  if (!items.isEmpty()) url.setQuery(QString::fromLatin1(items.join('&')));
  return url;
}

void requireServerAddress(const QUrl& url) {
  if (url.host().isEmpty() || !url.scheme().startsWith("http"))
    throw Refusal("Für diesen Dienst ist keine gültige Serveradresse eingestellt.");
}

HttpReply sendHttp(const HttpRequest& request) {
  requireServerAddress(request.url);
  const QString host = request.url.host();
  QNetworkAccessManager network;
  QNetworkReply* reply = network.sendCustomRequest(networkRequest(request), request.method, request.body);
  if (request.progress) QObject::connect(reply, &QNetworkReply::downloadProgress, request.progress);
  bool bodySent = false;
  QObject::connect(reply, &QNetworkReply::uploadProgress,
                   [&](qint64 sent, qint64 total) { bodySent = bodySent || (total > 0 && sent == total); });
  if (!waitUntil([&] { return reply->isFinished(); }, longestTransfer)) reply->abort();

  // Errors from ContentAccessDenied upwards only restate the status of a complete reply.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const bool brokeOff = reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied;
  if (status == 0 || brokeOff) {
    const QNetworkReply::NetworkError error = reply->error();
    const bool silent = error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError ||
                        error == QNetworkReply::RemoteHostClosedError;
    if (bodySent && silent) {
      throw HttpUnanswered(QString("Der Server %1 hat nach der ganzen Anfrage nicht mehr geantwortet.").arg(host));
    }
    throw HttpError(transportFailure(error).arg(host));
  }
  return {status, reply->readAll()};
}

QByteArray fetch(const HttpRequest& request) {
  const HttpReply reply = sendHttp(request);
  if (reply.isSuccess()) return reply.body;
  throw HttpError(
      QString("Der Server %1 hat die Anfrage abgelehnt (Status %2).").arg(request.url.host()).arg(reply.status));
}

void download(const HttpRequest& request, const QString& path) { writeFileWhole(path, fetch(request)); }
