#include "frame/controls/list_box.h"

#include <QScopedValueRollback>

ListBox::ListBox(const QString& name, int chars) : chars_(chars) {
  setObjectName(name);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ListBox::setEntries(const QStringList& texts, qsizetype chosen) {
  const QScopedValueRollback guard(choosing_, true);
  // The entries are reused, because this may run while the mouse is pressed on one of them.
  while (count() > texts.size()) delete item(count() - 1);
  while (count() < texts.size()) addItem(QString());
  for (int row = 0; row < count(); ++row) item(row)->setText(texts[row]);
  choose(chosen);
}

void ListBox::choose(qsizetype position) {
  const QScopedValueRollback guard(choosing_, true);
  if (count() > 0) setCurrentRow(std::clamp(int(position), 0, count() - 1));
}

QStringList ListBox::entries() const {
  QStringList texts;
  for (int row = 0; row < count(); ++row) texts << item(row)->text();
  return texts;
}

ListBox* ListBox::onChange(std::function<void()> handler) {
  connect(this, &QListWidget::currentRowChanged, this, [this, handler](int row) {
    if (!choosing_ && row >= 0) guarded(handler);
  });
  return this;
}

QSize ListBox::sizeHint() const { return {fontMetrics().averageCharWidth() * chars_ + 30, 160}; }

void ListBox::showEvent(QShowEvent* event) {
  // Entries that were measured before the style sheet applied would be too low.
  doItemsLayout();
  QListWidget::showEvent(event);
}
