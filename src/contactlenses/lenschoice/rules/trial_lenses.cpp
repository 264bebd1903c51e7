#include "contactlenses/lenschoice/rules/trial_lenses.h"

#include <QStringList>

namespace contactlenses {
namespace {

/// Longer phrases first, so that "(6er Box)" goes before "6er Box" and "6er Packung" before "6er Pack".
QStringList packPhrases() {
  QStringList phrases;
  const QStringList forms{"%1er Packung", "%1er-Pack", "%1er Pack", "%1er-Box", "%1er Box", "%1-Pack", "%1 Pack"};
  for (const bool bracketed : {true, false}) {
    for (const QString& form : forms) {
      for (const char* size : {"30", "6", "2"}) {
        const QString phrase = form.arg(size).toUpper();
        phrases << (bracketed ? "(" + phrase + ")" : phrase);
      }
    }
  }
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
      if (at > 0 && text[at - 1].isDigit()) {
        at += phrase.size();
        continue;
      }
      text.remove(at, phrase.size());
    }
  }
  return text;
}

}  // namespace contactlenses
