/*
 * Builds the findings page of a refraction entry: a table of eye tests beside the free texts. The
 * table comes from a constant array, one row per test with a tick for a normal result and a
 * suggesting combo for each eye. The controls are bound to the entry cursor in the shared records,
 * apart from the slit lamp mark, which the records' shown signal resets. The fitting variant
 * leaves out the procedure text, the keratometer pictures and the section marks.
 */
#include "core/paths.h"
#include "data/tables/frame/popdat.h"
#include "frame/field_labels.h"
#include "optics/refraction/rules/entry_fields.h"
#include "optics/refraction/windows/pages.h"
#include "optics/refraction/windows/picture_box.h"

namespace optics {
namespace {

using E = Prtrefday;

// One row of the test table: a finding field for each eye, the Popdat column that supplies the
// suggestions, and the field of the normal tick.
struct Test {
  const char* name;
  FieldOf<QString> right, left, list;
  FieldOf<bool> normal;
  // Used by rows that give no caption of their own; VoAb, BrMed and HoHa replace it.
  const char* normalCaption = "o.B.";
};
// The order decides the place on the page, the number in the tick's name and the side of the slit
// lamp heading on which a test falls.
constexpr Test tests[] = {{"Perrla", E::r_perrla, E::l_perrla, Popdat::perrla, E::x_perrla},
                          {"Cover", E::r_cover, E::l_cover, Popdat::cover, E::x_cover},
                          {"Farb", E::r_farb, E::l_farb, Popdat::farb, E::x_farb},
                          {"Amsler", E::r_amsler, E::l_amsler, Popdat::amsler, E::x_amsler},
                          {"Mot", E::r_mot, E::l_mot, Popdat::mot, E::x_mot},
                          {"VoAb", E::r_voab, E::l_voab, Popdat::voab, E::x_voab, "reizfrei"},
                          {"BrMed", E::r_brmed, E::l_brmed, Popdat::brmed, E::x_brmed, "klar"},
                          {"HoHa", E::r_hohau, E::l_hohau, Popdat::hohau, E::x_hohau, "keine"},
                          {"Kammer", E::r_kammer, E::l_kammer, Popdat::kammer, E::x_kammer}};
// Counts from 0, so the heading comes before "VoAb", the sixth test. A test added above it needs
// this number raised.
constexpr int firstSlitLampTest = 5;

QWidget* testTable(RefractionRecords& records, bool isFitting) {
  const auto heading = [](const QString& text) { return ui::spanning(2, ui::label(text, Label::Look::Heading)); };
  std::vector<std::vector<ui::Item>> lines{
      {heading("Augentests"), isFitting ? "R:" : "Rechts", isFitting ? "L:" : "Links"}};
  for (int index = 0; const Test& test : tests) {
    if (index == firstSlitLampTest) lines.push_back({heading("Spaltlampenübersicht")});
    const auto finding = [&](const FieldOf<QString>& field, const char* side) {
      return suggestingCombo(records, field, test.list)->named(QString("combo") + test.name + side)->chars(16)->wide();
    };
    // Created ahead of the row because the label in the first cell is made from this combo.
    ComboBox* right = finding(test.right, "R");
    // The increment sits inside the name, so the first tick becomes cmdBox01 and the ninth
    // cmdBox09, while the heading test above still sees the count from 0. The section marks go on
    // from cmdBox10.
    lines.push_back(
        {ui::labelFor(right),
         ui::check(records.entry, test.normal, test.normalCaption)->named(QString("cmdBox0%1").arg(++index)), right,
         finding(test.left, "L")});
  }
  return ui::table(lines);
}

QWidget* sectionMarks(RefractionRecords& records) {
  const auto mark = [&](const FieldInfo& field, const char* name, const char* caption) {
    return ui::check(records.entry, field, caption)->named(name);
  };
  // The one mark that has no field.
  CheckBox* slitLamp = ui::checkInput("cmdBox13", "Spaltlampenübersicht");
  // With no field behind it, the tick would otherwise stay from one entry to the next.
  records.shown.listen(slitLamp, [slitLamp] { slitLamp->setValue(false); });
  return ui::row({mark(E::p_augdruck, "cmdBox10", "Augeninnendruck"), mark(E::p_winkel, "cmdBox11", "Winkelsehen"),
                  mark(E::p_augtests, "cmdBox12", "Augentests"), slitLamp, mark(E::p_bewert, "cmdBox14", "Bewertung")},
                 16);
}

QWidget* keratometerPicture(const Cursor<E>& entry, Side side) {
  // The path is put together at each request, so the picture follows the cursor to another
  // customer. For kd_nr 12 the file name is kerato12, the side letter and .jpg.
  return new PictureBox("imgKerato" + sideLetter(side), [entry, side] {
    return dataPath(QString("zelto\\refraktion\\kerato%1%2.jpg").arg(entry[E::kd_nr]).arg(sideLetter(side)));
  });
}

}  // namespace

QWidget* findingsPage(RefractionRecords& records, PageVariant variant) {
  const bool isFitting = variant == PageVariant::Fitting;
  const Cursor<E> entry = records.entry;
  std::vector<ui::Item> texts{ui::group("Bewertung", ui::memo(entry, E::bewert))};
  if (!isFitting) {
    texts.push_back(ui::group(
        "Procedere", ui::column({ui::memo(entry, E::procedere), ui::row({keratometerPicture(entry, Side::Right),
                                                                         keratometerPicture(entry, Side::Left)})},
                                2)));
  }
  // Captions are set on the finished page, since labelled can reach only controls that are already
  // in it.
  return labelled("contbefund", ui::column({ui::grow(ui::row({ui::grow(ui::group({}, testTable(records, isFitting)), 2),
                                                              ui::grow(ui::column(texts))})),
                                            isFitting ? nullptr : sectionMarks(records)}));
}

}  // namespace optics
