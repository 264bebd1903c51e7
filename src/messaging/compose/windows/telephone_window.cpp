/*
 * Builds a form of text boxes from one table of contacts, fills them from the customer desktop and
 * writes them back on request. The desktop's values are read once, in the constructor; both save
 * commands go through takeOver(), which passes on every box, changed or not. The other buttons
 * open a further window for the desktop's current customer and don't touch the boxes.
 */
#include "frame/contracts/desktop.h"
#include "frame/contracts/messaging.h"
#include "frame/form.h"

namespace messaging {
namespace {

using Kind = windows::MessageArguments::Kind;

/// The customer's telephone numbers and e-mail address, to change and take over into the desktop's record, with the
/// ways to send him a message or to call him.
class TelephoneWindow : public Form {
 public:
  TelephoneWindow() : Form({.name = "wTelefon", .caption = "Telefon und email"}) {
    std::vector<ui::Captioned> lines;
    for (const auto& [name, field, caption] : contacts) {
      auto* box = ui::textInput(name, field == "stamm.telefon4" ? 100 : 35);
      if (CustomerDesktop* desk = oDesktop()) box->setText(desk->getuvalue(field).toText());
      boxes_.push_back(box);
      lines.push_back({caption, box});
    }
    // The desktop is looked up again at each click instead of being kept from the construction;
    // without one the click does nothing.
    const auto opening = [](Kind kind) {
      return [kind] {
        if (CustomerDesktop* desk = oDesktop())
          DoForm(windows::comunic, {.kind = kind, .kd_nr = desk->shownCustomer()});
      };
    };
    setContent(ui::column(
        {ui::fields(lines),
         ui::row(
             {ui::button("cmdSms", " SMS", opening(Kind::Sms))->withIcon("chat-dots")->tip("SMS senden"),
              ui::button("cmdCall", " Privat", opening(Kind::Call))->withIcon("telephone")->tip("Kunden anrufen"),
              ui::button("cmdEmail", " eMail", opening(Kind::Email))->withIcon("envelope")->tip("eMail senden")})}));
    setbuttons({{Cmd::Save, "Übernehmen", "Änderungen übernehmen"},
                {Cmd::SaveBack, "Speichern", "Speichern und zurück"},
                {Cmd::Back, "Abbrechen", "Änderungen verwerfen und zurück"}});
  }

  void tssave() override { takeOver(); }
  void tssaveback() override {
    takeOver();
    Release();
  }

 private:
  struct Contact {
    const char* name;
    QString field;
    const char* caption;
  };
  static inline const Contact contacts[] = {{"txtTelefon", "stamm.telefon", "Privat"},
                                            {"txtTelefon1", "stamm.telefon1", "Mobil"},
                                            {"txtTelefon2", "stamm.telefon2", "Geschäft"},
                                            {"txtTelefon3", "stamm.telefon3", "Fax"},
                                            {"txtTelefon4", "stamm.telefon4", "E-Mail"}};

  bool Init() override { return oDesktop() && oDesktop()->shownCustomer() != 0; }

  void takeOver() {
    CustomerDesktop* desk = oDesktop();
    // WriteBuffer() has to succeed before the boxes are read; otherwise no field reaches the
    // desktop.
    if (!desk || !WriteBuffer()) return;
    // boxes_ was filled in the order of contacts, so one index serves both: i = 1 writes the box
    // txtTelefon1 to stamm.telefon1.
    for (size_t i = 0; i < boxes_.size(); ++i) desk->doitforme(contacts[i].field, boxes_[i]->text());
  }

  std::vector<TextBox*> boxes_;
};

}  // namespace

REGISTER_WINDOW(TelephoneWindow, windows::wTelefon);

}  // namespace messaging
