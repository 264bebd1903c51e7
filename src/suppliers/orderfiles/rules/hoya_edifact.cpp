#include "suppliers/orderfiles/rules/hoya_edifact.h"

#include "core/files.h"
#include "core/settings.h"
#include "formats/outgoing_text.h"
#include "suppliers/orderfiles/rules/fixed_fields.h"

namespace suppliers {
namespace {

using B = Bestell;

/// A text as the interchange holds it: in Windows-1252, a letter that it lacks as its closest one, and the release
/// character "?" before a separator, so that no text can end a segment or add an element.
QString released(const QString& text) {
  static const OutgoingFormat interchange{.reserved = "+:'?", .release = '?'};
  return outgoingText(text, interchange);
}

/// A party name of a NAD segment: without blanks, and cut to the 35 characters that a component holds before it is
/// released, so that no release character is cut from what it releases.
QString partyName(const QString& text) {
  return released(outgoingText(text.trimmed(), OutgoingFormat{}).remove(' ').left(35));
}

/// One segment: its tag, then the elements, each a list of components.
class Segments {
 public:
  void add(const QString& tag, const QList<QStringList>& elements) {
    QStringList parts{tag};
    for (const QStringList& element : elements) parts << element.join(':');
    text_ += parts.join('+') + '\'';
    ++count_;
  }
  int count() const { return count_; }
  const QString& text() const { return text_; }

 private:
  QString text_;
  int count_ = 0;
};

QString rounded(const Decimal& value) { return QString::number(value.rounded(0).toInt()); }

}  // namespace

HoyaEdiAccount hoyaEdiAccount() {
  return {oSettings.HoyaEdiSenderId,     oSettings.HoyaEdiRecipientId, oSettings.HoyaEdiInterchangeRef,
          oSettings.HoyaEdiRecipientRef, oSettings.HoyaEdiAccessRef,   oSettings.HoyaEdiBuyerId};
}

QString hoyaLensText(const Row<Bestell>& line, bool right) {
  const LensSide side{line, right};
  const Decimal addition = side.decimal("addition");
  const QStringList values{"GLA",
                           side.text("glascode").trimmed(),
                           right ? "R" : "L",
                           side.text("durchm").trimmed(),
                           rounded(side.decimal("sphaere") * 100),
                           rounded(side.decimal("zylinder") * 100),
                           QString::number(side.whole("achse")),
                           addition > Decimal() ? rounded(addition * 100) : QString(),
                           side.text("zu1").trimmed(),
                           side.text("zu2").trimmed(),
                           side.text("farbcode").trimmed()};
  QString text;
  for (const QString& value : values) text += released(value) + '*';
  return text + '<';
}

HoyaInterchange hoyaInterchange(const Rows<Bestell>& lines, const HoyaEdiAccount& account, const QString& branchName,
                                const QDateTime& moment) {
  const auto& a = account;
  const QList<QStringList> buyer{{"BY"}, {released(a.buyerId), "", "91"}, {""}};
  QString header = "UNB+UNOB:3+" + released(a.senderId) + '+' + released(a.recipientId) + '+' +
                   moment.toString("yyMMdd") + ':' + moment.toString("HHmm") + '+' + released(a.interchangeRef) + '+' +
                   released(a.recipientRef) + ":BB+++++1'";
  Segments message;
  message.add("UNH", {{"38"}, {"ORDERS", "D", "93A", "UN"}, {released(a.accessRef)}});
  message.add("BGM", {{"220"}, {"01"}, {""}});
  message.add("DTM", {{"137", moment.toString("yyyyMMddHHmm"), "203"}});
  message.add("NAD", buyer + QList<QStringList>{{partyName(branchName)}});
  int lenses = 0;
  for (const Row<B>& line : lines) {
    for (const bool right : {true, false}) {
      if (LensSide{line, right}.text("glascode").trimmed().isEmpty()) continue;
      const QString n = QString::number(++lenses);
      message.add("LIN", {{n}});
      message.add("QTY", {{"21", "1"}});
      message.add("FTX", {{"AAA"},
                          {"1"},
                          {""},
                          {hoyaLensText(line, right), "DEZ*********<",
                           line[B::tracer] ? "RED*2**********<" : "RED***********<", "DIV**********<"}});
      message.add("RFF", {{"CR", QString::number(line[B::lf_nr]) + QString::number(line[B::brille]), n}});
      message.add("NAD", buyer + QList<QStringList>{{partyName(line[B::kommtext])}});
    }
  }
  message.add("UNS", {{"S"}});
  message.add("UNT", {{QString::number(message.count() + 1).rightJustified(5, '0')}, {"38"}});
  const QString trailer = "UNZ+1+" + released(a.interchangeRef) + '\'';
  return {toWindows1252(header + message.text() + trailer), lenses};
}

}  // namespace suppliers
