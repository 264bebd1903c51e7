#include <QTableView>

#include "driver/window_test.h"
#include "frame/controls/month_calendar.h"

namespace {

using MonthCalendars = EmptyWindowTest;

/// The calendar's table needs the room of its frame besides that of its rows and columns; a layout that hands it no
/// more than its size hint must still show every week and every day.
TEST_F(MonthCalendars, ShowAllRowsAboveAGrowingNeighbour) {
  for (const bool weeks : {true, false}) {
    auto* calendar = new MonthCalendar("Olecalender71", QDate(2026, 3, 17));
    if (!weeks) calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* below = new QWidget;
    below->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* panel = ui::column({calendar, ui::grow(below)});
    panel->setFixedWidth(290);
    const Screen window = host(panel);
    window.widget()->window()->resize(600, 700);
    settle();
    const auto* view = calendar->findChild<QTableView*>("qt_calendar_calendarview");
    const QAbstractItemModel& days = *view->model();
    const int lastRow = days.rowCount() - 1;
    const int lastColumn = days.columnCount() - 1;
    EXPECT_LE(view->rowViewportPosition(lastRow) + view->rowHeight(lastRow), view->viewport()->height()) << weeks;
    EXPECT_LE(view->columnViewportPosition(lastColumn) + view->columnWidth(lastColumn), view->viewport()->width())
        << weeks;
    window.close();
  }
}

}  // namespace
