#include "devices/consultation/rules/icom_link.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <ranges>

#include "core/error.h"
#include "core/files.h"
#include "core/text.h"
#include "support/test.h"
#include "support/web_server.h"

namespace devices {
namespace {

/// Plays the i.Com program: its window is there, or comes after the start, or never.
class FakeProgram : public IcomProgram {
 public:
  // `Open` is found at once, `AfterStart` appears once `start` has been called, and `Never` fails
  // both `showWindow` and `awaitWindow`.
  enum class Window { Open, AfterStart, Never };
  explicit FakeProgram(Window window) : window_(window) {}

  bool showWindow() override {
    // Depends on `started`, so with `AfterStart` the same call fails before the start and succeeds
    // after it. `shown` counts just the successful calls.
    const bool there = window_ == Window::Open || (window_ == Window::AfterStart && started);
    if (there) ++shown;
    return there;
  }
  void start() override { started = true; }
  // Returns at once and notes the timeout, so the waiting time can be checked without spending it.
  bool awaitWindow(std::chrono::seconds timeout) override {
    waited = timeout;
    return window_ != Window::Never;
  }

  bool started = false;
  int shown = 0;
  std::chrono::seconds waited{0};

 private:
  Window window_;
};

class IcomLinkCalls : public testing::Test {
 protected:
  IcomLinkCalls() {
    // The blanks around the title and the surname are there to be trimmed, and `telefon3` is the
    // number expected later in the `fax` field.
    customer.assign({Stamm::kd_nr.to(100001), Stamm::anrede.to(" Frau "), Stamm::vorname.to("Anna"),
                     Stamm::name.to("Huber "), Stamm::gebdat.to(QDate(1970, 3, 5)), Stamm::gesch.to(2),
                     Stamm::telefon3.to("0732 99")});
    for (const QString call : {"setwebservice", "getversion", "setpatient", "setorder", "activateclient"})
      server.answer("/icom/" + call, "OK");
    // The link asks for this text after a call has answered "Error" with a number, and reports it
    // as its own message.
    server.answer("/icom/geterrormessage", "Unbekannter Kunde");
  }

  QStringList calls() const {
    QStringList names;
    // Keeps the last part of the path: "/icom/setorder" becomes "setorder".
    for (const WebServer::Request& request : server.requests()) names << request.path.section('/', -1);
    return names;
  }
  // Reads one form field from a request's body, decoded. A call that never came gives "(not
  // called)", which cannot be mistaken for a field sent empty.
  QString field(const QString& call, const QString& name) const {
    // The latest call of that name.
    for (const WebServer::Request& request : server.requests() | std::views::reverse)
      if (request.path.endsWith("/" + call))
        return QUrlQuery(QString::fromUtf8(request.body)).queryItemValue(name, QUrl::FullyDecoded);
    return "(not called)";
  }

  WebServer server;
  suppliers::IcomFunctions icom;
  // Without a login, which would go over HTTPS only: these cases are about the calls and their fields.
  IcomLogin login{server.address() + "/icom", "", ""};
  Row<Stamm> customer;
};

TEST_F(IcomLinkCalls, HandsCustomerAndOrderOverAndActivatesTheClientInTheOpenWindow) {
  FakeProgram program(FakeProgram::Window::Open);
  icomstart(icom, login, customer, 100009, program);
  // The order counts: address and version come first, then the customer, then the order, and the
  // client is activated last.
  EXPECT_EQ(calls(), QStringList({"setwebservice", "getversion", "setpatient", "setorder", "activateclient"}));
  // The date of birth goes out as year, month and day, the customer number as `externalpatientid`.
  EXPECT_EQ(QStringList({field("setpatient", "Title"), field("setpatient", "lastname"),
                         field("setpatient", "dateofbirth"), field("setpatient", "gender"), field("setpatient", "fax"),
                         field("setpatient", "externalpatientid")}),
            QStringList({"Frau", "Huber", "1970-03-05", "FEMALE", "0732 99", "100001"}));
  EXPECT_EQ(QStringList({field("setorder", "externalorderid"), field("setorder", "b2bopticversion"),
                         field("setorder", "resetstatusto"), field("activateclient", "externalpatientid")}),
            QStringList({"100009", "1.5.1", "0", "100001"}));
  EXPECT_FALSE(program.started) << "i.Com runs already";
  EXPECT_EQ(program.shown, 1);
}

TEST_F(IcomLinkCalls, GenderIsMaleOnlyForTheCode1) {
  FakeProgram program(FakeProgram::Window::Open);
  // The codes 0 and 3 also go out as FEMALE; there is no third value for an unknown gender.
  for (const auto& [code, gender] : {std::pair{1, "MALE"}, {0, "FEMALE"}, {2, "FEMALE"}, {3, "FEMALE"}}) {
    customer.set(Stamm::gesch, code);
    icomstart(icom, login, customer, 100009, program);
    EXPECT_EQ(field("setpatient", "gender"), gender) << code;
    server.answer("/icom/setpatient", "OK");
  }
}

TEST_F(IcomLinkCalls, StartsTheProgramAndWaitsForItsWindowThenGivesUp) {
  // The window is missing at first, so the link has to start the program, wait up to 30 seconds
  // and then still activate the client.
  FakeProgram starting(FakeProgram::Window::AfterStart);
  icomstart(icom, login, customer, 100009, starting);
  EXPECT_TRUE(starting.started);
  EXPECT_EQ(starting.waited, std::chrono::seconds(30));
  EXPECT_EQ(calls().last(), "activateclient");

  // The server keeps the requests of the first run, which did activate the client. Remembering
  // their number lets the check below look at the second run alone.
  const qsizetype before = server.requests().size();
  FakeProgram never(FakeProgram::Window::Never);
  EXPECT_EQ(errorOf([&] { icomstart(icom, login, customer, 100009, never); }), "GUI kann nicht gestartet werden");
  EXPECT_FALSE(calls().mid(before).contains("activateclient"));
}

TEST_F(IcomLinkCalls, AFailedCallStopsWithTheLinksMessage) {
  // The number is cut out of the answer and sent on as `code`, so "Error 17" leads to a query with
  // 17. The run ends there: no order is sent and the window is not touched.
  server.answer("/icom/setpatient", "Error 17");
  FakeProgram program(FakeProgram::Window::Open);
  EXPECT_EQ(errorOf([&] { icomstart(icom, login, customer, 100009, program); }), "Unbekannter Kunde");
  EXPECT_EQ(field("geterrormessage", "code"), "17");
  EXPECT_FALSE(calls().contains("setorder"));
  EXPECT_EQ(program.shown, 0);
}

TEST_F(IcomLinkCalls, ReadsTheOrderAndTakesAnOrderThatSpeaksOfErrorsAsOne) {
  // An order without lenses is enough here, since `icomreaddata` hands the text back as it came
  // and leaves the parsing to its caller.
  const QString order = "<b2bOptic><header>Error-free</header><items/></b2bOptic>";
  server.answer("/icom/getorder", order.toUtf8());
  EXPECT_EQ(icomreaddata(icom, login, 100009), order);
  EXPECT_EQ(field("getorder", "externalorderid"), "100009");
  EXPECT_EQ(field("getorder", "b2bopticlensdescriptionversion"), "1.5.1");

  server.answer("/icom/getversion", "Error 5");
  EXPECT_EQ(errorOf([&] { icomreaddata(icom, login, 100009); }), "Unbekannter Kunde");
  // The one `getorder` is that of the successful read above.
  EXPECT_EQ(calls().count("getorder"), 1) << "no order query after a failed version query";
  EXPECT_EQ(failureCode("Error 17"), "17");
  // The word Error inside the order is no failure code.
  EXPECT_EQ(failureCode(order), std::nullopt);
}

TEST(IcomMobile, WritesTheCustomerBesideTheKeysThatAreThere) {
  QTemporaryDir temporary;
  const auto folder = [&](const QString& name) { return temporary.filePath(name); };
  // The file exists beforehand with a foreign section, which must survive with its line ends while
  // the new section is appended.
  writeFileWhole(folder("Einstellungen.ini"), "[Anzeige]\r\nZoom=2\r\n");
  Row<Stamm> customer;
  customer.assign({Stamm::kd_nr.to(100001), Stamm::vorname.to(" Anna"), Stamm::name.to("Huber "),
                   Stamm::gebdat.to(QDate(1970, 3, 5))});
  writeIcomMobile(temporary.path() + "/", customer);
  EXPECT_EQ(readFile(folder("Einstellungen.ini")),
            QByteArray("[Anzeige]\r\nZoom=2\r\n[iComMobile]\r\nValue_Patient=100001\r\nFamily=Huber\r\nGiven=Anna\r\n"
                       "DateOfBirth=05.03.1970\r\nToDoStatus=1\r\n"));
  // A missing folder is not created; the refusal names the path so that the setting can be
  // corrected.
  EXPECT_EQ(refusalOf([&] { writeIcomMobile(folder("fehlt/"), customer); }),
            "Pfad der ini-Datei nicht vorhanden: " + folder("fehlt/"));
}

}  // namespace
}  // namespace devices
