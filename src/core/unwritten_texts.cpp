/*
 * Keeps a stack of the living gatherers of a thread, linked through outer_, so that lost() reaches
 * the newest without being handed it.
 */
#include "core/unwritten_texts.h"

namespace {

thread_local UnwrittenTexts* gathering = nullptr;

/// So many texts are named; a file of thousands of names need not list them all.
constexpr qsizetype namedAtMost = 10;

}  // namespace

// The new object becomes the gatherer and remembers the one before; the destructor puts that back,
// so lifetimes must nest within one thread.
UnwrittenTexts::UnwrittenTexts(Kept kept) : kept_(kept), outer_(std::exchange(gathering, this)) {}

UnwrittenTexts::~UnwrittenTexts() { gathering = outer_; }

void UnwrittenTexts::lost(const QString& text) {
  // A newest gatherer with Kept::Elsewhere swallows the text; it is not passed to an outer one.
  if (!gathering || gathering->kept_ == Kept::Elsewhere) return;
  const QString shown = text.simplified();
  if (!gathering->texts_.contains(shown)) gathering->texts_ << shown;
}

QString UnwrittenTexts::message() const {
  if (texts_.isEmpty()) return {};
  QString message =
      "Diese Texte enthalten Zeichen, die die geschriebene Datei nicht aufnehmen kann; dort stehen an ihrer Stelle "
      "Leerzeichen:\n";
  for (const QString& text : texts_.mid(0, namedAtMost)) message += "\n" + text;
  // With 13 texts, ten are listed and the last line counts 3 more.
  if (texts_.size() > namedAtMost) message += QString("\n… und %1 weitere").arg(texts_.size() - namedAtMost);
  return message;
}
