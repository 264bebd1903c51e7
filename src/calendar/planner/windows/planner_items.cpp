#include "calendar/planner/windows/planner_items.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include "calendar/planner/rules/planner_geometry.h"
#include "calendar/planner/windows/planner_view.h"
#include "core/clock.h"
#include "frame/ui.h"

namespace calendar {

QString describe(const Entry& entry, bool withText) {
  const Row<Termin>& row = entry.row;
  const QString title = row[Termin::ttitel].trimmed();
  const QString text = row[Termin::ttext].trimmed();
  const QString kind = row[Termin::tart].trimmed();
  if (row[Termin::id] == "urlaubfromarbeitsplan") return title + '\n' + kind;
  if (title.isEmpty() && (!withText || text.isEmpty())) return {};
  const auto at = [](QDate day, const QString& time) { return day.toString("dd.MM.yyyy") + "   " + time.trimmed(); };
  QStringList lines{title};
  if (withText) lines << text;
  lines << kind << at(row[Termin::begindat], row[Termin::begintim]) << at(row[Termin::enddat], row[Termin::endtim]);
  return lines.join('\n');
}

namespace {

TextWidth widthIn(const QFontMetrics& metrics) {
  return [metrics](const QString& text) { return metrics.horizontalAdvance(text); };
}

/// A caption that keeps its whole text but shows what its line chose for it, or, left to itself, the text cut with "…"
/// to its width.
class CaptionLabel : public QLabel {
 public:
  using QLabel::QLabel;

  void showAs(const QString& shown) {
    chosen_ = shown;
    update();
  }
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = chosen_.value_or(cutToWidth(text(), area.width(), widthIn(fontMetrics())));
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
  }

 private:
  std::optional<QString> chosen_;
};

/// The head line of a block: begin time, title and the customer's picture, of which a narrow block shows what
/// `blockCaption` leaves.
class HeadLine : public QWidget {
 public:
  static constexpr int gap = 2;

  HeadLine(CaptionLabel* time, CaptionLabel* title, QWidget* picture, QWidget* parent)
      : QWidget(parent), time_(time), title_(title), picture_(picture) {
    time->setParent(this);
    title->setParent(this);
    if (picture) picture->setParent(this);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  }

  QSize sizeHint() const override {
    int height = std::max(time_->sizeHint().height(), title_->sizeHint().height());
    if (picture_) height = std::max(height, picture_->sizeHint().height());
    const int picture = picture_ ? gap + pictureWidth() : 0;
    return {time_->sizeHint().width() + gap + title_->sizeHint().width() + picture, height};
  }
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    title_->ensurePolished();
    const TextWidth widthOf = widthIn(title_->fontMetrics());
    const BlockCaption shown = blockCaption(width(), time_->text(), title_->text(), pictureWidth(), gap, widthOf);
    const int timeWidth = shown.time.isEmpty() ? 0 : widthOf(shown.time);
    time_->setGeometry(0, 0, timeWidth, height());
    time_->showAs(shown.time);
    const int titleLeft = timeWidth == 0 ? 0 : timeWidth + gap;
    const int titleRight = shown.picture ? width() - pictureWidth() - gap : width();
    title_->setGeometry(titleLeft, 0, std::max(0, titleRight - titleLeft), height());
    title_->showAs(shown.title);
    if (picture_) {
      picture_->setGeometry(width() - pictureWidth(), 0, pictureWidth(), height());
      picture_->setVisible(shown.picture);
    }
  }

 private:
  int pictureWidth() const { return picture_ ? picture_->sizeHint().width() : 0; }

  CaptionLabel* time_;
  CaptionLabel* title_;
  QWidget* picture_;
};

}  // namespace

std::vector<AppointmentBlock*> blocksIn(const QWidget& parent) {
  std::vector<AppointmentBlock*> blocks;
  for (QWidget* child : parent.findChildren<QWidget*>()) {
    if (auto* block = dynamic_cast<AppointmentBlock*>(child)) blocks.push_back(block);
  }
  return blocks;
}

PlannerCell::PlannerCell(PlannerView& view, QDate day, QString column, bool fullDay, QWidget* parent)
    : QFrame(parent), view_(view), day_(day), column_(std::move(column)), fullDay_(fullDay) {}

void PlannerCell::setMarks(Marks marks) {
  marks_ = std::move(marks);
  update();
}

void PlannerCell::setBackground(const QColor& colour) {
  background_ = colour;
  update();
}

void PlannerCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  const HourGrid& hours = view_.hours();
  const auto band = [&](std::pair<int, int> period) {
    const double top = hours.yOf(period.first);
    return QRectF(2, top, width() - 4, hours.yOf(period.second) - top);
  };
  if (!fullDay_ && view_.options().kind != PlannerKind::Month) {
    painter.setPen(Qt::NoPen);
    for (const auto& period : marks_.hatched)
      painter.fillRect(band(period), QBrush(QColor(214, 228, 240), Qt::BDiagPattern));
    for (const auto& period : marks_.absent)
      painter.fillRect(band(period), QBrush(QColor(255, 214, 214), Qt::Dense5Pattern));
    painter.setPen(QColor(154, 192, 214));
    for (int hour = 1; hour < hours.hours(); ++hour) {
      const int y = int(hour * hours.hourHeight);
      painter.drawLine(0, y, width(), y);
    }
    painter.setPen(QPen(QColor(154, 192, 214), 1, Qt::DotLine));
    const std::vector<double> parts = hours.quarters == 4 ? std::vector{0.25, 0.5, 0.75} : std::vector{0.5};
    for (int hour = 0; hour < hours.hours(); ++hour) {
      for (double part : parts) {
        const int y = int((hour + part) * hours.hourHeight);
        painter.drawLine(0, y, width(), y);
      }
    }
    for (int minutes : marks_.bars)
      painter.fillRect(QRectF(0, hours.yOf(minutes) - 1, width(), 3), QColor(40, 90, 200));
    if (marks_.timeLine) {
      const double y = hours.yOf(now().time().msecsSinceStartOfDay() / 60000);
      painter.fillRect(QRectF(0, y, width(), 2), marks_.timeLineColour);
      if (marks_.timeDot) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(marks_.timeLineColour);
        painter.drawEllipse(QRectF(0, y - 3.5, 9, 9));
      }
    }
  }
  painter.setPen(QColor(154, 192, 214));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (day_ == today() && view_.options().kind != PlannerKind::Day) {
    painter.setPen(QPen(QColor(63, 125, 145), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
}

void PlannerCell::contextMenuEvent(QContextMenuEvent* event) {
  if (fullDay_ || view_.options().kind == PlannerKind::Month) {
    view_.cellMenu(*this, -1);
  } else {
    view_.cellMenu(*this, view_.hours().minutesAt(event->pos().y()));
  }
}

AppointmentBlock::AppointmentBlock(PlannerView& view, Entry entry, Look look, const QColor& fill, const QColor& strip,
                                   QWidget* parent)
    : QFrame(parent), view_(view), entry_(std::move(entry)), look_(look) {
  setToolTip(describe(entry_, look_ != Look::Point && view_.options().extended));
  setAutoFillBackground(true);
  // The application's style sheet gives the texts their look by this role; a sheet of each block's own would be
  // parsed and applied anew for each of the many blocks.
  setProperty("role", "appointment");
  if (look_ == Look::Point) {
    setFixedSize(8, 8);
    setStyleSheet(QString("background:%1; border:1px solid %2; border-radius:4px;").arg(fill.name(), strip.name()));
  } else {
    buildLabels(fill, strip);
  }
  showSelection(false);
}

void AppointmentBlock::buildLabels(const QColor& fill, const QColor& strip) {
  const bool extended = view_.options().extended;
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 2, 0);
  layout->setSpacing(2);
  auto* bar = new QFrame(this);
  bar->setObjectName("sphColor");
  bar->setFixedWidth(4);
  bar->setAutoFillBackground(true);
  QPalette colour = bar->palette();
  colour.setColor(QPalette::Window, strip);
  bar->setPalette(colour);
  layout->addWidget(bar);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  auto* time = new CaptionLabel(entry_.fullday ? QString() : timeText(entry_.from));
  time->setObjectName("lblTime");
  auto* title = new CaptionLabel(entry_.row[Termin::ttitel].trimmed());
  title->setObjectName("lblTitel");
  Label* picture = nullptr;
  if (entry_.row[Termin::kd_nr] > 0) {
    picture = ui::picture("person-vcard", 11);
    picture->setObjectName("imgArt");
  }
  texts->addWidget(new HeadLine(time, title, picture, this));
  if (extended && look_ == Look::Block) {
    auto* second = new CaptionLabel(
        entry_.row[Termin::name].isEmpty() ? entry_.row[Termin::tart] : entry_.row[Termin::name], this);
    second->setObjectName("lblText");
    texts->addWidget(second);
  }
  texts->addStretch();
  layout->addLayout(texts, 1);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, fill);
  setPalette(palette);
}

void AppointmentBlock::showSelection(bool selected) {
  if (look_ == Look::Point) return;
  setFrameShape(QFrame::Box);
  setLineWidth(selected ? 2 : 1);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, selected ? QColor(20, 60, 140) : QColor(120, 150, 170));
  setPalette(palette);
}

void AppointmentBlock::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->pos();
  moving_ = false;
  view_.select(number());
}

void AppointmentBlock::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || entry_.row[Termin::id] == "urlaubfromarbeitsplan") return;
  if (moving_ || (event->pos() - pressed_).manhattanLength() < QApplication::startDragDistance()) return;
  moving_ = true;
  setCursor(Qt::ClosedHandCursor);
}

void AppointmentBlock::mouseReleaseEvent(QMouseEvent* event) {
  if (!moving_) return;
  moving_ = false;
  unsetCursor();
  const QPoint target = mapToGlobal(event->pos());
  // The classes declare no signals, so `findChildren` would take any frame for a cell.
  for (QWidget* child : view_.findChildren<QWidget*>()) {
    auto* cell = dynamic_cast<PlannerCell*>(child);
    if (cell && cell->rect().contains(cell->mapFromGlobal(target))) {
      view_.offerMove(number(), cell->day());
      return;
    }
  }
}

void AppointmentBlock::mouseDoubleClickEvent(QMouseEvent*) {
  view_.select(number());
  view_.openAppointment(entry_);
}

void AppointmentBlock::contextMenuEvent(QContextMenuEvent*) {
  view_.select(number());
  view_.blockMenu(*this);
}

}  // namespace calendar
