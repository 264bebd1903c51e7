/*
 * Runs the desk on which claims are filtered, opened, changed and sent on to billing. The filter
 * controls are the source of the selection: filter() reads them, list() turns the result into sort
 * order and condition, and the grid shows what the shared cursor then holds. Actions work on the
 * row that cursor stands on, write through the session or another window, and requery so that the
 * grid shows the stored state. The row shown is also announced to other workstations by a lock,
 * renewed on each row change and released in Destroy().
 */
#include "core/messages.h"
#include "core/settings.h"
#include "core/variants.h"
#include "data/procedures/workstations.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/insurers/kadress.h"
#include "frame/access/access.h"
#include "frame/contracts/insurers.h"
#include "frame/controls/choices.h"
#include "frame/controls/date_range.h"
#include "frame/controls/grid.h"
#include "frame/controls/menu.h"
#include "frame/dialogs/prompts.h"
#include "frame/form.h"
#include "money/insurers/rules/billing_run.h"
#include "money/insurers/rules/claim_desk.h"
#include "money/insurers/windows/claim_seek.h"

namespace money {
namespace {

/// The insurer claims of the shop: a filtered list, the claim form, changes from the context menu, and the way to
/// the billing run, the insurers and the written billing files.
class ClaimDeskWindow : public Form {
 public:
  ClaimDeskWindow()
      : Form({.name = "wHauptFormKK", .caption = "Krankenkasse", .size = {1280, 680}, .right = "krkasse"}),
        claims_(session().fileselect<KaAb>()) {
    setMainTable(claims_);
    // The starting values here are repeated in restoreFilter(); change both together. Text filters
    // use an empty string for "all", numeric ones use 0, and the status starts at NOT, the claims
    // not yet billed.
    status_ = ui::comboInput("comboStatus", statuses())->withValue("NOT");
    period_ = ui::comboInput("comboMonat", withAll("Alle Zeiträume", billingPeriods()))->withValue(QString());
    year_ = ui::comboInput("comboJahr", years())->withValue(0);
    insurer_ = ui::comboInput("txtKasse", insurers())->withValue(QString())->tip("Krankenkasse auswählen");
    group_ = ui::comboInput("comboGruppe", groups())->withValue(QString());
    form_ = ui::comboInput("comboFormular", forms())->withValue(0);
    branch_ = ui::comboInput("comboFiliale", branches())->withValue(0);
    // The box starts without choices, because listNumbers() fills it once the billed status is
    // chosen. Its visibility follows the same status test as the one in list().
    number_ = ui::comboInput("comborechNr", {})->visibleWhen([this] { return filter().status == billedStatus; });
    byName_ = ui::checkInput("chknachname", "nach Namen");
    // The handlers are attached after all the boxes exist. list() reads every one of them through
    // filter(), so a handler that ran earlier would meet a pointer not yet set.
    for (ComboBox* box : {status_, period_, year_, insurer_, group_, form_, branch_, number_})
      box->onChange([this] { list(); });
    byName_->onChange([this] { list(); });
    auto* restore = ui::button("cmdFilterRestore", "Filter zurück", [this] { restoreFilter(); });
    auto* sorting = ui::button("cmdSort", "sortieren", [this] { sortMenu(); })->tip("zut Standard Ansicht");
    // Filtered before the grid is made, so that it reads its first rows once.
    list();
    grid_ = new Grid("grdka_ab", claims_, columns());
    grid_->setSortable()->setEmptyText("Keine Krankenkassendaten in dieser Auswahl")->onActivated([this] { edit(); });
    grid_->onRightClick([this](int) { contextMenu(); });
    grid_->onRowChanged([this] { announceClaim(); });
    setContent(ui::column({ui::row({ui::fields({{"Status", status_}, {"Zeitraum", period_}}),
                                    ui::fields({{"Jahr", year_}, {"Kasse", insurer_}}),
                                    ui::fields({{"Gruppe", group_}, {"Formular", form_}}),
                                    ui::fields({{"Filiale", branch_}, {"Rech.Nr.", number_}}),
                                    ui::column({byName_, restore}), ui::stretch(), sorting}),
                           ui::grow(grid_)}));
    // Used as the condition of the edit button, which needs a current row. Creating, billing and
    // searching work on an empty list too and carry no such condition.
    const auto hasClaim = [this] { return !claims_.eof(); };
    setbuttons({{Cmd::New, "neuen Datensatz", "Krankenkassendatensatz neu anlegen", [this] { create(); }},
                {Cmd::Lts01, "Bearbeiten", "Krankenkassendaten bearbeiten", [this] { edit(); }, "pencil", hasClaim},
                {Cmd::Lts02, "Abrechnen/Nachdrucken", "Abrechnen/Nachdrucken", [this] { bill(); }, "receipt"},
                {Cmd::Lts03, "suchen", "suchen nach Kundennamen", [this] { search(); }, "search"},
                {Cmd::Prior, "voriger", "zurück"},
                {Cmd::Next, "nächster", "vor"},
                {Cmd::Lts04, "Statistik", "Statistik", [] { DoForm(windows::statkk); }, "bar-chart"},
                {Cmd::Print, "drucken", "Druckmenü", [this] { DoForm(windows::reportskk, {conditionOf(filter())}); }},
                {Cmd::Menu, "Extras", "weitere Funktionen", [this] { extras(); }},
                {Cmd::Close, "schließen", "schließen"}});
  }

 private:
  bool Init() override {
    // The grid has found the first claim before it was told to announce one.
    announceClaim();
    return true;
  }
  void Destroy() override { releaseLock(session(), Lock::Claim); }
  // Claims can have been changed elsewhere while another window was in front, so the rows are read
  // again on return.
  void Activate() override { claims_.requery(); }
  /// The desk tells the other workstations which claim it shows; that refuses nobody.
  void announceClaim() { static_cast<void>(takeLock(session(), Lock::Claim, claims_[KaAb::ka_ab_id])); }

  // Takes the list by value, so the added entry does not reach the caller's choices. The context
  // menu uses billingPeriods() directly, since "all" is no value to write to a claim.
  static Choices withAll(const QString& all, Choices choices) {
    choices.insert(choices.begin(), {QString(), all});
    return choices;
  }
  // NOT and ALL are filter words placed ahead of the codes from Popdat. The context menu builds
  // its own list from Popdat, so these two cannot be written to a claim as a status. Trimming
  // removes the trailing blank where a code has no text.
  Choices statuses() const {
    Choices choices{{"NOT", "nicht abgerechnet"}, {"ALL", "Alle"}};
    for (const auto& row : session().rows<Popdat>(Popdat::kkstatus.isFilled()).all())
      choices.push_back({row[Popdat::kkstatus], (row[Popdat::kkstatus] + " " + row[Popdat::statustext]).trimmed()});
    return choices;
  }
  Choices years() const {
    Choices choices{{0, "Alle Jahre"}};
    for (const qint64 year : claimYears(session())) choices.push_back({year, QString::number(year)});
    return choices;
  }
  // The value is kasse, the same column the claim carries, while the insurer's name is an extra
  // column. Sorting starts with zeignummer and uses kasse among equal numbers.
  Choices insurers() const {
    Choices choices{{QString(), ALLBRILL_LOC}};
    for (const auto& insurer : session().rows<Kadress>().orderBy({Kadress::zeignummer, Kadress::kasse}).all())
      choices.push_back({insurer[Kadress::kasse], insurer[Kadress::kasse], {insurer[Kadress::name]}});
    return choices;
  }
  // The filter value is the first three characters, while the full group is displayed: "ABCD" is
  // listed as such but filters with "ABC".
  Choices groups() const {
    Choices choices{{QString(), "Alle Gruppen"}};
    for (const QString& group : session().rows<Popdat>(Popdat::kkversgr.isFilled()).distinct(Popdat::kkversgr))
      choices.push_back({group.left(3), group});
    return choices;
  }
  // The range 1 to 9 matches the clamp in contextMenu(); extend both together.
  static Choices forms() {
    Choices choices{{0, "Alle Formulare"}};
    for (int form = 1; form <= 9; ++form) choices.push_back({form, QString::number(form)});
    return choices;
  }
  Choices branches() const {
    Choices choices{{0, "Alle Filialen"}};
    for (const auto& branch : session().rows<Filialen>().orderBy({Filialen::fil_nr}).all())
      choices.push_back(
          {branch[Filialen::fil_nr], branch[Filialen::kurzname], {QString::number(branch[Filialen::fil_nr])}});
    return choices;
  }
  static std::vector<GridColumn> columns() {
    std::vector<GridColumn> columns{{.caption = "Filiale", .field = KaAb::filiale},
                                    {.caption = "Rech.Nr.", .field = KaAb::rechnr},
                                    {.caption = "Status", .field = KaAb::status},
                                    {.caption = "Kasse", .field = KaAb::kasse, .chars = 10},
                                    {.caption = "Gruppe", .field = KaAb::gruppe, .chars = 8},
                                    {.caption = "For.", .field = KaAb::formular},
                                    {.caption = "Zeitraum", .field = KaAb::monat, .chars = 12},
                                    {.caption = "VO-Dat.", .field = KaAb::vodatum},
                                    {.caption = "Datum", .field = KaAb::datum},
                                    {.caption = "Abg.Dat.", .field = KaAb::abgabdat},
                                    {.caption = "Jahr", .field = KaAb::jahr},
                                    {.caption = "Name", .field = KaAb::kaname, .chars = 14},
                                    {.caption = "Vorname", .field = KaAb::kavorname, .chars = 12}};
    // The caption number comes from the columns already present. Thirteen precede this loop, so
    // the first gets 13 - 12 = 1 and the last 18 - 12 = 6. Adding or removing a column above means
    // adjusting the 12.
    for (const auto field : {KaAb::pos_1, KaAb::pos_2, KaAb::pos_3, KaAb::pos_4, KaAb::pos_5, KaAb::pos_6})
      columns.push_back({.caption = QString("Pos %1").arg(columns.size() - 12), .field = field, .chars = 8});
    // The first entry names std::pair so that the element type can be deduced from it; the braced
    // entries after it are converted to that type.
    for (const auto& [caption, field] : {std::pair{"Netto", KaAb::ntto},
                                         {"Mwst", KaAb::mwst},
                                         {"Brutto", KaAb::btto},
                                         {"SB", KaAb::sbsum},
                                         {"Kassenl.", KaAb::za_betrag},
                                         {"Aufzahl 1", KaAb::aufzahl01},
                                         {"Aufzahl 2", KaAb::aufzahl02}})
      columns.push_back({.caption = caption, .field = field});
    return columns;
  }

  ClaimFilter filter() const {
    // The values are matched by position, so their order must follow the members of ClaimFilter.
    // Several neighbours have the same type, and a swap would compile without complaint.
    return {status_->value().toText(),     period_->value().toText(), int(year_->value().toInt()),
            insurer_->value().toText(),    group_->value().toText(),  int(form_->value().toInt()),
            int(branch_->value().toInt()), number_->value().toText()};
  }
  /// With a sort key from the sort menu, which lasts until the next rebuild.
  void list(std::optional<SortKey> sorted = std::nullopt) {
    const ClaimFilter shown = filter();
    // The invoice numbers are gathered just for the billed status, the one under which their box
    // is visible. This saves a query on other rebuilds.
    if (shown.status == billedStatus) listNumbers(shown);
    // A key from the menu replaces the whole default order instead of being put in front of it.
    // Without one, the order follows the filter and the "nach Namen" box.
    claims_.sortBy(sorted ? std::vector<SortKey>{*sorted} : orderOf(shown, byName_->value().toBool()));
    claims_.setFilter(conditionOf(shown));
  }
  // The filter comes in as a copy, so clearing rechnr stays local. With the chosen number left in,
  // the list would shrink to that number and no other could be picked.
  void listNumbers(ClaimFilter shown) {
    shown.rechnr.clear();
    QStringList numbers = session().rows<KaAb>(conditionOf(shown) && KaAb::rechnr.isFilled()).distinct(KaAb::rechnr);
    // Descending by text, so among numbers of equal length the highest comes first: 1043 before
    // 1042.
    std::ranges::sort(numbers, std::greater<>());
    Choices choices{{QString(), "Alle Rechnungen"}};
    for (const QString& number : numbers) choices.push_back({number, number});
    // The choice is read before the list is replaced, then set again if the number still occurs
    // under the other filters. Otherwise the box falls back to "Alle Rechnungen".
    const QString chosen = number_->value().toText();
    number_->setChoices(choices);
    number_->setValue(numbers.contains(chosen) ? chosen : QString());
  }
  void sortMenu() {
    Menu menu;
    // FieldInfo in the first tuple fixes a common type for the list, since the columns hold
    // different value types. Each action captures its field by value, because the loop variables
    // are gone when an entry is clicked.
    for (const auto& [ascending, descending, field] :
         {std::tuple{"Filiale aufsteigend", "Filiale absteigend", FieldInfo(KaAb::filiale)},
          {"Rech.Nr. aufsteigend", "Rech.Nr. absteigend", KaAb::rechnr},
          {"Status aufsteigend", "Status absteigend", KaAb::status},
          {"Kasse aufsteigend", "Kasse absteigend", KaAb::kasse},
          {"Formular aufsteigend", "Formular absteigend", KaAb::formular},
          {"Zeitraum aufsteigend", "Zeitraum absteigend", KaAb::monat},
          {"VO-DAt. aufsteigend", "VO-Dat. absteigend", KaAb::vodatum},
          {"Datum aufsteigend", "Datum BW absteigend", KaAb::datum},
          {"Abg. Datum aufsteigend", "Abg. Datum absteigend", KaAb::abgabdat},
          {"Jahr aufsteigend", "Jahr absteigend", KaAb::jahr},
          {"Name aufsteigend", "Name absteigend", KaAb::kaname}}) {
      menu.push_back({ascending, [this, field] { list(SortKey(field)); }});
      menu.push_back({descending, [this, field] { list(SortKey(field, true)); }});
    }
    popup(menu);
  }
  // Brings the controls back to the values given in the constructor. The closing list() runs
  // without a key, so an order chosen in the sort menu is dropped as well.
  void restoreFilter() {
    status_->setValue("NOT");
    for (ComboBox* box : {period_, insurer_, group_, number_}) box->setValue(QString());
    for (ComboBox* box : {year_, form_, branch_}) box->setValue(0);
    byName_->setValue(false);
    list();
  }

  // Hands the claim form the desk's selection, so that it can step through the same claims. The
  // order depends on the status alone; sorting by menu or by name is not passed on.
  windows::ClaimArguments claimArguments(qint64 ka_ab_id) const {
    return {.order = {},
            .ka_ab_id = ka_ab_id,
            .selection = conditionOf(filter()),
            .sortOrder = claimFormOrder(filter().status)};
  }
  // Austria and Italy use custkk, other countries custkk_d. The requery comes before locate(), so
  // that the search runs over the claims as the form left them.
  void openClaim(qint64 ka_ab_id) {
    const auto shown = DoFormRetVal(isCountry(Country::Austria, Country::Italy) ? windows::custkk : windows::custkk_d,
                                    claimArguments(ka_ab_id));
    claims_.requery();
    // The form may have stepped to another claim of the selection; the desk stands on it afterwards.
    if (shown && shown->ka_ab_id != 0) claims_.locate(KaAb::ka_ab_id == shown->ka_ab_id);
  }
  // The search gets the current condition, so it looks within the selection. search() below has no
  // such limit and must allow for a hit outside the filter.
  void seek() {
    const auto chosen = seekClaim(session(), conditionOf(filter()));
    if (chosen) claims_.locate(KaAb::ka_ab_id == *chosen);
    grid_->setFocus();
  }
  // The requery brings the new claim into the cursor before it is looked up. openClaim() gets the
  // id from the returned row and not from the cursor, which may stand on another claim if locate()
  // found nothing.
  void create() {
    const Row<KaAb> claim = newDeskClaim(session(), filter());
    claims_.requery();
    // A new claim can lie outside the filter (another year); the form opens on it all the same.
    claims_.locate(KaAb::ka_ab_id == claim[KaAb::ka_ab_id]);
    openClaim(claim[KaAb::ka_ab_id]);
  }
  void edit() {
    if (!claims_.eof()) openClaim(claims_[KaAb::ka_ab_id]);
  }
  // An id of 0 counts as no choice, just like a closed window. The search window gets no filter,
  // so its hit can be missing here; the user is then told to change the selection.
  void search() {
    const auto chosen = DoFormRetVal(windows::kassensearch, {});
    if (!chosen || chosen->ka_ab_id == 0) return;
    if (!claims_.locate(KaAb::ka_ab_id == chosen->ka_ab_id))
      inform(
          "Ihre Auswahl wurde in dieser Selektion nicht gefunden!\nÄndern Sie Ihre Selektion und versuchen Sie es "
          "nochmals!",
          "Info");
  }
  // The billing window starts with the insurer of the filter, or an empty text when all are shown.
  // Billing can alter the claims listed, hence the requery.
  void bill() {
    DoForm(windows::abrechkk, {filter().kasse});
    claims_.requery();
  }

  /// Writes one field of the current claim at once; one that a billed claim keeps is refused on such a claim.
  void change(const FieldInfo& field, const Value& value, bool keptWhenBilled = false) {
    // The new value is set on a record taken from the cursor and stored by update(). The check for
    // billed claims and the update share one transaction, and the check comes first, so a refused
    // change never reaches update().
    Record claim = claims_.record();
    claim.setValue(field, value);
    Transaction transaction{session()};
    if (keptWhenBilled) holdClaimForChange(session(), claim);
    session().update(claim);
    transaction.commit();
    claims_.requery();
  }
  // A whole invoice is identified by its number together with the billing branch, since different
  // billing branches can give the same number. A single claim needs just its id. Both calls read
  // the current row, so the requery has to come after them.
  void resetNumber(bool wholeInvoice) {
    const QString rechnr = claims_[KaAb::rechnr].trimmed();
    if (wholeInvoice) {
      resetInvoiceNumber(session(), rechnr, billingBranchOf(session(), claims_[KaAb::filiale]));
      claims_.requery();
      return;
    }
    resetClaimNumber(session(), claims_[KaAb::ka_ab_id]);
    claims_.requery();
  }
  // Without the right delkrkasse nothing happens. The hold for removal precedes the deletion
  // within the same transaction, so a claim that may not go is stopped before remove().
  void remove() {
    if (!granted("delkrkasse")) return;
    Transaction transaction{session()};
    holdClaimForRemoval(session(), claims_.record().recno());
    session().remove(claims_.record());
    transaction.commit();
    claims_.requery();
  }

  // The entries read and change the current claim, so an empty list gets no menu. A number made up
  // of blanks counts as none and disables both reset entries.
  void contextMenu() {
    if (claims_.eof()) return;
    const bool numbered = !claims_[KaAb::rechnr].trimmed().isEmpty();
    Menu statuses, periods, years, forms;
    // The code is copied into the action, as the row is gone by the time the entry is chosen.
    for (const auto& row : session().rows<Popdat>(Popdat::kkstatus.isFilled()).all())
      statuses.push_back({row[Popdat::kkstatus], [this, code = row[Popdat::kkstatus]] { change(KaAb::status, code); }});
    for (const Choice& period : billingPeriods())
      periods.push_back({period.value.toText(), [this, code = period.value] { change(KaAb::monat, code); }});
    // Offers ten years, the current one first: in 2024 the list runs from 2024 down to 2015.
    for (int year = today().year(); year > today().year() - 10; --year)
      years.push_back({QString::number(year), [this, year] { change(KaAb::jahr, year); }});
    // The stored form is forced into 1 to 9 before the alternatives are looked up: 0 is treated as
    // 1, and 12 as 9.
    const auto [first, second] = otherForms(std::clamp(int(claims_[KaAb::formular]), 1, 9));
    for (const int form : {first, second})
      // A billed claim's form is that of its invoice, whose file and printouts are made by form.
      forms.push_back({QString::number(form), [this, form] { change(KaAb::formular, form, true); }});
    // Status, period and year are written without the check for billed claims; the form entries
    // request it through the last argument of change().
    popup({{"Rechnungsnummer löschen!", [this] { resetNumber(false); }, numbered},
           {"Gesamte Rechnungsnummer " + claims_[KaAb::rechnr].trimmed() + " zurücksetzen!",
            [this] { resetNumber(true); }, numbered},
           {},
           {"Diesen Datensatz aus der KrKasse löschen!", [this] { remove(); }},
           {},
           submenu("Status ändern", statuses),
           submenu("Abrechnungszeitraum ändern auf", periods),
           submenu("Abrechnungsjahr ändern auf", years),
           submenu("Formular ändern auf", forms)});
  }

  void extras() {
    popup({{"Krankenkassen", [] { DoForm(windows::kassen); }},
           {"Rechnungsnummer rückgängig machen...", [this] { undo(); }},
           {"ELDA Daten ansehen", [] { DoForm(windows::eldashow); }},
           {"In der Auswahl nach Namen suchen", [this] { seek(); }},
           {"Filialdaten austauschen", [] { DoForm("eximpkk"); }}});
  }
  // The prompt is prefilled with the current claim's number, or left empty on an empty list.
  // Cancelling and a blank answer both end here. The number alone is not enough for the undo: a
  // claim carrying it must be found to supply the billing branch, and without one nothing is
  // undone.
  void undo() {
    const auto answered = DoFormRetVal(windows::abrechdel, {claims_.eof() ? QString() : claims_[KaAb::rechnr]});
    const QString rechnr = answered ? answered->rechnr : QString();
    if (rechnr.trimmed().isEmpty()) return;
    const std::optional<Row<KaAb>> claim = claimNumbered(rechnr.trimmed());
    if (!claim) return;
    undoInvoice(session(), rechnr, billingBranchOf(session(), (*claim)[KaAb::filiale]));
    claims_.requery();
  }
  /// A claim of the invoice, which names its billing branch: another billing branch may have given the same number.
  /// The claim that the undo was asked on where it carries the number, else one of this branch's billing branch.
  std::optional<Row<KaAb>> claimNumbered(const QString& rechnr) const {
    if (!claims_.eof() && claims_[KaAb::rechnr].trimmed() == rechnr) return claims_.row();
    const Rows<KaAb> numbered = session().rows<KaAb>(KaAb::rechnr == rechnr).all();
    // Billing branches are compared, not shop numbers, because one branch may bill for several. If
    // branches 3 and 5 are both billed by 1, a claim of branch 5 matches when the desk runs in
    // branch 3.
    const int own = billingBranchOf(session(), oSettings.ShopNumber);
    const auto ofOwn = std::ranges::find_if(
        numbered, [&](const Row<KaAb>& claim) { return billingBranchOf(session(), claim[KaAb::filiale]) == own; });
    if (ofOwn != numbered.end()) return *ofOwn;
    // With no match for the own billing branch, the first claim found decides, whatever its
    // branch. The result is empty when nobody carries the number.
    return numbered.empty() ? std::nullopt : std::optional(numbered.front());
  }

  // Grid, buttons and menus share this one cursor. Moving or requerying it therefore changes the
  // row the next action works on, so read what is needed from it beforehand.
  Cursor<KaAb> claims_;
  ComboBox* status_;
  ComboBox* period_;
  ComboBox* year_;
  ComboBox* insurer_;
  ComboBox* group_;
  ComboBox* form_;
  ComboBox* branch_;
  ComboBox* number_;
  CheckBox* byName_;
  // Created after the first list() call, so list() must not use it.
  Grid* grid_;
};

}  // namespace

REGISTER_WINDOW(ClaimDeskWindow, windows::wHauptFormKK);

}  // namespace money
