#pragma once

#include <QStringList>

// What the files for other programs could not write. A name in Arabic script or an emoji has no letter in a code page
// such as Windows-1252 and goes into such a file as blanks; the action that wrote the file tells the user which texts
// lost letters, so that nobody sends a maker or an insurer a name of blanks without knowing it.

/// Gathers, while it lives, the texts that lost letters to an encoding. Where several live, the newest gathers.
class UnwrittenTexts {
 public:
  /// What becomes of what it gathers.
  enum class Kept {
    /// The texts are to be told.
    Nowhere,
    /// What is written keeps the texts beside it, as a mail merge's data source keeps them as typed, or it is only a
    /// trial of what a file would hold: nothing to tell.
    Elsewhere,
  };

  explicit UnwrittenTexts(Kept kept = Kept::Nowhere);
  ~UnwrittenTexts();
  UnwrittenTexts(const UnwrittenTexts&) = delete;
  UnwrittenTexts& operator=(const UnwrittenTexts&) = delete;

  /// Each text once, in the order in which they were written.
  const QStringList& texts() const { return texts_; }
  /// What the user is told of them; empty when there are none.
  QString message() const;

  /// Said by an encoding when a letter of the text became a blank.
  static void lost(const QString& text);

 private:
  Kept kept_;
  UnwrittenTexts* outer_;
  QStringList texts_;
};
