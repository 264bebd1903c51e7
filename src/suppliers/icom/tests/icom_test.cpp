/*
 * Checks the i.Com link against a local web server and the XML functions against literal texts.
 * The link tests set properties, give the address through `setwebservice` and then compare what
 * the server recorded: login, field order and number of requests. The XML tests compare the
 * written text character by character and make sure that a failed read changes nothing.
 */
#include <QUrlQuery>

#include "core/error.h"
#include "suppliers/icom/rules/icom_functions.h"
#include "suppliers/icom/rules/xml_functions.h"
#include "support/deep_xml.h"
#include "support/secure_web_server.h"
#include "support/test.h"
#include "support/web_server.h"

namespace suppliers {
namespace {

class IcomLink : public testing::Test {
 protected:
  /// The fields of a call, in their order.
  static QStringList fieldsOf(const QJsonObject& request) {
    // Decoded to "name=value" and kept in sending order, so a comparison also catches swapped
    // fields.
    QStringList fields;
    for (const auto& [name, value] : QUrlQuery(request["body"].toString()).queryItems(QUrl::FullyDecoded))
      fields << name + "=" + value;
    return fields;
  }
  // Skips the six characters of "Basic " and decodes the rest to "user:password".
  static QString login(const QJsonObject& request) {
    return QString::fromUtf8(QByteArray::fromBase64(request["authorization"].toString().mid(6).toUtf8()));
  }

  // The login goes over HTTPS only.
  const SecureWebServer server{{{"/icom/setwebservice", "OK"},
                                {"/icom/setpatient", "OK 4711"},
                                {"/icom/geterrormessage", "Unbekannter Patient"}}};
  // Reads the server's host, so it has to stay declared after `server`: members are initialised in
  // the order of their declaration.
  const QString address = "https://" + server.host();
  IcomFunctions icom;
};

TEST_F(IcomLink, PostsEachCallAsFormFieldsWithTheCurrentLogin) {
  icom.set("User", "optik");
  icom.set("Password", "alt");
  // The second value replaces the first; the login checked below must not contain "alt".
  icom.set("Password", "geheim");
  // Has to come after the login and before the other calls, since it hands both login and address
  // to the bridge.
  EXPECT_EQ(icom.setwebservice(address + "/icom"), "OK");
  icom.set("lastname", "Huber");
  icom.set("mobile", "0664 1234");
  icom.set("externalpatientid", "100001");
  EXPECT_EQ(icom.setpatient(), "OK 4711");
  EXPECT_EQ(icom.geterrormessage(""), "Unbekannter Patient");

  ASSERT_EQ(server.requests().size(), 3);
  EXPECT_EQ(login(server.requests()[0]), "optik:geheim");
  EXPECT_EQ(fieldsOf(server.requests()[0]), QStringList{"address=" + address + "/icom"});
  // Properties that were never set go out as "false", and `externalpatientid` comes last although
  // the list of properties has other names in between.
  EXPECT_EQ(fieldsOf(server.requests()[1]),
            (QStringList{"Title=false", "firstname=false", "middlename=false", "lastname=Huber", "dateofbirth=false",
                         "gender=false", "Street=false", "zip=false", "city=false", "state=false", "phone=false",
                         "mobile=0664 1234", "fax=false", "email=false", "externalpatientid=100001"}));
  EXPECT_EQ(login(server.requests()[1]), "optik:geheim");
  // The empty code is sent as it is, while the unset language becomes "false".
  EXPECT_EQ(fieldsOf(server.requests()[2]), (QStringList{"code=", "languagecode=false"}));
  EXPECT_THROW(icom.set("Passwort", "x"), Refusal);
}

TEST_F(IcomLink, AFailedCallIsAnErrorThatNamesNoPasswordAndResultsTellTheirCode) {
  icom.set("Password", "geheim");
  // The bridge throws a Refusal here, so this check relies on a Refusal being a kind of Error.
  EXPECT_THROW(icom.getversion(), Error) << "no address yet";
  icom.setwebservice(address + "/icom");
  try {
    // The address is set by now, so the call reaches the server and fails there on the missing
    // page, which takes the path that builds the message with method and status.
    icom.getorder();
    ADD_FAILURE() << "the server has no such page";
  } catch (const Error& error) {
    EXPECT_THAT(error.message(), HasText("getorder"));
    EXPECT_THAT(error.message(), testing::Not(HasText("geheim")));
  }
  EXPECT_EQ(IcomFunctions::errorCode("Error 1203"), "1203");
  EXPECT_EQ(IcomFunctions::errorCode("OK"), std::nullopt);
  // Covers lower case, a longer name with the prefix, the empty setting and another system.
  for (const auto& [system, linked] : {std::pair{"icom", true}, {"ICOMMOBILE", true}, {"", false}, {"VISU", false}})
    EXPECT_EQ(isIcomSystem(system), linked) << system;
}

// The login goes over HTTPS only: an address with plain http:// is refused before anything goes out.
TEST_F(IcomLink, ALoginToAPlainHttpAddressIsRefusedAndNothingGoesOut) {
  // This server would answer "OK", so a request that got through would show up in its count.
  WebServer plain;
  plain.answer("/icom/setwebservice", "OK");
  icom.set("User", "optik");
  icom.set("Password", "geheim");
  // The bridge itself does not look at the scheme; the refusal comes from the HTTP code that it
  // calls.
  const QString told = refusalOf([&] { icom.setwebservice(plain.address() + "/icom"); });
  EXPECT_THAT(told, HasText("Die Anmeldung geht nicht unverschlüsselt hinaus"));
  EXPECT_THAT(told, HasText("Die Adresse des Servers 127.0.0.1 nennt eine Adresse mit http://"));
  EXPECT_EQ(plain.requests().size(), 0);
}

TEST(IcomXml, WritesThePatientsSetValuesOnly) {
  XmlFunctions xml;
  xml.lastname = "Huber";
  // Blanks alone count as no value, so no `firstName` is expected in the text.
  xml.firstname = "   ";
  xml.mobile = "0664 1234";
  xml.createb2bopticconsultpatient();
  EXPECT_EQ(xml.b2bopticconsultpatient.toStdString(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><b2bOpticConsultPatient "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xsi:schemaLocation=\"\" xsd:schemaLocation=\"\"><patient><name>Huber</name></patient><address/>"
            "<contact><phone type=\"MOBIL\">0664 1234</phone></contact></b2bOpticConsultPatient>\n");
  // The second write replaces the first text in the same property.
  xml.createb2bopticorder();
  EXPECT_THAT(xml.b2bopticconsultpatient, HasText("<b2bOptic xmlns:xsi"));
}

TEST(IcomXml, ReadsAPatientAndLeavesItWholeOnBadText) {
  XmlFunctions xml;
  // The text read next has no fax, so this value must survive the reading.
  xml.fax = "01 999";
  xml.createpatient(
      "#<r><patient><name>Huber</name><middleName>Maria</middleName></patient><address><city>Graz</city></address>"
      "<contact><phone>0316 1</phone><phone type=\"MOBIL\">0664 2</phone><phone type=\"PAGER\">9</phone></contact>"
      "</r>");
  EXPECT_EQ(QStringList({xml.lastname, xml.middlename, xml.city, xml.phone, xml.mobile, xml.fax}),
            QStringList({"Huber", "Maria", "Graz", "0316 1", "0664 2", "01 999"}));
  // The root is never closed. "Maier" has been read by the time the text ends, but must not reach
  // the properties.
  EXPECT_THROW(xml.createpatient("#<r><patient><name>Maier</name></patient>"), Error);
  EXPECT_THROW(xml.createpatient("#<!DOCTYPE r [<!ENTITY x \"y\">]><r><patient><name>&x;</name></patient></r>"), Error);
  EXPECT_THAT(errorOf([&] { xml.createpatient(QString::fromLatin1("#<r>" + nestedXml() + "</r>")); }),
              HasText("tiefer verschachtelt"));
  // Still the name from the one good text, after three failed reads.
  EXPECT_EQ(xml.lastname, "Huber");
}

TEST(IcomXml, ReadsTheListsIntoRowsCutToTheirFields) {
  const XmlFunctions xml;
  const auto patients = xml.createpatientlist(
      "#<list><entry><internalId>i-1</internalId><externalId>100001</externalId><patient><name>Huber</name>"
      "<gender>Unbestimmbar-lang</gender></patient></entry><entry/></list>");
  ASSERT_EQ(patients.size(), 2);
  EXPECT_EQ(patients[0][IcomListEntry::name], "Huber");
  EXPECT_EQ(patients[0][IcomListEntry::gender], "Unbestimmb");
  EXPECT_EQ(patients[1][IcomListEntry::internalid], "");
  const auto orders = xml.createorderlist(
      "#<list><entry><patient><internalId>i-1</internalId><patient><name>Huber</name></patient></patient>"
      "<order><internalId>o-9</internalId><status>done</status><orderDate>2026-03-02</orderDate></order></entry>"
      "<entry><patient><externalId>100002</externalId></patient></entry></list>");
  ASSERT_EQ(orders.size(), 2);
  // Joined without separators, the expected text also shows that the patient's id "i-1" and the
  // order's id "o-9" did not get mixed up.
  EXPECT_EQ(orders[0][IcomListEntry::internalid] + orders[0][IcomListEntry::name] +
                orders[0][IcomListEntry::ointernalid] + orders[0][IcomListEntry::orderdate],
            "i-1Hubero-92026-03-02");
  // This entry has no order, so the status adds nothing and the external id stands alone.
  EXPECT_EQ(orders[1][IcomListEntry::externalid] + orders[1][IcomListEntry::status], "100002");
}

}  // namespace
}  // namespace suppliers
