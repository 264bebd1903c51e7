/*
 * Turns the operations of the i.Com link into form posts and hands back the reply text. Callers
 * first store values by property name; an operation then picks the names it needs, in a fixed
 * order, and the bridge sends them. Login and address live in the bridge, not in the property map,
 * and reach it together through `setwebservice`, so that call has to precede the others and has to
 * be repeated after a change of login.
 */
#include "suppliers/icom/rules/icom_functions.h"

#include <QUrl>
#include <QUrlQuery>

#include "core/error.h"
#include "platform/http.h"

namespace suppliers {

void FormFieldBridge::setLogin(const QString& user, const QString& password) {
  user_ = user;
  password_ = password;
}

QString FormFieldBridge::call(const QString& method, const QList<std::pair<QString, QString>>& arguments) {
  if (address_.isEmpty()) throw Refusal("Für i.Com ist keine Adresse des Webservice eingestellt.");
  QUrl url(address_ + '/' + method);
  if (!url.isValid() || url.host().isEmpty()) throw Error("Die Adresse des i.Com-Webservice ist ungültig.");
  url.setUserName(user_);
  url.setPassword(password_);
  QUrlQuery fields;
  for (const auto& [name, value] : arguments) fields.addQueryItem(name, value);
  const HttpReply reply = sendHttp(
      HttpRequest::post(url, "application/x-www-form-urlencoded", fields.toString(QUrl::FullyEncoded).toUtf8()));
  if (!reply.isSuccess()) {
    // The message names method and status but not the URL, because the URL carries the password by
    // now.
    throw Error(QString("i.Com hat den Aufruf %1 abgelehnt (Status %2).").arg(method).arg(reply.status));
  }
  return QString::fromUtf8(reply.body);
}

// No property is set yet at this point, so the bridge starts with "false" as user and as password
// until `setwebservice` passes the real ones.
IcomFunctions::IcomFunctions(std::unique_ptr<IcomBridge> bridge) : bridge_(std::move(bridge)) {
  bridge_->setLogin(value("User"), value("Password"));
}

const QStringList& IcomFunctions::properties() {
  // These spellings are both the keys that `set` accepts and the field names that go out, so
  // changing one here alone makes its value unsettable while the operation still sends "false"
  // under the old name.
  static const QStringList names{"User",
                                 "Password",
                                 "languagecode",
                                 "Title",
                                 "firstname",
                                 "middlename",
                                 "lastname",
                                 "dateofbirth",
                                 "gender",
                                 "Street",
                                 "zip",
                                 "city",
                                 "state",
                                 "phone",
                                 "mobile",
                                 "fax",
                                 "email",
                                 "externalpatientid",
                                 "internalpatientid",
                                 "patientpicture",
                                 "b2boptic",
                                 "b2bopticlensdescription",
                                 "b2bopticlensdescriptionversion",
                                 "b2bopticversion",
                                 "externalorderid",
                                 "internalorderid",
                                 "resetstatusto",
                                 "OrderStatus",
                                 "allreadyexportet",
                                 "ordersince",
                                 "maxnumberofitems",
                                 "computername"};
  return names;
}

// The comparison is case-sensitive: "User" is accepted, "user" is refused. Setting a name again
// overwrites its value, and an empty text counts as set, so it goes out empty and not as "false".
void IcomFunctions::set(const QString& property, const QString& value) {
  if (!properties().contains(property)) throw Refusal("i.Com kennt die Eigenschaft " + property + " nicht.");
  values_[property] = value;
}

QString IcomFunctions::value(const QString& property) const { return values_.value(property, "false"); }

// `leading` is a copy, so the values can be appended to it; its pairs stay in front of the named
// properties.
QString IcomFunctions::call(const QString& method, QList<std::pair<QString, QString>> leading,
                            const QStringList& names) {
  for (const QString& name : names) leading.push_back({name, value(name)});
  return bridge_->call(method, leading);
}

QString IcomFunctions::getversion() { return call("getversion", {}, {}); }

QString IcomFunctions::geterrormessage(const QString& code) {
  return call("geterrormessage", {{"code", code}}, {"languagecode"});
}

// The order matters: the call at the end already goes to the new address with the new login. If it
// fails, both stay in the bridge.
QString IcomFunctions::setwebservice(const QString& address) {
  bridge_->setLogin(value("User"), value("Password"));
  bridge_->setAddress(address);
  return call("setwebservice", {{"address", address}}, {});
}

QString IcomFunctions::getwebservice() { return call("getwebservice", {}, {}); }

QString IcomFunctions::setpatient() {
  return call("setpatient", {},
              {"Title", "firstname", "middlename", "lastname", "dateofbirth", "gender", "Street", "zip", "city",
               "state", "phone", "mobile", "fax", "email", "externalpatientid"});
}

QString IcomFunctions::getpatient() {
  return call("getpatient", {}, {"externalpatientid", "patientpicture", "internalpatientid"});
}

QString IcomFunctions::getpatientlist() {
  return call("getpatientlist", {}, {"dateofbirth", "maxnumberofitems", "lastname"});
}

QString IcomFunctions::setorder() {
  return call("setorder", {},
              {"b2boptic", "b2bopticlensdescription", "b2bopticlensdescriptionversion", "b2bopticversion",
               "externalorderid", "externalpatientid", "resetstatusto"});
}

QString IcomFunctions::getorder() {
  return call("getorder", {},
              {"b2bopticlensdescriptionversion", "b2bopticversion", "externalorderid", "internalorderid"});
}

QString IcomFunctions::getorderlist() {
  return call("getorderlist", {},
              {"OrderStatus", "allreadyexportet", "externalpatientid", "maxnumberofitems", "ordersince", "lastname"});
}

QString IcomFunctions::activateclient() {
  return call("activateclient", {}, {"computername", "externalorderid", "externalpatientid"});
}

// The word is looked for anywhere in the text and in this case only: "Error 17" gives "17", "OK"
// gives nothing.
std::optional<QString> IcomFunctions::errorCode(const QString& result) {
  if (!result.contains("Error")) return std::nullopt;
  return QString(result).remove("Error ").trimmed();
}

// A prefix is enough and case is ignored, so "icom" and "ICOMMOBILE" both count, an empty setting
// does not.
bool isIcomSystem(const QString& kombiSystem) { return kombiSystem.toUpper().startsWith("ICOM"); }

}  // namespace suppliers
