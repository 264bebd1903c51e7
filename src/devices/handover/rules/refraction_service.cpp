#include "devices/handover/rules/refraction_service.h"

#include <QUrl>

namespace devices {
namespace {

QString genderOf(qint64 gesch) {
  if (gesch == 1) return "Male";
  if (gesch == 2) return "Female";
  return {};
}

QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

}  // namespace

std::optional<IniEntries> dikuRequest(const Row<Stamm>& customer) {
  using S = Stamm;
  const QString firstName = customer[S::vorname].trimmed(), surname = customer[S::name].trimmed();
  const QString mobile = customer[S::telefon1].trimmed();
  if (firstName.isEmpty() || surname.isEmpty() || mobile.isEmpty()) return std::nullopt;
  const QDate birth = customer[S::gebdat];
  return IniEntries{{"ResultCode", "NOK"},
                    {"ResultMessage", ""},
                    {"DiKuID", ""},
                    {"UserName", ""},
                    {"FirstName", firstName},
                    {"LastName", surname},
                    {"Phone", mobile},
                    {"Address", customer[S::plz].trimmed() + " " + customer[S::ort].trimmed() + ", " +
                                    customer[S::strasse].trimmed()},
                    {"Email", customer[S::telefon4].trimmed()},
                    {"BirtDate", birth.isValid() ? birth.toString("dd.MM.yyyy") : QString()},
                    {"LastUse", ""},
                    {"Gender", genderOf(customer[S::gesch])}};
}

QString dikuReport(const std::optional<DikuAnswer>& answer) {
  if (answer && answer->code == "OK") return "Die Kundendaten wurden erfolgreich an DiKu übergeben.";
  const QString failed = "Die Kundendaten konnten nicht an DiKu übergeben werden. ";
  if (!answer) return failed + " - Timeout erreicht.";
  return failed + " - " + answer->code + ": " + answer->message;
}

QString visionProfilePage(const QString& host, const Row<Stamm>& customer) {
  using S = Stamm;
  const QDate birth = customer[S::gebdat];
  const QString birthday = birth.isValid() ? birth.toString("yyyy-MM-dd") : "0-00-00";
  const QStringList pairs{"email=" + encoded(customer[S::telefon4].trimmed()),
                          "birthday=" + encoded(birthday),
                          "title=" + encoded(customer[S::titel].trimmed()),
                          "firstName=" + encoded(customer[S::vorname].trimmed()),
                          "lastName=" + encoded(customer[S::name].trimmed()),
                          "address=" + encoded(customer[S::ort].trimmed() + " " + customer[S::plz].trimmed()) + "%201"};
  return "https://" + host.trimmed() + "/?" + pairs.join('&');
}

}  // namespace devices
