
/*
 * Answers a dialog call with an insurer's name and number, taken from one of two cursors. show()
 * is the way in for a number: it places insurers_ on the insurer and filters directory_ to the
 * same number, and the address page, the marks and the memo read those rows. The list page sorts,
 * filters and moves insurers_, and toAddresses() carries its number back through ikz_ to show().
 * tssave() looks at the current page to decide which cursor the answer comes from.
 */
#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/database.h"
#include "data/dbase_rows.h"
#include "data/tables/insurers/kadressd.h"
#include "data/tables/insurers/kostentrag.h"
#include "frame/contracts/insurers.h"
#include "frame/controls/grid.h"
#include "frame/controls/text_box.h"
#include "frame/dialogs/insurer_menu.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace money {
namespace {

using K = Kadress;

/// Shown when the insurer asked for is unknown.
const QString fallbackNumber = "999999";

/// The German insurer directory: one insurer with the addresses of its cost bearer and acceptance offices, and the
/// list of all insurers. It answers the insurer that the user takes over, and writes no table.
class AddressBookWindow : public Dialog<windows::ChosenInsurer> {
 public:
  explicit AddressBookWindow(const windows::ChosenInsurer& customer)
      : Dialog({.name = "wkassform", .caption = "Krankenkassendaten", .size = {1100, 640}}),
        insurers_(session().fileselect(addressBook())),
        directory_(readDirectory()) {
    insurers_.sortBy({K::kassnum});
    // Has to exist before addressPage() runs in the next statement, because that page places it in
    // its top row.
    ikz_ = ui::textInput("Text37")->chars(12)->onEnter([this] { adressshow(); });
    pages_ = ui::pages({{"Krankenkassenadressen", addressPage()}, {"Krankenkassenliste", listPage()}});
    setContent(pages_);
    setbuttons({{Cmd::Save, "speichern", "Krankenkasse in die Kundendaten übernehmen", [this] { tssave(); }},
                {Cmd::Close, "abbrechen", "Fenster verlassen"}});
    // Comes last because show() refreshes the form, which by then must have its pages and buttons.
    show(customer.kassnum.trimmed());
  }

 private:
  // The table kadressd takes precedence where the database has it. Either table is read through
  // the fields of Kadress, so both need the columns used here.
  TablePtr addressBook() const {
    return session().database().hasTable("kadressd") ? tableOf<Kadressd>() : tableOf<Kadress>();
  }
  // Without the file the cursor stands on a working list that nothing here fills: the address page
  // stays blank and has nothing to take over, while the list page works as before.
  static Cursor<Kostentrag> readDirectory() {
    const Folder data = dataFolder();
    return data.hasFile("kostentrag.dbf") ? openDbase<Kostentrag>({data, "kostentrag.dbf"}) : workingList<Kostentrag>();
  }

  /// The insurer of an IK number, or the fallback entry.
  void show(const QString& number) {
    // An empty number skips the search. Otherwise locate() does two things: it tells whether the
    // insurer exists and moves insurers_ to it, which the marks and the memo depend on. A number
    // found only in the directory therefore still leads to the fallback entry.
    const QString shown = number.isEmpty() || !insurers_.locate(K::kassnum == number) ? fallbackNumber : number;
    if (shown == fallbackNumber) insurers_.locate(K::kassnum == fallbackNumber);
    // The directory keeps its numbers as integers and Kadress as text, hence the conversion:
    // "108310400" becomes 108310400.
    directory_.setFilter(Kostentrag::ikz_01 == shown.toLongLong());
    RefreshForm();
  }
  // Enter in an empty field shows the present directory entry again instead of jumping to the
  // fallback; only when there is no such entry does the empty text go on to show().
  void adressshow() {
    const QString typed = ikz_->text().trimmed();
    show(typed.isEmpty() && !directory_.eof() ? QString::number(directory_[Kostentrag::ikz_01]) : typed);
  }

  QWidget* addressPage() {
    // Each name put together below must be a column of Kostentrag, since the result of find() is
    // dereferenced.
    const auto field = [this](const QString& name) {
      return ui::display(directory_, *tableOf<Kostentrag>()->find(name))->wide();
    };
    // One office's addresses, by the number at the end of its columns. Suffix "04" with office
    // "da" reads kurznam_04 and ikz_04 into the controls txtkasseda and txtikzda. The insurer's
    // own block has no office and names its controls txtKasse and txtikz.
    const auto block = [&](const QString& heading, const QString& suffix, const QString& office) {
      std::vector<ui::Captioned> lines{
          {"Kasse", field("kurznam_" + suffix)->named(office.isEmpty() ? "txtKasse" : "txtkasse" + office)},
          {"IKZ", field("ikz_" + suffix)->named("txtikz" + office)->blankZero()->chars(10)},
          {"Name", field("name_01_" + suffix)},
          {"", field("name_02_" + suffix)},
          {"", field("name_03_" + suffix)}};
      const std::pair<QString, QString> kinds[] = {{"ha", "Hausanschrift"}, {"po", "Postfach"}, {"gk", "Großkunde"}};
      for (const auto& [kind, caption] : kinds) {
        // For "ha" and "04" the tail is "ha_04", which gives the columns plz_ha_04, str_ha_04 and
        // ort_ha_04.
        const QString tail = kind + "_" + suffix;
        lines.push_back({caption, ui::row({field("plz_" + tail)->chars(6), ui::grow(field("str_" + tail)),
                                           field("ort_" + tail)->chars(16)})});
      }
      return ui::group(heading, ui::fields(lines));
    };
    memo_ = ui::button("cmdMemo", "Memo", [this] { showMemo(); })->tip("Memory Texte")->enabledWhen([this] {
      return !directory_.eof();
    });
    // The marks come from the insurer's row and not from the directory, so both cursors must stand
    // on the same number.
    const auto mark = [this](const FieldInfo& field) { return ui::display(insurers_, field)->chars(10); };
    return ui::column(
        {ui::row({"IKZ", ikz_, ui::button("cmdKasse", " IDK >", [this] { chooseByCode(); }), memo_, ui::stretch(),
                  "Optik", mark(K::tarkenn12)->named("txtTarOpti"), "Hörgeräte",
                  mark(K::tarkenn14)->named("txtTarkenn14"), "Reparatur", mark(K::tarkenn14r)->named("txtTarKenn14r"),
                  "Kinder", mark(K::tarki14)->named("txtTarKin")}),
         ui::row({block("Krankenkasse", "01", ""), block("Zuständiger Kostenträger", "02", "ko")}),
         ui::row({block("Papierannahmestelle", "03", "pa"), block("Datenannahmestelle", "04", "da")}), ui::stretch()});
  }

  QWidget* listPage() {
    auto* grid = new Grid("Grid1", insurers_,
                          {{.caption = "IDK", .field = K::kassnum, .chars = 10},
                           {.caption = "Kurz", .field = K::artcode, .chars = 5},
                           {.caption = "Kasse", .field = K::kasse, .chars = 14},
                           {.caption = "Name-1", .field = K::name, .chars = 20},
                           {.caption = "Name-2", .field = K::titel1, .chars = 16},
                           {.caption = "Name-3", .field = K::titel2, .chars = 12},
                           {.caption = "Land", .field = K::land, .chars = 10},
                           {.caption = "Landcode", .field = K::landcode, .chars = 6},
                           {.caption = "Bez.intern", .field = K::bezintern, .chars = 12},
                           {.caption = "Strasse", .field = K::strasse, .chars = 16},
                           {.caption = "Plz", .field = K::plz, .chars = 6},
                           {.caption = "Ort", .field = K::ort, .stretch = true}});
    // Only the number and the short name can be sorted by, the first ascending and the second
    // descending; other headers do nothing. The arrow shown must match the sort order set here.
    grid->onHeaderClicked([this, grid](const HeaderClick& click) {
      if (click.column == 0) insurers_.sortBy({K::kassnum});
      if (click.column == 2) insurers_.sortBy({K::kasse.descending()});
      if (click.column == 0 || click.column == 2)
        grid->showSorted(click.column, click.column == 0 ? Direction::Ascending : Direction::Descending);
    });
    grid->setEmptyText("Keine Krankenkasse in dieser Auswahl");
    grid_ = grid;
    // A kind chosen before may not occur under the new code, so the kinds are read again and the
    // choice is emptied before the list is filtered.
    code_ = ui::comboInput("Combo1", codes())->withValue(all)->onChange([this] {
      kind_->setChoices(kinds());
      kind_->setValue(QString());
      filtersetz();
    });
    kind_ = ui::comboInput("Combo2", kinds())->withValue(all)->onChange([this] { filtersetz(); });
    search_ = ui::textInput("Text1")->chars(20);
    counter_ = ui::label("numbers")->named("Label1");
    return ui::column({ui::row({"Kurz", code_->chars(8), "Kassenart", kind_->chars(24), "Suche", search_,
                                ui::button("Command1", "suchen", [this] { suchen(); }), counter_, ui::stretch(),
                                ui::button("Command2", "< - Adressen", [this] { toAddresses(); })}),
                       ui::grow(grid)});
  }

  static inline const QString all = "Alle";
  // Trimming comes before the duplicates are removed, so that padded and unpadded values count as
  // one: "EK ", "", "AO", "EK" become "Alle", "AO", "EK".
  Choices choicesOf(QStringList values) const {
    Choices choices{{all, all}};
    for (QString& value : values) value = value.trimmed();
    values.removeAll(QString());
    values.removeDuplicates();
    values.sort();
    for (const QString& value : values) choices.push_back({value, value});
    return choices;
  }
  Choices codes() const { return choicesOf(session().rows<Kadress>(addressBook()).distinct(K::artcode)); }
  // Kinds are offered only once a code is chosen; until then the box holds just "Alle".
  Choices kinds() const {
    const QString code = chosen(code_);
    if (code.isEmpty()) return choicesOf({});
    return choicesOf(session().rows<Kadress>(addressBook(), K::artcode.is(code)).distinct(K::kassenart));
  }
  static QString chosen(const ComboBox* box) {
    const QString value = box ? box->value().toText().trimmed() : QString();
    return value == all ? QString() : value;
  }

  // Joins the conditions of both boxes and the search; a box on "Alle" adds none. Values match by
  // their beginning, so the code "AO" would also let a longer code through that starts with it.
  // The search counts only while its box has text, and uses the condition that suchen() built
  // last.
  void filtersetz() {
    Condition filter;
    if (const QString code = chosen(code_); !code.isEmpty()) filter = filter && K::artcode.beginsWith(code);
    if (const QString kind = chosen(kind_); !kind.isEmpty()) filter = filter && K::kassenart.beginsWith(kind);
    if (!search_->text().trimmed().isEmpty()) filter = filter && found_;
    insurers_.setFilter(filter);
    grid_->setFocus();
  }
  void suchen() {
    const QString text = search_->text().trimmed();
    // Starts from a condition that matches nothing, so that joining the fields with "or" finds
    // just the rows with the text in at least one of them.
    found_ = Condition::never();
    for (const FieldInfo& field : {K::kassnum, K::name, K::kasse, K::titel1, K::titel2, K::land, K::landcode})
      found_ = found_ || FieldOf<QString>{field}.contains(text);
    // An empty text is contained in every value and would count all insurers; this makes the count
    // 0. The list itself is not emptied, because filtersetz() leaves the search out when its box
    // is empty.
    if (text.isEmpty()) found_ = Condition::never();
    // Counted over the whole address book without regard to code and kind, so the number can be
    // larger than the rows in the list.
    counter_->setText(QString::number(session().rows<Kadress>(addressBook(), found_).count()));
    filtersetz();
  }
  // adressshow() reads the number from ikz_, so the text must be set first. The page must change
  // too, since tssave() goes by it.
  void toAddresses() {
    ikz_->setText(insurers_.eof() ? QString() : QString(insurers_[K::kassnum]).trimmed());
    pages_->setCurrentIndex(0);
    adressshow();
  }

  void chooseByCode() {
    Menu menu;
    for (const Choice& code : codes()) {
      // "Alle" is a choice of the box and no code of an insurer, so it gets no submenu.
      if (code.value.toText() == all) continue;
      menu.push_back(submenu(code.text, utilitypop(session(), code.text, [this](const QString&, const QString& number) {
                               ikz_->setText(number.trimmed());
                               show(number.trimmed());
                             })));
    }
    popup(menu, memo_);
  }
  // Reads the row on which show() or the list left insurers_; for an unknown number that is the
  // memo of the fallback entry.
  void showMemo() {
    const QString text = insurers_.eof() ? QString() : QString(insurers_[K::bem]).trimmed();
    inform(text.isEmpty() ? "Zu dieser Krankenkasse ist kein Memotext hinterlegt." : text, "Memo");
  }

  void tssave() {
    const bool onList = pages_->currentIndex() == 1;
    // With no row on the current page there is nothing to hand over, and the window stays open.
    if (onList ? insurers_.eof() : directory_.eof()) return;
    if (onList) {
      // From the list an AO insurer is handed over by its short name and others by their full
      // name: TK with the code EK goes out as "Techniker Krankenkasse".
      const bool isAok = QString(insurers_[K::artcode]).trimmed() == "AO";
      finish({QString(insurers_[isAok ? K::kasse : K::name]).trimmed(), QString(insurers_[K::kassnum]).trimmed()});
    } else {
      finish({QString(directory_[Kostentrag::kurznam_01]).trimmed(), QString::number(directory_[Kostentrag::ikz_01])});
    }
  }

  // Shared by the marks, the memo and the list, so choosing another row in the list also changes
  // what the memo shows.
  Cursor<Kadress> insurers_;
  Cursor<Kostentrag> directory_;
  Condition found_ = Condition::never();
  TextBox* ikz_ = nullptr;
  TextBox* search_ = nullptr;
  ComboBox* code_ = nullptr;
  ComboBox* kind_ = nullptr;
  Label* counter_ = nullptr;
  Button* memo_ = nullptr;
  Grid* grid_ = nullptr;
  Pages* pages_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(AddressBookWindow, windows::kassform);

}  // namespace money
