#pragma once

#include <array>

#include "calendar/planner/windows/planner_view.h"
#include "frame/form.h"

class QTabWidget;

namespace calendar {

/// What the appointment desks share: the page frame `pgfTermin` with a month, a week and a day view, the day they
/// show, the page buttons, and the host interface of the views.
class PlannerDesk : public Form, public PlannerHost {
 public:
  enum class Page { Month, Week, Day };

  PlannerDesk(const Form::Setup& setup, bool extended);

  void showthreemonth(QDate day) override;
  void showDayPage(QDate day) override;
  void lockScreen(bool locked) override;
  void shownOpening(const QString& from, const QString& to) override;
  void custerweiterung(int bar) override;

 protected:
  QTabWidget* pages() const { return pages_; }
  Page page() const;
  /// The page of `kalenderstart`: 1 month, 3 day, else week.
  void showStartPage();
  void showPage(Page page);
  /// Builds the active page's view for the shown day.
  void rebuildPage();
  /// "Tag", "Woche", "Monat".
  std::vector<BarButton> pageButtons();
  PlannerView& view(Page page) const { return *views_[std::size_t(page)]; }

  /// What a desk adds to a view's options before it is built, and does after.
  virtual void adjustOptions(PlannerOptions& options, Page page) = 0;
  virtual void afterBuild() {}
  /// The shown day has changed: the desk's own calendar follows.
  virtual void dayChanged() {}
  /// Pushes what the online calendar is owed (`finishOwedPushes`).
  void FirstActivate() override;

  QDate day_;
  int extension_;
  QString nfromopen;
  QString ntoopen;

 private:
  void updateButtons();

  bool LockScreen = false;
  std::array<PlannerView*, 3> views_{};
  QTabWidget* pages_ = nullptr;
};

}  // namespace calendar
