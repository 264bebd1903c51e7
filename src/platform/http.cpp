#include "platform/http.h"

#include <curl/curl.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <map>

#include "core/clock.h"

#include "core/folder.h"
#include "platform/waiting.h"

namespace {

/// One request on a line of its own, which is never used again: a line that a server closed is not tried a second
/// time with the same request, as a client that keeps its lines open would do. The transfer runs in the caller's
/// thread: the event loop waits on its sockets and curl's timer, and keeps the windows painted meanwhile.
class Transfer {
 public:
  explicit Transfer(const HttpRequest& request)
      : request_(request), wait_({"Server " + request.url.host(), now(), receiverBound()}, request.observer) {
    if (!easy_ || !multi_) throw HttpError("Für die Verbindung zum Server fehlt der Speicher.");
    set(CURLOPT_URL, request.url.adjusted(QUrl::RemoveUserInfo).toEncoded().constData());
    set(CURLOPT_FRESH_CONNECT, 1L);
    set(CURLOPT_FORBID_REUSE, 1L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROXY, "");
    set(CURLOPT_USERAGENT, "Mozilla/5.0");
    set(CURLOPT_ACCEPT_ENCODING, "");
    if (const QByteArray trusted = qgetenv("SSL_CERT_FILE"); !trusted.isEmpty())
      set(CURLOPT_CAINFO, trusted.constData());
    // Followed as far as it stays as safe: never from https to http. Curl hands a login to the same server only.
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 10L);
    set(CURLOPT_REDIR_PROTOCOLS_STR, request.url.scheme() == "https" ? "https" : "http,https");
    if (!request.url.userName().isEmpty()) {
      set(CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
      set(CURLOPT_USERNAME, request.url.userName().toUtf8().constData());
      set(CURLOPT_PASSWORD, request.url.password().toUtf8().constData());
    }
    setMethod();
    // The body goes at once, without waiting for the server's leave.
    headers_.reset(curl_slist_append(headers_.release(), "Expect:"));
    for (const auto& [name, value] : request.headers)
      headers_.reset(curl_slist_append(headers_.release(), (name + ": " + value).constData()));
    set(CURLOPT_HTTPHEADER, headers_.get());
    set(CURLOPT_WRITEFUNCTION, &Transfer::received);
    set(CURLOPT_WRITEDATA, this);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    curl_multi_setopt(multi_.get(), CURLMOPT_SOCKETFUNCTION, &Transfer::onSocket);
    curl_multi_setopt(multi_.get(), CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_.get(), CURLMOPT_TIMERFUNCTION, &Transfer::onTimer);
    curl_multi_setopt(multi_.get(), CURLMOPT_TIMERDATA, this);
    curl_multi_add_handle(multi_.get(), easy_.get());
  }

  ~Transfer() {
    curl_multi_remove_handle(multi_.get(), easy_.get());
    curl_multi_setopt(multi_.get(), CURLMOPT_SOCKETFUNCTION, nullptr);
    curl_multi_setopt(multi_.get(), CURLMOPT_TIMERFUNCTION, nullptr);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  /// The outcome, once the server has answered or broken off, the bound has run out or the observer gave up.
  CURLcode run() {
    switch (wait_.run()) {
      case WaitEnd::Answered: break;
      case WaitEnd::GivenUp: givenUp_ = true; [[fallthrough]];
      case WaitEnd::TimeUp: outcome_ = CURLE_OPERATION_TIMEDOUT;
    }
    return outcome_;
  }

  bool givenUp() const { return givenUp_; }
  int status() const { return int(info<long>(CURLINFO_RESPONSE_CODE)); }
  QByteArray body() const { return body_; }

  /// The request, its body to the last byte, went out, to the server or to the one it led on to.
  bool wholeRequestSent() const {
    return info<long>(CURLINFO_REQUEST_SIZE) > 0 && info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T) >= request_.body.size();
  }

 private:
  /// The notifiers of one of curl's sockets. Those of a socket that curl gave up stay, switched off, until the
  /// transfer ends: curl gives it up while one of them is telling it of an event.
  struct Watch {
    std::unique_ptr<QSocketNotifier> read, write;
  };

  template <class Value>
  void set(CURLoption option, Value value) {
    curl_easy_setopt(easy_.get(), option, value);
  }

  template <class Value>
  Value info(CURLINFO item) const {
    Value value{};
    curl_easy_getinfo(easy_.get(), item, &value);
    return value;
  }

  void setMethod() {
    if (request_.method == "GET" && request_.body.isEmpty()) return set(CURLOPT_HTTPGET, 1L);
    if (request_.method == "HEAD") return set(CURLOPT_NOBODY, 1L);
    if (request_.method != "POST") set(CURLOPT_CUSTOMREQUEST, request_.method.constData());
    set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request_.body.size()));
    set(CURLOPT_POSTFIELDS, request_.body.constData());
  }

  static int onSocket(CURL*, curl_socket_t socket, int what, void* transfer, void*) {
    static_cast<Transfer*>(transfer)->watch(socket, what);
    return 0;
  }

  static int onTimer(CURLM*, long milliseconds, void* transfer) {
    QTimer& timer = static_cast<Transfer*>(transfer)->timer_;
    if (milliseconds < 0) {
      timer.stop();
    } else {
      timer.start(int(std::min(milliseconds, long(std::numeric_limits<int>::max()))));
    }
    return 0;
  }

  void watch(curl_socket_t socket, int what) {
    if (what == CURL_POLL_REMOVE) {
      if (const auto found = sockets_.find(socket); found != sockets_.end()) {
        found->second.read->setEnabled(false);
        found->second.write->setEnabled(false);
        retired_.push_back(std::move(found->second));
        sockets_.erase(found);
      }
      return;
    }
    Watch& watch = sockets_[socket];
    if (!watch.read) {
      const auto notifier = [this, socket](QSocketNotifier::Type type, int event) {
        auto made = std::make_unique<QSocketNotifier>(qintptr(socket), type);
        QObject::connect(made.get(), &QSocketNotifier::activated, [this, socket, event] { act(socket, event); });
        return made;
      };
      watch.read = notifier(QSocketNotifier::Read, CURL_CSELECT_IN);
      watch.write = notifier(QSocketNotifier::Write, CURL_CSELECT_OUT);
    }
    watch.read->setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    watch.write->setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
  }

  /// Lets curl handle an event of a socket or of its timer, and ends the wait once the transfer has ended.
  void act(curl_socket_t socket, int events) {
    int running = 0;
    curl_multi_socket_action(multi_.get(), socket, events, &running);
    noteMovement();
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
      if (message->msg == CURLMSG_DONE) {
        outcome_ = message->data.result;
        wait_.answered();
      }
    }
  }

  static size_t received(char* data, size_t size, size_t count, void* transfer) {
    static_cast<Transfer*>(transfer)->body_.append(data, qsizetype(size * count));
    return size * count;
  }

  void noteMovement() {
    const auto down = info<curl_off_t>(CURLINFO_SIZE_DOWNLOAD_T);
    if (down == down_) return;
    if (request_.progress) {
      const auto total = info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
      request_.progress(down, total > 0 ? total : -1);
    }
    down_ = down;
  }

  const HttpRequest& request_;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_{curl_multi_init(), curl_multi_cleanup};
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{nullptr, curl_slist_free_all};
  ReceiverWaitLoop wait_;
  /// When curl wants to be called again without an event of a socket.
  QTimer timer_;
  std::map<curl_socket_t, Watch> sockets_;
  std::vector<Watch> retired_;
  CURLcode outcome_ = CURLE_OK;
  bool givenUp_ = false;
  QByteArray body_;
  /// The bytes of the body received so far.
  curl_off_t down_ = 0;
};

QString transportFailure(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return "Der Server %1 antwortet nicht.";
    case CURLE_SSL_CONNECT_ERROR: return "Zum Server %1 kam keine sichere Verbindung zustande.";
    case CURLE_PEER_FAILED_VERIFICATION:
      return "Zum Server %1 kam keine sichere Verbindung zustande: Seinem Zertifikat wird nicht vertraut.";
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR: return "Der Server %1 hat die Verbindung abgebrochen.";
    default: return "Der Server %1 ist nicht erreichbar.";
  }
}

/// Whether a server that had the whole request may have done what it asked: it answered nothing, broke its answer
/// off or fell silent.
bool leftUnanswered(CURLcode code) {
  return code == CURLE_OPERATION_TIMEDOUT || code == CURLE_GOT_NOTHING || code == CURLE_PARTIAL_FILE ||
         code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR;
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

bool HttpRequest::hasLogin() const {
  return carriesLogin || !url.userName().isEmpty() || !url.password().isEmpty() ||
         std::any_of(headers.begin(), headers.end(),
                     [](const auto& header) { return header.first.trimmed().toLower() == "authorization"; });
}

namespace {

/// A login goes to a server that proved its name, never in the clear to whoever answers in its place.
void refuseLoginInClear(const HttpRequest& request) {
  if (!request.hasLogin() || request.url.scheme() == "https") return;
  const QString setting = request.addressSetting.isEmpty()
                              ? QString("Die Adresse des Servers %1").arg(request.url.host())
                              : "Die Einstellung " + request.addressSetting;
  throw LoginInClear(QString("Die Anmeldung geht nicht unverschlüsselt hinaus: %1 nennt eine Adresse mit http://. "
                             "Bitte tragen Sie dort eine Adresse mit https:// oder nur den Namen des Servers ein.")
                         .arg(setting));
}

}  // namespace

HttpReply sendHttp(const HttpRequest& request) {
  requireServerAddress(request.url);
  refuseLoginInClear(request);
  const QString host = request.url.host();
  Transfer transfer(request);
  if (const CURLcode code = transfer.run(); code != CURLE_OK) {
    if (transfer.givenUp()) {
      if (transfer.wholeRequestSent())
        throw HttpUnanswered(
            QString("Das Warten auf den Server %1 wurde nach der ganzen Anfrage abgebrochen.").arg(host));
      throw HttpError(QString("Das Warten auf den Server %1 wurde abgebrochen, bevor er die Anfrage hatte.").arg(host));
    }
    if (transfer.wholeRequestSent() && leftUnanswered(code)) {
      throw HttpUnanswered(QString("Der Server %1 hat nach der ganzen Anfrage nicht mehr geantwortet.").arg(host));
    }
    throw HttpError(transportFailure(code).arg(host));
  }
  return {transfer.status(), transfer.body()};
}

QByteArray fetch(const HttpRequest& request) {
  const HttpReply reply = sendHttp(request);
  if (reply.isSuccess()) return reply.body;
  throw HttpRefused(
      QString("Der Server %1 hat die Anfrage abgelehnt (Status %2).").arg(request.url.host()).arg(reply.status));
}

void download(const HttpRequest& request, const Folder& folder, const QString& name) {
  folder.write(name, fetch(request));
}
