#pragma once

#include <QString>

/// The one-byte character sets that other programs and devices speak.
enum class CodePage { Windows1252, Dos850, Dos437 };

/// One byte for each character; "?" for one that the code page lacks.
QByteArray encodeText(const QString& text, CodePage page);
QString decodeText(const QByteArray& bytes, CodePage page);
