/*
 * Edits insurer claims through one KaAb cursor: either the claims of one order, switched by tabs,
 * or a desk selection, stepped and searched by buttons; isDirect() tells which. Init() finds or
 * creates the claim, then calls buildTabs() and load(), and the methods that move the cursor later
 * call load() again so that marks, pages and positions match the new row. Controls write into the
 * cursor's record, Save() stores it together with the positions' long texts in one transaction,
 * and result() forms the caller's answer.
 */
#include <QTabBar>

#include "core/clock.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/tables/customers/country.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/insurers/kadress.h"
#include "data/tables/insurers/tarif.h"
#include "frame/access/access.h"
#include "frame/contracts/insurers.h"
#include "frame/controls/date_range.h"
#include "frame/dialogs/insurer_menu.h"
#include "frame/dialogs/pick_list.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "money/insurers/rules/billing_run.h"
#include "money/insurers/rules/order_claims.h"
#include "money/insurers/windows/claim_person_panel.h"
#include "money/insurers/windows/claim_positions_panel.h"
#include "money/insurers/windows/claim_seek.h"

namespace money {
namespace {

const QColor newClaimColour(198, 226, 255);
const QColor storedClaimColour(255, 255, 164);
const QString noClaimTab = "keine KK-Daten vorhanden";

// Chosen by the subclass at construction; it decides the window name, the insurer tariffs, the
// country box, the card row and the billing page.
enum class Variant { Germany, AustriaItaly };

/// One claim of an order, or one claim of the claims desk: insurer, persons, prescription and the positions that are
/// billed. From the desktop it shows the order's claims as tabs and creates the first one; the prescription claim's
/// shares go back to the order.
class ClaimWindow : public Dialog<windows::ClaimResult> {
 public:
  ClaimWindow(const windows::ClaimArguments& arguments, Variant variant)
      : Dialog({.name = variant == Variant::Germany ? "wCustKk_d" : "wCustKK",
                .caption = "KK-Kundendaten",
                .size = {1280, 700}}),
        arguments_(arguments),
        variant_(variant),
        claims_(session().fileselect<KaAb>()),
        shopNumber_(int(oSettings.ShopNumber)) {
    // The inherited Form operations used below, such as Prior, Next, AddNew and Save, are meant to
    // work on this cursor, so it is set before anything else.
    setMainTable(claims_);
    if (isDirect()) {
      // The desk's selection, so that the form steps and searches through the claims the desk lists; the claim it
      // opens on belongs to it even when the desk made it outside the filter, as a new claim of this year.
      claims_.setFilter(arguments.ka_ab_id == 0 ? arguments.selection
                                                : arguments.selection || KaAb::ka_ab_id == arguments.ka_ab_id);
      // An empty sort order is not passed on, which leaves the cursor in the order it has.
      if (!arguments.sortOrder.empty()) claims_.sortBy(arguments.sortOrder);
    } else {
      // With this filter an empty cursor means that the order has no claim yet, which is what
      // Init() tests before creating one.
      claims_.setFilter(KaAb::lf_nr == arguments.order.lf_nr);
    }
    // The panel gets the order kind and the preset flag as functions, because both can change
    // while the window is open. takePresets hands the flag over once: std::exchange returns the
    // old value and leaves false, so a second call doesn't add the presets again.
    positions_ = new ClaimPositionsPanel({.session = &session(),
                                          .claim = claims_,
                                          .kind = [this] { return orderKind(); },
                                          .takePresets = [this] { return std::exchange(addPresets_, false); },
                                          .insurerTariffs = variant == Variant::AustriaItaly});
    tabs_ = new QTabBar;
    tabs_->setObjectName("pgfKKOrders");
    ui::shownIf(tabs_, !isDirect());
    // Listens to the click and not to a change of the current tab, so the setCurrentIndex() calls
    // in buildTabs() don't come back into tabClicked().
    QObject::connect(tabs_, &QTabBar::tabBarClicked, tabs_, [this](int tab) { tabClicked(tab); });
    // The editable boxes are gathered in one widget, so a single condition can lock them together.
    QWidget* claim = ui::column({ui::row({claimBox(), insurerBox(), ui::grow(personsBox())}, 12),
                                 ui::row({extraBox(), ui::grow(positions_)}, 12)});
    // What went to the insurer stays as it went; the claim is read until its billing is taken back.
    ui::editableWhen(claim, [this] { return claims_.eof() || !isBilled(claims_.record()); });
    // The tabs, the card row and the billing note stay outside the lockable widget, so the user
    // can still switch from a billed claim to another one.
    setContent(ui::column({ui::row({tabs_, ui::stretch(), cardBox()}), billedNote(), claim}));
    std::vector<BarButton> buttons{
        {Cmd::Delete, "Satz löschen", "löscht den aktuellen Datensatz", [this] { lts02(); }}};
    // An order's claims are reached by their tabs, so these three buttons exist for the desk
    // alone.
    if (isDirect()) {
      buttons.push_back({Cmd::Prior, "voriger", "voriger Datensatz", [this] { step(&Form::Prior); }});
      buttons.push_back({Cmd::Next, "nächster", "nächster Datensatz", [this] { step(&Form::Next); }});
      buttons.push_back({Cmd::Seek, "suchen", "in der Auswahl nach Namen suchen", [this] { Seek(); }});
    }
    buttons.insert(buttons.end(), {{Cmd::Save, "Speichern", "Speichern"},
                                   {Cmd::SaveBack, "speichern und zurück", "speichern"},
                                   {Cmd::Close, "Schließen", "Schließen"}});
    setbuttons(buttons);
  }

 private:
  // No order in the arguments means the claims desk opened the window. This one test separates the
  // two modes throughout the class.
  bool isDirect() const { return !arguments_.order; }
  // The order knows its kind; a desk claim has just its form number, from which the kind is worked
  // out.
  OrderKind orderKind() const {
    if (!isDirect()) return arguments_.order.kind;
    const int form = int(claims_[KaAb::formular]);
    // Form numbers repeat the kinds in steps of three: form 5 gives (5 - 1) % 3 + 1 = 2, form 10
    // gives 9 % 3 + 1 = 1. A form below 1 counts as kind 1, which also keeps the remainder from
    // going negative.
    return OrderKind(form < 1 ? 1 : (form - 1) % 3 + 1);
  }

  // Settles on a current claim first, because buildTabs() marks the tab of the current record and
  // load() reads its fields.
  bool Init() override {
    if (isDirect()) {
      // A key of 0 or one that can't be found opens the first claim of the selection.
      if (arguments_.ka_ab_id == 0 || !claims_.locate(KaAb::ka_ab_id == arguments_.ka_ab_id)) claims_.first();
      positions_->setTariffButtonColour(storedClaimColour);
    } else if (claims_.isEmpty()) {
      // Raised before the positions are loaded, so the panel finds the flag set when it asks
      // through takePresets.
      addPresets_ = orderKind() == OrderKind::HearingAids;
      AddNew();
      positions_->setTariffButtonColour(newClaimColour);
    } else {
      positions_->setTariffButtonColour(storedClaimColour);
    }
    buildTabs();
    load();
    return true;
  }

  QWidget* billedNote() {
    auto* note = ui::label({}, Label::Look::Note)->named("lblAbgerechnet");
    note->setWordWrap(true);
    ui::track(note, [this, note] {
      // The end-of-cursor test comes first, since without a current claim there is no record to
      // judge.
      const bool billed = !claims_.eof() && isBilled(claims_.record());
      note->setText(billed ? billedClaimNote(claims_[KaAb::rechnr]) : QString());
      ui::shownIf(note, billed);
    });
    return note;
  }

  // The claim data

  QWidget* claimBox() {
    Choices branches;
    // Branches without a short name are left out, as the list would have nothing to show for them.
    for (const auto& branch : session().rows<Filialen>(Filialen::kurzname.isFilled()).orderBy({Filialen::fil_nr}).all())
      branches.push_back({branch[Filialen::fil_nr], branch[Filialen::kurzname]});
    // Both bounds are allowed, so 0 and 10 pass while -1 and 11 are refused with the message.
    auto* form = ui::edit(claims_, KaAb::formular)->named("spiFormular")->chars(3)->validate([](const Value& value) {
      if (value.toInt() < 0 || value.toInt() > 10) throw Refusal("Das Formular ist eine Zahl von 0 bis 10.");
      return value;
    });
    // The form number decides the page, the marks and, at the desk, the order kind, so a new
    // number needs a full load().
    form->onChange([this] { load(); });
    // The year follows the date, as claims are sorted and selected by year elsewhere. A cleared or
    // invalid date leaves the year as it was.
    auto* date = ui::withCalendar(ui::edit(claims_, KaAb::datum)->named("txtDatum"))->onChange([this] {
      if (claims_[KaAb::datum].isValid()) claims_.set(KaAb::jahr, claims_[KaAb::datum].year());
    });
    auto* period = ui::combo(claims_, KaAb::monat, billingPeriods())->named("comboMonat");
    auto* status = ui::combo(claims_, KaAb::status, statuses())->named("comboStatus");
    auto* voucher = ui::combopop(claims_, KaAb::scheinart, Popdat::scheinart)->named("comboScheinArt");
    std::vector<ui::Captioned> lines{
        {"Filiale", ui::combo(claims_, KaAb::filiale, branches)->named("comboFiliale")},
        {"Formular", form},
        {"Abrechnungsmonat", period},
        {"Datum", date},
        {"Yol Status", status},
        {"Status", ui::edit(claims_, KaAb::status)->named("txtVerstat")->chars(6)->tip("Versicherungsstatus")},
        {"Scheinart", voucher},
        {"Rech.Nr.", ui::display(claims_, KaAb::rechnr)->named("txtRechNr")}};
    return ui::group("KK-Daten", ui::fields(lines));
  }
  Choices statuses() const {
    Choices choices;
    for (const auto& row : session().rows<Popdat>(Popdat::kkstatus.isFilled()).all()) {
      if (row[Popdat::kkstatus].trimmed() == "KVR") continue;
      // Text and code are shown together, and the code is what gets stored. The trim removes the
      // leading blank when the text is empty, so the code stands alone.
      choices.push_back({row[Popdat::kkstatus], (row[Popdat::statustext] + " " + row[Popdat::kkstatus]).trimmed()});
    }
    return choices;
  }

  QWidget* insurerBox() {
    // Accepts a name or an insurer number. Text that isn't a number converts to 0 and stays as
    // typed; a number found in Kadress is replaced by that insurer's name, and an unknown one
    // stays. The positions are reloaded in each case.
    auto* kasse = ui::edit(claims_, KaAb::kasse)->named("txtKasse")->chars(20)->onChange([this] {
      const qint64 number = claims_[KaAb::kasse].trimmed().toLongLong();
      const auto found = number > 0 ? session().find<Kadress>(Kadress::kr_nr == number) : std::nullopt;
      if (found) claims_.set(KaAb::kasse, (*found)[Kadress::kasse].trimmed());
      positions_->load();
    });
    // The number leads here: when Kadress knows it, the trimmed number and the insurer's name are
    // set together so that the two fields agree. If it is empty or unknown, the name is not
    // touched.
    auto* number = ui::edit(claims_, KaAb::gruppe)->named("txtKassnum")->chars(12)->onChange([this] {
      const QString typed = claims_[KaAb::gruppe].trimmed();
      const auto found = typed.isEmpty() ? std::nullopt : session().find<Kadress>(Kadress::kr_nr == typed.toLongLong());
      if (found) claims_.set(KaAb::gruppe, typed).set(KaAb::kasse, (*found)[Kadress::kasse].trimmed());
      positions_->load();
    });
    auto* menu = ui::button("Tscommandbutton1", " S-Kasse >", [this] { insurerMenu(); });
    auto* self = ui::check(claims_, KaAb::selbsver, "Selbstversichert");
    std::vector<ui::Captioned> lines{{"Kasse", kasse}, {"KK-Nr.", number}, {"", menu}, {"", self}};
    if (variant_ == Variant::AustriaItaly) lines.push_back({"Land", countryBox()});
    return ui::group("Krankenkasse", ui::fields(lines));
  }
  /// The European card and the estimate, in Austria and Italy.
  QWidget* cardBox() {
    // The German window has no such row, so estimate_ stays null there and result() has to test it
    // before use.
    if (variant_ != Variant::AustriaItaly) return nullptr;
    auto* card = ui::button("cmdEkvk", "Europäsche Krankenversicherungskarte (EKVK)", [this] {
      DoForm(windows::ekvk, {&session(), claims_});
    });
    return ui::row({card, ui::checkInput("chkKostenvoranschlag", "Kostenvoranschlag drucken")->keep(estimate_)});
  }
  QWidget* countryBox() {
    Choices countries;
    for (const auto& row : session().rows<Countries>().all())
      countries.push_back({row[Countries::isoa3], row[Countries::country], {row[Countries::isoa2]}});
    // The choice stores the three-letter code in lkz, and the two-letter code is looked up for
    // estaat: AUT gives AT. A code that isn't in the table empties estaat, so no code of an
    // earlier country is left behind.
    return ui::combo(claims_, KaAb::lkz, countries)->named("comboLkz")->chars(12)->onChange([this] {
      const auto found = session().find<Countries>(Countries::isoa3 == claims_[KaAb::lkz]);
      claims_.set(KaAb::estaat, found ? (*found)[Countries::isoa2] : QString());
    });
  }
  // Built anew at each click, with one submenu for each distinct artcode. The callback sets name
  // and number in one go, so neither lookup from the text boxes is needed.
  void insurerMenu() {
    Menu kinds;
    for (const QString& code : session().rows<Kadress>(Kadress::artcode.isFilled()).distinct(Kadress::artcode)) {
      kinds.push_back(submenu(code, utilitypop(session(), code, [this](const QString& kasse, const QString& kassnum) {
                                claims_.set(KaAb::kasse, kasse).set(KaAb::gruppe, kassnum.trimmed());
                                positions_->load();
                              })));
    }
    popup(kinds);
  }

  QWidget* personsBox() {
    QStringList salutations;
    for (const auto& row : session().rows<Popdat>(Popdat::anrede.isFilled()).all()) salutations << row[Popdat::anrede];
    auto* insured = new ClaimPersonPanel(claims_, insuredPerson, salutations);
    auto* main = new ClaimPersonPanel(claims_, mainInsuredPerson, salutations);
    // Someone insured in their own right has no separate main insured person, so the second panel
    // is open only while selbsver is off.
    ui::enabledWhen(main, [this] { return !claims_.eof() && !claims_[KaAb::selbsver]; });
    return ui::row({ui::group("Versicherter", insured), ui::group("Hauptversicherter", main)}, 12);
  }

  // Dioptres and remark

  QWidget* extraBox() {
    // Makes one dioptre box. The flag says whether it belongs to the distance or the near block,
    // so that a change sets the mark of its own block.
    const auto dioptre = [this](const FieldOf<Decimal>& field, const char* name, bool distance) {
      return ui::edit(claims_, field)->named(name)->chars(7)->withSign()->onChange([this, distance] {
        forceMark(distance);
      });
    };
    // There is one addition field, kaaddwr, in the right eye's row; the left row ends in an empty
    // cell to keep the columns aligned.
    auto* distance = ui::table(
        {{{}, "sph", "cyl", "add"},
         {"rechts", dioptre(KaAb::kafspwr, "txtKaFspWr", true), dioptre(KaAb::kafzlwr, "txtKaFzlWr", true),
          dioptre(KaAb::kaaddwr, "txtKaAddWr", true)},
         {"links", dioptre(KaAb::kafspwl, "txtKaFspWl", true), dioptre(KaAb::kafzlwl, "txtKaFzlWl", true), {}}});
    auto* near = ui::table(
        {{{}, "sph", "cyl"},
         {"rechts", dioptre(KaAb::kanspwr, "txtKaNspWr", false), dioptre(KaAb::kanzlwr, "txtKaNzlWr", false)},
         {"links", dioptre(KaAb::kanspwl, "txtKaNspWl", false), dioptre(KaAb::kanzlwl, "txtKaNzlWl", false)}});
    auto* dioptres = ui::column({ui::row({markBox(true), distance}), ui::row({markBox(false), near}), ui::stretch()});
    auto* remark = ui::combopop(claims_, KaAb::kkbem, Popdat::kkbem)->named("comboKkBem")->wide();
    // The remarks depend on the current claim's form number, so the list comes from remarks() and
    // isn't filled once at construction.
    remark->fetching([this] { return remarks(); });
    // load() addresses these pages by place: 0 for the dioptres, 1 for the remark. A new page
    // belongs behind them, as the billing page is.
    std::vector<ui::Captioned> pages{{"Dioptrien", dioptres}, {"Bemerkung", ui::column({remark, ui::stretch()})}};
    if (variant_ == Variant::AustriaItaly) pages.push_back({"Abrechnung", billingPage()});
    pages_ = ui::pages(pages);
    pages_->setObjectName("pgfZusatzdaten");
    return ui::group("Zusatzdaten", pages_);
  }
  /// What the Austrian billing file carries besides the positions.
  QWidget* billingPage() {
    // The discount enters the claim's amounts, so they are written again at once and not just when
    // saving.
    auto* discount = ui::edit(claims_, KaAb::rabproz)->named("txtRabProz")->chars(4)->onChange([this] {
      positions_->writeAmounts();
    });
    return ui::column(
        {ui::fields({{"VO-Datum", ui::withCalendar(ui::edit(claims_, KaAb::vodatum)->named("txtVodatum"))},
                     {"Abgabedatum", ui::withCalendar(ui::edit(claims_, KaAb::abgabdat)->named("txtAbgabdat"))},
                     {"VP-Nr. Arzt", ui::edit(claims_, KaAb::vpnrarzt)->named("txtVpnrArzt")},
                     {"Bewilligungsnr.", ui::edit(claims_, KaAb::bewnr)->named("txtBewNr")},
                     {"Kostenstelle", ui::row({ui::edit(claims_, KaAb::reha1)->named("txtReha1")->chars(5),
                                               ui::edit(claims_, KaAb::reha2)->named("txtReha2")->chars(5)})},
                     {"Rabatt %", ui::row({discount, ui::display(claims_, KaAb::rabbetrag)->named("txtRabBetrag")})},
                     {"Aufzahlung 1", ui::edit(claims_, KaAb::aufzahl01)->named("txtAufzahl01")},
                     {"Aufzahlung 2", ui::edit(claims_, KaAb::aufzahl02)->named("txtAufzahl02")},
                     {"", ui::check(claims_, KaAb::vorz, "Gutschrift (negativ)")}}),
         presetsNote(), ui::stretch()});
  }
  /// The choices of the spectacle presets that this claim starts from.
  QWidget* presetsNote() const {
    // A claim opened without presets gets no note.
    if (!arguments_.presets) return nullptr;
    const windows::ClaimPresets& p = *arguments_.presets;
    QStringList chosen;
    // The choice counts from 1 and the list from 0: gnClWelch 2 reads index 1 and gives "65".
    // QStringList::value() answers an empty string for a place outside the list, where operator[]
    // would not be allowed.
    if (p.glCrJaNein) chosen << "Kunstofftarif " + QStringList{"60", "65", "EJH"}.value(p.gnClWelch - 1);
    if (p.glhochbrech) chosen << "höherbrechend";
    if (p.glF36JaNein) chosen << "Kinderfassung";
    if (p.glBifTarif) chosen << "Bifokal";
    if (p.glTriTarif) chosen << "Trifokal";
    if (p.glSbJaNein) chosen << "Selbstbehalt";
    chosen << QString("%1 Brille(n), %2 Fassung(en)").arg(p.gnBrillAnz).arg(p.gnFassAnz);
    auto* note = ui::label("Kassenvorgaben: " + chosen.join(", "), Label::Look::Note);
    note->setWordWrap(true);
    return note;
  }
  // Offers the remarks whose art equals the claim's form number, so the same text can be on offer
  // for one form and missing for another.
  Choices remarks() const {
    Choices choices;
    for (const auto& row : session().rows<Popdat>(Popdat::kkbem.isFilled()).all())
      if (row[Popdat::art] == claims_[KaAb::formular]) choices.push_back({row[Popdat::kkbem], row[Popdat::kkbem]});
    return choices;
  }
  // Sphere and cylinder of both eyes decide; one value other than 0 is enough, and a negative one
  // counts too. The addition is not looked at.
  bool hasValues(bool distance) const {
    const auto fields = distance ? std::array{KaAb::kafspwr, KaAb::kafzlwr, KaAb::kafspwl, KaAb::kafzlwl}
                                 : std::array{KaAb::kanspwr, KaAb::kanzlwr, KaAb::kanspwl, KaAb::kanzlwl};
    return std::ranges::any_of(fields, [this](const auto& field) { return claims_[field] != 0; });
  }
  // The two blocks keep their marks in separate fields with separate letters, so markField() and
  // markOf() have to be called with the same flag.
  Field<KaAb, QString> markField(bool distance) const { return distance ? KaAb::kaferne : KaAb::kanahe; }
  QString markOf(bool distance) const { return distance ? "F" : "N"; }
  CheckBox* markBox(bool distance) {
    auto* box = ui::checkInput(distance ? "chkFerne" : "chkNaehe", distance ? "Ferne" : "Nähe");
    box->onChange(
        [this, box, distance] { claims_.set(markField(distance), box->isChecked() ? markOf(distance) : ""); });
    // While the block has values the mark can't be taken off by hand, matching forceMark(), which
    // would set it again.
    box->enabledWhen([this, distance] { return !claims_.eof() && !hasValues(distance); });
    // Reads the mark back from the record, so the box follows a change of claim and a mark set by
    // forceMark(). The trim is there for a field padded with blanks.
    ui::track(box,
              [this, box, distance] { box->setValue(claims_[markField(distance)].trimmed() == markOf(distance)); });
    return box;
  }
  /// A block with values is always claimed.
  void forceMark(bool distance) {
    // Writes just when the mark is empty, so a claim that already has one isn't marked as changed
    // by being shown.
    if (!claims_.eof() && hasValues(distance) && claims_[markField(distance)].trimmed().isEmpty())
      claims_.set(markField(distance), markOf(distance));
  }

  // Claims and tabs

  /// The previous or next claim of the desk's selection, after the save question.
  void step(FileResult (Form::*move)()) {
    if (!commitTyping(*this)) return;
    // Any other result leaves the screen as it is, for instance when there was no move.
    if ((this->*move)() == FileResult::FILE_OK) load();
  }
  /// A claim of the desk's selection by the insured person's name.
  void Seek() {
    // Two gates, in this order: typing that can't be committed stops the search before the
    // question about changes is asked.
    if (!commitTyping(*this) || !settleChanges()) return;
    const auto chosen = seekClaim(session(), arguments_.selection);
    if (chosen) claims_.locate(KaAb::ka_ab_id == *chosen);
    // After a cancel the cursor may stand at its end; going to the first claim gives load() a row
    // to show.
    if (!chosen && claims_.eof()) claims_.first();
    load();
  }

  // Brings everything outside the bound fields in line with the current claim. Called after a
  // move, a save, a restore or a new form number; discard is passed on to the positions panel, and
  // Restore() is the caller that sets it.
  void load(bool discard = false) {
    // Form 3 works without the dioptre page, so its claims get no distance or near mark.
    if (!claims_.eof() && claims_[KaAb::formular] != 3) {
      forceMark(true);
      forceMark(false);
    }
    // Form 3 opens on the remark with the dioptre page disabled; the other forms open on the
    // dioptres.
    pages_->setCurrentIndex(claims_[KaAb::formular] == 3 ? 1 : 0);
    pages_->setTabEnabled(0, claims_[KaAb::formular] != 3);
    positions_->load(discard);
  }

  void AddNew() override {
    if (isDirect()) {
      // The claim on screen is copied before Form::AddNew() makes the new record current;
      // afterwards its insurer, period, form and branch could no longer be read from the cursor.
      const Record shown = claims_.record();
      Form::AddNew();
      for (const FieldInfo& field :
           {FieldInfo(KaAb::kasse), FieldInfo(KaAb::monat), FieldInfo(KaAb::formular), FieldInfo(KaAb::filiale)})
        claims_.setValue(field, shown.value(field));
      claims_.set(KaAb::datum, today()).set(KaAb::selbsver, true);
      claims_.set(KaAb::status, firstListEntry(session(), Popdat::kkstatus));
      claims_.set(KaAb::scheinart, firstListEntry(session(), Popdat::scheinart));
      return;
    }
    // For an order the whole record comes from newOrderClaim(), so nothing is taken over from a
    // claim shown before.
    claims_.append(newOrderClaim(session(), arguments_.kd_nr, arguments_.order, shopNumber_));
    // The deductible chosen in the presets, for one pair or for two.
    if (arguments_.presets && arguments_.presets->gnSb != 6)
      claims_.set(KaAb::sb, int(arguments_.presets->gnSb == 2 ? Deductible::TwoAids : Deductible::OneAid));
  }

  /// The order's claims as tabs, newest first.
  void buildTabs() {
    if (isDirect()) return;
    // Kept as a member because the tab's number is the index into this list; tabClicked() and
    // isPrescriptionClaim() rely on both having the same order.
    shownTabs_ = claimTabsOf(claims_.records());
    while (tabs_->count() > 0) tabs_->removeTab(0);
    for (const Record& claim : shownTabs_) tabs_->addTab(claim.value(KaAb::datum).toDate().toString("dd.MM.yyyy"));
    // This tab has no entry in shownTabs_. A click on it is tab 0 against a size of 0, so
    // tabClicked() ignores it.
    if (shownTabs_.empty()) tabs_->addTab(noClaimTab);
    const auto current =
        std::ranges::find_if(shownTabs_, [this](const Record& claim) { return claim.recno() == claims_.recno(); });
    // If the current record isn't in the list, the first tab is marked.
    tabs_->setCurrentIndex(current == shownTabs_.end() ? 0 : int(current - shownTabs_.begin()));
  }
  void tabClicked(int tab) {
    // Qt reports -1 for a click beside the tabs. The size test covers the placeholder tab, and a
    // click on the current claim would reload it for nothing.
    if (tab < 0 || tab >= int(shownTabs_.size()) || shownTabs_[tab].recno() == claims_.recno()) return;
    const int previous = tabs_->currentIndex();
    if (claims_.hasChanges() && AskToSave() == Answer::Cancel) {
      tabs_->setCurrentIndex(previous);
      return;
    }
    // The cursor moves first, since buildTabs() marks the tab of whichever record is current.
    claims_.go(shownTabs_[tab].recno());
    buildTabs();
    load();
  }
  // The order's oldest claim, provided it has the first voucher kind of the list. The tabs run
  // newest first, so the oldest is at the back: with claims of March and May, the one of March. A
  // desk claim never qualifies.
  bool isPrescriptionClaim() const {
    if (isDirect() || shownTabs_.empty() || shownTabs_.back().recno() != claims_.recno()) return false;
    return claims_[KaAb::scheinart].trimmed() == firstListEntry(session(), Popdat::scheinart).trimmed();
  }

  // Commits typing, writes the amounts, then stores. The order matters, as the amounts have to
  // include the last typed value and the record has to hold them when Form::Save() runs. With no
  // current claim there is nothing to store, which counts as success so that saving and leaving
  // still works.
  bool Save() override {
    if (claims_.eof()) return true;
    if (!commitTyping(*this)) return false;
    positions_->writeAmounts();
    // Taken before storing, while shownTabs_ still matches the record being saved; buildTabs()
    // replaces that list further down.
    const bool prescription = isPrescriptionClaim();
    const ClaimSums sums = positions_->sums();
    bool saved = false;
    storeOrShowStored(
        [&] {
          Transaction transaction{session()};
          // The claim is held inside the transaction and before the write, so holding, record and
          // long texts belong to one unit.
          holdClaimForChange(session(), claims_.record());
          // When Form::Save() refuses, the function leaves before the commit and saved stays
          // false, so the window remains open on the claim.
          if (!(saved = Form::Save())) return;
          positions_->storeLongTexts();
          transaction.commit();
        },
        [this] { showStored(); });
    if (!saved) return false;
    // Only the prescription claim's total and deductible go back to the order. Saving another
    // claim later leaves the pair noted here unchanged.
    if (prescription) orderShares_ = std::pair{sums.total(), sums.deductible};
    buildTabs();
    load();
    return true;
  }
  void Restore() override {
    Form::Restore();
    buildTabs();
    // Passes true so that the positions panel is told to discard, unlike a load() after a move or
    // a save.
    load(true);
  }
  /// What another workstation stored stands; what was typed here is given up.
  void showStored() {
    // The buffered typing is dropped before the requery, so the rows read again aren't covered by
    // the old edits; Restore() then refreshes tabs and positions.
    claims_.ftablerevert();
    claims_.requery();
    Restore();
  }

  // The order's claims are counted in the table and not in the cursor, so an unsaved new claim
  // doesn't count. A desk window reports 1 and its claim's key; an order window reports 0 as the
  // key.
  windows::ClaimResult result() const {
    const qint64 stored = isDirect() ? 1 : session().rows<KaAb>(KaAb::lf_nr == arguments_.order.lf_nr).count();
    return {.lnKKAnzahl = int(stored),
            .printsEstimate = estimate_ && estimate_->isChecked(),
            .orderShares = orderShares_,
            .ka_ab_id = isDirect() && !claims_.eof() ? qint64(claims_[KaAb::ka_ab_id]) : 0};
  }
  void tssaveback() override {
    // A refused save keeps the window open with what was typed.
    if (!Save()) return;
    informBriefly(INFSAVED_LOC, 800);
    finish(result());
  }
  void tsclose() override {
    claims_.ftablerevert();
    finish(result());
  }
  bool QueryUnload() override {
    if (!settleChanges()) return false;
    // Closing the window this way doesn't go through finish() here, so the answer is put into
    // uRetVal directly, after the changes are settled.
    uRetVal = result();
    return true;
  }
  void lts02() {
    if (claims_.eof() || !granted("delkrkasse")) return;
    // The default answer is No, so pressing Enter by habit doesn't delete.
    if (!confirm("Wollen Sie den aktuellen Datensatz wirklich löschen", YOL_LOC, Answer::No)) return;
    Transaction transaction{session()};
    // Holding and deletion share one transaction, and the hold comes first, before
    // newtabledelete() marks the row and newtableupdate() writes it.
    holdClaimForRemoval(session(), claims_.recno());
    claims_.newtabledelete();
    claims_.newtableupdate();
    transaction.commit();
    finish(result());
  }

  windows::ClaimArguments arguments_;
  Variant variant_;
  Cursor<KaAb> claims_;
  int shopNumber_;
  bool addPresets_ = false;
  ClaimPositionsPanel* positions_;
  QTabBar* tabs_;
  Pages* pages_ = nullptr;
  CheckBox* estimate_ = nullptr;
  // The claims behind the tabs, by tab number; empty at the desk.
  std::vector<Record> shownTabs_;
  // Empty until the prescription claim has been saved in this window, which tells the caller that
  // the order's shares have no new values.
  std::optional<std::pair<Decimal, Decimal>> orderShares_;
};

// REGISTER_WINDOW names a class per window and the arguments carry no variant, so each subclass
// supplies its own and adds nothing else.
class GermanClaimWindow : public ClaimWindow {
 public:
  explicit GermanClaimWindow(const windows::ClaimArguments& arguments) : ClaimWindow(arguments, Variant::Germany) {}
};
class AustrianClaimWindow : public ClaimWindow {
 public:
  explicit AustrianClaimWindow(const windows::ClaimArguments& arguments)
      : ClaimWindow(arguments, Variant::AustriaItaly) {}
};

windows::ClaimArguments sampleClaim() { return {100001, {OrderKind::Spectacles, 100009}, 0}; }

}  // namespace

REGISTER_WINDOW(GermanClaimWindow, windows::custkk_d, sampleClaim);
REGISTER_WINDOW(AustrianClaimWindow, windows::custkk, sampleClaim);

}  // namespace money
