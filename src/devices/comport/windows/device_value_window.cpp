#include <QApplication>
#include <QCursor>
#include <QScopedValueRollback>
#include <QTimer>

#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/windows_text.h"
#include "devices/comport/rules/device_value_take_over.h"
#include "devices/hub/rules/file_faults.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace devices {
namespace {

/// Tells the idle watch about keys and clicks anywhere in one window.
class ActivityFilter : public QObject {
 public:
  ActivityFilter(QWidget& window, IdleWatch& watch) : QObject(&window), window_(window), watch_(watch) {
    qApp->installEventFilter(this);
  }

 private:
  bool eventFilter(QObject* target, QEvent* event) override {
    const bool isWork = event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress;
    if (isWork && target->isWidgetType() && static_cast<QWidget*>(target)->window() == &window_) watch_.activity();
    return false;
  }

  QWidget& window_;
  IdleWatch& watch_;
};

/// The values of one file of the COM-port server, for correcting and for taking the prescription into the spectacle
/// order that the desktop shows. It reads only when asked, and stands on top of the desktop until it is closed or
/// left alone.
class DeviceValueWindow : public Form {
 public:
  explicit DeviceValueWindow(const windows::DeviceValueFile& file)
      : Form({.name = "tsxImport", .caption = ""}), file_(file), watch_(QCursor::pos()) {
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    device_ = ui::label(file.file, Label::Look::Heading)->named("lbldevice");
    setContent(ui::column(
        {device_, ui::group("Refraktionsdaten", refraction()), ui::group("Prismen", prisms()),
         ui::group("Hornahautradien", cornea()),
         ui::row({ui::iconButton("cmdread", "device-values-read", "Gerätewerte einlesen", [this] { datafill(); }),
                  ui::button("cmdtakeover", "übernehmen", [this] { takeOver(); })
                      ->tip("Sphäre, Zylinder, Achse und Addition in den Brillenauftrag übernehmen")
                      ->enabledWhen([this] { return hasValues_; }),
                  ui::stretch(),
                  ui::iconButton("cmddelete", "device-values-delete", "löschen", [this] { announceDelete(); })})}));
    setbuttons({{Cmd::Close, "", "Schließen"}});
    new ActivityFilter(*this, watch_);
    auto* idle = new QTimer(this);
    idle->setObjectName("tmridle");
    connect(idle, &QTimer::timeout, this, [this] { guarded([this] { lookForRest(); }); });
    idle->start(IdleWatch::intervalMs);
  }

 private:
  /// A box for a keyword's value; `places` 0 is a whole number.
  TextBox* box(const QString& keyword, int width, int places = 2) {
    TextBox* input =
        ui::numberInput(keyword.toLower(), width, places)->blankZero()->onChange([this] { hasValues_ = true; });
    if (keyword.endsWith("SPH") || keyword.endsWith("CYL")) input->withSign();
    boxes_[keyword] = input;
    return input;
  }

  /// The rows "R" and "L", each with the boxes of these keywords after the eye's letter.
  std::vector<std::vector<ui::Item>> eyeRows(const QStringList& keywords, const std::vector<int>& widths) {
    std::vector<std::vector<ui::Item>> rows;
    for (const QString eye : {"R", "L"}) {
      std::vector<ui::Item> row{eye};
      for (qsizetype index = 0; index < keywords.size(); ++index) {
        const int width = widths[size_t(index)];
        row.push_back(box(QString(keywords[index]).replace("?", eye), width, width == 3 ? 0 : 2));
      }
      rows.push_back(row);
    }
    return rows;
  }

  QWidget* refraction() {
    std::vector<std::vector<ui::Item>> rows{{"", "sph", "cyl", "ax", "add", "pd"}};
    for (auto& row : eyeRows({"?SPH", "?CYL", "?AXS", "?ADD", "?PD"}, {6, 6, 3, 5, 5})) rows.push_back(row);
    rows.push_back({"", {}, {}, {}, "gesamt", box("PD", 5)});
    return ui::table(rows);
  }

  QWidget* prisms() {
    std::vector<std::vector<ui::Item>> rows{{"", ui::spanning(2, "horizontal"), ui::spanning(2, "vertikal")},
                                            {"", "innen", "aussen", "oben", "unten"}};
    for (auto& row : eyeRows({"?PSMI", "?PSMA", "?PSMO", "?PSMU"}, {6, 6, 6, 6})) rows.push_back(row);
    return ui::table(rows);
  }

  QWidget* cornea() {
    std::vector<std::vector<ui::Item>> rows{{"", "R 1", "R 2", "ax"}};
    for (auto& row : eyeRows({"KER?R1", "KER?R2", "KER?AX"}, {6, 6, 3})) rows.push_back(row);
    return ui::table(rows);
  }

  void FirstActivate() override {
    auto* desktop = dynamic_cast<QWidget*>(oDesktop());
    if (desktop) move(cascadedPlace(desktop->frameGeometry(), frameGeometry().size(), file_.slot));
  }

  QString path() const { return pathWithin(resolveFolder(oSettings.ComPortDataPath), file_.file); }

  void datafill() {
    if (file_.file.isEmpty() || !hasChosenFile(path())) {
      return inform("Die Datei " + file_.file + " des COM-Port-Servers ist nicht mehr vorhanden.");
    }
    // The boxes are cleared first, so that nothing of an earlier read or of typing stays beside a new read, and a
    // file that is refused leaves nothing to take over.
    for (const auto& [keyword, input] : boxes_) input->setValue(Decimal());
    hasValues_ = false;
    ComPortValues values;
    try {
      values = readComPortValues(fromWindows1252(readChosenFile(path())));
    } catch (const FileFault& fault) {
      return warn(refusalMessage(file_.file, fault));
    }
    if (!values.device.isEmpty()) device_->setText(values.device);
    for (const auto& [keyword, number] : values.numbers) boxes_.at(keyword)->setValue(number);
    hasValues_ = true;
  }

  ComPortValues shown() const {
    ComPortValues values;
    for (const auto& [keyword, input] : boxes_) values.numbers[keyword] = input->value().toDecimal();
    return values;
  }

  void takeOver() {
    CustomerDesktop* desktop = oDesktop();
    if (!desktop || desktop->shownOrder().kind != OrderKind::Spectacles) {
      return inform("Die Gerätewerte werden in einen Brillenauftrag übernommen; zeigen Sie bitte einen an.");
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    if (!desktop->auftragenable()) return;
    for (const auto& [field, value] : prescriptionFields(shown())) desktop->doitforme(field, value);
  }

  /// The file stays: the COM-port server replaces it with the next transmission.
  void announceDelete() {
    if (file_.file.isEmpty() || !hasChosenFile(path())) return;
    const QScopedValueRollback<bool> busy(busy_, true);
    waitwindow("löschen");
  }

  void lookForRest() {
    if (busy_ || !isOpen() || !watch_.look(QCursor::pos())) return;
    waitwindow("zu lange still ich gehe zur ruhe", Wait::Nowait);
    tsclose();
  }

  windows::DeviceValueFile file_;
  IdleWatch watch_;
  Label* device_;
  std::map<QString, TextBox*> boxes_;
  /// Read, or typed into: before that, taking over would write zeros over the prescription.
  bool hasValues_ = false;
  /// An action of the window is running and may be waiting for the user; the window must not close under it.
  bool busy_ = false;
};

windows::DeviceValueFile sample() { return {1, "LM600.DAT"}; }

}  // namespace

REGISTER_WINDOW(DeviceValueWindow, windows::ximport, sample);

}  // namespace devices
