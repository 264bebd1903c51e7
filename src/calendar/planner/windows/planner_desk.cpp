/*
 * Keeps one day and three views of it, and turns each request into a build of the page in front.
 * Requests that change the day or the added hours store the value first and then go through
 * showPage or rebuildPage. rebuildPage lets the desk change the view's options before it builds.
 * The tab bar is hidden; the page buttons switch through showPage.
 */
#include "calendar/planner/windows/planner_desk.h"

#include <QTabBar>
#include <QTabWidget>

#include "calendar/appointments/windows/owed_pushes.h"
#include "core/clock.h"
#include "core/settings.h"
#include "frame/message_box.h"
#include "frame/ui.h"

namespace calendar {

PlannerDesk::PlannerDesk(const Form::Setup& setup, bool extended)
    : Form(setup), day_(today()), extension_(std::clamp(int(oSettingSeek(&Settings::stundenerweiterung)), 0, 4)) {
  const std::array<PlannerKind, 3> kinds{PlannerKind::Month, PlannerKind::Week, PlannerKind::Day};
  const QStringList views{"contMonthView", "contWeekView", "contDayView"};
  const QStringList names{"pageMonth", "pageWeek", "pageDay"};
  const QStringList captions{"Monat", "Woche", "Tag"};
  pages_ = new QTabWidget;
  pages_->setObjectName("pgfTermin");
  for (std::size_t index = 0; index < 3; ++index) {
    views_[index] = new PlannerView(session(), *this, {.kind = kinds[index], .extended = extended});
    views_[index]->setObjectName(views[int(index)]);
    auto* holder = new QWidget;
    holder->setObjectName(names[int(index)]);
    ui::fill(holder, views_[index]);
    pages_->addTab(holder, captions[int(index)]);
  }
  pages_->tabBar()->hide();
  // Connected after the tabs are in: the first addTab already emits currentChanged, and
  // rebuildPage calls adjustOptions, which is still pure virtual while this constructor runs.
  QObject::connect(pages_, &QTabWidget::currentChanged, this, [this] { rebuildPage(); });
}

void PlannerDesk::FirstActivate() { pushOwed(session()); }

// The enum, the tabs and views_ share one order, so the index converts directly.
PlannerDesk::Page PlannerDesk::page() const { return Page(pages_->currentIndex()); }

void PlannerDesk::showthreemonth(QDate day) {
  day_ = day.isValid() ? day : today();
  dayChanged();
  rebuildPage();
}

void PlannerDesk::showDayPage(QDate day) {
  day_ = day;
  dayChanged();
  showPage(Page::Day);
}

void PlannerDesk::lockScreen(bool locked) {
  LockScreen = locked;
  setUpdatesEnabled(!locked);
}

void PlannerDesk::shownOpening(const QString& from, const QString& to) {
  nfromopen = from;
  ntoopen = to;
}

void PlannerDesk::custerweiterung(int bar) {
  if (bar == 6) {
    oSettings.store(&Settings::stundenerweiterung, extension_);
  } else {
    // Bar 3 gives 2 added hours; a bar out of range ends at 0 or 4.
    extension_ = std::clamp(bar - 1, 0, 4);
  }
  rebuildPage();
}

void PlannerDesk::showStartPage() {
  const int start = int(oSettings.kalenderstart);
  showPage(start == 1 ? Page::Month : start == 3 ? Page::Day : Page::Week);
}

void PlannerDesk::showPage(Page target) {
  // QTabWidget emits nothing when the index stays the same, so the build is asked for directly.
  // Otherwise the signal runs rebuildPage, and a call here would build twice.
  if (page() == target) {
    rebuildPage();
  } else {
    pages_->setCurrentIndex(int(target));
  }
}

void PlannerDesk::rebuildPage() {
  PlannerView& shown = view(page());
  // A copy: what the desk changes reaches the view only through setOptions, which has to come
  // before build.
  PlannerOptions options = shown.options();
  adjustOptions(options, page());
  shown.setOptions(options);
  shown.build(day_);
  updateButtons();
  afterBuild();
}

std::vector<BarButton> PlannerDesk::pageButtons() {
  return {{Cmd::Lts01, "Tag", {}, [this] { showPage(Page::Day); }, "calendar-day"},
          {Cmd::Lts02, "Woche", {}, [this] { showPage(Page::Week); }, "calendar-week"},
          {Cmd::Lts03, "Monat", {}, [this] { showPage(Page::Month); }, "calendar-month"}};
}

void PlannerDesk::updateButtons() {
  const QString day = formatDate(day_);
  for (const char* name : {"lts01", "lts02", "lts03"}) {
    if (auto* button = findChild<QWidget*>(name)) button->setToolTip(day);
  }
}

}  // namespace calendar
