#include "platform/sms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "core/text.h"
#include "platform/http.h"

namespace {

using Values = QList<std::pair<QString, QString>>;

constexpr char successCode[] = "2000";
constexpr char soapPath[] = "/smswebservice/functions.asmx";

/// QJsonObject would sort the members, whose order the service fixes.
QByteArray jsonObject(const Values& members) {
  const auto quoted = [](const QString& text) {
    return QJsonDocument(QJsonArray{text.trimmed()}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
  };
  QByteArrayList items;
  for (const auto& [name, value] : members) items << quoted(name) + ':' + quoted(value);
  return '{' + items.join(',') + '}';
}

/// The namespace of the service's methods, from its description.
QString soapNamespace() {
  QUrl url = serviceUrl(oSettings.SmsSoapHost, soapPath);
  url.setQuery("wsdl");
  QXmlStreamReader description(fetch({url}));
  description.readNextStartElement();
  return description.attributes().value("targetNamespace").toString();
}

HttpRequest soapCall(const QString& method, const Values& arguments) {
  const QString soap = "http://schemas.xmlsoap.org/soap/envelope/";
  const QString service = soapNamespace();
  QByteArray body;
  QXmlStreamWriter xml(&body);
  xml.writeStartDocument();
  xml.writeNamespace(soap, "soap");
  xml.writeStartElement(soap, "Envelope");
  xml.writeStartElement(soap, "Body");
  xml.writeStartElement(method);
  xml.writeAttribute("xmlns", service);
  for (const auto& [name, value] : arguments) xml.writeTextElement(name, value);
  xml.writeEndDocument();

  auto request = HttpRequest::post(serviceUrl(oSettings.SmsSoapHost, soapPath), "text/xml; charset=utf-8", body);
  const QString action = service + (service.endsWith('/') ? "" : "/") + method;
  request.headers.append({"SOAPAction", '"' + action.toUtf8() + '"'});
  return request;
}

/// Only the texts count: a namespace such as ".../2000/xmlns/" must not pass for success.
QString textsOf(const QByteArray& document) {
  QStringList texts;
  for (QXmlStreamReader xml(document); !xml.atEnd();) {
    if (xml.readNext() == QXmlStreamReader::Characters) texts << xml.text().toString();
  }
  return joinFilled(texts);
}

/// The service's result code leads its answer ("4001 Empfaenger … unbekannt"), and decides. An answer without one
/// counts where "2000" stands in it as a number of its own, never as a piece of a longer one such as a phone number.
bool isSuccess(const QString& text) {
  static const QRegularExpression leadingCode(R"(^\s*(\d+))");
  static const QRegularExpression successAlone(QString(R"((?<!\d)%1(?!\d))").arg(successCode));
  if (const QRegularExpressionMatch code = leadingCode.match(text); code.hasMatch())
    return code.captured(1) == successCode;
  return successAlone.match(text).hasMatch();
}

SmsReply ask(const std::function<HttpRequest()>& request, const std::function<QString(const HttpReply&)>& read,
             WaitObserver* observer) {
  // What the request needs first, such as the service's description, sends nothing yet: a service that it could not
  // reach has not had the SMS.
  HttpRequest call;
  try {
    call = request();
    call.observer = observer;
  } catch (const HttpRefused& refusal) {
    return {refusal.message()};
  } catch (const HttpError& failure) {
    return {failure.message(), false, false, true};
  } catch (const Error& error) {
    return {error.message()};
  }
  try {
    const HttpReply reply = sendHttp(call);
    const QString text = read(reply);
    return {text, reply.isSuccess() && isSuccess(text)};
  } catch (const HttpUnanswered& silence) {
    return {silence.message(), false, true};
  } catch (const HttpError& failure) {
    return {failure.message(), false, false, true};
  } catch (const Error& error) {  // also a Refusal for a service without an address
    return {error.message()};
  }
}

/// The pool's page with the login. A host without a scheme is reached over HTTPS; one that names plain HTTP is refused
/// by `sendHttp` while there is a login, naming the setting.
QByteArray callPool(const QString& script, const Values& query, WaitObserver* observer = nullptr) {
  QUrl url = serviceUrl(oSettings.SmsPoolHost, "/php/" + script + ".php", query);
  url.setUserName(oSettings.SmsPoolUser);
  url.setPassword(oSettings.SmsPoolPassword);
  HttpRequest request = HttpRequest::post(url, "application/x-www-form-urlencoded", {});
  request.observer = observer;
  request.addressSetting = "„SMS: Pool-Adresse“ (SmsPoolHost)";
  return fetch(request);
}

int poolNumber(const QByteArray& reply) {
  static const QRegularExpression leadingDigits(R"(^\d{1,7})");
  const auto match = leadingDigits.match(QString::fromLatin1(reply));
  return match.hasMatch() ? match.captured().toInt() : -1;
}

}  // namespace

SmsReply SendSmsViaWebservice(const Sms& sms, WaitObserver* observer) {
  const QByteArray body = jsonObject({{"receiver", sms.receiver},
                                      {"message", withUnixLineBreaks(sms.message).remove('\n')},
                                      {"email", sms.email},
                                      {"sender", sms.name},
                                      {"productCode", oSettings.ProductCode},
                                      {"name", sms.name}});
  const QUrl url = serviceUrl(oSettings.SmsServiceHost, "/sendSimpleSMS");
  return ask([&] { return HttpRequest::post(url, "application/json", body); }, &HttpReply::text, observer);
}

SmsReply SendSmsViaWebservice_Soap(const Sms& sms, WaitObserver* observer) {
  const Values arguments{{"name", sms.name},
                         {"email", sms.email},
                         {"receiver", sms.receiver},
                         {"message", withUnixLineBreaks(sms.message).replace('\n', ' ')},
                         {"productCode", oSettings.ProductCode}};
  return ask([&] { return soapCall("SendSMS", arguments); }, [](const HttpReply& reply) { return textsOf(reply.body); },
             observer);
}

int smspool::getclientid(const QString& productCode) {
  try {
    return poolNumber(callPool("getclientid", {{"prodcode", productCode}}));
  } catch (const LoginInClear&) {
    throw;
  } catch (const Error&) {
    return -1;
  }
}

int smspool::getsmspool(int client) {
  return poolNumber(callPool("getsmspool", {{"clientno", QString::number(client)}}));
}

void smspool::SendSMS(int client, const Sms& sms, WaitObserver* observer) {
  callPool("sendsms",
           {{"clientno", QString::number(client)},
            {"name", sms.name},
            {"email", sms.email},
            {"number", sms.receiver},
            {"message", sms.message}},
           observer);
}

void smspool::inksmspool(int client, int count) {
  callPool("inksmspool", {{"clientno", QString::number(client)}, {"count", QString::number(count)}});
}

void smspool::makesmspool(int client, int count) {
  callPool("makesmspool", {{"clientno", QString::number(client)}, {"count", QString::number(count)}});
}

std::optional<smspool::ServiceStatus> smspool::GetServiceStatus(const QString& productCode) {
  QString reply;
  try {
    // Only blanks go: an empty first line is a notice without text, and the date still follows it.
    static const QRegularExpression outerBlanks("^ +| +$");
    reply = QString::fromUtf8(callPool("getservicestatus", {{"prodcode", productCode}})).remove(outerBlanks);
  } catch (const LoginInClear&) {
    throw;
  } catch (const Error&) {
    return std::nullopt;
  }
  const qsizetype lineFeed = reply.indexOf('\n');
  if (lineFeed < 0) return ServiceStatus{};
  const QString date = reply.mid(lineFeed + 1, 10);
  return ServiceStatus{reply.left(lineFeed).remove('\r'),
                       QDate(date.left(4).toInt(), date.mid(5, 2).toInt(), date.mid(8, 2).toInt())};
}

int CheckUserId() {
  oSettings.nUserId = smspool::getclientid(oSettings.ProductCode);
  return oSettings.nUserId < 0 ? 0 : std::max(0, smspool::getsmspool(oSettings.nUserId));
}
