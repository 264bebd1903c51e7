/*
 * Removes pack sizes from a trial lens's description by searching the capitalised text for a fixed
 * list of phrases, longest first.
 */
#include "contactlenses/lenschoice/rules/trial_lenses.h"

#include <QStringList>

namespace contactlenses {
namespace {

/// Longer phrases first, so that "(6er Box)" goes before "6er Box" and "6er Packung" before "6er Pack".
QStringList packPhrases() {
  const QStringList bracketed{
      "(6er Box)",  "(2er Box)",   "(30er Box)", "(6er-Box)",  "(2er-Box)",     "(30er-Box)",    "(6er Pack)",
      "(2er Pack)", "(30er Pack)", "(6er-Pack)", "(2er-Pack)", "(30er-Pack)",   "(6 Pack)",      "(2 Pack)",
      "(30 Pack)",  "(6-Pack)",    "(2-Pack)",   "(30-Pack)",  "(6er Packung)", "(2er Packung)", "(30er Packung)"};
  QStringList phrases;
  // Each phrase goes in twice, with and without its brackets: "(6ER BOX)" and "6ER BOX".
  for (const QString& phrase : bracketed) phrases << phrase.toUpper() << phrase.mid(1, phrase.size() - 2).toUpper();
  std::stable_sort(phrases.begin(), phrases.end(),
                   [](const QString& a, const QString& b) { return a.size() > b.size(); });
  return phrases;
}

}  // namespace

QString trialDescription(const QString& pbez) {
  static const QStringList phrases = packPhrases();
  QString text = pbez.toUpper();
  for (const QString& phrase : phrases) {
    for (qsizetype at = text.indexOf(phrase); at >= 0; at = text.indexOf(phrase, at)) {
      // In "12ER BOX" the phrase "2ER BOX" follows a digit and stays. Without the step past it,
      // indexOf would find the same place for ever.
      if (at > 0 && text[at - 1].isDigit()) {
        at += phrase.size();
        continue;
      }
      // The position stays, as the rest of the text has moved up to it.
      text.remove(at, phrase.size());
    }
  }
  return text;
}

}  // namespace contactlenses
