/*
 * Lets the user fetch a trace, adjust distances and heights, and see the centring marks move over
 * both lenses. A fetch runs from startFetch() over a one-second timer to poll(), which calls
 * readTrace() once the tool reports data; drawLens() then fills the fields and hands the outline
 * to TracerDrawing. The text fields are the working state: annotate() and showMarks() read the
 * measures back from them, so a field must be set before the drawing is refreshed. Until a trace
 * has been drawn, the handlers that change the drawing return early.
 */
#include <QTimer>

#include "core/error.h"
#include "core/numbers.h"
#include "data/tables/optics/fsgdaten.h"
#include "devices/tracers/rules/tracer_link.h"
#include "devices/tracers/windows/tracer_drawing.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "optics/centration/windows/canvas.h"
#include "optics/centration/windows/frame_parameter_panel.h"
#include "optics/centration/windows/measure_box.h"

namespace devices {
namespace {

using F = Fsgdaten;
using optics::measureInput;
using optics::numberIn;

// In canvas units: at 5.25 per millimetre a 50 mm box takes 262.5 of the 860.
constexpr QSize drawingSize(860, 380);
// Shared by the button's construction, the abort and the end of a fetch, which put it back after
// the waiting text.
const QString fetchCaption = "Tracer-Daten";

/// A field that shows a computed measure.
TextBox* measureField(const QString& name, int places = 2) {
  return ui::numberInput(name, 6, places)->readOnly()->withValue(Decimal());
}

// Rounds to the places the field shows, so a later numberIn() returns the rounded measure and not
// the exact one.
void setMeasure(TextBox* box, double value, int places = 2) {
  box->setValue(Decimal::fromDouble(value).rounded(places));
}

/// A toggle button that stays pressed while it is on.
Button* toggle(const QString& name, const QString& caption, std::function<void()> action) {
  Button* button = ui::button(name, caption, std::move(action));
  button->setCheckable(true);
  // Disabled until readTrace() has parsed a first trace, since there is nothing to switch before
  // that.
  button->setEnabled(false);
  return button;
}

/// Fetches a frame trace from the tracer's COM-port server tool and draws both lenses with the pair's centring marks
/// over them, so that PDs, heights and the lens blank can be checked against the frame. It stores nothing.
class TracerWindow : public Form, public OrderCompanion {
 public:
  explicit TracerWindow(const windows::TracerOrder& order)
      : Form({.name = "xtracer", .caption = "Tracer", .headline = "Tracer"}),
        order_(order),
        record_(session().fileselect<F>()) {}

 private:
  // The order matters: the drawing holds a reference to the canvas, the change handlers ask the
  // drawing whether it has a trace, and takeStartValues() writes to fields that build() creates.
  bool Init() override {
    // The pair's own frame record, the first of them when there are more.
    record_.setFilter(F::lf_nr == order_.lf_nr && F::brille == qint64(order_.pair));
    canvas_ = new optics::Canvas("Shape1", drawingSize);
    drawing_ = std::make_unique<TracerDrawing>(*canvas_);
    timer_ = new QTimer(this);
    timer_->setObjectName("TimerTracerStart");
    // One poll a second, which is also the longest an abort normally waits before it is reported.
    // The timer is not started here but in startFetch().
    timer_->setInterval(1000);
    QObject::connect(timer_, &QTimer::timeout, this, [this] { guarded([this] { poll(); }); });
    build();
    takeStartValues();
    setbuttons({{Cmd::Close, "zurück", "abbrechen und verlassen", [this] { close(); }}});
    return true;
  }

  bool QueryUnload() override { return true; }

  void build() {
    auto* panel = new optics::FrameParameterPanel(session(), record_);
    // Shown only: nothing that is changed here would be stored.
    ui::setLocked(panel, true);
    // The child is used without a check, so the panel has to contain a widget of this name.
    panel->findChild<QWidget*>("cmdForm")->setEnabled(false);
    // Elements of a braced list are evaluated from left to right, so fetch(), values() and
    // switches() set their member pointers in this order. Handlers made here may use fields that
    // lenses() creates later, as they only run once the window is in use.
    QWidget* side = ui::column({fetch(), values(), switches(), ui::stretch()}, 8);
    side->setFixedWidth(400);
    setContent(ui::column(
        {ui::row({canvas_, side}, 10),
         ui::row({lenses(), ui::pages({{"Fassungsdaten", panel}, {"Fassungsparameter", fitting()}}), ui::stretch()},
                 10)},
        8));
  }

  QWidget* fetch() {
    device_ = ui::label("Tracer")->named("lblDeviceName");
    count_ = ui::label("no data")->named("Label14");
    // Stays hidden until a trace has been read, when readTrace() fills in the number of radii.
    count_->setVisible(false);
    fetch_ = ui::button("Command1", fetchCaption, [this] { startFetch(); })->withIcon("download");
    return ui::group("Tracer", ui::column({ui::row({device_, ui::stretch(), ui::label("Punkte:"), count_}),
                                           ui::row({fetch_, ui::button("Command2", "abbrechen", [this] {
                                                              abortFetch();
                                                            })->withIcon("x-circle")})}));
  }

  QWidget* switches() {
    const auto marks = [this] { showMarks(); };
    // The list of diameters is in view only while the blank is switched on; its choice is kept
    // while hidden.
    blank_ = toggle("Check1", "Brillenglas", [this] {
      diameter_->setVisible(blank_->isChecked());
      showMarks();
    });
    // showMarks() computes the diameter from the option number as 45 + 5 * number: option 4, the
    // start value, is 65 mm and option 7 is 80 mm. A changed list needs a changed formula there.
    diameter_ = ui::optionInput("Optiongroup1", numberedChoices({"50", "55", "60", "65", "70", "75", "80"}))
                    ->withValue(4)
                    ->stacked(7)
                    ->onChange(marks);
    diameter_->setVisible(false);
    progressive_ = toggle("Check2", "Gleitsicht", [this] { takeProgressive(); });
    mirror_ = toggle("Check3", "Formen spiegeln", [this] { takeMirror(); });
    auto* first = ui::label("L")->named("Label17");
    auto* second = ui::label("R")->named("Label18");
    // Kept so that takeMirror() can swap the two letters. They start as "L" and "R", the order on
    // the screen without mirroring.
    order17_ = first, order18_ = second;
    return ui::group(
        "Ansicht",
        ui::column({ui::row({blank_, progressive_, ui::stretch(),
                             ui::checkInput("chkDez5", "5 mm dez.")->onChange(marks)->keep(dez5_)}),
                    diameter_,
                    ui::row({mirror_, first, second, ui::stretch(),
                             ui::button("Command9", "Beschriftungen ein/aus", [this] { toggleLabels(); })})}));
  }

  QWidget* values() {
    // Builds one of the four step buttons. `wide` selects width or height and `by` is the step in
    // millimetres; both are captured by value because the buttons outlive this call.
    const auto stretch = [this](const QString& name, const QString& icon, const QString& tip, bool wide, double by) {
      return ui::iconButton(name, icon, tip, [this, wide, by] { stretchBox(wide, by); });
    };
    // A change moves boxes and outlines apart or together at once. The value also survives
    // mirroring, where readTrace() takes the distance from this field.
    azg_ =
        measureInput("spAzG",
                     {.step = 0.05, .spinMin = 0.05, .spinMax = 99.99, .typedMin = 0, .typedMax = 99.99, .places = 2})
            ->onChange([this] { moveApart(); });
    return ui::group("Fassung",
                     ui::table({{"", "Breite", "", "Höhe", ""},
                                {"Fassungsdaten", fsgWidth_ = measureField("txtFsgBreite"), "",
                                 fsgHeight_ = measureField("txtFsgHohe"), ""},
                                {"BOX-Daten", boxWidth_ = measureField("txtBoxBreite"),
                                 ui::row({stretch("Command6", "tracer-narrower", "Box 0,5 mm schmaler", true, -0.5),
                                          stretch("Command5", "tracer-wider", "Box 0,5 mm breiter", true, 0.5)},
                                         2),
                                 boxHeight_ = measureField("txtBoxHohe"),
                                 ui::row({stretch("Command4", "tracer-lower", "Box 0,5 mm niedriger", false, -0.5),
                                          stretch("Command3", "tracer-higher", "Box 0,5 mm höher", false, 0.5)},
                                         2)},
                                {"AzG", azg_, "", "", ""},
                                {"Fassungs-PD", framePd_ = measureField("txtFsgPD", 1), "", "", ""}}));
  }

  QWidget* lenses() {
    const optics::MeasureLimits measure{.spinMin = 0.1, .spinMax = 99.9, .typedMin = 0, .typedMax = 99.9};
    const auto input = [this, measure](const QString& name) {
      // A change here only moves the marks; boxes, outlines and dimensions stay, so showMarks() is
      // enough.
      return measureInput(name, measure)->onChange([this] { showMarks(); });
    };
    pdRight_ = input("spPDR"), pdLeft_ = input("spPDL");
    ehRight_ = input("spEHR"), ehLeft_ = input("spEHL");
    // These four belong to a place on the screen and not to a lens: the first two to the left-hand
    // form, the other two to the right-hand one. They do not change sides when the view is
    // mirrored.
    spinner1_ = input("Spinner1"), spinner2_ = input("Spinner2");
    spinner3_ = input("Spinner3"), spinner4_ = input("Spinner4");
    pdTotal_ = measureField("txtPDGes", 1);
    return ui::group(
        "Zentrierung",
        ui::table({{"", "rechts", "links", "gesamt"},
                   {"PD-Daten", pdRight_, pdLeft_, pdTotal_},
                   {"Einschleifhöhe", ehRight_, ehLeft_},
                   {"über Mitte", overRight_ = measureField("Text2", 1), overLeft_ = measureField("Text4", 1)},
                   {"", "linke Form", "rechte Form"},
                   {"Progression", spinner1_, spinner3_},
                   {"Inset", spinner2_, spinner4_}}));
  }

  // The start values are constants, the same for each order; nothing here is taken from the frame
  // record.
  QWidget* fitting() {
    const optics::MeasureLimits measure{.spinMin = 0.1, .spinMax = 99.9, .typedMin = 0, .typedMax = 99.9};
    const auto input = [this, measure](int number, double start) {
      return measureInput(QString("Spinner%1").arg(number), measure, start)->onChange([this] { showMarks(); });
    };
    return ui::group("Fassungsparameter", ui::table({{"", "rechts", "links"},
                                                     {"Fsg-Inklination", input(7, 7.5), ""},
                                                     {"Fsg-Scheibenwinkel", input(8, 5.0), ""},
                                                     {"Fsg-Art", ui::numberInput("Text1", 4, 1)->withValue(Decimal(1)),
                                                      ui::textInput("Text3", 20)->chars(12)->withValue("Kunststoff")},
                                                     {"Basiskurve", input(5, 4), input(6, 4)},
                                                     {"HSA", input(9, 12.0), input(10, 12.0)}}));
  }

  /// The frame record's measures, and without one the order's PDs and heights.
  void takeStartValues() {
    // Without a record each measure reads as 0, so the frame fields show 0,00 rather than failing
    // on an empty cursor.
    const auto value = [this](const Field<F, Decimal>& field) {
      return record_.eof() ? 0.0 : record_[field].toDouble();
    };
    setMeasure(fsgWidth_, value(F::fsgbreite));
    setMeasure(fsgHeight_, value(F::fsghohe));
    // A stored box measure of 0 counts as missing and the frame's own measure stands in: with no
    // box width and a frame width of 52.30 the field shows 52,30.
    setMeasure(boxWidth_, value(F::fsgkbreite) != 0 ? value(F::fsgkbreite) : value(F::fsgbreite));
    setMeasure(boxHeight_, value(F::fsgkhohe) != 0 ? value(F::fsgkhohe) : value(F::fsghohe));
    setMeasure(azg_, value(F::fsgazg));
    if (!record_.eof()) return;
    setMeasure(pdRight_, order_.r_pd.toDouble(), 1);
    setMeasure(pdLeft_, order_.l_pd.toDouble(), 1);
    // The heights come as text in the order, so the number has to be taken from the front of it:
    // "22.5" becomes 22,5.
    setMeasure(ehRight_, leadingNumber(order_.r_fth).toDouble(), 1);
    setMeasure(ehLeft_, leadingNumber(order_.l_fth).toDouble(), 1);
    // Added from the fields and therefore from rounded values: 31,5 and 32,0 give 63,5.
    setMeasure(pdTotal_, numberIn(*pdRight_) + numberIn(*pdLeft_), 1);
  }

  // Fetching from the tool.

  void startFetch() {
    const TracerLink link{tracerFolder()};
    // start() also resets the tool's ready flag, so data of an earlier fetch is not taken for the
    // answer to this one. Without a tool or a device the method ends before the timer is started.
    switch (link.start()) {
      case TracerLink::Start::NoTool: return waitwindow("Kein Tracer-Daemon vorhanden!");
      case TracerLink::Start::NoDevice: return device_->setText("Kein Tracer eingestellt!");
      case TracerLink::Start::Waiting: break;
    }
    device_->setText(link.deviceName());
    fetch_->setText("warte auf Daten,..");
    // Cleared before the timer starts: poll() leaves the flag set after an abort, and the new
    // fetch would otherwise end at its first poll.
    aborted_ = false;
    timer_->start();
  }

  // Only notes the wish. The timer runs on to the next poll(), which stops it and tells the user.
  // With no fetch running the note has no effect, as startFetch() clears it.
  void abortFetch() {
    aborted_ = true;
    fetch_->setText(fetchCaption);
  }

  void poll() {
    // Readiness is asked before the abort, and the two do not exclude each other: a trace that
    // arrives just as the user aborts is drawn, and the abort is reported as well.
    if (TracerLink(tracerFolder()).isReady()) {
      // Stopped before reading, or the next tick would find the flag still set and read the same
      // trace again.
      timer_->stop();
      fetch_->setText(fetchCaption);
      readTrace(true);
    }
    if (aborted_) {
      timer_->stop();
      informBriefly("Benutzerabbruch", 1000);
    }
  }

  /// Draws both lenses from the tool's data file. A fresh read takes the distance between the lenses from the file;
  /// the mirror switch keeps the one in the field.
  void readTrace(bool fresh) {
    const std::optional<QString> text = TracerLink(tracerFolder()).data();
    // Without a data file nothing is changed and nothing is said.
    if (!text) return;
    TracerData data;
    try {
      // The whole text is parsed before a field or mark is touched, so a refused file, such as one
      // cut off within the left lens's radii, leaves the drawing and its measures as they were.
      data = readTracerData(*text);
    } catch (const Refusal& refused) {
      return warn(refused.message() + "\nDie bisherige Zeichnung bleibt stehen.");
    }
    // Taken before the loop, because drawLens() writes to azg_. If the file says 18 and the user
    // has typed 20, a fresh read gives 18 and mirroring keeps 20.
    const double dbl = fresh ? data.dbl : numberIn(*azg_);
    const auto counts = [&](std::size_t lens) { return QString::number(data.lenses[lens].radii.size()); };
    // One number when both lenses have the same count, otherwise right before left, such as "4 /
    // 8".
    count_->setText(counts(0) == counts(1) ? counts(1) : counts(0) + " / " + counts(1));
    count_->setVisible(true);
    for (Button* button : {blank_, progressive_, mirror_}) button->setEnabled(true);
    const bool mirrored = mirror_->isChecked();
    // The right lens comes first, so the left one is drawn last and its box and frame measures are
    // those that remain in the fields, mirrored or not.
    for (std::size_t lens = 0; lens < 2; ++lens) {
      const bool right = lens == 0;
      // The right lens goes to the right place, or to the left one when mirrored. The letter goes
      // with the lens and not with the place.
      drawLens(tracerOutline(data.lenses[lens], mirrored), right != mirrored ? Place::Right : Place::Left, dbl,
               right ? "R" : "L");
    }
  }

  void drawLens(const TracerOutline& outline, Place place, double dbl, const QString& letter) {
    // The fields come first, as annotate() reads the measures back from them; the drawing comes
    // next, as annotate() also takes the boxes and outlines from there.
    setMeasure(boxWidth_, outline.boxWidth);
    setMeasure(boxHeight_, outline.boxHeight);
    setMeasure(fsgWidth_, outline.frameWidth);
    setMeasure(fsgHeight_, outline.frameHeight);
    setMeasure(azg_, dbl);
    // Box width plus distance: 50 and 18 give 68,0.
    setMeasure(framePd_, framePd(outline.boxWidth, dbl), 1);
    // The distance is read back from the field so that the lens is placed with the same rounded
    // value that moveApart() uses later.
    drawing_->draw(outline, place, numberIn(*azg_), letter);
    annotate();
  }

  // The marks.

  void annotate() {
    const TracerOutline& last = drawing_->lastDrawn();
    drawing_->annotate({.boxes = drawing_->boxes(),
                        .outlines = drawing_->outlines(),
                        .centre = drawing_->centre(),
                        .boxWidth = numberIn(*boxWidth_),
                        .boxHeight = numberIn(*boxHeight_),
                        .frameWidth = numberIn(*fsgWidth_),
                        .dbl = numberIn(*azg_),
                        .at180 = last.at180,
                        .at360 = last.at360});
    // Has to follow, since the drawing's annotate() leaves the centring marks without a position.
    showMarks();
  }

  /// Each cross follows the lens whose outline stands at its place; the near-point entries stay with the places.
  void showMarks() {
    // Handlers can call this before a trace exists, when there are no outlines to measure against.
    if (!drawing_->hasTrace()) return;
    const bool mirrored = mirror_->isChecked();
    const LensMarkValues right{numberIn(*pdRight_), numberIn(*ehRight_)};
    const LensMarkValues left{numberIn(*pdLeft_), numberIn(*ehLeft_)};
    // Index 0 is the left place and index 1 the right one, so mirroring swaps which lens's PD and
    // height stand at each index.
    std::array<LensMarkValues, 2> lenses{mirrored ? right : left, mirrored ? left : right};
    lenses[0].progression = numberIn(*spinner1_), lenses[0].inset = numberIn(*spinner2_);
    lenses[1].progression = numberIn(*spinner3_), lenses[1].inset = numberIn(*spinner4_);
    const std::array<QRectF, 2> outlines = drawing_->outlines();
    const QRectF& rightOutline = outlines[mirrored ? 0 : 1];
    const QRectF& leftOutline = outlines[mirrored ? 1 : 0];
    // The height is compared with half the outline's height: 24 on a lens 50 mm high gives -1,0,
    // on one 40 mm high 4,0. The index follows the lens, so the figures stay with right and left
    // when the view is mirrored.
    setMeasure(overRight_, heightOverCentre(lenses[mirrored ? 0 : 1].fittingHeight, rightOutline.height()), 1);
    setMeasure(overLeft_, heightOverCentre(lenses[mirrored ? 1 : 0].fittingHeight, leftOutline.height()), 1);
    drawing_->placeCentring(centringMarks(drawing_->centre(), drawing_->boxes(), lenses,
                                          {.blank = blank_->isChecked(),
                                           .progressive = progressive_->isChecked(),
                                           .decentred = dez5_->isChecked(),
                                           .diameter = 45 + 5 * int(diameter_->value().toInt())}));
  }

  void takeProgressive() {
    diameter_->setVisible(blank_->isChecked());
    // Defaults are filled in only where the left-hand form still has 0, so entries made there
    // survive switching off and on. One field decides for both sides.
    if (numberIn(*spinner1_) == 0) spinner1_->setValue(Decimal(17)), spinner3_->setValue(Decimal(17));
    if (numberIn(*spinner2_) == 0) spinner2_->setValue(Decimal(3)), spinner4_->setValue(Decimal(3));
    showMarks();
  }

  void takeMirror() {
    // The letters beside the switch show the order of the lenses on the screen.
    const bool mirrored = mirror_->isChecked();
    order17_->setText(mirrored ? "R" : "L");
    order18_->setText(mirrored ? "L" : "R");
    // The outlines are built again from the tool's file, because mirroring is applied when
    // tracerOutline() turns the radii into a shape.
    readTrace(false);
    showMarks();
  }

  void moveApart() {
    if (!drawing_->hasTrace()) return;
    drawing_->moveApart(numberIn(*azg_));
    // The dimensions depend on where the boxes stand, so they are laid out again. This also brings
    // back labels that were switched off.
    annotate();
  }

  void stretchBox(bool wide, double by) {
    if (!drawing_->hasTrace()) return;
    TextBox* box = wide ? boxWidth_ : boxHeight_;
    // Counts from the field, so repeated clicks add up: three steps of 0.5 take 50,00 to 51,50.
    const double measure = numberIn(*box) + by;
    setMeasure(box, measure);
    // Only the changed side is passed; the empty one leaves the outlines' other side as it is.
    // Both lenses get the same measure.
    drawing_->stretchOutlines(wide ? std::optional(measure) : std::nullopt,
                              wide ? std::nullopt : std::optional(measure));
  }

  void toggleLabels() {
    if (!drawing_->hasTrace()) return;
    drawing_->toggleDimensions();
    // Lets the centring marks follow their own switches again, whatever the labels do.
    showMarks();
  }

  windows::TracerOrder order_;
  // May stand at its end when the pair has no frame record; takeStartValues() asks eof() before
  // reading.
  Cursor<F> record_;
  optics::Canvas* canvas_ = nullptr;
  // Empty until Init() has run. It keeps a reference to canvas_ and does not own it.
  std::unique_ptr<TracerDrawing> drawing_;
  QTimer* timer_ = nullptr;
  // Set by abortFetch(), acted on by poll() and cleared by startFetch().
  bool aborted_ = false;
  // These and the widget pointers below are null until build() has filled them.
  Label *device_ = nullptr, *count_ = nullptr, *order17_ = nullptr, *order18_ = nullptr;
  Button *fetch_ = nullptr, *blank_ = nullptr, *progressive_ = nullptr, *mirror_ = nullptr;
  OptionGroup* diameter_ = nullptr;
  CheckBox* dez5_ = nullptr;
  TextBox *fsgWidth_ = nullptr, *fsgHeight_ = nullptr, *boxWidth_ = nullptr, *boxHeight_ = nullptr;
  TextBox *azg_ = nullptr, *framePd_ = nullptr, *pdTotal_ = nullptr, *overRight_ = nullptr, *overLeft_ = nullptr;
  TextBox *pdRight_ = nullptr, *pdLeft_ = nullptr, *ehRight_ = nullptr, *ehLeft_ = nullptr;
  TextBox *spinner1_ = nullptr, *spinner2_ = nullptr, *spinner3_ = nullptr, *spinner4_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(TracerWindow, windows::xtracer);

}  // namespace devices
