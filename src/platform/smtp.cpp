#include "platform/smtp.h"

#include <curl/curl.h>

#include <QBuffer>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <future>
#include <mutex>
#include <set>

#include "core/clock.h"

#include "core/error.h"
#include "platform/waiting.h"

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN
constexpr int bothWays = SD_BOTH;
constexpr int noInheritance = 0;
int closeSocket(curl_socket_t socket) { return closesocket(socket); }
#else
constexpr int bothWays = SHUT_RDWR;
constexpr int noInheritance = SOCK_CLOEXEC;
int closeSocket(curl_socket_t socket) { return ::close(socket); }
#endif

using Security = SmtpServer::Security;

/// The message as curl reads it, and whether it has read it to its end: curl then sends the final ".".
struct Message {
  QBuffer buffer;
  bool wholeRead = false;
};

size_t readMessage(char* target, size_t size, size_t count, void* message) {
  Message& read = *static_cast<Message*>(message);
  const qint64 taken = read.buffer.read(target, qint64(size * count));
  if (taken == 0) read.wholeRead = true;
  return size_t(std::max<qint64>(taken, 0));
}

/// After the final ".", the server's silence or a line that breaks leaves open whether it took the mail.
bool mayHaveTaken(CURLcode code) {
  return code == CURLE_OPERATION_TIMEDOUT || code == CURLE_RECV_ERROR || code == CURLE_GOT_NOTHING ||
         code == CURLE_SEND_ERROR;
}

/// Before the whole mail, a server never reached or silent has nothing; one that answered and said no was reached.
bool neverReached(CURLcode code) {
  return code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_COULDNT_CONNECT ||
         code == CURLE_OPERATION_TIMEDOUT || code == CURLE_GOT_NOTHING || code == CURLE_SSL_CONNECT_ERROR;
}

void setServer(CURL* curl, const SmtpServer& server) {
  QUrl url;
  url.setScheme(server.security == Security::Tls ? "smtps" : "smtp");
  url.setHost(server.host.trimmed());
  if (url.host().isEmpty()) throw Refusal("Es ist kein gültiger Mailserver eingestellt.");
  if (server.port > 0)
    url.setPort(server.port);
  else if (server.security == Security::StartTls)
    url.setPort(587);
  curl_easy_setopt(curl, CURLOPT_URL, url.toEncoded().constData());

  if (!server.user.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, server.user.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, server.password.toUtf8().constData());
  }
  // A login never goes in the clear, not even to a server that hides its offer of STARTTLS.
  if (server.security != Security::Optional || !server.user.isEmpty())
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  if (const QByteArray trusted = qgetenv("SSL_CERT_FILE"); !trusted.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_CAINFO, trusted.constData());
  }
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  // The whole transfer, however the server trickles, lasts no longer than any wait for a receiver.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(receiverBound().count()));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
}

int goOn(void* stopped, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic_bool*>(stopped)->load() ? 1 : 0;
}

/// How long the answer to the QUIT is waited for: the mail has been dealt with when it goes, and its answer matters to
/// nobody.
constexpr std::chrono::seconds quitGrace{1};

/// The sockets of a transfer, which the wait cuts at its end, and a second after the QUIT: curl waits for the answer
/// to its QUIT, after the server has taken the mail, beyond its own time-out, and whatever it waits for then ends as
/// the line goes. Made and cut in the waiting thread.
class Line {
 public:
  explicit Line(CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &Line::open);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &Line::close);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
    // The commands are watched for the QUIT, and nothing of them is written anywhere.
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Line::watch);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  }

  /// Shuts every socket down, and any that curl opens after it.
  void cut() {
    const std::lock_guard held(guard_);
    cut_ = true;
    for (const curl_socket_t socket : sockets_) shutdown(socket, bothWays);
  }

 private:
  static curl_socket_t open(void* line, curlsocktype, curl_sockaddr* address) {
    Line& self = *static_cast<Line*>(line);
    const std::lock_guard held(self.guard_);
    if (self.cut_) return CURL_SOCKET_BAD;
    const curl_socket_t made = socket(address->family, address->socktype | noInheritance, address->protocol);
    if (made != CURL_SOCKET_BAD) self.sockets_.insert(made);
    return made;
  }

  static int close(void* line, curl_socket_t socket) {
    Line& self = *static_cast<Line*>(line);
    const std::lock_guard held(self.guard_);
    self.sockets_.erase(socket);
    return closeSocket(socket);
  }

  /// In the transfer's thread: once the QUIT has gone out, the waiting thread cuts the line after the grace.
  static int watch(CURL*, curl_infotype type, char* data, size_t size, void* line) {
    if (type != CURLINFO_HEADER_OUT || !QByteArray::fromRawData(data, qsizetype(size)).startsWith("QUIT")) return 0;
    Line& self = *static_cast<Line*>(line);
    QMetaObject::invokeMethod(
        &self.context_, [&self] { QTimer::singleShot(quitGrace, &self.context_, [&self] { self.cut(); }); },
        Qt::QueuedConnection);
    return 0;
  }

  /// Of the waiting thread, where the grace runs out.
  QObject context_;
  std::mutex guard_;
  std::set<curl_socket_t> sockets_;
  bool cut_ = false;
};

/// Runs the transfer on a thread of its own, because curl blocks, while this one waits for its end as a web request
/// does, watched by the observer, at most the bound in all: the close of the line included. A wait that is up or given
/// up stops the transfer and cuts its line. Answers CURLE_OPERATION_TIMEDOUT for a wait that is up and
/// CURLE_ABORTED_BY_CALLBACK for one given up, unless the server had taken the mail by then.
CURLcode perform(CURL* curl, const QString& host, WaitObserver* observer) {
  std::atomic_bool stopped = false;
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &goOn);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopped);
  Line line(curl);
  ReceiverWaitLoop wait({"Mailserver " + host, now(), receiverBound()}, observer);
  QObject ended;
  auto transfer = std::async(std::launch::async, [&] {
    const CURLcode code = curl_easy_perform(curl);
    QMetaObject::invokeMethod(
        &ended, [&wait] { wait.answered(); }, Qt::QueuedConnection);
    return code;
  });
  const WaitEnd end = wait.run();
  if (end != WaitEnd::Answered) {
    stopped = true;
    line.cut();
  }
  const CURLcode code = transfer.get();
  if (code == CURLE_OK || end == WaitEnd::Answered) return code;
  return end == WaitEnd::GivenUp ? CURLE_ABORTED_BY_CALLBACK : CURLE_OPERATION_TIMEDOUT;
}

QString failureText(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return "Der Mailserver %1 ist nicht erreichbar.";
    case CURLE_OPERATION_TIMEDOUT: return "Der Mailserver %1 antwortet nicht.";
    case CURLE_LOGIN_DENIED: return "Der Mailserver %1 hat Benutzername oder Passwort abgelehnt.";
    case CURLE_PEER_FAILED_VERIFICATION: return "Das Zertifikat des Mailservers %1 ist nicht vertrauenswürdig.";
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR: return "Zum Mailserver %1 kam keine verschlüsselte Verbindung zustande.";
    default: return "Der Mailserver %1 hat die E-Mail nicht angenommen.";
  }
}

}  // namespace

void sendOverSmtp(const SmtpServer& server, const MailSender& sender, const Mail& mail, WaitObserver* observer) {
  Message message;
  message.buffer.setData(mimeMessage(sender, mail));
  message.buffer.open(QIODevice::ReadOnly);

  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(nullptr, curl_slist_free_all);
  for (const QString& address : mailAddresses(mail.recipients)) {
    recipients.reset(curl_slist_append(recipients.release(), address.toLatin1().constData()));
  }
  char detail[CURL_ERROR_SIZE] = "";
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  setServer(curl.get(), server);
  curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, mailAddresses(sender.address).first().toLatin1().constData());
  curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, readMessage);
  curl_easy_setopt(curl.get(), CURLOPT_READDATA, &message);
  curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(curl.get(), CURLOPT_FORBID_REUSE, 1L);

  if (const CURLcode code = perform(curl.get(), server.host.trimmed(), observer); code != CURLE_OK) {
    const QString cause = QString::fromLocal8Bit(*detail ? detail : curl_easy_strerror(code));
    if (code == CURLE_USE_SSL_FAILED && server.security == Security::Optional) {
      throw Error(QString("Der Mailserver %1 bietet keine Verschlüsselung (STARTTLS) an. Das Kennwort geht nicht "
                          "unverschlüsselt hinaus, daher wurde die E-Mail nicht gesendet. Verlangt der Server "
                          "Verschlüsselung vom ersten Byte an, kreuzen Sie bitte „SSL/TLS“ an; sonst fragen Sie "
                          "seinen Anbieter.")
                      .arg(server.host.trimmed()));
    }
    if (code == CURLE_ABORTED_BY_CALLBACK) {
      if (message.wholeRead)
        throw MailUnanswered(QString("Das Warten auf den Mailserver %1 wurde nach der ganzen E-Mail abgebrochen.")
                                 .arg(server.host.trimmed()));
      throw MailUnreachable(
          QString("Das Warten auf den Mailserver %1 wurde abgebrochen, bevor er die ganze E-Mail hatte.")
              .arg(server.host.trimmed()));
    }
    if (message.wholeRead && mayHaveTaken(code)) {
      throw MailUnanswered(
          QString("Der Mailserver %1 hat nach der ganzen E-Mail nicht mehr geantwortet.").arg(server.host.trimmed()) +
          " (" + cause + ')');
    }
    const QString told = failureText(code).arg(server.host.trimmed()) + " (" + cause + ')';
    if (neverReached(code)) throw MailUnreachable(told);
    throw Error(told);
  }
}
