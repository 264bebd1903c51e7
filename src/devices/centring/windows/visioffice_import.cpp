/*
 * Shows one measurement in a window, either parsed from a result file or looked up in the table
 * visiofficedata, and can pass the parsed one on to a spectacle order. Init() picks the source: a
 * file named in the request wins, otherwise storedMeasurement() looks for a record. Only
 * showFile() fills values_ and can offer Cmd::Save; a stored record is just displayed. Save() runs
 * a preview first, then writes the refraction and after it the PDs and fitting heights into the
 * order of the joined session.
 */
#include "core/clock.h"
#include "core/dates.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/database.h"
#include "data/tables/orders/order_key.h"
#include "devices/hub/rules/file_faults.h"
#include "devices/hub/rules/transfers.h"
#include "devices/hub/windows/value_preview.h"
#include "devices/measuring/rules/oma_file.h"
#include "devices/refraction_units/rules/visureal_job.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace devices {
namespace {

using M = Measurement;

/// A value of both eyes, as the window lists it.
struct EyeLine {
  // Also part of the label names: the line "Achse" yields R_Achse and L_Achse, so a changed
  // caption renames both labels.
  QString caption;
  Decimal M::*right;
  Decimal M::*left;
  // Decimal places shown; the angles Achse and Basis set 0.
  int places = 2;
};

const std::vector<EyeLine> eyeLines{{"Sphäre", &M::nr_sph, &M::nl_sph},
                                    {"Zylinder", &M::nr_cyl, &M::nl_cyl},
                                    {"Achse", &M::nr_ax, &M::nl_ax, 0},
                                    {"Addition", &M::addr, &M::addl},
                                    {"Prisma", &M::prvmr, &M::prvml},
                                    {"Basis", &M::prvar, &M::prval, 0},
                                    {"PD", &M::ipdr, &M::ipdl},
                                    {"Einschleifhöhe", &M::ochtr, &M::ochtl},
                                    {"HSA", &M::r_hsa, &M::l_hsa},
                                    {"Scheibe waagrecht", &M::hboxr, &M::hboxl},
                                    {"Scheibe senkrecht", &M::vboxr, &M::vboxl}};

// Text members are shown once, not per eye, and showFile() leaves out a line whose text is blank.
const std::vector<std::pair<QString, QString M::*>> textLines{{"Steg", &M::azg_dbl},
                                                              {"Vorneigung", &M::ink_panto},
                                                              {"Fassungsscheibenwinkel", &M::sbw_ztilt},
                                                              {"Gerät", &M::einheit}};

Label* number(const QString& text, const QString& name = {}, Label::Look look = Label::Look::Plain) {
  Label* label = ui::label(text, look)->named(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

/// What Visioffice has measured: from its result file, or a stored measurement of the shop's own table. The file's
/// refraction goes into the caller's spectacle order through the value preview, with PDs and fitting heights; it
/// stays pending until the caller saves.
class VisiofficeImport : public Form {
 public:
  // Joining the request's session is what lets Save() reach the caller's order through fileselect.
  explicit VisiofficeImport(const windows::DeviceImport& request)
      : Form({.name = "visioffice", .caption = "VisiOffice-Messung", .modal = true, .joins = request.session}),
        request_(request) {}

 private:
  bool Init() override {
    if (!request_.file.isEmpty()) return guarded([this] { showFile(); });
    const std::optional<Record> record = storedMeasurement();
    if (record) showRecord(*record);
    // Without a record this is false; storedMeasurement() has already told the user the reason.
    return record.has_value();
  }

  void showFile() {
    // The reset comes before the read, so that a value the file lacks shows the reset state and
    // nothing older.
    values_.resetdata(now(), oSettings.MessWinkel);
    try {
      readOmaFile(readChosenFile(request_.file), values_);
    } catch (const FileFault& fault) {
      // Rethrown with the file's name in the message, for guarded() in Init() to deal with.
      throw Refusal(refusalMessage(request_.file, fault));
    }
    // Runs on the values just read and before the rows are built, so the window lists the same
    // values that Save() later takes.
    takeVisiofficeRefraction(values_);
    values_.messgeraet = "VISIOFFICE";
    std::vector<std::vector<ui::Item>> rows{
        {ui::label(), number("rechts", {}, Label::Look::Strong), number("links", {}, Label::Look::Strong)}};
    for (const EyeLine& line : eyeLines) {
      rows.push_back({ui::label(line.caption),
                      number(formatNumber(values_.*line.right, line.places), "R_" + line.caption),
                      number(formatNumber(values_.*line.left, line.places), "L_" + line.caption)});
    }
    std::vector<ui::Captioned> texts;
    for (const auto& [caption, member] : textLines) {
      if (!(values_.*member).trimmed().isEmpty()) texts.push_back({caption, ui::label((values_.*member).trimmed())});
    }
    setContent(ui::column({ui::label(lastNameOf(request_.file), Label::Look::Caption),
                           ui::group("Messwerte", ui::table(rows, 8)), ui::fields(texts), ui::stretch()}));
    // The values go into the caller's order only; a window on its own shows them.
    const bool intoOrder = request_.session && request_.target.kind == OrderKind::Spectacles;
    std::vector<BarButton> buttons;
    // Save() needs both a session to find the order in and a spectacle order as target; without
    // either, only the Back button appears.
    if (intoOrder) buttons.push_back({Cmd::Save, "übernehmen", "Messwerte in den Auftrag übernehmen"});
    buttons.push_back({Cmd::Back, "Schließen", "nichts übernehmen"});
    setbuttons(buttons);
  }

  /// The record asked for, or else the newest of the target order.
  std::optional<Record> storedMeasurement() {
    const Database& database = session().database();
    // The table need not exist in every shop, so this is asked before table() is called.
    if (!database.hasTable("visiofficedata")) {
      inform("In diesem Geschäft werden keine VisiOffice-Messungen gespeichert.");
      return std::nullopt;
    }
    const TablePtr table = database.table("visiofficedata");
    std::optional<Record> record;
    // Record number 0 stands for "none given"; the last row with the target's lf_nr is then taken.
    if (request_.record != 0) {
      record = session().findRecno(table, request_.record);
    } else if (auto newest = session().rows<OrderKey>(table, OrderKey::lf_nr == request_.target.lf_nr).last()) {
      record = *newest;
    }
    if (!record) inform("Zu diesem Auftrag ist keine VisiOffice-Messung gespeichert.");
    return record;
  }

  // Works from the table's own field list, so added columns appear without a change here. Each
  // label carries its field's name. values_ stays unfilled on this path, which is why no Save
  // button is set.
  void showRecord(const Record& record) {
    std::vector<ui::Captioned> lines;
    for (const FieldInfo& field : record.table().fields()) {
      const Value& value = record.value(field);
      const QString text = field.type == FieldType::Date ? formatDate(value.toDate()) : value.toText().trimmed();
      lines.push_back({QString(field.name), ui::label(text)->named(field.name)});
    }
    setContent(ui::scrolled(ui::fields(lines)));
    setbuttons({{Cmd::Back, "Schließen", "Fenster schließen"}});
  }

  bool Save() override {
    PreviewCode code = dptpreview(values_, OrderKind::Spectacles, session());
    // A cancelled preview leaves the order untouched.
    if (code.isCancelled()) return true;
    const Cursor<Auftrag> order = session().fileselect<Auftrag>();
    // The order under the cursor must still be the one the request named; with another or none,
    // nothing is written.
    if (order.eof() || order[Auftrag::lf_nr] != request_.target.lf_nr) return true;
    impinauftrag(values_, code, Eyes::Both, order);
    // Comes after the refraction and has its own question: declining it keeps the old PDs and
    // heights, while the refraction from impinauftrag() stays in the order.
    takeCentring(order);
    Release();
    return true;
  }

  void takeCentring(const Cursor<Auftrag>& order) {
    if (orderHasCentring(order.row()) &&
        !confirm("Im darunterliegenden Auftrag vom " + formatDate(order[Auftrag::datum]) +
                 " sind bereits PD oder Einschleifhöhen eingetragen. Sollen sie mit den Werten der Messung "
                 "überschrieben werden?"))
      return;
    // The order keeps fitting heights as text, unlike the PDs: 21.5 becomes "21,50" where the
    // shop's separator is a comma.
    const auto height = [](Decimal value) { return value.toString(2).replace('.', decimalSeparator()); };
    order.assign({Auftrag::r_pd.to(values_.ipdr), Auftrag::l_pd.to(values_.ipdl),
                  Auftrag::r_fth.to(height(values_.ochtr)), Auftrag::l_fth.to(height(values_.ochtl))});
  }

  windows::DeviceImport request_;
  Measurement values_;
};

}  // namespace

// The third argument builds a request without a session, so a window opened from it shows the file
// but offers no transfer.
REGISTER_WINDOW(VisiofficeImport, windows::visioffice, [] {
  const QString file = pathWithin(resolveFolder(oSettings.MesUrl.trimmed()), "MeasureToPms_100001.oma");
  return windows::DeviceImport{.system = "VISIOFFICE", .target = {OrderKind::Spectacles, 100009}, .file = file};
});

}  // namespace devices
