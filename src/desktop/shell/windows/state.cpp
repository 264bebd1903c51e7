#include "desktop/shell/windows/state.h"

#include "core/settings.h"

namespace desktop {

State::State(Form& window)
    : window(window),
      session(window.session()),
      stamm(session.fileselect<Stamm>()),
      auftrag(session.fileselect<Auftrag>()),
      aufpreis(session.fileselect<Aufpreis>()),
      auffssg(session.fileselect<Auffssg>()),
      cauftrag(session.fileselect<Cauftrag>()),
      hgauftr(session.fileselect<Hgauftr>()),
      schemata(oSettingSeek(&Settings::startansicht) == "1") {
  for (const AnyCursor& cursor : shownRecords()) cursor.goEof();
}

Cursor<OrderHead> State::head() const {
  if (kind() == OrderKind::ContactLenses) return cauftrag;
  if (kind() == OrderKind::HearingAids) return hgauftr;
  return auftrag;
}

Cursor<OrderCharges> State::charges() const {
  if (kind() == OrderKind::ContactLenses) return cauftrag;
  if (kind() == OrderKind::HearingAids) return hgauftr;
  return aufpreis;
}

}  // namespace desktop
