#pragma once

#include <QStringList>
#include <functional>
#include <optional>

// The ways in which the shop's texts are compared, cut and joined.

/// The form in which texts are ordered and searched: trimmed, in capitals, umlauts and accents as their base letter,
/// "ß" and "ẞ" as "SS".
QString folded(QStringView text);
/// Whole texts, ignoring case and outer blanks. "MÜ" and "MU" differ.
bool sameText(QStringView a, QStringView b);
/// Prefix comparison of the folded texts, as a search does it.
bool beginsWith(QStringView text, QStringView prefix);
/// Whether the folded text holds the folded part.
bool containsText(QStringView text, QStringView part);
/// Whether a list such as "1;11;21;" holds this whole entry.
bool listContains(QStringView list, QStringView entry, QChar separator = ';');

/// The letters that a character is made of without its accents ("ł" gives "l", "ǆ" gives "dz"; "ẞ" gives "ß", or "SS"
/// where `has` lacks that), when `has` has all of them and none is a control character; nothing for an accent on its
/// own; else none (an emoji).
std::optional<QString> closestLetters(char32_t code, const std::function<bool(char32_t)>& has);

bool isBlank(QStringView text);
QString withoutTrailingBlanks(QString text);
/// Control characters (a tab, a group separator, ...) as blanks, so that no printout shows them as boxes; CR LF is
/// one blank, unless the line breaks are kept (a memo's).
QString withControlsAsBlanks(QString text, bool keepLineBreaks = false);
/// The text composed (an "ü" typed as "u" and its dots becomes one letter) and cut to at most `width` whole
/// characters, so that a cut never splits a letter from its accent or an emoji in two; 0 cuts nothing.
QString composedWithin(const QString& text, int width);
QString digitsOf(QStringView text);
/// Cut or filled with blanks to exactly `width` characters.
QString padded(const QString& text, int width);
/// The trimmed parts that are not blank, joined.
QString joinFilled(const QStringList& parts, const QString& separator = " ");
/// An IBAN as it is printed and read aloud: in capitals and groups of four, "AT61 1904 3002 3457 3201".
QString ibanInGroups(const QString& iban);
/// CR LF and a bare CR become LF, as widgets need them.
QString withUnixLineBreaks(QString text);
