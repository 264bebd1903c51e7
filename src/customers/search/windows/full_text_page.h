#pragma once

#include "frame/contracts/customers.h"
#include "frame/controls/grid.h"
#include "frame/ui.h"

namespace customers {

/// Finds a text anywhere in the customers or in one table of their orders. `fieldsshow` names the columns of the hits.
class FullTextPage : public QWidget {
 public:
  FullTextPage(Session& session, std::function<void()> confirm);

  /// Empties the list for a new search.
  void restorepgfseek();
  bool hasHit() const { return !curfound_.eof(); }
  /// Of the current hit; a line of the hearing-aid history gives none.
  std::optional<windows::SearchResult> choice() const;

 private:
  void aliasuse();
  void search();

  Session& session_;
  /// What is kept of a hit.
  TablePtr hitTable_;
  AnyCursor curfound_;
  bool wasStopped_ = false;
  /// The list answers the question as it stands.
  bool isAnswered_ = false;

  ComboBox* table_;
  TextBox* text_;
  CheckBox* matchCase_ = nullptr;
  CheckBox* skipMemos_;
  Grid* hits_;
  Label* count_;
};

}  // namespace customers
