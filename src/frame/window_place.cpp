/*
 * Opens a window where it last stood on this workstation and records its place again. `take`
 * computes a default place, which a stored row overrides, and keeps the row it read; `store`
 * writes back to that row or inserts a new one. The free functions do one half each with a
 * short-lived `StoredPlace`, so there `store` has to look the row up itself.
 */
#include "frame/window_place.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/paths.h"
#include "data/tables/desktop/windowset.h"
#include "frame/form.h"

namespace {

constexpr QSize smallestSize{1340, 700};

Query<Windowset> rowOf(const Form& window) {
  return window.session().rows<Windowset>(Windowset::windowname.is(window.objectName()) &&
                                          Windowset::compname.is(folders().workstation));
}

}  // namespace

// The smallest size is applied last and so wins even over the room there is.
QSize openingSize(QSize design, QSize smallest, QSize room) {
  return design.boundedTo(room - QSize(0, titleBarHeight)).expandedTo(smallest);
}

void takeStoredPlace(Form& window, QSize standardSize) { StoredPlace(window).take(standardSize); }

void storePlace(Form& window) { StoredPlace(window).store(); }

void StoredPlace::take(QSize standardSize) {
  Form& window = window_;
  const QRect screen = window.screen()->availableGeometry();
  // On a free area of 1920 by 1080, a standard size of 1600 by 1200 becomes 1600 by 1040.
  QRect place({}, standardSize.boundedTo(screen.size() - QSize(0, 40)).expandedTo(smallestSize));
  place.moveCenter(screen.center());
  bool maximized = screen.width() >= smallestSize.width() && screen.width() < standardSize.width();
  row_ = rowOf(window).first();
  if (const auto& row = *row_) {
    const QRect stored{int((*row)[Windowset::l_left]), int((*row)[Windowset::l_top]), int((*row)[Windowset::l_width]),
                       int((*row)[Windowset::l_height])};
    // The monitor on which it stood may be gone.
    if (stored.intersects(window.screen()->virtualGeometry())) place = stored;
    maximized = (*row)[Windowset::maximized];
  }
  window.setGeometry(place);
  if (maximized) window.setWindowState(Qt::WindowMaximized);
}

void StoredPlace::store() {
  Form& window = window_;
  // The outer optional tells whether the row was looked up, the inner one whether it exists.
  if (!row_) row_ = rowOf(window).first();
  Row<Windowset>& row = row_->has_value()
                            ? **row_
                            : row_->emplace(Row<Windowset>({Windowset::windowname.to(window.objectName().toUpper()),
                                                            Windowset::compname.to(folders().workstation)}));
  // The place outside the maximized state, to which the window can return.
  const QRect place = window.normalGeometry();
  row.assign({Windowset::maximized.to(window.isMaximized()), Windowset::l_top.to(place.top()),
              Windowset::l_left.to(place.left()), Windowset::l_width.to(place.width()),
              Windowset::l_height.to(place.height())});
  // 0 marks a row not yet inserted. Keeping the result makes the next call an update.
  if (row.recno() == 0) {
    row = window.session().insert(row);
  } else {
    // Forced: the row is this workstation's own.
    window.session().update(row, Force::Yes);
  }
}
