/*
 * Fits Qt's calendar to the theme and to the configured week rule. The constructor sets colours,
 * icons and week numbering once, while `paintCell` draws each day anew from the current selection,
 * month and date.
 */
#include "frame/controls/month_calendar.h"

#include <QTableView>

#include "frame/theme.h"

MonthCalendar::MonthCalendar(const QString& name, QDate date) {
  setObjectName(name);
  setLocale(QLocale::German);
  // Converts a count from Sunday = 1 to Qt's count from Monday = 1: 1 gives 6 % 7 + 1 = 7, Sunday,
  // and 2 gives 7 % 7 + 1 = 1, Monday.
  setFirstDayOfWeek(Qt::DayOfWeek((weekRule().gnFirstDayOfWeek + 5) % 7 + 1));
  // The calendar can only count weeks by the usual rule.
  const bool usualWeeks = weekRule().gnFirstWeek == WeekRule().gnFirstWeek && firstDayOfWeek() == Qt::Monday;
  setVerticalHeaderFormat(usualWeeks ? ISOWeekNumbers : NoVerticalHeader);
  setSelectedDate(date.isValid() ? date : today());

  QTextCharFormat quiet;
  quiet.setForeground(palette().color(QPalette::Disabled, QPalette::Text));
  quiet.setBackground(palette().base());
  setHeaderTextFormat(quiet);
  for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) setWeekdayTextFormat(day, quiet);
  // The buttons are found by the object names that Qt gives them inside the calendar, and are used
  // without a test.
  findChild<QToolButton*>("qt_calendar_prevmonth")->setIcon(icon("chevron-left", theme().gnFore01));
  findChild<QToolButton*>("qt_calendar_nextmonth")->setIcon(icon("chevron-right", theme().gnFore01));
  setStyleSheet(QString("#qt_calendar_navigationbar { background: %1; }"
                        "QToolButton { color: %2; background: transparent; border: none; padding: 5px 8px; }"
                        "QToolButton::menu-indicator { image: none; }")
                    .arg(theme().gnBlue03.name(), theme().gnFore01.name()));
}

MonthCalendar* MonthCalendar::onDateClick(std::function<void(QDate)> handler) {
  connect(this, &QCalendarWidget::clicked, this, [handler](QDate date) { guarded([&] { handler(date); }); });
  return this;
}

MonthCalendar* MonthCalendar::onDateDblClick(std::function<void(QDate)> handler) {
  connect(this, &QCalendarWidget::activated, this, [handler](QDate date) { guarded([&] { handler(date); }); });
  return this;
}

QSize MonthCalendar::minimumSizeHint() const {
  const QSize days = QCalendarWidget::minimumSizeHint();  // polishes the table, whose frame then holds
  const auto* table = findChild<QTableView*>("qt_calendar_calendarview");
  // The frame lies on both sides, so a width of 1 adds 2 pixels each way.
  const int frame = table ? 2 * table->frameWidth() : 0;
  return days + QSize(frame, frame);
}

void MonthCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
  const bool chosen = date == selectedDate();
  painter->save();
  painter->fillRect(rect, palette().base());
  painter->setRenderHint(QPainter::Antialiasing);
  // Today gets an outline and the chosen day a filling, so a day that is both shows both.
  painter->setPen(date == today() ? QPen(theme().gnBlue03) : QPen(Qt::NoPen));
  painter->setBrush(chosen ? QBrush(theme().gnBlue03) : QBrush());
  // The half pixel puts the middle of the thin outline on pixel centres, which keeps its straight
  // edges sharp.
  painter->drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
  // Comparing the month without the year is enough, since six weeks reach only into the
  // neighbouring months.
  const QPalette::ColorGroup group = date.month() == monthShown() ? QPalette::Active : QPalette::Disabled;
  painter->setPen(chosen ? theme().gnFore01 : palette().color(group, QPalette::Text));
  painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
  painter->restore();
}
