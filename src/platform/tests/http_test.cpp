#include "platform/http.h"

#include <QElapsedTimer>
#include <QScopedValueRollback>

#include "core/clock.h"
#include "core/files.h"
#include "core/settings.h"
#include "support/secure_web_server.h"
#include "support/test.h"
#include "support/web_server.h"

using namespace std::chrono_literals;

/// Every wait for a server ends after a second.
class Http : public testing::Test {
 protected:
  Http() { oSettings.ReceiverTimeout = 1; }

  QScopedValueRollback<Settings> settings{oSettings};
  WebServer server;
};

TEST_F(Http, SendsQueryLoginAndBodyAsGiven) {
  server.answer("/api/order", " voll ", 409);
  const QUrl url = serviceUrl(server.address() + "/api/", "/order", {{"text", "a&b=ü +%41"}});

  const HttpReply reply = sendHttp(HttpRequest::post(url, "text/xml", "<a/>"));
  EXPECT_EQ(reply.status, 409);
  EXPECT_EQ(reply.text(), "voll");
  const WebServer::Request request = server.requests().at(0);
  EXPECT_EQ(request.query.queryItemValue("text", QUrl::FullyDecoded), "a&b=ü +%41");
  EXPECT_EQ(request.body, "<a/>");

  // A login goes over HTTPS only.
  const SecureWebServer secure("ok");
  QUrl withLogin = serviceUrl(secure.host(), "/order");
  withLogin.setUserName("shop");
  withLogin.setPassword("p@ss");
  EXPECT_EQ(fetch(HttpRequest::post(withLogin, "text/xml", "<a/>")), "ok");
  ASSERT_EQ(secure.requests().size(), 1);
  EXPECT_EQ(secure.requests()[0]["authorization"].toString(), "Basic " + QByteArray("shop:p@ss").toBase64());
  EXPECT_EQ(secure.requests()[0]["body"].toString(), "<a/>");
}

TEST_F(Http, DownloadsWholeFilesOrNothing) {
  const QByteArray catalogue(300'000, 'x');
  server.answer("/whole", catalogue);
  server.answerRaw("/cut", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf");
  server.answerRaw("/silent", {});
  const QTemporaryDir folder;
  const QString file = folder.filePath("catalogue.zip");
  const Folder held = *Folder::at(folder.path());

  qint64 reported = 0;
  download({.url = serviceUrl(server.address(), "/whole"), .progress = [&](qint64 got, qint64) { reported = got; }},
           held, "catalogue.zip");
  EXPECT_EQ(reported, catalogue.size());

  for (const char* path : {"/cut", "/silent", "/missing"}) {
    EXPECT_THROW(download({serviceUrl(server.address(), path)}, held, "catalogue.zip"), HttpError) << path;
  }
  for (const char* none : {"", "ftp://example.org"})
    EXPECT_THROW(download({serviceUrl(none, "/whole")}, held, "catalogue.zip"), Refusal);
  EXPECT_TRUE(readFile(file) == catalogue);
}

// Only a server that had the whole body and then fell silent or broke off its answer may have done what was asked.
TEST_F(Http, TellsAServerSilentAfterTheWholeRequestFromOneNeverReached) {
  server.answerRaw("/cut", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf");
  server.answerRaw("/silent", {});
  const auto unanswered = [&](const QString& address, const QString& path) {
    try {
      sendHttp(HttpRequest::post(serviceUrl(address, path), "application/json", "{}"));
    } catch (const HttpUnanswered&) {
      return true;
    } catch (const HttpError&) {
      return false;
    }
    ADD_FAILURE() << "no failure";
    return false;
  };
  EXPECT_TRUE(unanswered(server.address(), "/cut"));
  EXPECT_TRUE(unanswered(server.address(), "/silent"));
  EXPECT_FALSE(unanswered("http://127.0.0.1:1", "/silent"));
}

// A server that sends its answer's head and then a byte now and then is waited for no longer than the bound, and the
// bound holds for a server that says nothing at all.
TEST_F(Http, WaitsForNoServerLongerThanTheBound) {
  server.trickle("/drops", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
  server.answerRaw("/silent", {});
  for (const char* path : {"/drops", "/silent"}) {
    QElapsedTimer waited;
    waited.start();
    EXPECT_THROW(sendHttp(HttpRequest::post(serviceUrl(server.address(), path), "text/plain", "a")), HttpUnanswered)
        << path;
    EXPECT_GE(waited.elapsed(), 1000) << path;
    EXPECT_LT(waited.elapsed(), 3000) << path;
  }
}

// Over TLS alike: an answer had whole is taken at once, however long the server holds the line after it, and one that
// stops halfway is waited for no longer than the bound.
TEST_F(Http, WaitsForASecureServerThatFallsSilentNoLongerThanTheBound) {
  const SecureWebServer secure({{"/held", "~ok"}, {"/half", "~~ok"}});
  QElapsedTimer waited;
  waited.start();
  EXPECT_EQ(fetch({serviceUrl(secure.host(), "/held")}), "ok");
  EXPECT_LT(waited.elapsed(), 1000);
  waited.restart();
  EXPECT_THROW(sendHttp(HttpRequest::post(serviceUrl(secure.host(), "/half"), "text/plain", "a")), HttpUnanswered);
  EXPECT_LT(waited.elapsed(), 2500);
}

/// Gives up at its `giveUpAt`-th question and remembers what it was shown.
struct GivingUp : WaitObserver {
  explicit GivingUp(int giveUpAt) : giveUpAt(giveUpAt) {}
  bool goOn(const ReceiverWait& wait) override {
    seen << wait.whom;
    since = wait.since;
    return seen.size() < giveUpAt;
  }
  int giveUpAt;
  QStringList seen;
  QDateTime since;
};

// A request given up before anything went out failed; one given up after the server had it whole is a doubt.
TEST_F(Http, ShowsTheWaitAndGivesItUpAsTheObserverSays) {
  server.answerRaw("/silent", {});
  oSettings.ReceiverTimeout = 60;
  const FixedClock clock(QDateTime({2026, 3, 2}, {14, 5, 9}));
  const auto outcome = [&](int giveUpAt) {
    GivingUp observer(giveUpAt);
    HttpRequest request = HttpRequest::post(serviceUrl(server.address(), "/silent"), "text/plain", "a");
    request.observer = &observer;
    QString failure;
    try {
      sendHttp(request);
    } catch (const HttpUnanswered& error) {
      failure = "unanswered: " + error.message();
    } catch (const HttpError& error) {
      failure = "failed: " + error.message();
    }
    EXPECT_EQ(observer.seen.size(), giveUpAt);
    EXPECT_THAT(observer.seen, testing::Each(QString("Server 127.0.0.1")));
    EXPECT_EQ(observer.since, now());
    return failure;
  };
  EXPECT_EQ(outcome(1), "failed: Das Warten auf den Server 127.0.0.1 wurde abgebrochen, bevor er die Anfrage hatte.");
  EXPECT_EQ(outcome(3), "unanswered: Das Warten auf den Server 127.0.0.1 wurde nach der ganzen Anfrage abgebrochen.");
  EXPECT_EQ(server.requests().size(), 1);
}
