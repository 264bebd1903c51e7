/*
 * Shows days and appointments as widgets and turns mouse actions on them into calls of the planner
 * view. A PlannerCell paints its day from the view's HourGrid and its own marks, and blocks lie on
 * it as child widgets. An AppointmentBlock keeps its entry and works out its caption for the
 * current width each time it paints, with Measures sparing it repeated measurements. Selecting,
 * moving, opening and menus are left to the view, which both widgets hold by reference and which
 * must outlive them.
 */
#include "calendar/planner/windows/planner_items.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QContextMenuEvent>
#include <QPainter>

#include "calendar/planner/rules/planner_geometry.h"
#include "calendar/planner/windows/planner_view.h"
#include "core/clock.h"
#include "core/dates.h"
#include "frame/theme.h"

namespace calendar {

// Without a title the result is empty, and so is the tooltip, unless withText is set and there is
// a text. Otherwise title, kind, begin and end make four lines, and withText puts the text second
// as a fifth. The id checked first gets title and kind only.
QString describe(const Entry& entry, bool withText) {
  const Row<Termin>& row = entry.row;
  const QString title = row[Termin::ttitel].trimmed();
  const QString text = row[Termin::ttext].trimmed();
  const QString kind = row[Termin::tart].trimmed();
  if (row[Termin::id] == "urlaubfromarbeitsplan") return title + '\n' + kind;
  if (title.isEmpty() && (!withText || text.isEmpty())) return {};
  const auto at = [](QDate day, const QString& time) { return formatDate(day) + "   " + time.trimmed(); };
  QStringList lines{title};
  if (withText) lines << text;
  lines << kind << at(row[Termin::begindat], row[Termin::begintim]) << at(row[Termin::enddat], row[Termin::endtim]);
  return lines.join('\n');
}

namespace {

/// Widths of texts and the height of a line in one font. A week shows the same begin times, titles and names in many
/// blocks, and each measurement lays its text out anew, so what has been measured is kept for the font.
class Measures {
 public:
  explicit Measures(const QFont& font) : font_(font), known_(knownFor(font)) {
    // Emptied only when a Measures is made, so the cache can pass the limit until the next one
    // comes.
    if (known_.widths.size() > 10'000) known_.widths.clear();
  }

  // The metrics are made only for a text not yet known. A new width also serves later objects with
  // the same font, as known_ refers to static data.
  int width(const QString& text) const {
    const auto found = known_.widths.constFind(text);
    return found != known_.widths.cend() ? *found
                                         : known_.widths.insert(text, metrics().horizontalAdvance(text)).value();
  }
  // The function refers to this object and must not outlive it.
  TextWidth widthOf() const {
    return [this](const QString& text) { return width(text); };
  }
  /// The height of a line of text as a label of one line takes it, a pixel more than the font's height.
  int lineHeight() const {
    if (known_.line < 0) known_.line = metrics().boundingRect(QRect(), Qt::AlignLeft, "X").height();
    return known_.line;
  }

 private:
  struct Known {
    QHash<QString, int> widths;
    int line = -1;
  };
  /// By the font's key, in a map, so that what a `Measures` refers to stays where it is when another font comes. The
  /// font asked for last is found without its key: the blocks of a view share one.
  static Known& knownFor(const QFont& font) {
    static std::map<QString, Known> fonts;
    // Never destroyed: a font must not outlive the application object.
    static auto& last = *new QFont;
    static Known* lastKnown = nullptr;
    // The null check is needed for the first call: its font may equal the default font in last
    // while no entry exists yet.
    if (!lastKnown || !(font == last)) {
      lastKnown = &fonts[font.key()];
      last = font;
    }
    return *lastKnown;
  }
  /// Made when a text is measured for the first time.
  const QFontMetrics& metrics() const {
    if (!metrics_) metrics_.emplace(font_);
    return *metrics_;
  }

  QFont font_;
  mutable std::optional<QFontMetrics> metrics_;
  Known& known_;
};

constexpr int stripWidth = 4;
constexpr int captionGap = 2;
constexpr int pictureSize = 11;
const QColor timeColour(115, 115, 115);
const QColor frameColour(120, 150, 170);
const QColor selectedFrameColour(20, 60, 140);
const QColor secondColour(60, 60, 60);

}  // namespace

// Blocks come in the order of the child widgets, which raise and lower change, so the last one is
// the topmost.
std::vector<AppointmentBlock*> blocksIn(const QWidget& parent) {
  std::vector<AppointmentBlock*> blocks;
  for (QWidget* child : parent.findChildren<QWidget*>()) {
    if (auto* block = dynamic_cast<AppointmentBlock*>(child)) blocks.push_back(block);
  }
  return blocks;
}

PlannerCell::PlannerCell(PlannerView& view, QDate day, QString column, bool fullDay, QWidget* parent)
    : QWidget(parent), view_(view), day_(day), column_(std::move(column)), fullDay_(fullDay) {}

void PlannerCell::setMarks(Marks marks) {
  marks_ = std::move(marks);
  update();
}

void PlannerCell::setBackground(const QColor& colour) {
  background_ = colour;
  update();
}

void PlannerCell::setDayNumber(const QString& number) {
  dayNumber_ = number;
  update();
}

// Paints in layers: hatched and absent periods first, the hour lines over them, then bars and time
// line, and the frame after these. A whole-day strip or a month cell skips the hours.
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
    // Four quarters give dotted lines at 15, 30 and 45 minutes, otherwise there is one at the half
    // hour. With an hour height of 40, hour 2 and part 0.25 lie at y = 90.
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
      // The time is read at each painting, in minutes: 9:30 is 34,200,000 ms and gives 570.
      // Between paintings the line stays where it is.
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
  // A pen of one pixel draws a rectangle one pixel wider and higher than given, so right and
  // bottom are drawn in to stay visible.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (day_ == today() && view_.options().kind != PlannerKind::Day) {
    painter.setPen(QPen(QColor(63, 125, 145), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
  if (!dayNumber_.isEmpty()) {
    // Painted rather than a label in each of the month's cells, which the style sheet would polish one by one.
    const QRect place(width() - 25, 1, 20, 15);
    // The clip stays in force for this painter, so the number has to come last.
    painter.setClipRect(place);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(place, Qt::AlignRight, dayNumber_);
  }
}

// -1 stands for a place without a time, and the menu and the double click hand it to the view
// unchanged.
int PlannerCell::minutesAt(const QPoint& point) const {
  return fullDay_ || view_.options().kind == PlannerKind::Month ? -1 : view_.hours().minutesAt(point.y());
}

void PlannerCell::contextMenuEvent(QContextMenuEvent* event) { view_.cellMenu(*this, minutesAt(event->pos())); }

void PlannerCell::mouseDoubleClickEvent(QMouseEvent* event) {
  view_.cellDoubleClicked(*this, minutesAt(event->position().toPoint()));
}

AppointmentBlock::AppointmentBlock(PlannerView& view, Entry entry, Look look, const QColor& fill, const QColor& strip,
                                   QWidget* parent)
    : QWidget(parent), view_(view), entry_(std::move(entry)), look_(look) {
  // Reads entry_, since the parameter has been moved from.
  setToolTip(describe(entry_, look_ != Look::Point && view_.options().extended));
  setAutoFillBackground(true);
  if (look_ == Look::Point) {
    setFixedSize(8, 8);
    setStyleSheet(QString("background:%1; border:1px solid %2; border-radius:4px;").arg(fill.name(), strip.name()));
  } else {
    takeColours(fill, strip);
  }
}

// The margins keep contentsRect inside the frame, and WindowText is the colour paintEvent gives
// the frame. showSelection changes the same values, so the two must agree.
void AppointmentBlock::takeColours(const QColor& fill, const QColor& strip) {
  strip_ = strip;
  if (entry_.row[Termin::kd_nr] > 0) picture_ = icon("person-vcard").pixmap(pictureSize);
  // Unselected, in one change of the palette.
  frameWidth_ = 1;
  setContentsMargins(frameWidth_, frameWidth_, frameWidth_, frameWidth_);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, fill);
  palette.setColor(QPalette::WindowText, frameColour);
  setPalette(palette);
}

QFont AppointmentBlock::captionFont() const {
  // A style sheet can change the font when the widget is polished, which may not have happened
  // before it is shown, so polishing is forced before the font is read.
  ensurePolished();
  QFont small = font();
  small.setPointSize(7);
  return small;
}

// With a frame of 1, a block 102 wide has 100 inside and 100 - 4 - 2 - 2 = 92 for text. Selecting
// it widens the frame and takes two more.
QRect AppointmentBlock::textArea() const { return contentsRect().adjusted(stripWidth + captionGap, 0, -captionGap, 0); }

int AppointmentBlock::headHeight(int lineHeight) const {
  return picture_.isNull() ? lineHeight : std::max(lineHeight, pictureSize);
}

std::optional<AppointmentBlock::Caption> AppointmentBlock::caption() const {
  if (look_ == Look::Point) return std::nullopt;
  const Measures measures(captionFont());
  const TextWidth widthOf = measures.widthOf();
  const int width = textArea().width();
  // The plain week names the appointment's own begin on each of its days (a night's second day begins at midnight,
  // but the night did not); the extended layouts name the begin of the day's part, the opening on a middle day.
  const bool ownBegin = view_.options().kind == PlannerKind::Week && !view_.options().extended && !entry_.firstDay();
  const QString time = entry_.fullday ? QString()
                       : ownBegin     ? entry_.row[Termin::begintim].left(5)
                                      : timeText(entry_.from);
  const BlockCaption head = blockCaption(width, time, entry_.row[Termin::ttitel].trimmed(),
                                         picture_.isNull() ? 0 : pictureSize, captionGap, widthOf);
  Caption shown{head.time, head.title, {}, head.picture};
  if (view_.options().extended && look_ == Look::Block) {
    const Row<Termin>& row = entry_.row;
    shown.second = cutToWidth(row[Termin::name].isEmpty() ? row[Termin::tart] : row[Termin::name], width, widthOf);
  }
  return shown;
}

void AppointmentBlock::paintEvent(QPaintEvent*) {
  if (look_ == Look::Point) return;
  QPainter painter(this);
  qDrawPlainRect(&painter, rect(), palette().color(foregroundRole()), frameWidth_);
  const QRect inner = contentsRect();
  painter.fillRect(QRect(inner.left(), inner.top(), stripWidth, inner.height()), strip_);
  const Caption shown = *caption();
  const QFont small = captionFont();
  const Measures measures(small);
  painter.setFont(small);
  const QRect area = textArea();
  // A picture can make the first line higher than its text. The second line is painted only if
  // lineHeights returns a height for it.
  std::vector<int> needed{headHeight(measures.lineHeight())};
  if (!shown.second.isEmpty()) needed.push_back(measures.lineHeight());
  const std::vector<int> heights = lineHeights(area.height(), needed);
  const QRect head(area.left(), area.top(), area.width(), heights[0]);
  const auto write = [&](const QRect& place, const QColor& colour, const QString& text) {
    painter.setClipRect(place);
    painter.setPen(colour);
    painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, text);
  };
  const int timeWidth = shown.time.isEmpty() ? 0 : measures.width(shown.time);
  // In a head 92 wide with a time of 24, the right edge moves by 24 - 92 = -68, which leaves 24.
  // The title then begins at 26 and, with a picture, ends at 92 - 11 - 2 = 79.
  write(head.adjusted(0, 0, timeWidth - head.width(), 0), timeColour, shown.time);
  const int titleLeft = timeWidth == 0 ? 0 : timeWidth + captionGap;
  const int titleRight = shown.picture ? head.width() - pictureSize - captionGap : head.width();
  write(QRect(head.left() + titleLeft, head.top(), std::max(0, titleRight - titleLeft), head.height()), Qt::black,
        shown.title);
  if (shown.picture) {
    // QRect::right() is the last pixel inside, so the + 1 puts the picture flush with the right
    // edge.
    const QRect place(head.right() + 1 - pictureSize, head.top(), pictureSize, head.height());
    painter.setClipRect(place);
    painter.drawPixmap(place.left(), place.top() + (place.height() - pictureSize) / 2, picture_);
  }
  if (heights.size() > 1)
    write(QRect(area.left(), head.bottom() + 1, area.width(), heights[1]), secondColour, shown.second);
}

void AppointmentBlock::showSelection(bool selected) {
  if (look_ == Look::Point) return;
  frameWidth_ = selected ? 2 : 1;
  setContentsMargins(frameWidth_, frameWidth_, frameWidth_, frameWidth_);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, selected ? selectedFrameColour : frameColour);
  setPalette(palette);
}

void AppointmentBlock::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->pos();
  moving_ = false;
  view_.select(number());
}

void AppointmentBlock::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || entry_.row[Termin::id] == "urlaubfromarbeitsplan") return;
  // A drag starts once the x and y distances together reach the platform's limit, so a slight
  // shake during a click moves nothing. Until the release only the cursor changes.
  if (moving_ || (event->pos() - pressed_).manhattanLength() < QApplication::startDragDistance()) return;
  moving_ = true;
  setCursor(Qt::ClosedHandCursor);
}

void AppointmentBlock::mouseReleaseEvent(QMouseEvent* event) {
  if (!moving_) return;
  moving_ = false;
  unsetCursor();
  // Block and target cell can have different parents, so the point is compared in global
  // coordinates. Strips are cells too and accept a drop; outside every cell nothing happens. The
  // view gets the day, not the hour.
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

// The event ends here; passed on to the parent, it would reach the cell and open its menu as well.
void AppointmentBlock::contextMenuEvent(QContextMenuEvent*) {
  view_.select(number());
  view_.blockMenu(*this);
}

}  // namespace calendar
