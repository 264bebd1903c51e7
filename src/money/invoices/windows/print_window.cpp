/*
 * Gives print windows a common frame: a heading for customer and order, templates beside
 * documents, and a reload when another order is shown.
 */
#include "money/invoices/windows/print_window.h"

#include "money/invoices/windows/invoice_controls.h"

namespace money {

PrintWindow::PrintWindow(Setup setup, const windows::CustomerOrder& shown, bool followsDesktop)
    : Form((setup.size = {1060, 560}, setup)),
      shown_(shown),
      followsDesktop_(followsDesktop),
      subject_(customerAndOrder(session(), shown.kd_nr, shown.order)),
      stays_(ui::checkInput("chkWindowStay", "Fenster beim Auftragswechsel offen lassen")) {}

void PrintWindow::arrange(QWidget* templates, QWidget* documents) {
  setContent(ui::column({ui::label({}, Label::Look::Heading)->showing([this] { return subject_; }),
                         ui::grow(ui::row({ui::grow(templates, 2), ui::grow(documents, 3)})),
                         ui::row({stays_->visibleWhen([this] { return followsDesktop_; }), ui::stretch(),
                                  ui::button("cmdExit", "Schließen", [this] { tsclose(); })})}));
  setbuttons({{Cmd::Back, "zurück", "zurück"}});
}

bool PrintWindow::Init() {
  fill();
  return true;
}

void PrintWindow::reshow(const windows::CustomerOrder& shown) {
  if (!followsDesktop_) return;
  // The heading reads subject_, so the new order has to be in place before the refresh.
  shown_ = shown;
  subject_ = customerAndOrder(session(), shown.kd_nr, shown.order);
  fill();
  RefreshForm();
}

}  // namespace money
