#pragma once

#include "data/session.h"

/// A search for a text anywhere in the rows of a table. Numbers and dates are searched as the shop writes them.
struct FindTable {
  enum class Outcome { Complete, PressEscape };

  TablePtr table;
  QString cFindString;
  /// The names of the fields to search; all fields when there are none.
  QStringList cFields;
  bool lMatchCase = false;
  bool lSkipMemos = false;
  /// The table whose rows `listfull` gets: of a hit only its fields, empty where `table` lacks one. Without it,
  /// `listfull` gets whole rows of `table`. A search for a plain word then reads no more.
  TablePtr kept;
  /// Called after each portion of hits, so that the first can be shown before all are found.
  std::function<void()> portionDone;

  /// Calls `listfull` for each hit, in stored order, and shows a progress window in which Esc stops the search.
  /// Without a table or a text nothing is found. A table with a full-text index is searched through it, unless the text
  /// is shorter than three letters; the hits are the same.
  Outcome DoFind(const Session& session, const std::function<void(const Record&)>& listfull) const;
};
