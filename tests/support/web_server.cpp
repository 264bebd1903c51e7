/*
 * Answers HTTP requests within the test's own process, driven by Qt's events, so a test must let
 * events run to get an answer. Arriving bytes lead to `serve`, which waits until `parse` finds a
 * complete request, records it and then picks the reaction: hang up, fall silent, trickle or send
 * the answer stored for the path.
 */
#include "support/web_server.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

QByteArray response(const QByteArray& body, int status) {
  return QString("HTTP/1.1 %1 Answer\r\nConnection: close\r\nContent-Length: %2\r\n\r\n")
             .arg(status)
             .arg(body.size())
             .toLatin1() +
         body;
}

/// Nothing while the request is incomplete.
std::optional<WebServer::Request> parse(const QByteArray& bytes) {
  const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
  if (headEnd < 0) return std::nullopt;
  QStringList lines = QString::fromUtf8(bytes.left(headEnd)).split("\r\n");
  const QString start = lines.takeFirst();
  const QUrl target(start.section(' ', 1, 1));
  WebServer::Request request{start.section(' ', 0, 0), target.path(), QUrlQuery(target), {}, bytes.mid(headEnd + 4)};
  for (const QString& line : lines) request.headers[line.section(':', 0, 0).toLower()] = line.section(':', 1).trimmed();
  if (request.body.size() < request.headers.value("content-length").toInt()) return std::nullopt;
  return request;
}

}  // namespace

WebServer::WebServer() {
  server_.listen(QHostAddress::LocalHost);
  QObject::connect(&server_, &QTcpServer::newConnection, [this] {
    QTcpSocket* socket = server_.nextPendingConnection();
    QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { serve(*socket); });
  });
}

QString WebServer::address() const { return QString("http://127.0.0.1:%1").arg(server_.serverPort()); }

void WebServer::answer(const QString& path, const QByteArray& body, int status) {
  answerRaw(path, response(body, status));
}

void WebServer::serve(QTcpSocket& socket) {
  // Peeking leaves the bytes in the socket, so a request that comes in pieces is parsed from its
  // beginning each time.
  const auto request = parse(socket.peek(socket.bytesAvailable()));
  if (!request) return;
  socket.readAll();
  requests_ << *request;
  if (hangUps_.contains(request->method + ' ' + request->path)) return socket.disconnectFromHost();
  // Promises 100 bytes, sends one and keeps the connection open, so the client goes on waiting.
  if (silences_.contains(request->method + ' ' + request->path))
    return void(socket.write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n<"));
  if (trickles_.contains(request->path)) {
    socket.write(trickles_[request->path]);
    // As a child of the socket, the timer ends with it.
    auto* drops = new QTimer(&socket);
    QObject::connect(drops, &QTimer::timeout, &socket, [&socket] { socket.write("x"); });
    return drops->start(100);
  }
  const QByteArray bytes = answers_.value(request->path, response({}, 404));
  // An answer stored as empty sends nothing and leaves the connection open; an unknown path has
  // got a 404 above.
  if (bytes.isEmpty()) return;
  socket.write(bytes);
  socket.disconnectFromHost();
}
