#include "suppliers/ordering/rules/order_channels.h"

#include "core/variants.h"
#include "data/assignments.h"

namespace suppliers {
namespace {

using Line = OrderLineFields;

}  // namespace

QString channelWord(OrderChannel channel) {
  const QStringList words{"DFÜ", "FAX", "EMAIL", "TEL", "LAGER", "POST", isFirm("GROLMAN") ? "ANGEBOT" : "UO"};
  return words.value(int(channel) - 1);
}

QStringList channelCaptions() {
  return {"DFÜ Bestellung",
          "FAX Bestellung",
          "EMAIL Bestellung",
          "TEL Bestellung",
          "Lagerglas",
          "POST Bestellung",
          isFirm("GROLMAN") ? "Angebot" : "United Optics"};
}

std::optional<OrderChannel> channelWithCaption(const QString& caption) {
  const qsizetype index = channelCaptions().indexOf(caption.trimmed());
  return index < 0 ? std::nullopt : std::optional(OrderChannel(index + 1));
}

void openLine(const Cursor<Line>& line, OrderChannel channel) {
  const bool fromStock = channel == OrderChannel::Stock;
  line.assign({Line::bestart.to(int(channel)), Line::bestartxt.to(channelWord(channel)),
               Line::status.to(fromStock ? "LG" : "O")});
  line.assign(emptied({Line::bestdat, Line::besttime, Line::liefern, Line::liefdat, Line::lieftime}));
  if (fromStock) line.set(Line::erwdat, {});
}

bool isSent(const Record& line) { return line[Line::status].contains('S'); }
bool isFromStock(const Record& line) { return line[Line::status].trimmed() == "LG"; }

}  // namespace suppliers
