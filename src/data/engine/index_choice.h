#pragma once

#include "data/engine/layout.h"
#include "data/engine/ordering.h"

class Connection;

/// How to read the next few rows when one index serves the filter and another the order. The default leaves it to the
/// engine.
struct IndexChoice {
  /// The filter leaves few rows: find them all by its index, and sort them.
  bool sortsFilteredRows = false;
  /// It leaves many: this makes SQLite walk the order's index.
  QString clause;
};

/// Makes that choice by counting a little, since SQLite cannot know, and the server can only guess, that one customer
/// has few rows and one branch a great many.
class IndexChooser {
 public:
  IndexChoice choose(Connection& connection, const Layout& layout, const Selection& selection,
                     const QString& firstSortTerm);

 private:
  bool leavesFewRows(Connection& connection, const Layout& layout, const Condition& condition);

  Sql lastProbe_;
  bool lastAnswer_ = false;
};
