#pragma once

#include "data/tables/suppliers/fsfax.h"
#include "frame/controls/grid.h"

// Panels without logic of their own. The window that places one fills and reads its controls by their names.

/// The frames that are ordered from suppliers. A line that has not been sent shows no dates.
Grid* contbestellfs(const Cursor<Fsfax>& orders);

/// The prisms of both eyes, and whether they are to be stored with the other values.
QWidget* contdptviewpris();

/// What links a customer's lenses to a firm's collective account.
QWidget* sammelshortcut(std::function<void()> link);
