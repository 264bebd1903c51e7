/*
 * Builds the eye pressure page: a head with date, time and method, a table of five readings, and a
 * device picture for each eye. The controls write straight into the entry cursor. The variant
 * decides whether the section tick, the pictures and the standard pressure values are there.
 */
#include "core/clock.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "frame/field_labels.h"
#include "optics/refraction/rules/entry_fields.h"
#include "optics/refraction/windows/pages.h"
#include "optics/refraction/windows/picture_box.h"

namespace optics {
namespace {

using E = Prtrefday;

struct Reading {
  Field<E, QString> time, right, left;
};
// The position in this array gives the row and the number in the names of its controls.
constexpr Reading readings[] = {{E::r_text, E::r_druck, E::l_druck},
                                {E::r_text2, E::r_druck2, E::l_druck2},
                                {E::r_text3, E::r_druck3, E::l_druck3},
                                {E::r_text4, E::r_druck4, E::l_druck4},
                                {E::r_text5, E::r_druck5, E::l_druck5}};

Choices pressures(PageVariant variant) {
  QStringList values = selectionList(Session(), Popdat::aidruck);
  // Without a selection list the combos offer 13 to 32, twenty values. A fitting gets an empty
  // choice instead, and values can still be typed.
  if (values.isEmpty() && variant != PageVariant::Fitting) {
    for (int usual = 13; usual <= 32; ++usual) values << QString::number(usual);
  }
  return textChoices(values);
}

QWidget* readingTable(const Cursor<E>& entry, PageVariant variant) {
  // Fetched once and shared by the ten combos of the table.
  const Choices offered = pressures(variant);
  std::vector<std::vector<ui::Item>> lines{{{}, {}, "Uhrzeit", "Rechts", "Links"}};
  for (int index = 0; const Reading& reading : readings) {
    // The first row has no number and the second has 2, as in txtTextr and txtTextr2. The stamp
    // buttons count differently: the second row's is Tscommandbutton1.
    const QString suffix = index == 0 ? "" : QString::number(index + 1);
    const auto pressure = [&](const FieldInfo& field, const QString& name) {
      return ui::combo(entry, field, offered)->typable()->chars(10)->named(name + suffix)->tip("Anmerkung");
    };
    TextBox* time = ui::edit(entry, reading.time)->named("txtTextr" + suffix);
    // The lambda outlives the loop. It may keep a reference to reading because that is an element
    // of a constant array with static lifetime; the cursor is copied.
    Button* stamp = ui::button(index == 0 ? "cmdTimestamp" : QString("Tscommandbutton%1").arg(index), "TS",
                               [entry, &reading] { entry.set(reading.time, timeText()); });
    // The stamp writes to the field and not through the box, so it has to follow the box's lock
    // itself.
    stamp->tip("aktuelle Uhrzeit eintragen")->enabledWhen([time] { return !time->isLocked(); });
    lines.push_back({ui::labelFor(time), stamp, time, pressure(reading.right, "comboDruckR"),
                     pressure(reading.left, "comboDruckL"), "mmHg"});
    // Raised last, since the names above need the index of the current row.
    ++index;
  }
  return ui::table(lines);
}

}  // namespace

QWidget* pressurePage(RefractionRecords& records, PageVariant variant) {
  const Cursor<E> entry = records.entry;
  // The editor has no tick here, and the group takes over the caption in its place; with the tick
  // the group's title stays empty.
  QWidget* mark = variant == PageVariant::Editor ? nullptr : ui::checkInput("chkAugendruck", "Augeninnendruck");
  QWidget* head =
      ui::fields({{"", ui::row({ui::display(entry, E::wann), ui::edit(entry, E::zeit)})},
                  {"", suggestingCombo(records, E::druckmess, Popdat::eyepress)->named("comboDruckPress")->chars(34)}});
  const auto picture = [&](const QString& name, Side side) -> QWidget* {
    if (variant == PageVariant::Fitting) return nullptr;
    // The column is chosen by eye, and its path is read at each request, so the picture changes
    // with the entry.
    return new PictureBox(name, [entry, side] { return entry[entryEye(side).pressurePicture]; });
  };
  return labelled(
      "contaugendruck",
      ui::group(mark ? "" : "Augeninnendruck",
                ui::row({ui::column({mark, head, ui::line(), readingTable(entry, variant), ui::stretch()}, 12),
                         ui::grow(ui::row({picture("Tsimage1", Side::Right), picture("Tsimage2", Side::Left)}))},
                        24)));
}

}  // namespace optics
