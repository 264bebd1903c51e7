/*
 * Lays out the fitting report as nested tabs and binds its inputs to fields of the report's
 * cursor. reportPages joins frontPage with a back that is itself a pair of tabs, criteriaPage and
 * comparisonPage. The small helpers checks, text, score and item make the bound widgets, so that
 * the groups mostly list captions and fields. Nothing is calculated here: takeovers and gains
 * reach the fields through the cursor when the fill button that the caller passes in is used.
 */
#include "hearing/fitting/windows/report_pages.h"

#include "frame/ui.h"

namespace hearing {
namespace {

using A = Anpasd;
using Checks = std::vector<std::pair<QString, FieldOf<bool>>>;

// The boxes stand in the order of the list, each bound to its own field, so ticking one does not
// clear another.
QWidget* checks(const Cursor<Anpasd>& report, const Checks& boxes) {
  std::vector<ui::Item> items;
  for (const auto& [caption, field] : boxes) items.push_back(ui::check(report, field, caption));
  return ui::row(items);
}

QWidget* text(const Cursor<Anpasd>& report, const FieldOf<QString>& field, int chars = 14) {
  return ui::edit(report, field)->chars(chars);
}

// The percent sign is a label beside the box and not part of the value. The field is a text, so a
// typed "85 %" is possible as well; scoreGain reads the number at its start.
QWidget* score(const Cursor<Anpasd>& report, const FieldOf<QString>& field) {
  return ui::row({text(report, field, 5), "%"}, 2);
}

// The first four boxes are rewritten by each fill. CROS and BICROS are touched neither by the fill
// nor by the emptying, so they are the user's alone.
QWidget* kindOfFitting(const Cursor<Anpasd>& report) {
  return ui::group("Versorgungsart", checks(report, {{"LL", A::verll},
                                                     {"KL", A::verkl},
                                                     {"HdO", A::verhdo},
                                                     {"IdO", A::verido},
                                                     {"CROS", A::vercros},
                                                     {"BICROS", A::verbicros}}));
}

// The fill writes only the device names, put together from make, model and designation. The two
// settings beside each name are entered by hand and stay when the report is emptied.
QWidget* devices(const Cursor<Anpasd>& report) {
  return ui::group(
      "Angepaßte/s Hörgerät/e:",
      ui::column(
          {ui::label("Durch vergleichende Anpassung ermittelt.", Label::Look::Note),
           ui::table({{"", "Hörgerät", "Steller-Pos.:", "Potistellung:"},
                      {"R:", text(report, A::anhoerr, 30), text(report, A::anster, 10), text(report, A::anpotir, 14)},
                      {"L:", text(report, A::anhoerl, 30), text(report, A::anstel, 10), text(report, A::anpotil, 14)}}),
           ui::label("Potistellung für optimales Sprachverstehen bei 65 dB", Label::Look::Note)}));
}

// All fields of this group are taken over by the fill and cleared by the emptying. The horn's text
// stands before its box, so that "Libby" and the caption read as "Libby-Horn".
QWidget* earMoulds(const Cursor<Anpasd>& report) {
  return ui::group("Angepaßte Otoplastik/en:",
                   ui::column({ui::row({"R:", text(report, A::anotor, 18), "L:", text(report, A::anotol, 18)}),
                               checks(report, {{"SE", A::anse},
                                               {"I-O-Schale/Plastik", A::aniopl},
                                               {"Mulde", A::anmulde},
                                               {"hart", A::anhart},
                                               {"weich", A::anweich}}),
                               ui::row({text(report, A::antxthorn, 12), ui::check(report, A::anhorn, "-Horn"),
                                        "sonstiges:", text(report, A::ansonst, 20)}),
                               ui::row({"Zusatzbohrung:", text(report, A::anzusbohr, 20), "mm",
                                        ui::check(report, A::anoffen, "offen")})}));
}

// The left table holds the scores from which takeGains works out the gains. These boxes have no
// change handler, so a gain follows a changed score only at the next fill and can be overtyped
// until then.
QWidget* freeField(const Cursor<Anpasd>& report) {
  // The fields have to come in the order right, left, both, as the headings of the table do.
  const auto line = [&](const QString& caption, const FieldOf<QString>& right, const FieldOf<QString>& left,
                        const FieldOf<QString>& both) -> std::vector<ui::Item> {
    return {caption, score(report, right), score(report, left), score(report, both)};
  };
  // Read downwards, a column is one calculation: 60 without and 85 with the aid give a gain of 25.
  QWidget* quiet = ui::table({{"a) ohne Geräusch:", "rechts", "links", "bds"},
                              line("ohne Hörgerät", A::frohhr, A::frohhl, A::frohhbeid),
                              line("mit Hörgerät/en", A::frmithr, A::frmithl, A::frmitbeid),
                              line("Hörgewinn a)", A::frhoerar, A::frhoeral, A::frhoerab)});
  // The fill does not touch this half, so its gain is typed in like the scores, and emptying the
  // report leaves it as it is.
  QWidget* noisy =
      ui::column({ui::label("b) mit Geräusch:"),
                  ui::row({ui::check(report, A::freinohr, "einohrige Anpaßmessungen"), "mit Hörgerät",
                           ui::check(report, A::frmitgr, "R"), ui::check(report, A::frmitgl, "L")}),
                  ui::row({"Nutzschall 65 dB/Störschall", score(report, A::frnutz1), score(report, A::frnutz2)}),
                  ui::check(report, A::frbeidohr, "beidohrige Anpaßmessungen mit 2 Hörgeräten"),
                  ui::row({"Nutzschall 65 dB/Störschall", score(report, A::frnutz3), score(report, A::frnutz4)}),
                  ui::row({"Hörgewinn b)", score(report, A::frhoerb)})});
  return ui::group("Freifeldmessungen (65 dB, 1m Abstand)", ui::row({quiet, ui::space(24), noisy}));
}

// The two buttons arrive ready-made with their handlers; here they are only placed, and the
// stretch pushes them to the right edge.
QWidget* frontPage(const Cursor<Anpasd>& report, QWidget* fill, QWidget* empty) {
  return ui::column({ui::row({kindOfFitting(report), ui::stretch(), fill, empty}),
                     ui::row({devices(report), earMoulds(report)}), freeField(report),
                     ui::row({"Ort/Datum", text(report, A::ortdat, 30), ui::stretch()})});
}

/// One statement of the statutory criteria, answered yes or no.
struct Statement {
  QString text;
  FieldOf<bool> field;
};

// Makes one numbered group of criteria, with a row for each statement and its box on the right.
QWidget* item(const Cursor<Anpasd>& report, const QString& title, const std::vector<Statement>& statements) {
  std::vector<std::vector<ui::Item>> rows;
  for (const Statement& statement : statements) {
    // The statements are whole sentences. Wrapped and growing, they take the width that the box
    // leaves and break into lines instead of widening the page.
    auto* label = ui::label(statement.text)->wrapped();
    rows.push_back({ui::grow(label), ui::check(report, statement.field, "Ja/Nein")});
  }
  return ui::group(title, ui::table(rows));
}

// The button comes from reportPages, as its handler needs the tabs that this page will be part of.
QWidget* criteriaPage(const Cursor<Anpasd>& report, QWidget* next) {
  return ui::scrolled(ui::column(
      {ui::label("Zutreffendes bitte unterstreichen bzw. ankreuzen.", Label::Look::Note),
       item(report, "1 . Ton- und sprachaudiometrische Daten (Nr. 62.2)",
            {{"a) Tonaudiometrischer Hörverlust auf dem besseren Ohr von mindestens 30 dB in mindestens einer der "
              "Prüffrequenzen 500, 750, 1000, 2000, 3000 Hz",
              A::folge1a},
             {"bei einseitiger Schwerhörigkeit: mindestens 30 dB bei 2000 Hz oder bei mindestens zwei Prüffrequenzen "
              "zwischen 500 und 3000 Hz",
              A::folge1b},
             {"b) Einsilbenverstehen auf dem besseren Ohr bei 65 dB nicht größer als 80 %", A::folge1c}}),
       item(report, "2 . Beidohrige Versorgung (Nr. 64.1)",
            {{"a) Die auditive Kommunikationsbehinderung ist beidseitig wirksam behandelbar", A::folge2a},
             {"b) Der Patient kann beide Geräte gleichzeitig und sachgerecht nutzen und bedienen", A::folge2b},
             {"c) Im Störgeräusch verbessert sich das Sprachverstehen um mindestens 10 % gegenüber der einseitigen "
              "Versorgung",
              A::folge2c},
             {"d) oder das Richtungshören (Orientierung) verbessert sich", A::folge2d}}),
       item(report, "3 . CROS-Versorgung (Nr. 65.3)",
            {{"a) Einseitige Taubheit (nicht versorgbares Ohr)", A::folge3a},
             {"b) Hochtonverlust, der wegen Rückkopplung auf derselben Seite nicht versorgbar ist", A::folge3b},
             {"c) Offene Versorgung zur Frequenz- oder Dynamikkorrektur nur auf der Gegenseite möglich", A::folge3c},
             {"d) BiCROS-Versorgung, da auch das bessere Ohr einen Hörverlust nach Nr. 62.2 hat", A::folge3d}}),
       item(report, "4 . Versorgung von Kindern und Jugendlichen (Nr. 67)",
            {{"Die Versorgung erfolgt nach den Besonderheiten für Kinder und Jugendliche", A::folge4}}),
       item(report, "5 . Wiederversorgung (Nr. 68)",
            {{"Die Voraussetzungen einer Wiederversorgung sind erfüllt", A::folge5}}),
       ui::row({ui::stretch(), next})}));
}

QWidget* comparisonPage(const Cursor<Anpasd>& report) {
  // The four rows share their columns, so their fields are found by the names that number them.
  const auto field = [&](const QString& name, int chars) {
    // The name has to exist in the table, because the result of find is dereferenced at once. A
    // misspelt name shows only at run time, unlike the A:: fields elsewhere.
    return ui::edit(report, *report.table().find(name))->chars(chars);
  };
  // Eleven headings, the first one empty above the letters. A row below has to add its eleven
  // cells in the same order, right before left.
  std::vector<std::vector<ui::Item>> rows{{"", "Geräteart", "V ak R", "V ak L", "L amax R", "L amax L", "Compr. R",
                                           "Compr. L", "TB R", "TB L", "Sprachverstehen in %"}};
  const QString letters = "ABCD";
  // Counts from 1 as the field names do, while the letters count from 0: row 2 is "B" with
  // hgwahl2, vak2r, vak2l and so on to spver2.
  for (int row = 1; row <= 4; ++row) {
    const QString n = QString::number(row);
    rows.push_back({QString(letters[row - 1]), field("hgwahl" + n, 16), field("vak" + n + "r", 5),
                    field("vak" + n + "l", 5), field("lamax" + n + "r", 5), field("lamax" + n + "l", 5),
                    field("compr" + n + "r", 5), field("compr" + n + "l", 5), field("tb" + n + "r", 5),
                    field("tb" + n + "l", 5), field("spver" + n, 5)});
  }
  // The numbers 6 and 7 continue those of the five groups on criteriaPage.
  return ui::column(
      {ui::group("6 . Sprachverstehen nach vergleichender Anpassung verschiedener Geräte (Nr. 64.4 und 66), "
                 "Meßboxwerte",
                 ui::table(rows)),
       ui::group("7 . Individuelle Messung mit Sondenmikrofon vor dem Trommelfell (In-vivo-Messung)",
                 ui::column({ui::check(report, A::folge7, "Ja/Nein"),
                             ui::fields({{"Bemerkungen", ui::memo(report, A::invivbem)}})})),
       ui::stretch()});
}

}  // namespace

// Builds from the inside out: the two tabs of the back first, then the outer tabs that take them
// in as their second page.
QWidget* reportPages(const Cursor<Anpasd>& report, QWidget* fill, QWidget* empty) {
  // The button is needed to build the tabs, and its handler needs the tabs. The shared slot
  // resolves this: it is null while the pages are built and filled right after, before a click can
  // come. The handler holds a share, so the slot outlives this function.
  const auto sides = std::make_shared<Pages*>(nullptr);
  // Pages count from 0, so 1 is the second tab, comparisonPage.
  auto* next = ui::button("comWeiter", ">>>", [sides] { (*sides)->setCurrentIndex(1); });
  *sides = ui::pages({{"Angaben zur Hörgeräte-Anpassung Seite 1", criteriaPage(report, next)},
                      {"Angaben zur Hörgeräte-Anpassung Seite 2", comparisonPage(report)}});
  (*sides)->setObjectName("pgfAngaben");
  Pages* pages = ui::pages({{"Anpaßbericht des Hörgeräte-Akustikers", frontPage(report, fill, empty)},
                            {"Bemerkung zur Anpassung (Rückseite)", *sides}});
  pages->setObjectName("pgfAuswahl");
  return pages;
}

}  // namespace hearing
