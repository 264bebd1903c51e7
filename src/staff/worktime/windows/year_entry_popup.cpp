/*
 * Edits one planner record in a floating panel. The planner puts the shared cursor on a record and
 * calls showEntry, which fills the boxes; changed compares them with the record and takeValues
 * writes them back. The date box leads, and splitDate derives the read-only day, month and year
 * from it. Storing and reverting are left to the planner's callbacks, and after a save the popup
 * closes only if the callback reports success.
 */
#include "staff/worktime/windows/year_entry_popup.h"

#include <QMouseEvent>

#include "core/clock.h"
#include "core/colours.h"
#include "data/procedures/branches.h"
#include "data/tables/frame/filialen.h"
#include "frame/controls/month_calendar.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "staff/worktime/rules/year_planner.h"

namespace staff {
namespace {

// The value 0 stands for all branches and comes first. Values are text, in the form in which
// showEntry sets the box.
Choices branchList(const Session& session) {
  Choices choices{{QString("0"), "alle Filialen"}};
  for (const auto& branch : session.rows<Filialen>(Filialen::kurzname.isFilled()).orderBy({Filialen::fil_nr}).all())
    choices.push_back({QString::number(branch[Filialen::fil_nr]), branch[Filialen::kurzname]});
  return choices;
}

/// On 29 February the calendar opens on the 28th.
QDate calendarStart() {
  const QDate day = today();
  return day.month() == 2 && day.day() == 29 ? day.addDays(-1) : day;
}

void showSwatch(Label* swatch, const QColor& colour) {
  swatch->setStyleSheet(QString("background: %1; border: 2px solid #51606f; border-radius: 3px").arg(colour.name()));
}

}  // namespace

YearEntryPopup::YearEntryPopup(const Session& session, const Cursor<Jahresplaner>& entries, QWidget* host)
    : QFrame(host), entries_(entries) {
  setObjectName("contjahresplan1");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setStyleSheet("#contjahresplan1 { background: white; border: 1px solid #8fa3b8; border-radius: 6px }");
  shortTitle_ = ui::textInput("Tstextbox5", 30);
  heading_ = ui::textInput("Tstextbox6", 80);
  seminar_ = ui::textInput("Tstextbox7", 20);
  description_ = ui::memoInput("Tseditbox1");
  selection_ = ui::memoInput("Tseditbox2");
  branch_ = ui::comboInput("Tscombobox3", branchList(session));
  handle_ = ui::label("Eintrag", Label::Look::Strong)->named("Tsshape1");
  handle_->setCursor(Qt::SizeAllCursor);
  // The handle is a plain label, so its mouse events are caught in eventFilter to drag the popup.
  handle_->installEventFilter(this);
  QWidget* head = ui::row({handle_, ui::stretch(), ui::button("Tscommandbutton1", "X", [this] {
                             closePopup();
                             if (cancelled_) cancelled_();
                           })});
  ui::fill(
      this,
      ui::column({head, dateLine(),
                  ui::fields({{"Titel kurz", shortTitle_}, {"Überschrift", heading_}, {"Seminar Nummer", seminar_}}),
                  colourLine(),
                  ui::grow(ui::fields(
                      {{"Beschreibung", description_}, {"Selektion/Filter", selection_}, {"Filiale", branch_}})),
                  ui::row({ui::stretch(), ui::button("Tscommandbutton2", "speichern und zurück", [this] { save(); })
                                              ->withIcon("check-lg")
                                              ->primary()})}),
      10);
  calendar_ = (new MonthCalendar("Olecalender71", calendarStart()))->onDateDblClick([this](QDate day) {
    date_->setValue(day);
    // Called by hand, because splitDate is otherwise tied to leaving the date box.
    splitDate();
    date_->setFocus();
    calendar_->hide();
  });
  // A child of the popup but in none of its layouts, so the toggle button has to place it and
  // raise it above the boxes.
  calendar_->setParent(this);
  calendar_->hide();
  resize(440, 560);
  hide();
}

QWidget* YearEntryPopup::dateLine() {
  date_ = ui::dateInput("Tstextbox4")->onLeave([this] { splitDate(); });
  day_ = ui::numberInput("Tstextbox1", 2, 0)->readOnly();
  month_ = ui::numberInput("Tstextbox2", 2, 0)->readOnly();
  year_ = ui::numberInput("Tstextbox3", 4, 0)->readOnly();
  Button* toggle = ui::button("Tscommandbutton3", "v", [this] {
    if (calendar_->isVisible()) return calendar_->hide();
    // Looked up at the click, since the variable toggle has no value yet when this lambda is
    // created.
    const QWidget* button = findChild<QWidget*>("Tscommandbutton3");
    calendar_->move(button->mapTo(this, QPoint(0, button->height())));
    calendar_->adjustSize();
    calendar_->raise();
    calendar_->show();
  });
  return ui::row({"Datum", date_, toggle, "Tag", day_, "Mon", month_, "Jahr", year_, ui::stretch()});
}

QWidget* YearEntryPopup::colourLine() {
  swatch_ = ui::label()->named("Tsshape2");
  swatch_->setFixedSize(44, 22);
  swatch_->setCursor(Qt::PointingHandCursor);
  ui::onClick(swatch_, [this] { chooseColour(); });
  colourText_ = ui::textInput("Tstextbox8", 16)->readOnly();
  return ui::row({"Farbe", swatch_, colourText_, ui::stretch()});
}

void YearEntryPopup::showEntry() {
  const QDate day = entries_[Jahresplaner::datum];
  date_->setValue(day);
  // Taken from the record's own fields, not split from the date. The year box can therefore hold
  // 2025 here but 25 after splitDate; takeValues passes whichever it finds through storedYear.
  day_->setValue(entries_[Jahresplaner::tag]);
  month_->setValue(entries_[Jahresplaner::monat]);
  year_->setValue(entries_[Jahresplaner::jahr]);
  shortTitle_->setValue(entries_[Jahresplaner::kurztitel]);
  heading_->setValue(entries_[Jahresplaner::uschrift]);
  seminar_->setValue(entries_[Jahresplaner::seminarnum]);
  description_->setValue(entries_[Jahresplaner::beschreib]);
  selection_->setValue(entries_[Jahresplaner::selekfilte]);
  branch_->setValue(QString::number(entries_[Jahresplaner::filiale]));
  colourText_->setValue(entries_[Jahresplaner::farbergb]);
  // A colour text that cannot be parsed shows as white.
  showSwatch(swatch_, parseRgb(entries_[Jahresplaner::farbergb]).value_or(Qt::white));
  const QWidget* host = parentWidget();
  // Centred over the host but never at a negative position: a host 1300 wide gives x (1300 - 440)
  // / 2 = 430, one 400 wide gives 0 instead of -20.
  move(std::max(0, (host->width() - width()) / 2), std::max(0, (host->height() - height()) / 2));
  raise();
  show();
  shortTitle_->setFocus();
}

// An empty or invalid date sets all three boxes to 0. The year keeps its last two digits, so 2025
// becomes 25.
void YearEntryPopup::splitDate() {
  const QDate day = date_->value().toDate();
  day_->setValue(day.isValid() ? day.day() : 0);
  month_->setValue(day.isValid() ? day.month() : 0);
  year_->setValue(day.isValid() ? day.year() % 100 : 0);
}

void YearEntryPopup::chooseColour() {
  const auto chosen = ::chooseColour(parseRgb(colourText_->value().toText()).value_or(Qt::white));
  if (!chosen) return;
  const QString text = rgbText(*chosen);
  showSwatch(swatch_, *chosen);
  colourText_->setValue(text);
  // The colour goes into the record at once, without waiting for takeValues; this is why neither
  // takeValues nor changed looks at it.
  entries_.set(Jahresplaner::farbergb, text);
  if (colourChosen_) colourChosen_();
}

void YearEntryPopup::save() {
  if (!takeValues()) return;
  // If the callback reports a failure, the popup stays open with what was typed. Without a
  // callback it just closes.
  if (saved_ && !saved_()) return;
  closePopup();
}

QString YearEntryPopup::title() const { return shortTitle_->value().toText().trimmed(); }

bool YearEntryPopup::changed() {
  // Typing that cannot be committed counts as a change, so the planner asks the user before it
  // drops anything.
  if (!commitTyping(*this)) return true;
  const auto text = [](const Input* box) { return box->value().toText().trimmed(); };
  // Day, month and year are not compared, as they follow from the date. Texts are trimmed as in
  // takeValues, so added blanks at the ends are no change.
  return text(shortTitle_) != entries_[Jahresplaner::kurztitel] || text(heading_) != entries_[Jahresplaner::uschrift] ||
         text(seminar_) != entries_[Jahresplaner::seminarnum] ||
         text(description_) != entries_[Jahresplaner::beschreib] ||
         text(selection_) != entries_[Jahresplaner::selekfilte] ||
         date_->value().toDate() != QDate(entries_[Jahresplaner::datum]) ||
         branch_->value().toText().toLongLong() != entries_[Jahresplaner::filiale];
}

bool YearEntryPopup::takeValues() {
  if (!commitTyping(*this)) return false;
  // The title comes trimmed, so one made of blanks is refused too. Both checks come before the
  // assignment, which leaves the record untouched when either fails.
  if (title().isEmpty()) {
    inform("Ohne \"Titel kurz\" wird der Eintrag nicht gespeichert. Bitte geben Sie einen kurzen Titel ein.");
    shortTitle_->setFocus();
    return false;
  }
  entries_.assign(
      {Jahresplaner::kurztitel.to(shortTitle_->value().toText().trimmed()), Jahresplaner::tag.to(day_->value().toInt()),
       Jahresplaner::monat.to(month_->value().toInt()), Jahresplaner::jahr.to(storedYear(year_->value().toInt())),
       Jahresplaner::datum.to(date_->value().toDate()), Jahresplaner::uschrift.to(heading_->value().toText().trimmed()),
       Jahresplaner::seminarnum.to(seminar_->value().toText().trimmed()),
       Jahresplaner::beschreib.to(description_->value().toText().trimmed()),
       Jahresplaner::selekfilte.to(selection_->value().toText().trimmed()),
       Jahresplaner::filiale.to(branch_->value().toText().toLongLong())});
  return true;
}

// Only hides; the record keeps whatever was written into it until the planner stores or reverts
// it. The calendar is hidden as well, so that it does not stand open when the next entry is shown.
void YearEntryPopup::closePopup() {
  calendar_->hide();
  hide();
}

bool YearEntryPopup::eventFilter(QObject* watched, QEvent* event) {
  if (watched != handle_) return QFrame::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // The global position is relative to the screen and pos() to the host, but this constant
      // difference cancels out when the grab offset is subtracted again in the move. With the
      // pointer at x 500 and the popup at 430 the offset is 70; a pointer at 520 puts the popup at
      // 450.
      grab_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - pos();
      dragging_ = true;
      return true;
    case QEvent::MouseMove:
      if (dragging_) move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - grab_);
      return dragging_;
    case QEvent::MouseButtonRelease:
    // Leaving the handle ends the drag like a release does, and both events still reach the label.
    case QEvent::Leave: dragging_ = false; return false;
    default: return false;
  }
}

}  // namespace staff
