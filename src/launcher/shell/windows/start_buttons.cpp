/*
 * Turns the menu's entries into a column of buttons, all created once in the constructor. Pressing
 * a start button changes only the chosen key; the buttons' conditions compare it with their own
 * key or their parent's, and the refresh in press makes them ask again. An entry with a type is
 * also run by the menu.
 */
#include "launcher/shell/windows/start_buttons.h"

#include <QtWidgets>

#include "launcher/shell/windows/navigation_button.h"

namespace launcher {
namespace {

constexpr char topLevel[] = "0_";

bool isStartButton(const Row<Launchernew>& entry) { return entry[Launchernew::index] == 1; }

/// The entries that have a button. Those that were delivered later stand at the table's end, yet belong to their row.
Rows<Launchernew> inButtonOrder(Rows<Launchernew> entries) {
  std::erase_if(entries, [](const auto& entry) { return entry[Launchernew::posrow] <= 0; });
  // Stable, so entries with the same posrow keep the order of the table.
  std::ranges::stable_sort(entries, {}, [](const auto& entry) { return entry[Launchernew::posrow]; });
  return entries;
}

}  // namespace

StartButtons::StartButtons(MainMenu& menu) : menu_(menu) {
  setObjectName("startbutton");
  std::vector<ui::Item> buttons;
  int widest = 0;
  for (const Row<Launchernew>& entry : inButtonOrder(menu.entries())) {
    // Numbers count from 1 over the sorted entries, hidden sub-buttons included: the first is
    // cmdStartButton001.
    buttons.push_back(buttonFor(entry, int(buttons.size()) + 1));
    widest = std::max(widest, buttons.back().widget->sizeHint().width());
  }
  QWidget* column = ui::column(buttons, 2);
  column->layout()->setContentsMargins(8, 10, 8, 6);
  QWidget* scrolled = ui::scrolled(column);
  static_cast<QScrollArea*>(scrolled)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ui::fill(this, scrolled);
  // As wide as the widest button, shown or not, so that unfolding moves nothing beside it.
  setMinimumWidth(widest + 16);
}

QWidget* StartButtons::buttonFor(const Row<Launchernew>& entry, int number) {
  const QString key = entry[Launchernew::key];
  const QString parent = entry[Launchernew::parent];
  auto* button =
      new NavigationButton(isStartButton(entry) ? NavigationButton::Kind::Start : NavigationButton::Kind::Sub,
                           QString::asprintf("cmdStartButton%03d", number), entry[Launchernew::text].trimmed(),
                           entry[Launchernew::image2].section('.', 0, 0), [this, entry] { press(entry); });
  // Entries directly under the top level get no condition and stay visible; others appear only
  // while their parent is chosen.
  if (parent != topLevel) button->visibleWhen([this, parent] { return chosen_ == parent; });
  if (std::ranges::any_of(menu_.entries(), [&](const auto& other) { return other[Launchernew::parent] == key; })) {
    button->setUnfolds(true);
    button->markedWhen([this, key] { return chosen_ == key; });
  }
  return button;
}

void StartButtons::press(const Row<Launchernew>& entry) {
  const QString key = entry[Launchernew::key];
  // A second press on the chosen button folds it up again; a sub-button leaves the choice alone,
  // so its row stays open.
  if (isStartButton(entry)) chosen_ = chosen_ == key ? QString() : key;
  refreshTracked(*window());
  if (!entry[Launchernew::type].isEmpty()) menu_.doorrun(entry);
}

void StartButtons::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), theme().gnBlue03); }

}  // namespace launcher
