#include "platform/http.h"

#include "core/files.h"
#include "support/test.h"
#include "support/web_server.h"

using namespace std::chrono_literals;

TEST(Http, SendsQueryLoginAndBodyAsGiven) {
  WebServer server;
  server.answer("/api/order", " voll ", 409);
  QUrl url = serviceUrl(server.address() + "/api/", "/order", {{"text", "a&b=ü +%41"}});
  url.setUserName("shop");
  url.setPassword("p@ss");

  const HttpReply reply = sendHttp(HttpRequest::post(url, "text/xml", "<a/>"));
  EXPECT_EQ(reply.status, 409);
  EXPECT_EQ(reply.text(), "voll");
  const WebServer::Request request = server.requests().at(0);
  EXPECT_EQ(request.query.queryItemValue("text", QUrl::FullyDecoded), "a&b=ü +%41");
  EXPECT_EQ(request.headers["authorization"], QString("Basic " + QByteArray("shop:p@ss").toBase64()));
  EXPECT_EQ(request.body, "<a/>");
}

TEST(Http, DownloadsWholeFilesOrNothing) {
  WebServer server;
  const QByteArray catalogue(300'000, 'x');
  server.answer("/whole", catalogue);
  server.answerRaw("/cut", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf");
  server.answerRaw("/silent", {});
  const QTemporaryDir folder;
  const QString file = folder.filePath("catalogue.zip");

  qint64 reported = 0;
  download({.url = serviceUrl(server.address(), "/whole"), .progress = [&](qint64 got, qint64) { reported = got; }},
           file);
  EXPECT_EQ(reported, catalogue.size());

  for (const char* path : {"/cut", "/silent", "/missing"}) {
    EXPECT_THROW(download({.url = serviceUrl(server.address(), path), .timeout = 200ms}, file), HttpError) << path;
  }
  for (const char* none : {"", "ftp://example.org"})
    EXPECT_THROW(download({serviceUrl(none, "/whole")}, file), Refusal);
  EXPECT_TRUE(readFile(file) == catalogue);
}

// Only a server that had the whole body and then fell silent or broke off its answer may have done what was asked.
TEST(Http, TellsAServerSilentAfterTheWholeRequestFromOneNeverReached) {
  WebServer server;
  server.answerRaw("/cut", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf");
  server.answerRaw("/silent", {});
  const auto unanswered = [&](const QString& address, const QString& path) {
    HttpRequest request = HttpRequest::post(serviceUrl(address, path), "application/json", "{}");
    request.timeout = 200ms;
    try {
      sendHttp(request);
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
