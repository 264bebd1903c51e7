/*
 * Ties the geometry fields of a control record to the drawing of both eyes, in both directions.
 * Input boxes write to the record, and redraw() then carries sizes, lens kind and axis into the
 * graphic; a drag in the graphic comes back through takeFromGraphic(). Positions have no input
 * box: showControl() loads them, the graphic holds them, and storePositions() writes them back.
 * Most couplings run from the right eye to the left and never the other way. The end of the code
 * reads and stores the scale of the drawing.
 */
#include "contactlenses/control/windows/geometry_panel.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QKeyEvent>

#include <cmath>

#include "core/ini_file.h"
#include "core/numbers.h"
#include "core/text.h"
#include "frame/message_box.h"
#include "frame/theme.h"
#include "frame/ui.h"

namespace contactlenses {
namespace {

using K = Prtkontrl;

/// The fields of one eye's drawing.
struct EyeFields {
  // The table below fills these by position. Beware that kind comes before axis here, while names
  // has the axis before the kind.
  Field<Prtkontrl, Decimal> cornea, pupil, lens, lidAperture;
  Field<Prtkontrl, qint64> kind;
  Field<Prtkontrl, QString> axis;
  // The eye's centre in page pixels, then the lens's offset from that centre, which may be
  // negative.
  Field<Prtkontrl, qint64> top, left, lensTop, lensLeft;
  // sizes() takes the first three by int(element) - 1, so they must keep the order of EyeElement:
  // Lens is 3 and finds names[2].
  const char* names[6];  // cornea, pupil, lens, lid aperture, axis, kind
};

const EyeFields eyeFields[] = {{K::hornredm,
                                K::puredm,
                                K::clredm,
                                K::ridspalte,
                                K::checkr,
                                K::u_restab,
                                K::top_right,
                                K::left_right,
                                K::top_r_cl,
                                K::left_r_cl,
                                {"spiHornredm", "spiPuredm", "spiClredm", "spiRidspalte", "txtU_restab", "optCheckR"}},
                               {K::hornlidm,
                                K::pulidm,
                                K::cllidm,
                                K::lidspalte,
                                K::checkl,
                                K::u_listab,
                                K::top_left,
                                K::left_left,
                                K::top_l_cl,
                                K::left_l_cl,
                                {"spiHornlidm", "spiPulidm", "spiCllidm", "spiLidspalte", "txtU_listab", "optCheckl"}}};

const EyeFields& fieldsOf(Side side) { return eyeFields[int(side)]; }

Field<Prtkontrl, Decimal> diameterField(Side side, EyeElement element) {
  switch (element) {
    case EyeElement::Cornea: return fieldsOf(side).cornea;
    case EyeElement::Pupil: return fieldsOf(side).pupil;
    case EyeElement::Lens: return fieldsOf(side).lens;
  }
  return fieldsOf(side).cornea;
}

// Makes a validator that accepts both bounds themselves and refuses anything beyond them by
// throwing. It holds copies of the bounds and the caption, since it runs long after this call has
// returned.
std::function<Value(const Value&)> within(Decimal low, Decimal high, const QString& what) {
  return [=](const Value& value) {
    const Decimal number = value.as<Decimal>();
    if (number < low || number > high) {
      throw Refusal(QString("Bitte für %1 einen Wert von %2 bis %3 eingeben.")
                        .arg(what, low.toString(2).replace('.', ','), high.toString(2).replace('.', ',')));
    }
    return value;
  };
}

/// Up and Down step a spinner's value, as its arrows do.
class SpinKeys : public QObject {
 public:
  SpinKeys(QObject* box, std::function<void(int)> step) : QObject(box), step_(std::move(step)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) return QObject::eventFilter(watched, event);
    step_(key == Qt::Key_Up ? 1 : -1);
    // The key stops here, so the text box does not handle it as well.
    return true;
  }

 private:
  std::function<void(int)> step_;
};

/// The box becomes a spinner: its arrows and the Up and Down keys step the value by `step` and stop at the bounds.
TextBox* spinner(TextBox* box, Decimal low, Decimal high, Decimal step) {
  // Arrows and keys share this step, so the bounds and the check for locked boxes hold for both.
  // It starts from the text on screen and cuts the result to the range: 17.95 plus 0.1 would be
  // 18.05 and becomes 18 in the lens box.
  const auto stepBy = [box, low, high, step](int direction) {
    if (!box->isEnabled() || box->isReadOnly()) return;
    const Decimal stepped = leadingNumber(box->text()) + (direction > 0 ? step : Decimal() - step);
    box->enter(std::clamp(stepped, low, high));
  };
  QAction* down = box->addAction(icon("chevron-down"), QLineEdit::TrailingPosition);
  QAction* up = box->addAction(icon("chevron-up"), QLineEdit::TrailingPosition);
  down->setToolTip("kleiner");
  up->setToolTip("größer");
  QObject::connect(down, &QAction::triggered, box, [stepBy] { guarded([&] { stepBy(-1); }); });
  QObject::connect(up, &QAction::triggered, box, [stepBy] { guarded([&] { stepBy(1); }); });
  box->installEventFilter(new SpinKeys(box, [stepBy](int direction) { guarded([&] { stepBy(direction); }); }));
  return box;
}

}  // namespace

GeometryPanel::GeometryPanel(const Cursor<Prtkontrl>& control, double scale, Options options)
    : control_(control), options_(options), graphic_(new EyeGraphic) {
  graphic_->setScale(scale);
  graphic_->setLensCircleOnLens(options.lensCircleOnLens);
  graphic_->onChanged([this](Side side) { takeFromGraphic(side); });
  ui::fill(this, ui::column({ui::row({"Fokus auf", focusChoice(Side::Right), ui::stretch(), toolButtons(),
                                      ui::stretch(), "Fokus auf", focusChoice(Side::Left)}),
                             graphic_},
                            2));
}

OptionGroup* GeometryPanel::focusChoice(Side side) {
  auto* choice = ui::optionInput(side == Side::Right ? "optFokus_R" : "optFokus_L",
                                 numberedChoices({"Hornhaut", "Pupille", "Linse"}));
  // The choice's value is cast straight to EyeElement, so the captions above must keep that enum's
  // order, counted from 1.
  choice->onChange([this, side, choice] { focusOn(side, EyeElement(choice->value().toInt())); });
  ui::track(choice, [this, side, choice] {
    choice->button(2)->setEnabled(control_[fieldsOf(side).kind] != int(LensKind::None));
    choice->setValue(int(graphic_->active(side)));
  });
  focus_[int(side)] = choice;
  return choice;
}

// Focusing the right eye also switches the left one, whereas the left can be switched alone.
void GeometryPanel::focusOn(Side side, EyeElement element) {
  graphic_->setActive(side, element);
  if (side == Side::Right) graphic_->setActive(Side::Left, element);
}

void GeometryPanel::showControl() {
  for (const EyePage page : {EyePage::Graphic, EyePage::Picture}) graphic_->setCrossShown(false, page);
  // A right centre at height 0 means that no positions have been stored; both eyes then get their
  // default centres, whatever the other position fields hold.
  const bool stored = control_[K::top_right] != 0;
  for (const Side side : bothSides) {
    const EyeFields& fields = fieldsOf(side);
    EyeState eye = graphic_->eye(side);
    eye.centre = stored ? QPointF(control_[fields.left], control_[fields.top]) : defaultEyeCentre(side);
    eye.lensOffset = QPointF(control_[fields.lensLeft], control_[fields.lensTop]);
    // Has to come before redraw(), which starts from the graphic's state and would otherwise carry
    // the old positions on.
    graphic_->setEye(side, eye);
    redraw(side);
  }
}

// Overwrites only what the record gives in usable form. Centre and lens offset stay as the graphic
// has them, so typing a size does not move an eye.
void GeometryPanel::redraw(Side side) {
  const EyeFields& fields = fieldsOf(side);
  EyeState eye = graphic_->eye(side);
  eye.cornea = control_[fields.cornea].toDouble();
  eye.pupil = control_[fields.pupil].toDouble();
  eye.lens = control_[fields.lens].toDouble();
  const int aperture = int(control_[fields.lidAperture].toInt());
  // An aperture outside 7 to 13, such as an empty field's 0, keeps the one drawn so far.
  if (aperture >= 7 && aperture <= 13) eye.lidAperture = aperture;
  // Values outside the four kinds go to the nearest one, so 0 becomes 1, the first kind.
  eye.kind = LensKind(std::clamp<qint64>(control_[fields.kind], 1, 4));
  const int axis = int(leadingNumber(control_[fields.axis]).toInt());
  if (axis >= 0 && axis <= 180) {
    eye.axis = axis;
    // The record holds only the axis, not the quadrant that a drag has chosen, so here the
    // quadrant is derived from the axis.
    eye.quadrant = quadrantOfAxis(axis);
  }
  graphic_->setEye(side, eye);
}

// Writes all diameters and the axis of this side, whichever of them was dragged, with the
// diameters rounded to two decimals.
void GeometryPanel::takeFromGraphic(Side side) {
  const EyeFields& fields = fieldsOf(side);
  const EyeState& eye = graphic_->eye(side);
  const auto millimetres = [](double value) { return Decimal::fromDouble(value, 2); };
  control_.assign({fields.cornea.to(millimetres(eye.cornea)), fields.pupil.to(millimetres(eye.pupil)),
                   fields.lens.to(millimetres(eye.lens)), fields.axis.to(QString::number(eye.axis))});
  // The positions of both eyes, since the stored ones count only together; a host that stores the record keeps them.
  storePositions();
}

void GeometryPanel::storePositions() {
  for (const Side side : bothSides) {
    const EyeFields& fields = fieldsOf(side);
    const EyeState& eye = graphic_->eye(side);
    // The fields take whole pixels. Halves round away from zero, so an offset of -3.5 is stored as
    // -4 and 3.5 as 4.
    const auto whole = [](double value) { return qint64(std::lround(value)); };
    control_.assign({fields.top.to(whole(eye.centre.y())), fields.left.to(whole(eye.centre.x())),
                     fields.lensTop.to(whole(eye.lensOffset.y())), fields.lensLeft.to(whole(eye.lensOffset.x()))});
  }
}

QWidget* GeometryPanel::crossButton() {
  return ui::iconButton("cmdKreuzKreis", "bullseye", "Achsenkreuz zeigen", [this] {
    for (const EyePage page : {EyePage::Graphic, EyePage::Picture})
      graphic_->setCrossShown(!graphic_->crossShown(page), page);
  });
}

QWidget* GeometryPanel::toolButtons() {
  auto* together = ui::button("cmdTogether", "((        ))", [this] { graphic_->setTogether(!graphic_->together()); });
  ui::track(together, [this, together] { together->setText(graphic_->together() ? "(())" : "((        ))"); });
  return together;
}

QWidget* GeometryPanel::sizes() {
  std::vector<std::vector<ui::Item>> rows{{"", "Rechts", "Links"}};
  const auto diameterRow = [&](const QString& caption, EyeElement element, Decimal low, Decimal high) {
    std::vector<ui::Item> row{caption};
    for (const Side side : bothSides) {
      const auto field = diameterField(side, element);
      auto* box = spinner(ui::edit(control_, field)
                              ->named(fieldsOf(side).names[int(element) - 1])
                              ->chars(13)
                              ->validate(within(low, high, caption.simplified())),
                          low, high, Decimal::fromDouble(0.1, 2));
      // The right value is copied before redrawing, so that both eyes are drawn from the new
      // record. A change on the left stays there.
      box->onChange([this, side, element, field] {
        if (side == Side::Right) control_.setValue(diameterField(Side::Left, element), control_[field]);
        for (const Side eye : bothSides) redraw(eye);
      });
      box->onFocus([this, side, element] { focusOn(side, element); });
      if (element == EyeElement::Lens) {
        box->enabledWhen([this, side] { return control_[fieldsOf(side).kind] != int(LensKind::None); });
      }
      row.push_back(box);
    }
    rows.push_back(row);
  };
  diameterRow("Hornhaut  Ø", EyeElement::Cornea, 0, 16);
  diameterRow("Pupillen Ø", EyeElement::Pupil, 1, 10);
  diameterRow("CL Ø", EyeElement::Lens, 7, 18);
  std::vector<ui::Item> lid{"Lidspalte"}, axis{"Stab"}, kind;
  for (const Side side : bothSides) {
    const EyeFields& fields = fieldsOf(side);
    // The same limits as in redraw(), which would not draw an aperture outside them.
    lid.push_back(spinner(ui::edit(control_, fields.lidAperture)
                              ->named(fields.names[3])
                              ->chars(10)
                              ->places(0)
                              ->validate(within(7, 13, "die Lidspalte"))
                              ->onChange([this, side] {
                                if (side == Side::Right && options_.copyLidAperture)
                                  control_.setValue(fieldsOf(Side::Left).lidAperture,
                                                    control_[fieldsOf(side).lidAperture]);
                                for (const Side eye : bothSides) redraw(eye);
                              }),
                          7, 13, 1));
    axis.push_back(ui::edit(control_, fields.axis)
                       ->named(fields.names[4])
                       ->chars(4)
                       ->validate([](const Value& value) {
                         // A negative axis becomes 0 and other text is kept as typed. An axis
                         // above 180 thus stays in the record, but redraw() does not draw it.
                         return leadingNumber(value.as<QString>()) < 0 ? Value(QString("0")) : value;
                       })
                       ->onChange([this, side] { redraw(side); }));
    auto* kinds = ui::options(control_, fields.kind, numberedChoices({"keine", "hart", "weich", "sonder"}))
                      ->named(fields.names[5]);
    kinds->onChange([this, side] {
      // Copied first, so that the loop sees the new kind on both sides.
      if (side == Side::Right) control_.setValue(fieldsOf(Side::Left).kind, control_[fieldsOf(Side::Right).kind]);
      for (const Side eye : bothSides) {
        // Without a lens the focus choice for it is disabled, so a circle standing for the lens
        // moves to the pupil.
        if (control_[fieldsOf(eye).kind] == int(LensKind::None) && graphic_->active(eye) == EyeElement::Lens) {
          graphic_->setActive(eye, EyeElement::Pupil);
        }
        redraw(eye);
      }
    });
    kind.push_back(kinds);
  }
  // The rod boxes continue the lid row, which so has six cells where the rows above have three.
  lid.insert(lid.end(), axis.begin(), axis.end());
  rows.push_back(lid);
  return ui::group("Geometrie der Augen", ui::column({ui::table(rows), ui::table({kind})}, 4));
}

// A value that reads as zero is replaced by 13 in the ini file too, so the next start finds it
// there. Negative values are returned as they are; EyeGraphic::setScale turns those into 13.
double storedCalibration() {
  const IniFile ini = mainIni();
  const Decimal value = leadingNumber(ini.value("Protokol", "CalibrateValue"));
  if (!value.isZero()) return value.toDouble();
  ini.write("Protokol", "CalibrateValue", QString("13.00"));
  return 13;
}

QWidget* calibrationBox(EyeGraphic& graphic) {
  auto* box = new QDoubleSpinBox;
  box->setObjectName("spiHh_Xfaktor");
  box->setRange(0.01, 99.99);
  box->setDecimals(2);
  box->setSingleStep(0.10);
  box->setValue(graphic.scale());
  // editingFinished comes on Enter or when the box loses focus, so half-typed numbers are not
  // stored. With the graphic as the connection's context, the handler is dropped when the graphic
  // is destroyed.
  QObject::connect(box, &QDoubleSpinBox::editingFinished, &graphic, [&graphic, box] {
    // QString::number writes a decimal point whatever the system's language, in the same form as
    // the 13.00 that storedCalibration() writes.
    mainIni().write("Protokol", "CalibrateValue", QString::number(box->value(), 'f', 2));
    graphic.setScale(box->value());
    graphic.update();
  });
  return box;
}

}  // namespace contactlenses
