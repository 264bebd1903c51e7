// The command blocks of the label printers: EPL2, the EasyCoder lines and the ZPL of the S300.

#include "core/files.h"
#include "core/text.h"
#include "stock/labels/rules/label_content.h"

namespace stock {
namespace {

// Position and bar widths for the `B` command. `linesOf` adds the left margin to `x` alone and
// fixes the bar height at 40.
struct Bars {
  int x, y, narrow, wide;
};
// `wide` and `high` multiply the font's size, so a place given with three values is printed
// unscaled.
struct Place {
  int x, y, font, wide = 1, high = 1;
};

/// The lines of one label in the EPL2 form that both printer families speak.
struct LineLayout {
  // Both layout functions fill this struct by position: a member inserted or moved shifts the
  // values after it in their initialisers.
  QStringList start;
  Bars bars;
  Place reference, firstLine, secondLine, price, mark;
  // U+00D5 becomes the single byte 0xD5 in Windows-1252.
  QString markText = QString(QChar(0xD5));
  bool markBeforePrice = false;
};

/// Data between quotes: a quote or backslash is escaped, a control character becomes a blank.
QString quoted(const QString& data) {
  QString escaped;
  for (const QChar c : data) {
    // The backslash goes in before the character itself: `a"b` becomes `a\"b`.
    if (c == '"' || c == '\\') escaped += '\\';
    // The lines of a block are joined by CR LF, so a line break left in the data would cut the
    // command in two.
    escaped += c.category() == QChar::Other_Control ? QChar(' ') : c;
  }
  return '"' + escaped + '"';
}

/// ZPL field data, in which ^ and ~ would start a command.
QString zplData(const QString& data) {
  QString plain = data;
  // Each character is replaced by exactly one blank, so widths padded beforehand stay as they are.
  for (QChar& c : plain)
    if (c == '^' || c == '~' || c.category() == QChar::Other_Control) c = ' ';
  return plain;
}

// Shared start of the EPL2 blocks. The TLP2844 removes one entry by its exact text, so changing
// "Q120,30" here needs the same change there.
const QStringList epl2Start{"O", "N", "D5", "S1", "l8,1,049", "oRE", "Q120,30", "q1280"};

LineLayout epl2Layout(LabelModel model, LabelQueueKind queue, LabelRoad road) {
  const bool jewellery = queue == LabelQueueKind::Jewellery;
  switch (model) {
    // Jewellery moves two things here: the price from x 810 to 800 on the serial road, and the
    // mark from y 60 to 66 on both roads.
    case LabelModel::Zebra3842:
      return {epl2Start,
              {550, 12, 3, 6},
              {545, 62, 1},
              {800, 0, 2},
              {800, 25, 2},
              {jewellery && road == LabelRoad::Serial ? 800 : 810, 63, 2},
              {920, jewellery ? 66 : 60, 2}};
    case LabelModel::TLP2844: {
      QStringList start = epl2Start;
      start.removeAll("Q120,30");
      return {start, {360, 4, 2, 5}, {355, 51, 1}, {530, 4, 1}, {530, 25, 1}, {570, 51, 2}, {662, 51, 2}};
    }
    // `labelBlock` sends the S300, the EasyCoders and the P-touch elsewhere, which leaves the
    // Eltron2742 for this case.
    default: return {epl2Start, {550, 12, 3, 6}, {545, 62, 1}, {788, 0, 2}, {788, 25, 2}, {788, 60, 2}, {902, 66, 2}};
  }
}

LineLayout easyCoderLayout(LabelModel model, LabelQueueKind queue, LabelRoad road) {
  const bool serial = road == LabelRoad::Serial;
  // Merchandise over a serial line gets a larger font for the second line and a mark of single
  // height; every other combination keeps font 1 and double height.
  const bool serialGoods = serial && queue == LabelQueueKind::Merchandise;
  const int secondFont = serialGoods ? 2 : 1;
  const int markHeight = serialGoods ? 1 : 2;
  // The empty entries become blank lines ahead of "N": one on the serial road, two in a file.
  QStringList start = serial ? QStringList{""} : QStringList{"", ""};
  start << "N"
        << "D8"
        << "j110"
        << "ON";
  // The C4 has its own coordinates and the 0xD5 mark, the C4x below spells out "EUR". Both set the
  // mark before the price.
  if (model == LabelModel::EasyCoderC4)
    return {start,
            {160, 0, 2, 4},
            {140, 50, 1},
            {320, 0, 1},
            {320, 22, secondFont},
            {380, 50, 1, 1, 2},
            {360, 50, 1, 1, markHeight},
            QString(QChar(0xD5)),
            true};
  const int referenceX = serial && queue == LabelQueueKind::Frames ? 544 : 540;
  return {start,
          {560, 10, 2, 4},
          {referenceX, 60, 1},
          {810, 5, 1},
          {810, 27, secondFont},
          {885, 55, 1, 1, 2},
          {840, 55, 1, 1, markHeight},
          "EUR",
          true};
}

QByteArray linesOf(const LineLayout& layout, const LabelContent& content, const LabelSetup& setup) {
  const int margin = setup.leftMargin;
  QStringList lines = layout.start;
  // The data is the last argument because `arg` fills the lowest placeholder left: a "%1" inside a
  // barcode or text is then no longer replaced.
  lines << QString("B%1,%2,0,2,%3,%4,40,N,%5")
               .arg(layout.bars.x + margin)
               .arg(layout.bars.y)
               .arg(layout.bars.narrow)
               .arg(layout.bars.wide)
               .arg(quoted(content.barcode));
  // Captures the margin and `lines`, so the order of the calls below is the order of the commands
  // in the block. The mark passes `escape` as false, its text being a constant without quotes or
  // backslashes.
  const auto text = [&](const Place& place, const QString& data, bool escape = true) {
    lines << QString("A%1,%2,0,%3,%4,%5,N,%6")
                 .arg(place.x + margin)
                 .arg(place.y)
                 .arg(place.font)
                 .arg(place.wide)
                 .arg(place.high)
                 .arg(escape ? quoted(data) : '"' + data + '"');
  };
  text(layout.reference, content.reference);
  text(layout.firstLine, content.firstLine);
  text(layout.secondLine, content.secondLine);
  if (layout.markBeforePrice && setup.currencyMark) text(layout.mark, layout.markText, false);
  text(layout.price, content.price);
  if (!layout.markBeforePrice && setup.currencyMark) text(layout.mark, layout.markText, false);
  // Prints one label; further copies come from `printLabelRows` repeating the whole block.
  lines << "P1";
  return toWindows1252(lines.join("\r\n") + "\r\n");
}

// Positions and "EUR" are fixed for this printer; of `setup` only the decimal separator is used.
QByteArray s300Block(const LabelSetup& setup, LabelQueueKind queue, const Record& label) {
  // Cuts or fills a field to `count` characters: "DANUBIA" with 4 gives "DANU", "BK" with 5 gives
  // "BK" and three blanks.
  const auto first = [&](const char* field, int count) { return padded(label.value(field).toText(), count); };
  const QString number = QString::number(label.value("art_nr").toInt());
  const bool frames = queue == LabelQueueKind::Frames;
  // Frames join maker, sub-brand and size without gaps, as in "DANUWach52/18"; the fixed widths
  // keep the parts in their columns.
  const QString firstLine = frames ? first("firm_nam", 4) + first("unfirm_nam", 4) + first("fa_grosse", 5).trimmed()
                                   : first("handler", 4) + first("gruppe", 9);
  const QString secondLine =
      frames ? first("fa_modell", 6).trimmed() + " " + first("fa_farbe", 6).trimmed() : first("artikel", 13).trimmed();
  const QString price = labelPrice(label.value(frames ? "fa_vk_prei" : "vk_preis").toDecimal(), setup.decimalSeparator);
  // The barcode takes at most the first eight digits, the text below it the whole number:
  // 1234567890 is coded as 12345678.
  const QStringList lines{"^xa",
                          "^fo300,30^by2",
                          "^BY2,2.5,10",
                          "^B2n,30,n,n,n",
                          "^fd" + number.left(8) + "^fs",
                          "",
                          "^fo300,70",
                          "^ad^fd" + zplData(number + first("schiffer", 5)) + "^fs",
                          "^fo480,25",
                          "^ad^fd" + zplData(firstLine) + "^fs",
                          "^fo480,45",
                          "^ad^fd" + zplData(secondLine) + "^fs",
                          "^fo490,71",
                          "^ad^fdEUR " + price + "^fs",
                          "^xz"};
  return toWindows1252(lines.join("\r\n") + "\r\n");
}

}  // namespace

// An empty result means that there is no layout for this model and queue; `printLabelRows` skips
// such rows and refuses if nothing else remains.
QByteArray labelBlock(const LabelSetup& setup, LabelQueueKind queue, const Record& label, LabelRoad road) {
  if (queue == LabelQueueKind::HearingAids) return {};
  switch (setup.model) {
    case LabelModel::S300: return queue == LabelQueueKind::Jewellery ? QByteArray() : s300Block(setup, queue, label);
    case LabelModel::EasyCoderC4:
    case LabelModel::EasyCoderC4x:
      return linesOf(easyCoderLayout(setup.model, queue, road), labelContent(setup, queue, label, false), setup);
    case LabelModel::PTouchDX: return {};
    default: {
      // The coded date is for TIMRO on the plain EPL2 models; the Zebra3842 and the EasyCoders
      // keep the ordinary reference.
      const bool dateCode = setup.timro && setup.model != LabelModel::Zebra3842;
      return linesOf(epl2Layout(setup.model, queue, road), labelContent(setup, queue, label, dateCode), setup);
    }
  }
}

}  // namespace stock
