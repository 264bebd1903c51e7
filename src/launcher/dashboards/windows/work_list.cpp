/*
 * Runs the behaviour that the lists share, on top of what a derived class supplies. Its
 * constructor calls arrange for the layout and setList for the columns; refresh then asks read for
 * the records, has them summarized and loads them into the working list behind the grid. View
 * steps, header clicks and the row menu all act on that one cursor. The view number, the sort mark
 * and the failed step are kept here, and showView resets them together.
 */
#include "launcher/dashboards/windows/work_list.h"

#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/messaging.h"
#include "frame/windows.h"

namespace launcher {

WorkList::WorkList(Context& context)
    : context_(context), grid_(new Grid({})), summary_(ui::label({}, Label::Look::Note)->named("lblSumme")) {
  grid_->onActivated([this] { open(); })->onRightClick([this](int) { gridpop(); });
  setFocusProxy(grid_);
  grid_->setVisibleRows(4)->onHeaderClicked([this](const HeaderClick& click) { sort(click); });
}

void WorkList::arrange(const QString& name, const Head& head) {
  setObjectName(name);
  // Has to be set before the arrows are made below, because they are left out when there is just
  // one view.
  views_ = head.views;
  const auto arrow = [&](const QString& prefix, const QString& icon, const QString& tip, int by) -> QWidget* {
    if (views_ == 1) return nullptr;
    Button* button = ui::iconButton(prefix + head.arrowName, icon, tip, [this, by] { step(by); });
    button->setMinimumSize(34, 30);
    // An arrow is disabled once a step in its direction has failed, and enabled again when
    // showView clears bumped_.
    return button->enabledWhen([this, by] { return bumped_ != by; });
  };
  Label* title = pageHeading(head.headingName)->showing([this] { return heading(); });
  QWidget* arrows = ui::row({arrow("cmdPrior", "chevron-left", "Vorige Ansicht", -1),
                             arrow("cmdNext", "chevron-right", "Nächste Ansicht", 1)},
                            4);
  fillPage(this, ui::column({ui::row({pageEmblem(head.icon), ui::grow(ui::column({title, summary_}, 0)), arrows}, 12),
                             head.tools.empty() ? nullptr : ui::row(head.tools, 12), ui::grow(grid_)},
                            9));
}

// Can be called again to change the table. The cursor is then a new one, but sorted_ still names a
// column of the old grid, so showView has to follow. sortings_ runs parallel to the grid's
// columns, as sort() uses the clicked column as index for both.
void WorkList::setList(const QString& gridName, const TablePtr& fields, std::vector<SortKey> order,
                       const std::vector<Column>& columns, const QString& emptyText) {
  order_ = std::move(order);
  rows_ = AnyCursor::workingList(fields);
  rows_.sortBy(order_);
  sortings_.clear();
  std::vector<GridColumn> shown;
  for (const Column& column : columns) {
    shown.push_back(column.grid);
    sortings_.push_back(column.sorting);
  }
  grid_->named(gridName)->setEmptyText(emptyText)->setSource(rows_, shown);
}

WorkList::Column WorkList::menuColumn(const QString& caption, PerRow<QIcon> picture, PerRow<QString> toolTip) {
  return {{.caption = caption,
           .chars = 5,
           .alignment = Qt::AlignHCenter,
           .clicked = [this] { gridpop(); },
           .icon = std::move(picture),
           .toolTip = std::move(toolTip)}};
}

void WorkList::refresh() {
  // Taken before setRecords replaces the rows, as the place could not be found again afterwards.
  const qint64 current = rows_.recno();
  const std::vector<Record> found = read();
  summary_->setText(summarize(found));
  rows_.setRecords(found);
  if (!rows_.go(current)) rows_.first();
}

void WorkList::showView(int view) {
  view_ = view;
  bumped_ = 0;
  sorted_.reset();
  grid_->showSorted(-1);
  rows_.sortBy(order_);
  // Leaves the old row before refresh notes the place, so that the new view starts at the top.
  rows_.goEof();
  refresh();
}

void WorkList::step(int views) {
  // With five views, a step of 1 from view 3 shows view 4. The next one wants 5, which is not
  // below 5, so the view stays and bumped_ becomes 1.
  if (const int wanted = view_ + views; wanted >= 0 && wanted < views_) return showView(wanted);
  bumped_ = views;
}

void WorkList::sort(const HeaderClick& click) {
  if (const Sorting sorting = sortings_[click.column]; sorting != Sorting::None) {
    // For LeftDescending the left button gives true == true, descending, and the right one
    // ascending. For LeftAscending the left button gives false == true, ascending, and the right
    // one descending. Alternating takes the direction that the grid reports.
    const bool descending = sorting == Sorting::Alternating
                                ? click.direction == Direction::Descending
                                : (sorting == Sorting::LeftDescending) == (click.button == Qt::LeftButton);
    const GridColumn& column = grid_->columns()[click.column];
    // A column that sorts needs keys or a field, since the field is dereferenced without a check.
    std::vector<SortKey> keys = column.sortKeys.empty() ? std::vector<SortKey>{*column.field} : column.sortKeys;
    for (SortKey& key : keys) key.descending = descending;
    rows_.sortBy(keys);
    rows_.first();
    sorted_ = {click.column, descending ? Direction::Descending : Direction::Ascending, click.button};
  }
  // Also runs after a click on a column that does not sort, and then marks the last sorted column
  // again, or none.
  sorted_ ? grid_->showSorted(sorted_->column, sorted_->direction) : grid_->showSorted(-1);
}

qint64 WorkList::customer() const { return rows_.value(Stamm::kd_nr).toInt(); }

void WorkList::open() {
  if (const qint64 kd_nr = customer()) showOnDesktop(kd_nr);
}

void WorkList::gridpop() {
  if (rows_.eof()) return;
  const qint64 kd_nr = customer();
  // Without a number there is no query. An unknown customer gets no menu, only the report, which
  // does nothing unless a list overrides it.
  const auto found = kd_nr == 0 ? std::nullopt : session().find<Stamm>(Stamm::kd_nr == kd_nr);
  if (!found) return reportUnknownCustomer();

  using Kind = windows::MessageArguments::Kind;
  const auto message = [kd_nr](const QString& caption, const QString& icon, Kind kind) {
    // The action holds copies of the kind and the number, so it still concerns this customer if
    // the cursor moves on.
    return MenuEntry{.caption = caption, .action = [=] { DoForm(windows::comunic, {kind, kd_nr}); }, .icon = icon};
  };
  const QString phones = joinFilled({(*found)[Stamm::telefon], (*found)[Stamm::telefon2]}, ", ");
  Menu menu{{.caption = "Öffnen", .action = [this] { open(); }, .icon = "box-arrow-up-right"},
            message("SMS - " + (*found)[Stamm::telefon1], "chat-dots", Kind::Sms),
            message("Email - " + (*found)[Stamm::telefon4], "envelope", Kind::Email),
            message("Anrufen - " + phones, "telephone", Kind::Call)};
  extendMenu(menu);
  popup(menu);
}

QString counted(size_t count, const QString& one, const QString& several) {
  // Zero takes the plural form as well.
  return QString("%1 %2").arg(count).arg(count == 1 ? one : several);
}

QString summaryOf(const QStringList& parts) { return joinFilled(parts, "  ·  "); }

}  // namespace launcher
