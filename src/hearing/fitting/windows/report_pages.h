#pragma once

#include <QWidget>

#include "data/cursor.h"
#include "data/tables/hearing/anpasd.h"

namespace hearing {

/// The front and the back of the fitting report, bound to the report's fields, with the fill buttons on the front.
QWidget* reportPages(const Cursor<Anpasd>& report, QWidget* fill, QWidget* empty);

}  // namespace hearing
