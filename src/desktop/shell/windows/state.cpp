/*
 * Sets up the shared cursors, all on no record at first, and chooses among them by the shown
 * order's kind.
 */
#include "desktop/shell/windows/state.h"

#include "core/settings.h"

namespace desktop {

State::State(Form& window)
    : window(window),
      session(window.session()),
      stamm(session.fileselectAtEof<Stamm>()),
      auftrag(session.fileselectAtEof<Auftrag>()),
      aufpreis(session.fileselectAtEof<Aufpreis>()),
      auffssg(session.fileselectAtEof<Auffssg>()),
      cauftrag(session.fileselectAtEof<Cauftrag>()),
      hgauftr(session.fileselectAtEof<Hgauftr>()),
      schemata(oSettingSeek(&Settings::startansicht) == "1") {}

Cursor<OrderHead> State::head() const {
  if (kind() == OrderKind::ContactLenses) return cauftrag;
  if (kind() == OrderKind::HearingAids) return hgauftr;
  // Also reached without an order; this cursor then stands on no record.
  return auftrag;
}

accounts::OrderRecords State::shownOrder() const {
  const Record head = this->head().record();
  // Outside spectacle orders one record holds both head and charges, and there is no `auffssg`
  // row.
  if (kind() != OrderKind::Spectacles) return {order(), Row<OrderHead>(head), Row<OrderCharges>(head), {}};
  return {order(), Row<OrderHead>(head), Row<OrderCharges>(aufpreis.record()), auffssg.record()};
}

const Rows<Category>& State::categories() const {
  // Read at the first call and kept until `categories_` is emptied.
  if (!categories_) categories_ = session.rows<Category>().all();
  return *categories_;
}

Cursor<OrderCharges> State::charges() const {
  if (kind() == OrderKind::ContactLenses) return cauftrag;
  if (kind() == OrderKind::HearingAids) return hgauftr;
  return aufpreis;
}

}  // namespace desktop
