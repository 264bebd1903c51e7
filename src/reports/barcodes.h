#pragma once

#include <QImage>
#include <QString>

// Bar codes as their modules from left to right, '1' for a bar and '0' for a gap, without the quiet zones. A text that
// the code cannot hold gives no modules.

/// Up to twelve digits, which are filled with leading zeros and get their check digit, or thirteen with the right one.
QString ean13Modules(const QString& digits);
/// An even number of digits as Interleaved 2 of 5, without check digit.
QString interleaved25Modules(const QString& digits);
/// Printable ASCII; runs of digits are packed in pairs.
QString code128Modules(const QString& text);

/// The bars between quiet zones of ten modules, to be stretched to the wanted size; null without modules.
QImage barcodeImage(const QString& modules);
