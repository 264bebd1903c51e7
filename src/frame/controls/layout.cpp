/*
 * Builds nested widget trees from Item values. Rows and columns go through `box`, captioned fields
 * and tables through a grid, and panels through `framed`, which relies on `fill`. The widgets come
 * back without a parent and get one when the next container takes them in, so a window is
 * assembled from the inside outwards. On the way `canGrow` looks into the finished inner layouts,
 * to decide whether the room that is left goes to a control or to an empty filler. Dynamic
 * properties such as "role" and "holdsCards" carry facts outwards with the widget.
 */
#include "frame/controls/layout.h"

#include <QtWidgets>

Pages* Pages::onChange(std::function<void()> handler) {
  // The notebook is also the context of the connection, so the handler is dropped together with
  // it. The page index that the signal brings is not passed on.
  connect(this, &QTabWidget::currentChanged, this, [handler] { guarded(handler); });
  return this;
}

namespace ui {
namespace {

// Declared ahead because the two overloads call each other: an item may hold a layout, whose items
// are then examined in turn.
bool expands(const QLayout& layout, Qt::Orientation direction);

bool expands(QLayoutItem& item, Qt::Orientation direction) {
  if (item.layout()) return expands(*item.layout(), direction);
  const QWidget* widget = item.widget();
  // Neither a layout nor a widget, so a spacer, which answers from its own policy.
  if (!widget) return item.expandingDirections().testFlag(direction);
  const bool sideways = direction == Qt::Horizontal;
  // A hidden widget takes no room, and an aligned one does not fill its cell. Only the alignment
  // along the asked direction counts: a button set to AlignLeft is out for Horizontal but can
  // still expand vertically.
  if (item.isEmpty() || item.alignment() & (sideways ? Qt::AlignHorizontal_Mask : Qt::AlignVertical_Mask)) return false;
  const QSizePolicy policy = widget->sizePolicy();
  if (policy.expandingDirections().testFlag(direction)) return true;
  const bool mayGrow = (sideways ? policy.horizontalPolicy() : policy.verticalPolicy()) & QSizePolicy::GrowFlag;
  // A policy such as Preferred may grow without asking for it, so the widget's own layout decides.
  // Fixed and Maximum lack the grow flag and end the search here, whatever the widget contains.
  return mayGrow && widget->layout() && expands(*widget->layout(), direction);
}

bool gridExpands(const QGridLayout& grid, Qt::Orientation direction) {
  const bool sideways = direction == Qt::Horizontal;
  // One stretched line settles the matter before an item is looked at. The grids of `fields` give
  // column 1 a stretch, so they expand horizontally whatever they hold.
  for (int line = 0; line < (sideways ? grid.columnCount() : grid.rowCount()); ++line) {
    if ((sideways ? grid.columnStretch(line) : grid.rowStretch(line)) > 0) return true;
  }
  for (int index = 0; index < grid.count(); ++index) {
    int row = 0, column = 0, rows = 0, columns = 0;
    grid.getItemPosition(index, &row, &column, &rows, &columns);
    // Only an item within a single line counts. A control over two columns and one row is passed
    // over for Horizontal but examined for Vertical.
    if ((sideways ? columns : rows) == 1 && expands(*grid.itemAt(index), direction)) return true;
  }
  return false;
}

/// What `QLayout::expandingDirections` tells, but without measuring. That would polish the controls, and a polished
/// control is styled anew for each further container around it.
bool expands(const QLayout& layout, Qt::Orientation direction) {
  if (const auto* grid = qobject_cast<const QGridLayout*>(&layout)) return gridExpands(*grid, direction);
  const auto* box = qobject_cast<const QBoxLayout*>(&layout);
  if (!box) return layout.expandingDirections().testFlag(direction);
  // The enum lists the two horizontal directions first. For a TopToBottom box asked about
  // Vertical, both comparisons are false and therefore equal, which gives true. Stretch factors
  // act only along the box; across it the items alone decide.
  const bool runsThatWay = (box->direction() <= QBoxLayout::RightToLeft) == (direction == Qt::Horizontal);
  for (int index = 0; index < box->count(); ++index) {
    if ((runsThatWay && box->stretch(index) > 0) || expands(*box->itemAt(index), direction)) return true;
  }
  return false;
}

// Judges an item before it is in a layout. A stretch counts for either direction; without one, an
// item that has no widget, such as `space(5)`, cannot grow.
bool canGrow(const Item& item, Qt::Orientation direction) {
  if (item.stretch > 0) return true;
  if (!item.widget) return false;
  const QLayout* layout = item.widget->layout();
  return item.widget->sizePolicy().expandingDirections().testFlag(direction) || (layout && expands(*layout, direction));
}

bool isCard(const Item& item) {
  // Only a frame can be a card; reading a property that a widget lacks is costly.
  return qobject_cast<QFrame*>(item.widget) && item.widget->property("role") == "card";
}

/// Room that is only used when there is nothing else to take it, and so does not make its container greedy.
QSpacerItem* filler(Qt::Orientation direction) {
  // Minimum lets the spacer grow from 0 without asking for room. Fixed keeps it at 0 across the
  // direction, so that it never makes the box thicker.
  const auto policy = [&](Qt::Orientation side) {
    return side == direction ? QSizePolicy::Minimum : QSizePolicy::Fixed;
  };
  return new QSpacerItem(0, 0, policy(Qt::Horizontal), policy(Qt::Vertical));
}

// Places the items first and then looks at the whole list again, because who gets the remaining
// room depends on all of them together.
QWidget* box(Qt::Orientation direction, const std::vector<Item>& items, int spacing) {
  auto* widget = new QWidget;
  auto* layout =
      new QBoxLayout(direction == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, widget);
  layout->setContentsMargins({});
  layout->setSpacing(spacing);
  for (const Item& item : items) {
    // The order of the tests ranks the parts of an item: a widget wins over bare room, and a
    // stretch over a fixed space. An item with none of them, such as the missing heading of a
    // `group`, adds nothing.
    if (item.widget) {
      layout->addWidget(item.widget, item.stretch);
    } else if (item.stretch > 0) {
      layout->addStretch(item.stretch);
    } else if (item.space > 0) {
      layout->addSpacing(item.space);
    }
  }
  // Cards share the room that is left, so that their edges line up.
  const auto takesRoom = [&](const Item& item) {
    return canGrow(item, direction) || isCard(item) || (item.widget && item.widget->property("holdsCards").toBool());
  };
  // The mark tells the next container about the cards. A column around a row of two cards finds it
  // and adds no filler, but is not marked itself, since only direct cards count here.
  if (std::ranges::any_of(items, isCard)) widget->setProperty("holdsCards", true);
  if (std::ranges::none_of(items, takesRoom)) {
    layout->addSpacerItem(filler(direction));
    // The filler was appended last, so it has the highest index. All other stretches are 0 in this
    // branch, which leaves the whole remainder to the filler.
    layout->setStretch(layout->count() - 1, 1);
  } else if (direction == Qt::Horizontal &&
             std::ranges::any_of(items, [](const Item& item) { return canGrow(item, Qt::Horizontal); })) {
    // Takes effect only while everything that can grow is hidden.
    layout->setAlignment(Qt::AlignLeft);
  }
  return widget;
}

// Made with the widget as its parent, the layout is installed at once, so that `canGrow` finds it
// later through `widget->layout()`.
QGridLayout* gridLayout(QWidget* widget, int horizontalSpacing, int verticalSpacing) {
  auto* layout = new QGridLayout(widget);
  layout->setContentsMargins({});
  layout->setHorizontalSpacing(horizontalSpacing);
  layout->setVerticalSpacing(verticalSpacing);
  return layout;
}

/// A control that cannot grow stands at the left of its cell.
Qt::Alignment alignmentInCell(const Item& item) {
  // The item must have a widget; both callers test that first. Push buttons are named separately
  // because their usual Minimum policy has the grow flag and would stretch them across the cell.
  const bool fillsCell = item.widget->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag;
  return fillsCell && !qobject_cast<QPushButton*>(item.widget) ? Qt::Alignment() : Qt::AlignLeft;
}

// `fill` has to come before the margins, because it creates the layout that they are set on. It
// does so for empty content too, and `pages` depends on that when it adds the content later.
QWidget* framed(const char* role, Item content, QMargins margins) {
  auto* frame = new QFrame;
  frame->setProperty("role", role);
  fill(frame, content);
  frame->layout()->setContentsMargins(margins);
  return frame;
}

}  // namespace

Item::Item(const QString& text) : widget(new Label(text, Label::Look::Caption)) {}

// No widget and a share of 1: `box` turns this into a stretch, `table` into a stretched column,
// and `fields` skips it.
Item stretch() { return grow({}); }

Item space(int pixels) {
  Item item;
  item.space = pixels;
  return item;
}

// The item is a copy, so the caller's own one keeps its stretch.
Item grow(Item item, int share) { return item.stretch = share, item; }
Item spanning(int columns, Item item) { return item.span = columns, item; }

QWidget* row(const std::vector<Item>& items, int spacing) { return box(Qt::Horizontal, items, spacing); }
QWidget* column(const std::vector<Item>& items, int spacing) { return box(Qt::Vertical, items, spacing); }

QWidget* fields(const std::vector<Captioned>& lines) {
  auto* widget = new QWidget;
  QGridLayout* layout = gridLayout(widget, 10, 5);
  layout->setColumnStretch(1, 1);
  int line = 0;
  bool anyGrows = false;
  for (const auto& [text, control] : lines) {
    // A line without a widget loses its caption as well and uses up no grid row.
    if (!control.widget) continue;
    auto* caption = new Label(text, Label::Look::Caption);
    const bool grows = canGrow(control, Qt::Vertical);
    // Lets code that holds only the control reach its caption.
    control.widget->setProperty("caption", QVariant::fromValue<QWidget*>(caption));
    layout->addWidget(caption, line, 0, grows ? Qt::AlignTop : Qt::Alignment());
    layout->addWidget(control.widget, line, 1, alignmentInCell(control));
    // The flag serves as the stretch, 1 or 0, and the row number moves on only after it was used.
    layout->setRowStretch(line++, grows);
    anyGrows |= grows;
  }
  // `line` is now the first free row. After three lines of which none grows, the empty row 3 takes
  // the remaining height and keeps the others together at the top.
  if (!anyGrows) layout->setRowStretch(line, 1);
  return widget;
}

QWidget* table(const std::vector<std::vector<Item>>& rows, int spacing) {
  auto* widget = new QWidget;
  QGridLayout* layout = gridLayout(widget, spacing + 2, spacing);
  bool growsWide = false;
  bool growsHigh = false;
  for (int line = 0; line < std::ssize(rows); ++line) {
    // Counts grid columns, not cells. After `spanning(2, a)` in column 0, the next cell stands in
    // column 2; an empty cell moves on by its span as well.
    for (int position = 0; const Item& cell : rows[line]) {
      if (cell.widget) layout->addWidget(cell.widget, line, position, 1, cell.span, alignmentInCell(cell));
      // The share belongs to the column in which the cell starts. If several rows give one, the
      // lowest row wins.
      if (cell.stretch > 0) layout->setColumnStretch(position, cell.stretch);
      growsWide |= canGrow(cell, Qt::Horizontal) && cell.span == 1;
      // Passing the bare widget makes a new Item without a stretch. The share of a cell is meant
      // for its column and must not count as growth in height.
      growsHigh |= cell.widget && canGrow(cell.widget, Qt::Vertical);
      position += cell.span;
    }
  }
  // The count is one past the last column: with columns 0 to 2 in use, an empty column 3 takes the
  // remaining width.
  if (!growsWide) layout->setColumnStretch(layout->columnCount(), 1);
  if (!growsHigh) layout->setRowStretch(layout->rowCount(), 1);
  return widget;
}

QWidget* group(const QString& title, Item content) {
  // A null heading is left out by `box`, so the content moves up to the top of the card.
  QWidget* heading = title.isEmpty() ? nullptr : new Label(title, Label::Look::Heading);
  QWidget* card = framed("card", column({heading, content}, 5), {10, 7, 10, 9});
  card->setAccessibleName(title);
  return card;
}

QWidget* darkPanel(Item content) { return framed("dark", content, {10, 6, 10, 6}); }
QWidget* lightPanel(Item content) { return framed("light", content, {10, 6, 10, 6}); }

Pages* pages(const std::vector<Captioned>& pages) {
  auto* notebook = new Pages;
  for (const auto& [caption, content] : pages) {
    if (!content.widget) continue;
    // The notebook shows its first page at once, and a shown page is polished. Given its content only afterwards,
    // the content is polished once, in its window, and not again for each container that the notebook is put into.
    QWidget* page = framed("page", {}, {0, 8, 0, 0});
    notebook->addTab(page, caption);
    page->layout()->addWidget(content.widget);
  }
  return notebook;
}

QWidget* split(Qt::Orientation orientation, Item first, Item second) {
  auto* splitter = new QSplitter(orientation);
  splitter->setChildrenCollapsible(false);
  splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  splitter->addWidget(first.widget);
  splitter->addWidget(second.widget);
  // The splitter treats these as proportions and fits them to its real size. Shares of 0 and 3
  // become 1000 and 3000, a quarter and three quarters, as far as the minimum sizes allow.
  splitter->setSizes({1000 * std::max(1, first.stretch), 1000 * std::max(1, second.stretch)});
  return splitter;
}

QWidget* scrolled(Item content) {
  auto* area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setFocusPolicy(Qt::NoFocus);
  area->setWidgetResizable(true);
  area->setWidget(content.widget);
  area->viewport()->setAutoFillBackground(false);
  // Must follow `setWidget`, which switches the background filling on. The content needs a widget
  // here, as it is used without a test.
  content.widget->setAutoFillBackground(false);
  return area;
}

QWidget* line() {
  auto* rule = new QFrame;
  rule->setProperty("role", "line");
  rule->setFixedHeight(1);
  return rule;
}

// The panel must not have a layout yet, because Qt refuses a second one.
void fill(QWidget* panel, Item content, int margin) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(margin, margin, margin, margin);
  if (content.widget) layout->addWidget(content.widget);
}

QWidget* named(const QString& name, QWidget* widget) { return widget->setObjectName(name), widget; }

}  // namespace ui
