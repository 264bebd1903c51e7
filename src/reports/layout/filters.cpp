/*
 * Carries out the steps that follow a value in a layout tag. applyFilter splits a step into words,
 * looks the first one up in the table `filters` and hands the rest to that function as arguments.
 * A filter takes one item and returns a new one, so steps can be chained, with the result of one
 * as the input of the next. List filters reach into rows through rowsOf and fieldOf, number
 * filters go through `number`, and the barcode filters share `barcode`.
 */
#include "reports/layout/filters.h"

#include "core/dates.h"
#include "core/error.h"
#include "core/label_codes.h"
#include "core/numbers.h"
#include "core/text.h"
#include "reports/barcodes.h"

namespace {

using Arguments = QStringList;
using List = ReportItem::List;

ReportItem scalar(const Value& value, int places = 2) { return {ReportItem::Scalar{value, places}}; }

// The default only stands in for a missing argument: a word that is no number counts as 0.
// Decimals need a point, not a comma.
double numberAt(const Arguments& arguments, int index, double otherwise) {
  return index < arguments.size() ? arguments[index].toDouble() : otherwise;
}

// What is not a list counts as an empty one. Otherwise the reference points into `item`, which
// must outlive it.
const List& rowsOf(const ReportItem& item) {
  static const List none;
  return item.as<List>() ? *item.as<List>() : none;
}

// Follows a path such as "lieferant.name" one name at a time. An empty item on the way ends the
// walk and is the result, while a name that the row lacks, or that is asked of something other
// than a row, is an Error.
ReportItem fieldOf(const ReportData& row, const QString& path) {
  ReportItem item{row};
  for (const QString& name : path.split('.')) {
    if (!item.isFilled()) break;
    const auto found = item.as<ReportData>() ? item.as<ReportData>()->find(name) : std::nullopt;
    if (!found) throw Error(QString("Das Feld \"%1\" gibt es in dieser Liste nicht.").arg(path));
    item = *found;
  }
  return item;
}

bool isOneOf(const ReportItem& item, const Arguments& texts) {
  return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return sameText(item.value().toText(), t); });
}

ReportItem sum(const ReportItem& list, const Arguments& arguments) {
  Decimal total;
  // The total shows as many places as its most precise decimal: 2 and 3 give 3. Rows without
  // decimals give 0, and an empty list gives 2.
  int places = rowsOf(list).empty() ? 2 : 0;
  for (const ReportData& row : rowsOf(list)) {
    const ReportItem item = fieldOf(row, arguments.value(0));
    total += item.value().toDecimal();
    if (item.value().type() == FieldType::Decimal) places = std::max(places, item.as<ReportItem::Scalar>()->places);
  }
  return scalar(total, places);
}

/// One entry for each different key, in the order of first appearance: the fields of its first row, and its `rows`.
ReportItem group(const ReportItem& list, const Arguments& fields) {
  QHash<QStringList, size_t> positions;
  std::vector<List> members;
  for (const ReportData& row : rowsOf(list)) {
    QStringList key;
    // Case and outer blanks do not separate groups: "Abc " and "ABC" share one, and its heading
    // shows the spelling of the first row.
    for (const QString& field : fields) key << fieldOf(row, field).value().toText().trimmed().toUpper();
    if (!positions.contains(key)) {
      positions[key] = members.size();
      members.emplace_back();
    }
    members[positions[key]].push_back(row);
  }
  List groups;
  // Each group was made for a row, so there is a front. The new `rows` is what a nested grouping
  // or sum works on.
  for (const List& rows : members) groups.push_back(ReportData(rows.front()).set("rows", rows));
  return {groups};
}

ReportItem where(const ReportItem& list, const Arguments& arguments) {
  List kept;
  for (const ReportData& row : rowsOf(list)) {
    const ReportItem item = fieldOf(row, arguments.value(0));
    // With a field alone, keeps the rows where it is filled; with more words, those where it
    // matches one of them. As words are split at blanks, a value of two words counts as two
    // choices.
    if (arguments.size() > 1 ? isOneOf(item, arguments.mid(1)) : item.isFilled()) kept.push_back(row);
  }
  return {kept};
}

ReportItem size(const ReportItem& item, const Arguments& arguments) {
  if (!item.as<ReportItem::Picture>() || !item.isFilled()) return scalar({});
  const QImage& image = item.as<ReportItem::Picture>()->image;
  // With the default height of 1000 the width usually decides: an image of 800 by 600 with "size
  // 30" becomes 30 by 22.5. Small images are enlarged too.
  const QSizeF room(numberAt(arguments, 0, 40), numberAt(arguments, 1, 1000));
  return {ReportItem::Picture{image, QSizeF(image.size()).scaled(room, Qt::KeepAspectRatio)}};
}

ReportItem barcode(const QString& modules, const Arguments& arguments) {
  constexpr double mmPerModule = 0.3;
  // A code of 95 modules becomes (95 + 20) * 0.3 = 34.5 mm wide unless the first argument gives a
  // width.
  const double naturalWidth = double(modules.size() + 20) * mmPerModule;
  return {
      ReportItem::Picture{barcodeImage(modules), {numberAt(arguments, 0, naturalWidth), numberAt(arguments, 1, 10)}}};
}

QString codeOf(const ReportItem& item) { return item.isFilled() ? item.value().toText().trimmed() : QString(); }

/// A number that is no EAN is still printed so that a scanner reads it.
ReportItem ean13(const ReportItem& item, const Arguments& arguments) {
  const QString modules = ean13Modules(codeOf(item));
  return barcode(modules.isEmpty() ? code128Modules(codeOf(item)) : modules, arguments);
}

ReportItem date(const ReportItem& item, const Arguments& arguments) {
  const Value value = item.value();
  const QDateTime moment = value.type() == FieldType::DateTime ? value.toDateTime() : value.toDate().startOfDay();
  // A format with blanks, such as "dd.MM.yyyy HH:mm", arrives as several words and is put together
  // again here. Other types than DateTime start at the beginning of the day.
  return scalar(QLocale(QLocale::German).toString(moment, arguments.isEmpty() ? "dd.MM.yyyy" : arguments.join(' ')));
}

/// A number filter leaves alone what `blank` has emptied.
ReportItem number(const ReportItem& item, const ReportItem& formatted) {
  return item.value() == Value() ? item : formatted;
}

using Filter = ReportItem (*)(const ReportItem&, const Arguments&);
using In = const ReportItem&;
using With = const Arguments&;

// The lambdas must capture nothing, or they would not convert to the function pointer `Filter`.
const std::map<QString, Filter> filters{
    {"money", [](In item, With) { return number(item, scalar(item.value().toDecimal())); }},
    {"places",
     [](In item, With with) { return number(item, scalar(item.value().toDecimal(), int(numberAt(with, 0, 2)))); }},
    {"signed",
     [](In item, With with) {
       return number(item, scalar(formatSigned(item.value().toDecimal(), int(numberAt(with, 0, 2)))));
     }},
    {"digits",
     [](In item, With with) {
       return number(item, scalar(zeroPadded(item.value().toInt(), int(numberAt(with, 0, 1)))));
     }},
    {"decimal", [](In item, With) { return item.isFilled() ? scalar(withShopSeparator(item.text())) : item; }},
    {"blank", [](In item, With) { return item.isFilled() ? item : scalar({}); }},
    {"or", [](In item, With with) { return item.isFilled() ? item : scalar(with.join(' ')); }},
    {"iban", [](In item, With) { return scalar(ibanInGroups(item.text())); }},
    {"upper", [](In item, With) { return scalar(item.text().toUpper()); }},
    {"period", [](In item, With) { return scalar(billingPeriodName(item.text())); }},
    {"left", [](In item, With with) { return scalar(item.text().left(int(numberAt(with, 0, 1)))); }},
    {"check", [](In item, With) { return scalar(item.isFilled() ? "☒" : "☐"); }},
    {"is", [](In item, With with) { return scalar(isOneOf(item, with)); }},
    {"date", date},
    {"count", [](In list, With) { return scalar(rowsOf(list).size()); }},
    {"any", [](In list, With) { return scalar(list.isFilled()); }},
    {"sum", sum},
    {"group", group},
    {"where", where},
    {"size", size},
    {"ean13", ean13},
    {"code128", [](In item, With with) { return barcode(code128Modules(codeOf(item)), with); }},
    {"interleaved", [](In item, With with) { return barcode(interleaved25Modules(finterleav(codeOf(item))), with); }},
};

}  // namespace

ReportItem applyFilter(const ReportItem& input, const QString& step) {
  // simplified() prevents empty words between blanks: " places  3 " becomes "places" and "3". An
  // empty step still gives one empty word, which is not in the table and so an Error.
  const QStringList words = step.simplified().split(' ');
  const auto filter = filters.find(words.front());
  if (filter == filters.end()) throw Error(QString("Die Anweisung \"%1\" ist unbekannt.").arg(words.front()));
  return filter->second(input, words.mid(1));
}
