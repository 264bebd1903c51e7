/*
 * Builds the texts of price labels from a queue record, in two layouts: labelContent for a label
 * with a reference and two lines, ptouchTexts for named fields. The queue kind decides which
 * columns are read for date, price and description, so it must fit the record. Both layouts share
 * the helpers for number, date and price, but put the date together differently. Most descriptive
 * parts have fixed widths, with blanks kept, so that they stay in columns.
 */
#include "stock/labels/rules/label_content.h"

#include "core/label_codes.h"
#include "core/text.h"

namespace stock {
namespace {

QString text(const Record& label, const char* field) { return label.value(field).toText(); }
/// The first characters as the field stores them, blanks included.
QString first(const Record& label, const char* field, int count) { return padded(text(label, field), count); }
// Cuts first and trims afterwards, so leading blanks use up part of the count: "  ABC" with a
// count of 4 gives "AB".
QString firstTrimmed(const Record& label, const char* field, int count) { return first(label, field, count).trimmed(); }

/// The year's last two digits and the month; an empty date gives "0" and "00".
QString yearAndMonth(QDate date) {
  if (!date.isValid()) return "000";
  // February 2026 gives "2602"; the zeros keep year and month at two digits each.
  return QString("%1%2").arg(date.year() % 100, 2, 10, QChar('0')).arg(date.month(), 2, 10, QChar('0'));
}

// Merchandise keeps its date in zu_dat, the other queues in ek_datum.
QDate dateOf(LabelQueueKind queue, const Record& label) {
  return label.value(queue == LabelQueueKind::Merchandise ? "zu_dat" : "ek_datum").toDate();
}

QString priceField(LabelQueueKind queue) {
  switch (queue) {
    case LabelQueueKind::Merchandise: return "vk_preis";
    case LabelQueueKind::Jewellery: return "su_vk_prei";
    default: return "fa_vk_prei";
  }
}

QString numberOf(const Record& label) { return QString::number(label.value("art_nr").toInt()); }

}  // namespace

// Two decimals are kept even for whole amounts: 12.5 with a comma as separator becomes "12,50".
QString labelPrice(Decimal price, QChar separator) { return price.toString(2).replace('.', separator); }

LabelContent labelContent(const LabelSetup& setup, LabelQueueKind queue, const Record& label, bool dateCode) {
  const QString number = numberOf(label);
  const QString date = yearAndMonth(dateOf(queue, label));
  LabelContent content{.barcode = number,
                       .price = labelPrice(label.value(priceField(queue)).toDecimal(), setup.decimalSeparator)};
  switch (queue) {
    case LabelQueueKind::Merchandise:
      // Number 123 with a date in February 2026 gives "123*2602".
      content.reference = number + "*" + date;
      // Two parts of four characters, a blank and the branch set right in ten places make 19
      // characters; a shorter branch number is filled with blanks on its left.
      content.firstLine = first(label, "handler", 4) + first(label, "gruppe", 4) + " " +
                          QString::number(label.value("filiale").toInt()).rightJustified(10);
      content.secondLine = first(label, "artikel", 8) + " " + first(label, "gruppe", 5);
      break;
    case LabelQueueKind::Jewellery:
      // The schiffer is trimmed so that it joins the date without a gap: "AB" gives "123*AB2602".
      content.reference = number + "*" + text(label, "schiffer").trimmed() + date;
      content.firstLine =
          first(label, "firm_nam", 4) + first(label, "su_marke", 4) + " " + first(label, "su_grosse", 5);
      content.secondLine = first(label, "su_model", 8) + " " + first(label, "su_farbe", 5);
      break;
    default:
      content.reference =
          number + "*" +
          (dateCode ? makeEkDateSchiffer(date, setup.codeWord) : text(label, "schiffer").trimmed() + date);
      content.firstLine =
          first(label, "firm_nam", 4) + first(label, "unfirm_nam", 4) + " " + first(label, "fa_grosse", 5);
      content.secondLine = first(label, "fa_modell", 8) + " " + first(label, "fa_farbe", 5);
  }
  return content;
}

std::vector<std::pair<QString, QString>> ptouchTexts(LabelQueueKind queue, const Record& label, QChar separator) {
  const QString number = numberOf(label);
  const QDate date = dateOf(queue, label);
  // An empty date gives " 0" here, two characters wide, so that together with month "00" the dated
  // part keeps its four places.
  const QString year = date.isValid() ? QString::number(date.year()).right(2) : " 0";
  const QString month = QString("%1").arg(date.isValid() ? date.month() : 0, 2, 10, QChar('0'));
  // Number 123 in February 2026 gives "123/2602/" and then six places of the schiffer, blanks
  // included.
  const QString dated = number + "/" + year + month + "/" + first(label, "schiffer", 6);
  const QString price = "€ " + labelPrice(label.value(priceField(queue)).toDecimal(), separator);
  // Merchandise leaves early: its art_nr is the bare number without date or schiffer, and its
  // texts come from other columns.
  if (queue == LabelQueueKind::Merchandise)
    return {{"Barcode", finterleav(number)},
            {"art_nr", number},
            {"Fassung01", firstTrimmed(label, "artikel", 15)},
            {"Fassung02", firstTrimmed(label, "handler", 6) + " " + firstTrimmed(label, "gruppe", 6)},
            {"Preis", price}};
  // From here on a queue that is not Frames reads the su_ columns.
  const bool frames = queue == LabelQueueKind::Frames;
  return {{"Barcode", finterleav(number)},
          {"art_nr", dated},
          {"Fassung01", first(label, "firm_nam", 4) + first(label, frames ? "unfirm_nam" : "su_marke", 4) +
                            firstTrimmed(label, frames ? "fa_modell" : "su_model", 9)},
          {"Fassung02", firstTrimmed(label, frames ? "fa_grosse" : "su_grosse", 6) + " " +
                            firstTrimmed(label, frames ? "fa_farbe" : "su_farbe", 6)},
          {"Preis", price}};
}

}  // namespace stock
