#pragma once

#include "formats/code_pages.h"

// The one way in which a shop's text goes into a file that another program reads record by record: fixed-width,
// separated or tagged. A name may hold anything a keyboard or a phone gives; the file must keep its records whatever
// it holds.

/// What becomes of a text that a spreadsheet would run as a formula.
enum class Formulas {
  /// Written as it stands: the file is read by a program that imports its values.
  Kept,
  /// For a file that people open in a spreadsheet: a text that begins with "=", "+", "-" or "@" and is no number gets
  /// a leading apostrophe, so that the spreadsheet shows it as typed and runs nothing.
  AsText,
};

/// What a file's format makes of a text.
struct OutgoingFormat {
  CodePage page = CodePage::Windows1252;
  /// The format's own characters: separators, record ends, its escape character.
  QString reserved;
  /// Written before a reserved character to make it text. Without one, a reserved character becomes a blank.
  QChar release;
  /// What the format takes out of a text before its control characters become blanks ("\r\n" where a free text
  /// runs on without its line breaks).
  QString removed;
  Formulas formulas = Formulas::Kept;
};

/// The text as the file holds it, in four steps: composed (NFC), a character that the code page lacks becomes its
/// closest letter ("ł" gives "l"), or else a blank, never a reserved character; then `removed` goes; then control
/// characters (tab, CR, LF, ...) become blanks; then the reserved characters are released or become blanks; then a
/// formula becomes a text where `formulas` says so. Each character of the result is one byte of the code page, so that
/// its length is its width in the file.
QString outgoingText(const QString& text, const OutgoingFormat& format);
/// The same as the bytes of the code page.
QByteArray outgoingBytes(const QString& text, const OutgoingFormat& format);

/// A text for an element or an attribute of an XML document: composed, control characters as blanks, what XML 1.0
/// forbids (U+FFFE, U+FFFF) left out, and "&", "<", ">" and the double quote escaped. A document in a code page encodes
/// it after.
QString xmlText(const QString& text);
