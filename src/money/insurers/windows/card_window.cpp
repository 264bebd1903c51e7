/*
 * Builds a modal entry form over one KaAb record. The constructor settles which cursor to work on,
 * loads the country list and binds the controls to columns through that cursor, so the window
 * keeps no copy of the entries in fields of its own. It joins the session handed over in the
 * arguments instead of working apart from the caller. On closing, tsclose() first brings in what
 * is still being typed and then lets the window go.
 */
#include "data/tables/customers/country.h"
#include "data/tables/insurers/ka_ab.h"
#include "frame/contracts/insurers.h"
#include "frame/controls/date_range.h"
#include "frame/form.h"

namespace money {
namespace {

/// The European health-insurance card of the caller's claim. It works on the caller's record, whose save or revert
/// keeps or drops what is entered here.
class CardWindow : public Form {
 public:
  // An open claim in the arguments gives the cursor its record. Without one the window selects
  // KaAb from its own session, so that the controls below still have a cursor to bind to.
  explicit CardWindow(const windows::ClaimCardArguments& arguments)
      : Form({.name = "wEkVk",
              .caption = "Europäsche Krankenversicherungskarte (EKVK)",
              .headline = "Europäische Krankenversicherungskarte",
              .modal = true,
              .joins = arguments.session}),
        claim_(arguments.claim.isOpen() ? Cursor<KaAb>(arguments.claim) : session().fileselect<KaAb>()) {
    // The three-letter code is both the stored value and the visible text; the country name and
    // the two-letter code are just extra columns of the list.
    Choices countries;
    for (const auto& row : session().rows<Countries>().all())
      countries.push_back(
          {row[Countries::isoa3], row[Countries::isoa3], {row[Countries::country], row[Countries::isoa2]}});
    // Shared builder for the plain text boxes. The box is made two characters wider than the text
    // it accepts: for a length of 20 it is 22 wide and takes 20. The limit has to be set
    // separately, since the width does not restrict typing.
    const auto text = [this](const FieldOf<QString>& field, const char* name, int length, const QString& tip) {
      auto* box = ui::edit(claim_, field)->named(name)->chars(length + 2)->tip(tip);
      box->setMaxLength(length);
      return box;
    };
    auto* country = ui::combo(claim_, KaAb::lkz, countries)->named("comboLkz")->tip("Länderkennzeichen");
    auto* state = ui::display(claim_, KaAb::estaat)
                      ->named("txtEstaat")
                      ->tip("Staatencode für EKVK (Europäsche Krankenkassenversicherung)");
    ui::setLocked(country, true);
    // Two of the codes, 111b and 111B, differ in case alone. A comparison that ignores case would
    // mix up two kinds of certificate.
    auto* kind = ui::combo(claim_, KaAb::eform,
                           {{"EKVK", "EKVK", {"bei Karte oder Ersatzformular"}},
                            {"111b", "111b", {"bei Formular E-111 bzw. E-111 Nachfolgeformular"}},
                            {"111B", "111B", {"bei Formular E-111B (nur füe Belgien)"}},
                            {"PASS", "PASS", {"bei UK-Reisepass"}}})
                     ->named("comboEform")
                     ->tip(
                         "Art der Anschpruchsbescheinigung\nEKVK -bei Karte oder Ersatzformular\n"
                         "111b -bei Formular E-111 bzw. E-111 Nachfolgeformular\n"
                         "111B -bei Formular E-111B, Anspruch ausschliesslich auf Behandlung in einem Krankenhaus "
                         "(nur Belgien)\nPASS -bei UK-Reisepass");
    auto* ends = ui::withCalendar(ui::edit(claim_, KaAb::eaend)->named("txtEaend"))
                     ->tip("Endedatum des Anspruches\nentsprechend der EKVK-Karte (Feld 9) oder dem E111-Formular");
    setContent(ui::column(
        {ui::group("Patient bzw. Karteinhaber",
                   ui::fields({{"Länderkennzeichen", country},
                               {"Staatencode", state},
                               {"EWR-Vers.Nr.", text(KaAb::evsnr, "txtEvsnr", 20,
                                                     "EWR-Versicherungsnummer des Patienten\nentsprechend der "
                                                     "EKVK-Karte (Feld 6) bzw. dem E111 Formular\nUK-Reisepassnummer "
                                                     "bei Patienten aus UK (bis 31.12.2005)")}})),
         ui::group("Weitere EKVK-Daten",
                   ui::fields({{"Institutioncode des\nzuständigen Trägers",
                                text(KaAb::eic, "txtEic", 10,
                                     "Instititioncode des zuständigen Trägers\nEKVK-Karte Feld 7, links vom "
                                     "Bindestrich, bzw. E111 Formular\nentfällt bei UK-Reisepass")},
                               {"Akronym des\nzuständigen Trägers",
                                text(KaAb::eakro, "txtEakro", 21,
                                     "Akronym des zuständigen Trägers\nEKVK-Karte Feld 7, rechts vom Bindestrich, bzw. "
                                     "E111 Formular\nentfällt bei UK-Reisepass")},
                               {"Kartennummer", text(KaAb::ekanr, "txtEkanr", 20,
                                                     "Kartennummer\nentsprechend der EKVK-Karte (Feld 8), entfällt bei "
                                                     "E111-Formular")},
                               {"Endedatum des\nAnspruches", ends},
                               {"Art der\nAnspruchs-\nbescheinigung", kind}}))}));
    setbuttons({{Cmd::Close, "speichern u. zurück", "zurück zur Eingabe"}});
  }

 private:
  // The release depends on commitTyping() succeeding. If it fails, the window stays open and the
  // user can correct the entry.
  void tsclose() override {
    if (commitTyping(*this)) Release();
  }

  // The controls made in the constructor are bound to this cursor, so it must be set in the
  // initialiser list, before the constructor body runs.
  Cursor<KaAb> claim_;
};

}  // namespace

REGISTER_WINDOW(CardWindow, windows::ekvk);

}  // namespace money
