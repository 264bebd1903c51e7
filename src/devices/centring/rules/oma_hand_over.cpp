/*
 * Builds the OMA hand-over as bytes in memory and chooses its file name. Customer texts go through
 * Unicode2UTF8 and paired eye values through bothEyes, so the separators and line ends come from
 * the helpers here and not from the data. None of the functions changes shared state, so they can
 * be called in any order.
 */
#include "devices/centring/rules/oma_hand_over.h"

#include "core/files.h"
#include "formats/outgoing_text.h"

namespace devices {
namespace {

/// "  .  .    " for the empty date, as the birth date box shows it.
QString germanDate(QDate date) { return date.isValid() ? date.toString("dd.MM.yyyy") : QString("  .  .    "); }

QByteArray line(const char* key, const QByteArray& value) { return key + value + "\r\n"; }

// The right eye always comes first: -1.25 and 0.5 under "SPH=" give "SPH=-1.25;0.50" and CR LF.
QByteArray bothEyes(const char* key, Decimal right, Decimal left) {
  return line(key, (MakeNum(right, 2) + ';' + MakeNum(left, 2)).toLatin1());
}

}  // namespace

QString MakeNum(Decimal value, int places) { return value.rounded(places).toString(places); }

QByteArray Unicode2UTF8(const QString& text) {
  static const QString paired = "ÄÖÜäöüß";
  // A line break would add a line of its own, a ";" a value.
  static const OutgoingFormat values{.reserved = ";"};
  QByteArray bytes;
  // Trimming comes after the replacement, so a ";" or line break at the end, by then a blank, goes
  // too. The loop takes single characters because two encodings meet in one line: "ö" gives C3 B6,
  // "é" only E9.
  for (const QChar character : outgoingText(text, values).trimmed()) {
    const QString single(character);
    bytes += paired.contains(character) ? single.toUtf8() : toWindows1252(single);
  }
  return bytes;
}

QString FindGender(int gesch) {
  if (gesch == 1) return "MÄNNLICH";
  if (gesch == 2) return "WEIBLICH";
  return {};
}

quint32 str2long(const QByteArray& bytes) {
  quint32 number = 0;
  // Without the cast to quint8 a byte from 0x80 up could be sign-extended and set all higher bits.
  for (int k = 0; k < 4 && k < bytes.size(); ++k) number |= quint32(quint8(bytes[k])) << (8 * k);
  return number;
}

QByteArray omaHandOver(const Row<Stamm>& customer, const Row<Auftrag>& order) {
  using S = Stamm;
  using A = Auftrag;
  const auto text = [&customer](const FieldOf<QString>& field) { return Unicode2UTF8(customer.value(field).toText()); };
  return line("_SALENAME=", "Yol") + line("_PMSJOB=", QByteArray::number(customer[S::kd_nr])) +
         line("CLIENT=", text(S::name)) + line("_FNCLIENT=", text(S::vorname)) + line("_CITY=", text(S::ort)) +
         line("_ADDRESS=", text(S::strasse)) + line("_ZIPCODE=", text(S::plz)) +
         line("_BIRTH=", germanDate(customer[S::gebdat]).toLatin1()) + line("_EMAIL=", text(S::telefon4)) +
         line("_PHONE1=", text(S::telefon)) + line("_PHONE2=", text(S::telefon1)) +
         bothEyes("SPH=", order[A::r_sph], order[A::l_sph]) + bothEyes("CYL=", order[A::r_cyl], order[A::l_cyl]) +
         bothEyes("AX=", Decimal(order[A::r_ax]), Decimal(order[A::l_ax])) +
         bothEyes("ADD=", order[A::r_add], order[A::l_add]) + bothEyes("IPD=", order[A::r_pd], order[A::l_pd]);
}

QString omaFileName(CentringSystem system, qint64 kd_nr) {
  return system == CentringSystem::Vox ? QString("PmsToMeasure.OMA") : QString("PmsToMeasure_%1.OMA").arg(kd_nr);
}

}  // namespace devices
