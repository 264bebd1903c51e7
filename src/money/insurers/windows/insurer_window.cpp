
/*
 * Edits the master data of the insurers: a list filtered by group on the left, and pages of input
 * fields on the right that are bound to a cursor. The fields normally follow the list's cursor,
 * but a new record may live in a second table, so they can be moved from one cursor to another,
 * and moving in the list or searching brings them back. Actions that leave the record, reorder or
 * update data first settle the pending changes and stop if that fails. After a bulk change the
 * list is queried again, because the changes bypass its cursor.
 */
#include "core/folder.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/variants.h"
#include "data/database.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/insurers/kadress_west.h"
#include "data/tables/insurers/tarif.h"
#include "frame/contracts/insurers.h"
#include "frame/controls/choices.h"
#include "frame/controls/grid.h"
#include "frame/controls/post_code.h"
#include "frame/dialogs/pick_list.h"
#include "frame/dialogs/progress.h"
#include "frame/dialogs/sort_dialog.h"
#include "frame/form.h"
#include "money/insurers/rules/insurer_updates.h"

namespace money {
namespace {

using K = Kadress;

/// The file names of the layouts in "reports\kasse" that begin with a stem, for the insurer's print forms.
QStringList layoutsLike(const QString& pattern) {
  QStringList names;
  // Without the folder the result is empty, and the combo boxes built from it simply have no
  // layouts to offer.
  const std::optional<Folder> layouts = templatesFolder().folder("kasse");
  for (const QString& file : layouts ? layouts->files({pattern}) : QStringList()) names << stemOf(file);
  return names;
}

/// The health insurers: their list by group, and the addresses, billing codes and print forms of one of them.
class InsurerWindow : public Form {
 public:
  InsurerWindow()
      : Form({.name = "WKASSEN", .caption = "Krankenkassendaten", .size = {1240, 660}, .right = "verkasse"}),
        insurer_(session().fileselect<Kadress>()) {
    setMainTable(insurer_);
    group_ = ui::comboInput("comboGruppen", groups())->withValue(QString())->tip("Kassengruppe");
    // The filter is built from the value of the combo box at the time of the change, so group_
    // must be set before the handler can run.
    group_->onChange([this] { insurer_.setFilter(filter()); });
    auto* groupOrder = ui::button("cmdGruppe", "Gruppe", [this] { sortGroups(); })->tip("Gruppe sortieren");
    auto* subOrder = ui::button("cmdUntergruppe", "Untergruppe", [this] { sortSubGroups(); })
                         ->tip("Untergruppe sortieren")
                         ->enabledWhen([this] { return !insurer_.eof(); });
    auto* list = new Grid(
        "lstSource", insurer_,
        {{.caption = "Name", .field = K::name, .chars = 18},
         {.caption = "Kasse", .value = [](const Record& row) { return Value(nameLines(row)); }, .stretch = true},
         {.caption = "Ort", .field = K::ort, .chars = 12}});
    // After a new record in the second table the fields still point there; choosing a row in the
    // list binds them to the list's insurer again.
    list->onRowChanged([this] { rebind(insurer_); });
    setContent(ui::row({ui::column({group_, ui::grow(list), ui::row({groupOrder, subOrder})}),
                        ui::grow(ui::pages({{"Adresse", address()},
                                            {"Rechnungsadresse", postalAddress()},
                                            {"Abrechnung", billing()},
                                            {"Ausdrucke festlegen", prints()}}),
                                 2)}));
    setbuttons({{Cmd::New, "neu", "neue Krankenkasse"},
                {Cmd::Prior, "voriger", "voriger"},
                {Cmd::Next, "nächster", "nächster"},
                {Cmd::Save, "speichern", "speichern"},
                {Cmd::Seek, "suchen", "Krankenkasse suchen", [this] { seek(); }},
                {Cmd::Lts01, "Kassenupdate", "Krankenkassenadressen updaten...", [this] { updateList(); },
                 "cloud-download", [] { return mayUpdate(); }},
                {Cmd::Lts02, "Tarifupdate", "Tarifupdate dieser Kasse", [this] { updateTariffs(); }, "cloud-arrow-down",
                 [] { return mayUpdate(); }},
                {Cmd::Lts03, "Tarife ansehen", "Tarife dieser Kasse ansehen", [this] { showTariffs(); }, "list-ul",
                 [this] { return !insurer_.eof(); }},
                {Cmd::Close, "schließen", "schließen"}});
  }

 private:
  bool Init() override {
    insurer_.first();
    return true;
  }

  static bool mayUpdate() { return isCountry(Country::Austria, Country::Italy); }
  // Empty parts leave double blanks after joining, which simplified() reduces to one: "Wien", ""
  // and "Kasse" become "Wien  Kasse" and then "Wien Kasse".
  static QString nameLines(const Record& row) {
    return QStringList{row.value("land").toText().trimmed(), row.value("titel1").toText().trimmed(),
                       row.value("titel2").toText().trimmed()}
        .join(' ')
        .simplified();
  }

  // Builds the choices from the group names in use, so a group appears here once some insurer
  // carries it. The entry with the empty key comes first and stands for no restriction.
  Choices groups() const {
    QStringList names = session().rows<Kadress>(K::kassenart.isFilled()).distinct(K::kassenart);
    names.sort(Qt::CaseInsensitive);
    Choices choices{{QString(), "Alle Gruppen"}};
    for (const QString& name : names) choices.push_back({name.trimmed(), name.trimmed()});
    return choices;
  }
  // Matches by prefix: the choice "BKK" also lists insurers whose group is "BKK Nord". An empty
  // choice gives an empty condition, which lets the whole table through.
  Condition filter() const {
    const QString group = group_->value().toText().trimmed();
    return group.isEmpty() ? Condition() : K::kassenart.beginsWith(group);
  }

  // Binds the field to the list's cursor at first; rebind() moves it later, which works because
  // the input remembers its field.
  TextBox* edit(const FieldInfo& field) { return ui::edit(insurer_, field); }
  QWidget* address() {
    return ui::fields({{"Kassenschlüssel", edit(K::kasse)->chars(15)},
                       {"Kassennummer", edit(K::kassnum)->chars(15)},
                       {"Kurzname", edit(K::name)},
                       {"Kassengruppe", edit(K::kassenart)},
                       {"Untergruppe", edit(K::land)},
                       {"Name", edit(K::titel1)},
                       {"", edit(K::titel2)},
                       {"Straße", edit(K::strasse)},
                       {"Postfach", edit(K::postfach)},
                       {"Plz / Ort", new PostCodeAndTown(insurer_, K::plz, K::ort)},
                       {"Telefon", edit(K::telnum)},
                       {"Fax", edit(K::faxnum)},
                       {"Internet", edit(K::internet)},
                       {"E-Mail", edit(K::email)}});
  }
  QWidget* postalAddress() {
    return ui::fields({{"Name", edit(K::pname01)},
                       {"", edit(K::pname02)},
                       {"Straße", edit(K::pstrasse)},
                       {"Postfach", edit(K::ppostfach)},
                       {"Plz / Ort", new PostCodeAndTown(insurer_, K::pplz, K::port)},
                       {"Telefon", edit(K::ptelnum)},
                       {"Fax", edit(K::pfaxnum)},
                       {"Internet", edit(K::pinternet)},
                       {"E-Mail", edit(K::pemail)}});
  }
  QWidget* billing() {
    auto* makeElda = ui::check(insurer_, K::makeelda, "Elektronische Abrechnung");
    // Switching off electronic billing also clears the Elda flag. Otherwise the flag would stay
    // set behind a check box that is disabled and could not be cleared by hand.
    makeElda->onChange([this] {
      if (!insurer_[K::makeelda]) insurer_.set(K::elda, false);
    });
    auto* elda = ui::check(insurer_, K::elda, "Elda verwenden");
    // The test for the end of the table comes first, so that no field is read when the list has no
    // current insurer.
    elda->enabledWhen([this] { return !insurer_.eof() && insurer_[K::makeelda]; });
    auto* groupKind = ui::combo(insurer_, K::kassgrupp, textChoices({"RVO", "VDAK"}))->tip("Kassengruppe");
    groupKind->visibleWhen([] { return isCountry(Country::Germany); });
    auto* uid = edit(K::uid);
    uid->visibleWhen([] { return oSettings.KundeInfo2 > 0; });
    // The choices are the group names already used in the other table. The boxes are typable, so a
    // name that is not yet in use can be entered too.
    QStringList insuranceGroups = session().rows<Popdat>(Popdat::kkversgr.isFilled()).distinct(Popdat::kkversgr);
    std::vector<ui::Captioned> versgru;
    // Binds eleven numbered columns by name, padded to two digits: 1 gives "versgru01" and 11
    // gives "versgru11". The result of find() is dereferenced unchecked, so the table must define
    // each of these columns.
    for (int n = 1; n <= 11; ++n)
      versgru.push_back({QString("%1.").arg(n),
                         ui::combo(insurer_, *insurer_.table().find(QString("versgru%1").arg(n, 2, 10, QChar('0'))),
                                   textChoices(insuranceGroups))
                             ->typable()
                             ->wide()
                             ->tip("Versicherungsgruppe")});
    return ui::row(
        {ui::fields({{"Leistungszuständig", edit(K::str)->chars(3)->tip("Leistungszuständiger Vesicherungsträger")},
                     {"Datenübernehmend", edit(K::uvst)->chars(3)->tip("Datenübernehmender Vesicherungsträger")},
                     {"Bundesland", edit(K::bl)->chars(2)},
                     {"UID-Nummer", uid},
                     {"Kontonummer", edit(K::ko_num)},
                     {"Selbstbehalt ab Alter", edit(K::sbalter)->chars(3)},
                     {"Kunststoff bis Alter", edit(K::cr39alt)->chars(3)},
                     {"Kinderfassung bis Alter", edit(K::f36alter)->chars(3)},
                     {"Höchstbetrag", edit(K::hochbetrag)},
                     {"Etiketten", edit(K::etianz)->chars(4)},
                     {"Kassengruppe", groupKind},
                     {"", makeElda},
                     {"", elda},
                     {"", ui::check(insurer_, K::modus, "Nettoberechnung")}}),
         ui::grow(ui::group("Versicherungsgruppen", ui::fields(versgru)))});
  }
  QWidget* prints() {
    std::vector<ui::Captioned> forms;
    // Read once and shared by the nine form boxes, so the folder is not searched again for each of
    // them.
    const Choices invoices = textChoices(layoutsLike("kk_abr*"));
    // These column names have no leading zero, unlike those of the insurance groups: "ber1" to
    // "ber9". They too must exist in the table definition.
    for (int n = 1; n <= 9; ++n)
      forms.push_back(
          {QString("Formular %1").arg(n),
           ui::combo(insurer_, *insurer_.table().find(QString("ber%1").arg(n)), invoices)->chars(24)->tip("Formular")});
    forms.push_back(
        {"Liste",
         ui::combo(insurer_, K::liste, textChoices(layoutsLike("kk_liste*")))->typable()->chars(24)->tip("Formular")});
    forms.push_back(
        {"Deckblatt",
         ui::combo(insurer_, K::deckblatt, textChoices(layoutsLike("kk_*d*")))->typable()->chars(24)->tip("Formular")});
    return ui::fields(forms);
  }

  /// A new insurer goes into `kadress_west` where the shop has it; all fields then show that record until the user
  /// moves to another insurer.
  void AddNew() override {
    if (!session().database().hasTable("kadress_west")) {
      rebind(insurer_);
      Form::AddNew();
      return;
    }
    // If the pending changes cannot be settled, no blank record is appended and the fields stay on
    // the record they show.
    if (!settleChanges()) return;
    const Cursor<KadressWest> west = session().fileselect<KadressWest>();
    // The blank record is appended before the fields are bound, so that they have a record to show
    // from the start.
    west.newappendblank();
    rebind(west);
  }
  // Moves the inputs of the window that are bound to the cursor shown so far over to another one,
  // each keeping its field. Inputs without an open cursor, such as the group filter, are left
  // alone, as are those bound elsewhere. Binding to the cursor already shown does nothing.
  void rebind(const AnyCursor& cursor) {
    if (shown_ == cursor) return;
    for (Input* input : inputsIn(*this))
      if (input->boundCursor().isOpen() && input->boundCursor() == shown_) input->bind(cursor, input->field());
    // Set only after the loop, because the loop recognises the inputs to move by comparing them
    // with the old cursor.
    shown_ = cursor;
  }

  void seek() {
    if (!settleChanges()) return;
    // The search runs on a working list of its own over all insurers, sorted by name, so browsing
    // in it does not move the window's cursor and the group filter does not narrow it.
    const Cursor<Kadress> all = workingList(session().rows<Kadress>().orderBy({K::name}).all());
    const bool chosen = popupedit(all, {{.caption = "Kasse", .field = K::kasse, .chars = 10},
                                        {.caption = "Name", .field = K::name, .chars = 20},
                                        {.caption = "Kassennummer", .field = K::kassnum, .chars = 12}});
    if (!chosen) return;
    const QString kasse = all[K::kasse];
    // The insurer found may belong to another group than the one selected, so the group choice and
    // the filter are both cleared before locating it. With the filter still on, the search for its
    // key could miss.
    group_->setValue(QString());
    insurer_.setFilter({});
    insurer_.locate(K::kasse == kasse);
    // Needed when the fields showed a new record of the second table; otherwise it returns at
    // once.
    rebind(insurer_);
  }

  /// The groups in the order of `kr_nr`, each with the insurers that belong to it.
  void sortGroups() {
    if (!settleChanges()) return;
    // Collects each group name once, at the place of its first insurer by `kr_nr`. Names are
    // compared exactly, so two spellings of a group count as two groups.
    QStringList groups;
    for (const auto& insurer : session().rows<Kadress>(K::kassenart.isFilled()).orderBy({K::kr_nr}).all())
      if (!groups.contains(insurer[K::kassenart])) groups << insurer[K::kassenart];
    const auto order = sortself(groups);
    // Without a result from the sort dialog nothing is written.
    if (!order) return;
    Transaction transaction{session()};
    // The order holds indexes into the old list. For the groups A, B, C and the order 2, 0, 1, C
    // gets number 1, A gets 2 and B gets 3, and each number goes to the whole group at once. The
    // transaction keeps a failure from leaving half of the groups renumbered.
    for (int place = 0; place < order->size(); ++place)
      session().rows<Kadress>(K::kassenart == groups[(*order)[place]]).update({K::kr_nr.to(place + 1)});
    transaction.commit();
    insurer_.requery();
  }
  void sortSubGroups() {
    // The current insurer decides whose group is sorted, so there must be one.
    if (!settleChanges() || insurer_.eof()) return;
    const Rows<Kadress> members =
        session().rows<Kadress>(K::kassenart == insurer_[K::kassenart]).orderBy({K::zeignummer}).all();
    QStringList lands;
    // Takes one entry per insurer, even where names repeat or are empty, because the positions in
    // this list are used as indexes into the members. Removing duplicates here would number the
    // wrong insurers.
    for (const auto& member : members) lands << member[K::land];
    const auto order = sortself(lands);
    if (!order) return;
    Transaction transaction{session()};
    // Numbers the members from 1 in the chosen order: if the order starts with 3, the fourth
    // member gets `zeignummer` 1.
    for (int place = 0; place < order->size(); ++place) {
      Row<Kadress> member = members[(*order)[place]];
      member.set(K::zeignummer, place + 1);
      session().update(member);
    }
    transaction.commit();
    insurer_.requery();
  }

  void updateList() {
    if (oSettings.KundeInfo2 < 14)
      return inform(QString("Diese VERSION(%1) ist nicht zum Kassenupdate geeignet.").arg(oSettings.KundeInfo2));
    if (!settleChanges()) return;
    // The update works on the database directly. The list is therefore queried again afterwards,
    // and the group choices are rebuilt because the update may bring in new group names.
    const InsurerUpdate update = updateInsurers(session());
    insurer_.requery();
    group_->setChoices(groups());
    inform(describe(update));
  }
  // The setting chooses the source: 1 loads from the web, 2 asks for a folder starting at the
  // configured one, and other values use the configured folder without asking. The folder way is
  // limited to the current insurer by its key, whereas the web way is given no insurer.
  void updateTariffs() {
    if (!settleChanges()) return;
    if (oSettings.UpType == 1) {
      Progress progress("Tarife werden aktualisiert", Progress::Escape::Stops);
      // The callback hands the result of step() back to the update, which is how the user's Escape
      // reaches it. The count done starts at 0 while the text counts from 1: done 0 of 40 reads
      // "Satz 1 von 40".
      const TariffUpdate update = updateTariffsFromWeb(session(), [&](int done, int total, const QString& kasse) {
        return progress.step(done, total,
                             QString("Tarifupdate für %1 Satz %2 von %3").arg(kasse).arg(done + 1).arg(total));
      });
      return inform(describe(update));
    }
    const QString folder = oSettings.UpType == 2
                               ? chooseFolder("Tarifverzeichnis wählen", resolveFolder(oSettings.UpPath))
                               : resolveFolder(oSettings.UpPath);
    // No folder, for example after leaving the choice without one, ends the update without a
    // message.
    if (folder.isEmpty()) return;
    if (!updateTariffsFromFolder(session(), folder, insurer_[K::kasse]))
      refuse("Für diese Kasse sind keine aktuellen Tarife \nim voreingestellten Verzeichnis!", "Yol");
  }
  // Walks through the whole tariff table and compares the keys here, without regard to outer
  // blanks or case, so "ab1 " in the table matches "AB1". If no tariff matches, no window opens.
  void showTariffs() {
    const QString key = insurer_[K::kasse].trimmed();
    std::vector<QStringList> rows;
    session().rows<Tarif>().forEach([&](const Row<Tarif>& tariff) {
      if (tariff[Tarif::t_kasse].trimmed().toUpper() == key.toUpper())
        rows.push_back({tariff[Tarif::geltung], tariff[Tarif::pos_nr], tariff[Tarif::netto].toString(2),
                        tariff[Tarif::brutto].toString(2)});
    });
    if (!rows.empty()) popupedit({"Geltung", "Position", "Netto", "Brutto"}, rows, {.title = "Tarife " + key});
  }

  // Must stay declared before shown_, which is initialised from it.
  Cursor<Kadress> insurer_;
  /// The cursor that the fields show: the insurer of the list, or a new one in `kadress_west`.
  AnyCursor shown_ = insurer_;
  ComboBox* group_;
};

}  // namespace

REGISTER_WINDOW(InsurerWindow, windows::kassen);

}  // namespace money
