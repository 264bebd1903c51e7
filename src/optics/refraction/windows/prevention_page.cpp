/*
 * Builds the prevention page over one screening record. Small helpers make the direction rings,
 * the visual field table and the option groups, and the page function arranges them in two
 * columns. The controls are bound to fields of the record, so the page holds no values of its own
 * and has no save step.
 */
#include <QtWidgets>

#include "optics/refraction/windows/pages.h"

namespace optics {
namespace {

using S = Screening;

/// The eight directions of gaze around the eye, clockwise from the upper left.
QWidget* motility(const Cursor<S>& screening, const FieldInfo& field, const QString& name) {
  // The eight buttons carry no text; their place around the eye tells the direction.
  OptionGroup* directions = ui::options(screening, field, numberedChoices(QStringList(8, "")))->named(name);
  // Points are column and row, listed in the order of the buttons: the first is at (0, 0), the
  // fourth at (2, 1) on the right, the eighth at (0, 1) on the left. Another order here would give
  // the stored choices other directions.
  constexpr QPoint places[] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  // The cast is not checked at run time, so the option group must keep using a grid layout.
  auto* grid = static_cast<QGridLayout*>(directions->layout());
  for (int index = 0; const QPoint& place : places)
    grid->addWidget(directions->button(index++), place.y(), place.x(), Qt::AlignCenter);
  // The centre is the one cell of the three by three grid that the directions leave free.
  grid->addWidget(ui::picture("eye", 22), 1, 1, Qt::AlignCenter);
  return directions;
}

QWidget* visualField(const Cursor<S>& screening) {
  // Both ticks of a line share the caption and differ by the ending of the name, as in
  // chkverwirrungenre and chkverwirrungenli. The empty space fills the middle column.
  const auto line = [&](const QString& caption, const FieldInfo& right, const FieldInfo& left, const QString& name) {
    return std::vector<ui::Item>{ui::check(screening, right, caption)->named(name + "re"), ui::space(0),
                                 ui::check(screening, left, caption)->named(name + "li")};
  };
  return ui::table({{"Rechts", " ", "Links"},
                    line("unauffällig", S::zgunaufre, S::zgunaufli, "chkunauffällig"),
                    line("Verwirrungen", S::zgverwirre, S::zgverwirli, "chkverwirrungen"),
                    line("Gesichtsfeldausfälle", S::zggesausre, S::zggesausli, "chkgesichtsfled")},
                   6);
}

}  // namespace

QWidget* preventionPage(const Cursor<Screening>& screening) {
  // Choices are numbered by their place in the list, so a caption inserted in the middle would
  // shift the meaning of stored numbers behind it.
  const auto options = [&](const FieldInfo& field, const char* name, const QStringList& captions) {
    return ui::options(screening, field, numberedChoices(captions))->named(name);
  };
  // The right eye stands on the left, so the nasal sides of both rings face the middle, where the
  // two labels are.
  QWidget* movement = ui::column(
      {ui::table({{"Rechts", {}, {}, "Links"},
                  {motility(screening, S::motilire, "opgMotilitätre"), "nasal      ", "      nasal",
                   motility(screening, S::motilili, "opgMotilitätli")}}),
       ui::fields(
           {{"Kopfbewegung", options(S::motimmer, "Tsoptiongroup1", {"immer", "manchmal", "nie", "nicht geprüft"})}})},
      12);
  // The second caption ends with a colon because the memo below takes the details.
  QWidget* prismTest = ui::column({options(S::prisinnen, "chkPrisemeninnen", {"unauffällig", "auffällig:"}),
                                   ui::memo(screening, S::prisintxt)->named("edtPrismeninnen")});
  return ui::row({ui::grow(ui::column({ui::group("Motilität", movement),
                                       ui::group("Diff. Stereotest", options(S::dswinkel, "opgStereotest",
                                                                             {"4'", "3'", "2'", "1'", "30''"})),
                                       ui::grow(ui::group("4 Prismen Basis innen", prismTest))})),
                  ui::grow(ui::column(
                      {ui::group("Zentrales Gesichtsfeld (Amsler Test)", visualField(screening)),
                       ui::grow(ui::group("Bemerkungen", ui::memo(screening, S::bemerk)->named("edtBemerkung")))}))});
}

}  // namespace optics
