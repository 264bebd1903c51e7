#pragma once

#include <QString>

/// The one-byte character sets that other programs and devices speak.
enum class CodePage { Windows1252, Dos850, Dos437 };

/// Whether the page has a byte for the character.
bool pageHas(char32_t code, CodePage page);
/// One byte for each character of the composed text (NFC: "e" with a combining accent is "é"). A character that the
/// code page lacks becomes its closest letters ("ł" gives "l"), or a blank when it has none (an emoji).
QByteArray encodeText(const QString& text, CodePage page);
QString decodeText(const QByteArray& bytes, CodePage page);
