#pragma once

#include <QString>

#include "core/error.h"

class QWidget;

// How a box tells the user that it cannot take a typed value: `BADVALUE_LOC`, then the box's caption as the user sees
// it and what the box may hold, as in "Der eingegebene Wert ist ungültig!\nSph (Rechts): in Schritten von 0,25".

/// Thrown by a box's check (`validate`): the box names itself in the message and keeps the user in it. `label` is
/// the German name of what the box holds, for a box that has no caption.
class BadInput : public Refusal {
 public:
  BadInput(const QString& label, const QString& allowed);
  const QString& label() const { return label_; }
  const QString& allowed() const { return allowed_; }

 private:
  QString label_;
  QString allowed_;
};

/// The message about a value that the box refuses.
QString badInput(const QWidget& box, const QString& label, const QString& allowed);

/// The caption of a box as the user sees it: the one it was given (`ui::callBox`), else its label (of `ui::fields`,
/// `ui::labelFor`, the shop's labels, a form layout's or a label's buddy) followed by the title of the card around it,
/// else the headings of its column and row in a table. A box that begins a row of controls goes by that row's caption.
/// A caption that the shop's labels made up from the control's name does not count. Without any of these: `label`.
QString captionOf(const QWidget& box, const QString& label);

namespace ui {
/// Names the box, or the row of controls that it begins, in messages, where its caption alone would not say which
/// one it is: "Sph (Rechts)".
QWidget* callBox(QWidget* box, const QString& caption);
}  // namespace ui
