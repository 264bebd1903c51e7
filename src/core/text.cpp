/*
 * Compares, cleans and cuts texts with free functions that keep no state between calls. Searches
 * go through folded(), which drops case and accents, while sameText() ignores only case and outer
 * blanks. closestLetters() serves encodings: it tries the spellings of a character in turn and
 * takes the first whose letters the caller's `has` accepts.
 */
#include "core/text.h"

#include <QTextBoundaryFinder>
#include <algorithm>

QString folded(QStringView text) {
  QString upper = text.trimmed().toString().toUpper();
  // Plain ASCII has nothing to decompose, so the common case ends here.
  if (std::all_of(upper.cbegin(), upper.cend(), [](QChar c) { return c.unicode() < 128; })) return upper;
  // The capital sharp s has no decomposition, and its small one is "SS" in capitals.
  QString letters = upper.replace(QChar(0x1E9E), QStringLiteral("SS")).normalized(QString::NormalizationForm_D);
  // Decomposition has made each accent a character of its own, so removing the marks leaves the
  // base letters: "É" becomes "E".
  letters.removeIf([](QChar c) { return c.isMark(); });
  return letters;
}

bool sameText(QStringView a, QStringView b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }
// Both sides are folded, so "oz" finds "Özdemir".
bool beginsWith(QStringView text, QStringView prefix) { return folded(text).startsWith(folded(prefix)); }
bool containsText(QStringView text, QStringView part) { return folded(text).contains(folded(part)); }

bool listContains(QStringView list, QStringView entry, QChar separator) {
  // Empty parts are skipped, so the closing separator of "11;21;" does not add an empty entry.
  const auto entries = list.split(separator, Qt::SkipEmptyParts);
  return std::ranges::any_of(entries, [&](QStringView listed) { return sameText(listed, entry); });
}

namespace {

/// The closest letters of a letter that no decomposition takes apart, the nearest first: the capital sharp s is a
/// small one where a page has that, else two capitals, as a German word in capitals writes it.
QStringList spellingsOf(char32_t code) {
  static const std::pair<char32_t, QStringList> spellings[] = {
      {U'ł', {"l"}}, {U'Ł', {"L"}}, {U'đ', {"d"}}, {U'Đ', {"D"}},  {U'ı', {"i"}},
      {U'ħ', {"h"}}, {U'Ħ', {"H"}}, {U'ŧ', {"t"}}, {U'Ŧ', {"T"}},  {U'ø', {"o"}},
      {U'Ø', {"O"}}, {U'ŀ', {"l"}}, {U'Ŀ', {"L"}}, {U'ß', {"ss"}}, {U'ẞ', {"ß", "SS"}}};
  for (const auto& [letter, written] : spellings) {
    if (letter == code) return written;
  }
  // A letter outside the table is its own spelling; plainLetters() then takes off its accents.
  return {QString::fromUcs4(&code, 1)};
}

bool isControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

/// The letters of a spelling without its accents, when `has` has all of them.
std::optional<QString> plainLetters(const QString& spelling, const std::function<bool(char32_t)>& has) {
  QString letters;
  // The compatibility form also splits joined letters: "ǆ" becomes "d", "z" and a caron, and the
  // caron is skipped.
  for (const char32_t part : spelling.normalized(QString::NormalizationForm_KD).toUcs4()) {
    if (QChar::category(part) == QChar::Mark_NonSpacing) continue;
    // One letter that `has` lacks rejects the whole spelling, so no half-written "ss" can result.
    if (isControl(part) || !has(part)) return std::nullopt;
    letters += QString::fromUcs4(&part, 1);
  }
  if (letters.isEmpty()) return std::nullopt;
  return letters;
}

}  // namespace

std::optional<QString> closestLetters(char32_t code, const std::function<bool(char32_t)>& has) {
  // An empty text means that the accent can be dropped without loss; nullopt would make
  // toWindows1252() write a blank and report the text.
  if (QChar::category(code) == QChar::Mark_NonSpacing) return QString();
  for (const QString& spelling : spellingsOf(code)) {
    if (auto letters = plainLetters(spelling, has)) return letters;
  }
  return std::nullopt;
}

bool isBlank(QStringView text) { return text.trimmed().isEmpty(); }

QString withoutTrailingBlanks(QString text) {
  while (text.endsWith(' ')) text.chop(1);
  return text;
}

QString withControlsAsBlanks(QString text, bool keepLineBreaks) {
  // The pair is replaced first, as the loop below would turn it into two blanks.
  if (!keepLineBreaks) text.replace("\r\n", " ");
  for (QChar& c : text) {
    const bool lineBreak = c == '\r' || c == '\n';
    if (c.category() == QChar::Other_Control && !(keepLineBreaks && lineBreak)) c = ' ';
  }
  return text;
}

QString composedWithin(const QString& text, int width) {
  QString composed = text.normalized(QString::NormalizationForm_C);
  // A character takes at least one UTF-16 unit, so a text with no more units than `width` cannot
  // be too long.
  if (width <= 0 || composed.size() <= width) return composed;
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, composed);
  qsizetype end = 0;
  // Counts whole characters, not units: an emoji counts as one but may take two units, so the
  // result can be longer than `width` in units.
  for (int count = 0; count < width; ++count) {
    const qsizetype next = characters.toNextBoundary();
    if (next < 0) break;
    end = next;
  }
  return composed.left(end);
}

QString digitsOf(QStringView text) {
  // Only ASCII digits stay; isDigit() would also keep those of other scripts.
  return text.toString().removeIf([](QChar c) { return c < '0' || c > '9'; });
}

QString padded(const QString& text, int width) { return text.leftJustified(width, ' ', true); }

QString joinFilled(const QStringList& parts, const QString& separator) {
  QStringList filled;
  for (const QString& part : parts) {
    if (!isBlank(part)) filled << part.trimmed();
  }
  return filled.join(separator);
}

QString ibanInGroups(const QString& iban) {
  // simplified() turns tabs into blanks, so that remove() catches them too. Existing groups vanish
  // and are formed anew; the last may be shorter than four.
  const QString compact = iban.simplified().remove(' ').toUpper();
  QStringList groups;
  for (qsizetype at = 0; at < compact.size(); at += 4) groups << compact.mid(at, 4);
  return groups.join(' ');
}

// CR LF must go first, or each pair would become two line breaks.
QString withUnixLineBreaks(QString text) { return text.replace("\r\n", "\n").replace('\r', '\n'); }
