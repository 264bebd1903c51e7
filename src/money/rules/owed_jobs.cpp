/*
 * Turns the subjects and payloads of the money jobs into text for the outbox and back, and
 * declares their kinds to it as the program starts. Reading is strict: text without the expected
 * form gives nothing instead of a half-filled value. A closing report has two forms, a bare
 * voucher number or a JSON object, told apart by the first character.
 */
#include "money/rules/owed_jobs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "data/procedures/owed_steps.h"

namespace money {
namespace {

/// An amount as its millionths, so that it reads back exactly.
QString unitsOf(Decimal amount) { return QString::number(amount.units()); }
// Takes only a JSON string that holds a whole number: "12500000" reads as 12.5, while a JSON
// number, "12.5" or an absent key gives nothing.
std::optional<Decimal> amountOf(const QJsonValue& value) {
  bool isNumber = false;
  const qint64 units = value.toString().toLongLong(&isNumber);
  return value.isString() && isNumber ? std::optional(Decimal::fromUnits(units)) : std::nullopt;
}
std::optional<Decimal> decimalAt(const QJsonObject& object, const char* key) { return amountOf(object.value(key)); }

// The `&&` puts the declaration of the kinds before the older step numbers that refer to them.
// Number 5, the calendar push, is none of these kinds.
[[maybe_unused]] const bool declared =
    outbox::declare({kinds::receiptPrintout, kinds::closingReport, kinds::countedClosingReport, kinds::closingHandOver,
                     kinds::cashBookHandOver, kinds::closingExport, kinds::dunningLetter, kinds::voucherPrintout}) &&
    // What older versions owed of them, by their steps' numbers there.
    enrollOlderSteps({{1, kinds::receiptPrintout},
                      {2, kinds::closingReport},
                      {3, kinds::closingHandOver},
                      {4, kinds::cashBookHandOver},
                      {6, kinds::closingExport},
                      {7, kinds::dunningLetter}});

}  // namespace

QString ClosingReportCodec::write(const Payload& payload) {
  // Without figures, as older versions wrote it: the voucher number alone.
  if (!payload.figures) return payload.kabuchnr;
  const ClosingFigures& figures = *payload.figures;
  QJsonArray byKind;
  // Pairs in an array keep the shop's order, which the keys of a JSON object would lose, as Qt
  // sorts them.
  for (const auto& [text, amount] : figures.byKind) byKind.append(QJsonArray{text, unitsOf(amount)});
  QJsonObject object{{"kabuchnr", payload.kabuchnr},
                     {"day", figures.day.toString(Qt::ISODate)},
                     {"cash", unitsOf(figures.cash)},
                     {"payouts", unitsOf(figures.payouts)},
                     {"byKind", byKind},
                     {"takings", unitsOf(figures.takings)},
                     {"wechselgeld", unitsOf(figures.wechselgeld)},
                     {"ausgaben", unitsOf(figures.ausgaben)},
                     {"differenz", unitsOf(figures.differenz)},
                     {"bankeinzahlung", unitsOf(figures.bankeinzahlung)},
                     {"advice", figures.advice}};
  // Left out where the shop does not count, so that reading can tell "not counted" from a count of
  // zero.
  if (figures.counted) object.insert("counted", unitsOf(*figures.counted));
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<ClosingReportPayload> ClosingReportCodec::read(const QString& text) {
  // A voucher number never begins with a brace.
  if (!text.startsWith('{')) return ClosingReportPayload{text};
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  // Broken JSON gives a null document, which is no object either, and so is refused.
  if (!document.isObject()) return std::nullopt;
  const QJsonObject object = document.object();
  ClosingFigures figures{.day = QDate::fromString(object.value("day").toString(), Qt::ISODate),
                         .advice = object.value("advice").toString()};
  // Ties each key to the field it fills, so the loop below writes straight into `figures`. The
  // keys must stay those of `write`; a key added here makes stored jobs without it unreadable.
  const struct {
    const char* key;
    Decimal& value;
  } amounts[] = {{"cash", figures.cash},
                 {"payouts", figures.payouts},
                 {"takings", figures.takings},
                 {"wechselgeld", figures.wechselgeld},
                 {"ausgaben", figures.ausgaben},
                 {"differenz", figures.differenz},
                 {"bankeinzahlung", figures.bankeinzahlung}};
  for (const auto& [key, value] : amounts) {
    const std::optional<Decimal> read = decimalAt(object, key);
    if (!read) return std::nullopt;
    value = *read;
  }
  if (object.contains("counted")) {
    figures.counted = decimalAt(object, "counted");
    // The key is there but its amount cannot be read: refused, not passed off as a shop that does
    // not count.
    if (!figures.counted) return std::nullopt;
  }
  for (const QJsonValue& kind : object.value("byKind").toArray()) {
    const QJsonArray pair = kind.toArray();
    // `at` gives an undefined value past the end, so a pair that is too short yields no amount and
    // is refused below.
    const std::optional<Decimal> amount = amountOf(pair.at(1));
    if (pair.size() != 2 || !pair.at(0).isString() || !amount) return std::nullopt;
    figures.byKind.emplace_back(pair.at(0).toString(), *amount);
  }
  // The conversions above turn a missing or mistyped value into an empty one without complaint, so
  // the types are checked here. An empty `byKind` array is valid: no kind took anything that day.
  if (!figures.day.isValid() || !object.value("kabuchnr").isString() || !object.value("byKind").isArray())
    return std::nullopt;
  return ClosingReportPayload{object.value("kabuchnr").toString(), figures};
}

std::optional<ReceiptNumber> ReceiptNumberCodec::read(const QString& text) {
  // Trimmed for the test only; the number keeps its text as stored.
  if (text.trimmed().isEmpty()) return std::nullopt;
  return ReceiptNumber{text};
}

std::optional<VoucherNumber> VoucherNumberCodec::read(const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  return VoucherNumber{text};
}

std::optional<ClosingNumber> ClosingNumberCodec::read(const QString& text) {
  bool ok = false;
  const qint64 losung = text.toLongLong(&ok);
  // Comparing with the number written back refuses "0042" and "+42", which both parse as 42. Zero
  // is refused too, as it marks lines that no closing has taken yet (`isOpenAt`).
  if (!ok || losung <= 0 || QString::number(losung) != text) return std::nullopt;
  return ClosingNumber{losung};
}

std::optional<InvoiceKey> InvoiceKeyCodec::read(const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  return InvoiceKey{text};
}

}  // namespace money
