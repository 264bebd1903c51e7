#include "core/settings.h"
#include "core/text.h"
#include "data/installation/new_branch.h"
#include "frame/access/access.h"
#include "frame/branches/invoice_number_panel.h"
#include "frame/contracts/frame.h"
#include "frame/controls/post_code.h"
#include "frame/dialogs/pick_list.h"
#include "frame/form.h"

namespace {

constexpr int headBranch = 1;

struct BankAccount {
  Field<Filialen, QString> bank, iban, bic, bankCode, number;
};
constexpr BankAccount firstAccount{Filialen::bank1, Filialen::iban1, Filialen::swift1, Filialen::blz1, Filialen::ktnr1};
constexpr BankAccount secondAccount{Filialen::bank2, Filialen::iban2, Filialen::swift2, Filialen::blz2,
                                    Filialen::ktnr2};

Choices federalStates() {
  return numberedChoices({"", "Wien", "Niederösterreich", "Burgenland", "Oberösterreich", "Steiermark", "Kärnten",
                          "Salzburg", "Tirol", "Vorarlberg"},
                         0);
}

/// Maintains the firm's branches. The data of the workstation's own branch are only shown: the program settings edit
/// them.
class BranchWindow : public Form {
 public:
  BranchWindow()
      : Form({.name = "wFilialen", .caption = "Daten der Filialen", .headline = "Filialen Verwaltung"}),
        branch_(session().fileselect<Filialen>()),
        invoiceNumber_(new InvoiceNumberPanel(session(), branch_)) {
    branch_.neworderset(Filialen::by_fil_nr);
    branch_.first();
    setMainTable(branch_);

    auto* data = ui::row({address(), ui::column({banks(), numbers()})});
    ui::editableWhen(data, [this] { return !isOwnBranch(); });
    setContent(ui::column({ownBranchNote(), data, invoiceNumber_}));
    setbuttons({{Cmd::SaveBack, "speichern", "speichern und zurück"},
                {Cmd::Back, "abbrechen", "Änderungen verwerfen und zurück"},
                {Cmd::New, "neu", "neue Filiale"},
                {Cmd::Seek, "suchen", "Filiale suchen", [this] { seek(); }}});
  }

 private:
  bool Init() override {
    if (oSettings.ShopNumber != headBranch) {
      waitwindow("Programmeinstellungen nur als Filiale 1 möglich!");
      return false;
    }
    if (!granted("verfil")) return false;
    invoiceNumber_->renumber();
    return true;
  }

  void AddNew() override {
    const qint64 number = session().rows<Filialen>().max(Filialen::fil_nr) + 1;
    Form::AddNew();
    branch_.assign({Filialen::fil_nr.to(number), Filialen::abmit_nr.to(number), Filialen::rechvalue.to("0"),
                    Filialen::rechfosort.to("12345"), Filialen::rechyear.to(true), Filialen::rechmonth.to(true),
                    Filialen::rechfilnr.to(true), Filialen::rechchr.to(true), Filialen::rechnum.to(true),
                    Filialen::restorenum.to(int(CounterReset::Yearly)), Filialen::resmonth.to(1)});
    invoiceNumber_->renumber();
    number_->setFocus();
  }

  bool Save() override {
    Transaction transaction{session()};
    Form::Save();
    if (!branch_.eof()) {
      const qint64 number = branch_[Filialen::fil_nr];
      if (number < 1) throw Refusal("Bitte eine Filialnummer eingeben.");
      if (session().rows<Filialen>(Filialen::fil_nr == number).count() > 1) {
        throw Refusal(QString("Die Filialnummer %1 ist bereits vergeben.").arg(number));
      }
      prepareBranch(session(), number);
    }
    transaction.commit();
    return true;
  }

  bool isOwnBranch() const {
    return !branch_.isNew() && branch_.record().stored()[Filialen::fil_nr] == oSettings.ShopNumber;
  }

  void seek() {
    if (!settleChanges()) return;
    const bool chosen = popupedit(branch_, {{.caption = "Nr.", .field = Filialen::fil_nr},
                                            {.caption = "Titel", .field = Filialen::titel, .chars = 24},
                                            {.caption = "Name", .field = Filialen::name1, .chars = 28},
                                            {.caption = "Kurzname", .field = Filialen::kurzname}});
    if (chosen) invoiceNumber_->renumber();
  }

  /// Billing goes under the branch's own number and name until the user says otherwise.
  template <class V>
  TextBox* alsoFilling(Field<Filialen, V> field, Field<Filialen, V> billing) {
    return ui::edit(branch_, field)->onLeave([=, this] {
      if (!isOwnBranch() && !branch_.eof() && branch_.value(billing).isEmpty()) branch_.set(billing, branch_[field]);
    });
  }

  QWidget* ownBranchNote() {
    auto* settings = ui::button("cmdFirmendaten", "Firmendaten", [this] {
      DoForm(windows::defaults);
      branch_.requery();
    });
    auto* note = ui::lightPanel(ui::row({ui::picture("info-circle", 18),
                                         ui::label("Eigene Filialendaten können unter Firmendaten geändert werden !"),
                                         ui::stretch(), settings->primary()}));
    ui::visibleWhen(note, [this] { return isOwnBranch(); });
    return note;
  }

  QWidget* address() {
    const auto edit = [this](const FieldInfo& field) { return ui::edit(branch_, field); };
    return ui::group(
        "Filiale",
        ui::fields(
            {{"Nummer / Kurzname", ui::row({alsoFilling(Filialen::fil_nr, Filialen::abmit_nr)->keep(number_),
                                            alsoFilling(Filialen::kurzname, Filialen::abkurznam),
                                            ui::check(branch_, Filialen::outlet, " Outlet")})},
             {"Abrechnung mit", ui::row({edit(Filialen::abmit_nr)->onChange([this] { invoiceNumber_->renumber(); }),
                                         edit(Filialen::abkurznam)})},
             {"Titel", edit(Filialen::titel)->wide()},
             {"Name", edit(Filialen::name1)->wide()},
             {"", edit(Filialen::name2)->wide()},
             {"Straße", edit(Filialen::strasse)->wide()},
             {"Plz / Ort", new PostCodeAndTown(branch_, Filialen::plz, Filialen::ort)},
             {"Bundesland", ui::combo(branch_, Filialen::bl, federalStates())},
             {"Telefon", edit(Filialen::telefon)},
             {"Fax", edit(Filialen::fax)},
             {"E-Mail", edit(Filialen::email)->wide()},
             {"Umsatzziel",
              ui::row({edit(Filialen::sollbetr)->chars(12), "oder Prozent", edit(Filialen::sollproz)->chars(6)})}}));
  }

  QWidget* banks() {
    const auto line = [this](const char* caption,
                             Field<Filialen, QString> BankAccount::*field) -> std::vector<ui::Item> {
      return {caption, ui::edit(branch_, firstAccount.*field)->chars(22),
              ui::edit(branch_, secondAccount.*field)->chars(22)};
    };
    return ui::group(
        "Bankverbindungen",
        ui::table({line("Bank", &BankAccount::bank), line("IBAN", &BankAccount::iban), line("BIC", &BankAccount::bic),
                   line("Bankleitzahl", &BankAccount::bankCode), line("Kontonummer", &BankAccount::number)}));
  }

  QWidget* numbers() {
    const auto edit = [this](const FieldInfo& field, const char* tip) { return ui::edit(branch_, field)->tip(tip); };
    return ui::group("Kennnummern",
                     ui::fields({{"UID-Nummer", edit(Filialen::atunr, "ATU Nummer")->chars(15)},
                                 {"DVR-Nummer", edit(Filialen::dvrnr, "Datenverarbeitungsregisternummer")},
                                 {"HV-Vertragspartnernummer",
                                  ui::row({edit(Filialen::vpnr, "HV-Vertragspartnernummer für Brille"),
                                           edit(Filialen::vpnr2, "HV-Vertragspartnernummer für Linse"),
                                           edit(Filialen::vpnr3, "HV-Vertragspartnernummer für Hörgerät")})},
                                 {"HV-Adresscode", edit(Filialen::vpadr, "HV-Adreßcode")},
                                 {"IK-Nummer", edit(Filialen::iknr, "IK Nummer nur für Deutschland")}}));
  }

  Cursor<Filialen> branch_;
  InvoiceNumberPanel* invoiceNumber_;
  TextBox* number_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(BranchWindow, windows::filialen);
