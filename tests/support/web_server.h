#pragma once

#include <QSet>
#include <QTcpServer>
#include <QUrlQuery>

/// An HTTP server on loopback that gives prepared answers and remembers what it was asked. It runs in the test's own
/// thread, while the program waits for it. A path without an answer gives status 404.
class WebServer {
 public:
  struct Request {
    QString method;
    QString path;
    QUrlQuery query;
    /// By their names in small letters.
    QMap<QString, QString> headers;
    QByteArray body;
  };

  WebServer();

  /// "http://127.0.0.1:port", as a value for a host setting.
  QString address() const;
  void answer(const QString& path, const QByteArray& body, int status = 200);
  /// Sends these bytes in place of a proper answer and hangs up; without bytes it stays silent.
  void answerRaw(const QString& path, const QByteArray& bytes) { answers_[path] = bytes; }
  /// Takes each whole request of this method and hangs up without a word, as a receiver does that fails after doing
  /// what was asked.
  void hangUp(const QString& path, const QString& method = "POST") { hangUps_ << method + ' ' + path; }
  /// Takes each whole request of this method, begins its answer (a head that promises a body) and then says nothing
  /// more, holding the line, as a receiver does that stops in the middle of its answer.
  void fallSilent(const QString& path, const QString& method = "POST") { silences_ << method + ' ' + path; }
  /// Sends these bytes, the head of an answer, and then one byte more every 100 ms, without end.
  void trickle(const QString& path, const QByteArray& head) { trickles_[path] = head; }
  const QList<Request>& requests() const { return requests_; }

 private:
  void serve(QTcpSocket& socket);

  QMap<QString, QByteArray> answers_;
  QMap<QString, QByteArray> trickles_;
  QSet<QString> hangUps_;
  QSet<QString> silences_;
  QList<Request> requests_;
  QTcpServer server_;
};
