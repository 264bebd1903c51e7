#pragma once

#include "data/tables/customers/stamm.h"
#include "frame/controls/grid.h"
#include "launcher/dashboards/rules/customer_seek.h"
#include "launcher/dashboards/windows/start_page.h"

namespace launcher {

/// Finds a customer, by an index while the user types or by a text anywhere in a table, and leaves the cursor on him.
class SearchPage : public StartPage {
 public:
  struct Exits {
    std::function<void()> home;
    /// On to the customer on whom the cursor stands.
    std::function<void()> onward;
  };

  SearchPage(Session& session, Cursor<Stamm> customers, Exits exits);

  void enter() override;
  void refresh() override;

 private:
  QWidget* standardPage();
  QWidget* extendedPage();
  bool isExtended() const { return pages_->currentIndex() == 1; }
  SeekKind seekKind() const { return SeekKind(criterion_->value().toInt()); }

  void fillCriteria();
  void chooseCriterion();
  void textEntered();
  void prepareHits();
  void findAll();
  void continueWith(const AnyCursor& list);

  Session& session_;
  Cursor<Stamm> customers_;
  Exits exits_;
  AnyCursor recent_;
  AnyCursor hits_;
  TextBox* text_;
  ComboBox* criterion_;
  Pages* pages_;
  Grid* customerGrid_;
  Grid* hitGrid_;
  Button* start_;
};

}  // namespace launcher
