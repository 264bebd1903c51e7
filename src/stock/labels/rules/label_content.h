#pragma once

#include <QByteArray>
#include <QStringList>

#include "data/row.h"
#include "stock/labels/rules/label_printer.h"

// What a label says, drawn from a queue row, before a printer's layout places it.

namespace stock {

struct LabelContent {
  QString barcode;
  QString reference;
  QString firstLine;
  QString secondLine;
  QString price;
};
/// `dateCode`: the frame's reference shows the purchase date in the code word, without the coded price.
LabelContent labelContent(const LabelSetup& setup, LabelQueueKind queue, const Record& label, bool dateCode);

/// The five objects of the P-touch template and their texts, in the order in which they are filled.
std::vector<std::pair<QString, QString>> ptouchTexts(LabelQueueKind queue, const Record& label, QChar separator);

/// The price with two places, as the shop writes it.
QString labelPrice(Decimal price, QChar separator);

}  // namespace stock
