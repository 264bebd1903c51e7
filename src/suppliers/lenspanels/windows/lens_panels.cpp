/*
 * Builds small contact-lens panels in their constructors and passes on to the host what the user
 * does with them. Buttons and text boxes call back through lambdas, while plain labels and the
 * slider's knob are watched by event filters that still let the events travel on. The panels that
 * take a Host move it into host_ first, and their lambdas use that member, so an order number or a
 * cursor is read at the moment of the click. The slider works differently: it writes the mouse
 * state into a structure that lives outside it and that its host reads.
 */
#include "suppliers/lenspanels/windows/lens_panels.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "frame/contracts/contactlenses.h"
#include "frame/contracts/desktop.h"
#include "frame/ui.h"
#include "frame/windows.h"

namespace suppliers {
namespace {

Label* named(Label* label, const QString& name) {
  label->setObjectName(name);
  return label;
}

void setPieceCaption(CheckBox* box) {
  box->setText(box->value().toBool() ? "Nachkauf Stk ändern" : "Nachkauf Stk belassen");
}

}  // namespace

ReorderPanel::ReorderPanel(Host host, QWidget* parent) : QFrame(parent), host_(std::move(host)) {
  setObjectName("contclbestellung");
  right_ = ui::numberInput("Tsspinner1", 3, 0)->withValue(qint64(0));
  left_ = ui::numberInput("Tsspinner2", 3, 0)->withValue(qint64(0));
  // setPieceCaption runs only on a change, so the caption given here has to fit the initial value
  // true.
  changePieces_ = ui::checkInput("chkStkEdit", "Nachkauf Stk ändern", true);
  changePieces_->onChange([this] { setPieceCaption(changePieces_); });
  // An explicit hide keeps Qt from showing the box together with the panel. Its value is handed to
  // bestellung even while it is hidden, and that value starts as true.
  changePieces_->hide();
  auto* order = ui::button("cmdorder", "bestellen", [this] {
    host_.bestellung(int(right_->value().toDecimal().toInt()), int(left_->value().toDecimal().toInt()),
                     changePieces_->value().toBool());
  });
  auto* earlier = ui::button("cmdShowOrders", "ansehen", [this] {
    showDesk(windows::showorders, {OrderKind::ContactLenses, {host_.lnlf_nr()}});
  });
  ui::fill(this, ui::column({named(ui::label("Linsenorder", Label::Look::Heading), "Tslabel3"),
                             ui::row({"Stk. R", right_, "Stk. L", left_, order->withIcon("cart"), ui::stretch()}),
                             changePieces_,
                             ui::row({named(ui::label("vorherige"), "Tslabel5"),
                                      named(ui::label("Bestellungen"), "Tslabel6"), earlier, ui::stretch()})}));
}

ArticleLinePanel::ArticleLinePanel(Host host, QWidget* parent) : QFrame(parent), host_(std::move(host)) {
  setObjectName("contclshow");
  bez_ = named(ui::label(), "lblBez");
  bez_->setCursor(Qt::PointingHandCursor);
  price_ = named(ui::label()->aligned(Qt::AlignRight), "lblVK_preis");
  unit_ = named(ui::label(), "lblEinheit");
  select_ = named(ui::label("Select mit Doppelklick", Label::Look::Note), "lblSelect");
  auto* viewHint = named(ui::label("View mit Klick auf Bezeichnung", Label::Look::Note), "lblView");
  // Only these two labels are watched. The other hint, viewHint, is plain text and does not react
  // to a click.
  for (QWidget* watched : std::initializer_list<QWidget*>{bez_, select_}) watched->installEventFilter(this);
  QWidget* separator = ui::line();
  separator->setObjectName("lineArtikel");
  ui::fill(this,
           ui::column(
               {separator, ui::row({ui::grow(bez_), price_, unit_}), ui::row({select_, viewHint, ui::stretch()})}, 2));
}

void ArticleLinePanel::setArticle(const QString& bez, const QString& price, const QString& unit) {
  bez_->setText(bez);
  price_->setText(price);
  unit_->setText(unit);
}

// Qt reports a double click as a press followed by MouseButtonDblClick. On bez_ only the press
// counts, so the view opens once; on select_ both count, so select can run twice for one double
// click. An empty select is skipped, because calling an empty std::function throws.
bool ArticleLinePanel::eventFilter(QObject* watched, QEvent* event) {
  const bool pressed = event->type() == QEvent::MouseButtonPress;
  if (watched == bez_ && pressed) view();
  if (watched == select_ && (pressed || event->type() == QEvent::MouseButtonDblClick) && host_.select) host_.select();
  return QFrame::eventFilter(watched, event);
}

void ArticleLinePanel::view() const {
  // Without an open cursor standing on a row there is no nrecno to read, so the click then does
  // nothing.
  if (!host_.curclartik.isOpen() || host_.curclartik.eof()) return;
  DoForm(windows::clartikview, {host_.curclartik.record().value("nrecno").toDecimal().toInt()});
}

SubscriptionLensesPanel::SubscriptionLensesPanel(Host host, QWidget* parent) : QFrame(parent), host_(std::move(host)) {
  setObjectName("contabolinsenkurz");
  // This lambda is given to the boxes and to the panel itself, so a double click works on a value
  // as well as beside it. It captures only this, and the panel needs a parent widget by the time
  // it runs.
  const auto showFull = [this] {
    // The name serves as the test for an existing view: fullView is called only while no direct
    // child of the parent has it. Panels on the same parent would therefore share one full view.
    QWidget* full = parentWidget()->findChild<QWidget*>("contabolinsendaten1", Qt::FindDirectChildrenOnly);
    if (!full) {
      full = host_.fullView();
      full->setParent(parentWidget());
      full->setObjectName("contabolinsendaten1");
    }
    // Runs on each double click, also when the full view already exists, so the host can fill it
    // anew.
    host_.showlinsendaten("lang");
    // Both widgets have the same parent and so the same coordinates. With the panel at y 300 and
    // 80 high, a full view 200 high goes to y 180, and both end at 380.
    full->move(x(), y() + height() - full->height());
    full->show();
    full->raise();
  };
  const std::pair<const char*, const char*> columns[] = {{"bez", "Bezeichnung"}, {"sta", "Sph"},    {"cyl", "Cyl"},
                                                         {"ax2", "Achse"},       {"farb", "Farbe"}, {"bas", "BC"},
                                                         {"add", "Add"}};
  // The heading row begins with an empty cell, because the rows below begin with their side
  // caption.
  std::vector<std::vector<ui::Item>> rows{{{}}};
  for (const auto& [field, caption] : columns) rows[0].push_back(caption);
  for (const auto& [side, caption] : {std::pair{"re", "R"}, std::pair{"li", "L"}}) {
    std::vector<ui::Item> row{caption};
    for (const auto& [field, ignored] : columns) {
      // The name is put together from side and field, such as "txtre_ax2", and setValue finds the
      // box by it. The field is wrapped in a QString because comparing two char pointers would
      // compare addresses.
      TextBox* box = ui::textInput(QString("txt%1_%2").arg(side, field))->chars(QString(field) == "bez" ? 24 : 6);
      row.push_back(box->readOnly()->onDoubleClick(showFull));
    }
    rows.push_back(row);
  }
  ui::onDoubleClick(this, showFull);
  ui::fill(this, ui::table(rows));
}

// A name that no box has is ignored without a message.
void SubscriptionLensesPanel::setValue(const QString& box, const QString& value) {
  if (auto* found = findChild<TextBox*>(box)) found->setValue(value);
}

// The label is returned without a parent, so the caller has to place it in a layout or otherwise
// own it. Switching active off changes the colour only; the object name stays that of the service.
QWidget* serviceSymbol(Service service, bool active) {
  struct Look {
    const char* name;
    QColor colour;
  };
  static const Look looks[] = {{"shpSepa", QColor(46, 158, 91)},
                               {"shpHome", QColor(47, 125, 209)},
                               {"shpOrder", QColor(224, 138, 30)},
                               {"shpLetter", QColor(138, 86, 194)},
                               {"shpnoservices", QColor(120, 120, 120)}};
  // The enum value is the index, so the table must keep the order of Service and gain an entry
  // with each new service.
  const Look& look = looks[int(service)];
  // The picture has 28 by 28 real pixels but is drawn in 14 by 14 logical ones, which keeps the
  // circle sharp on high-resolution screens.
  QPixmap picture(QSize(14, 14) * 2);
  picture.setDevicePixelRatio(2);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(active ? look.colour : QColor(200, 200, 200));
  painter.drawEllipse(QRectF(1, 1, 12, 12));
  painter.end();
  auto* symbol = new QLabel;
  symbol->setObjectName(look.name);
  symbol->setPixmap(picture);
  symbol->setToolTip("Qavo aktiv");
  return symbol;
}

ServiceLegend::ServiceLegend(QWidget* parent) : QFrame(parent) {
  setObjectName("contlegende");
  struct Entry {
    Service service;
    const char* label;
    const char* tip;
    const char* explanation;
  };
  // Each entry carries its own service, so the order here only decides the order of the legend's
  // rows.
  static const Entry entries[] = {
      {Service::Sepa, "Sepa", "Sepa Lastschrift aktiv", "Bezahlung erfolgt über das Sepa Lastschrift."},
      {Service::Home, "Home", "Home deliver Service aktiv", "Ware wird an Optiker und/oder Kunden geliefert"},
      {Service::Order, "Order", "Orderservice aktiv", "Ware wird beim Lieferanten geordert"},
      {Service::Letter, "Letter", "Letter Service", "Begleit- Nachkontrollschreiben an den Kunden."},
      {Service::None, "no Services", "keine Services aktiv", "Es wird keine Service (mehr) benötigt."}};
  std::vector<std::vector<ui::Item>> rows;
  for (const Entry& entry : entries) {
    Label* label = ui::label(entry.label);
    label->setToolTip(entry.tip);
    rows.push_back({serviceSymbol(entry.service), label, ui::label(entry.explanation, Label::Look::Note)});
  }
  ui::fill(this, ui::table(rows));
}

// Only a reference to the motion state is kept, so that object must outlive the panel.
SliderPanel::SliderPanel(Motion& host, QWidget* parent) : QFrame(parent), host_(host) {
  setObjectName("contschieberegler");
  setMouseTracking(true);
  const auto track = [this](const char* name) {
    auto* part = new QFrame(this);
    part->setObjectName(name);
    part->setFrameShape(QFrame::StyledPanel);
    part->setFixedHeight(6);
    return part;
  };
  auto* knob = new QFrame(this);
  knob->setObjectName("Tsshape2");
  knob->setFixedSize(14, 20);
  knob->setFrameShape(QFrame::Box);
  knob->setAutoFillBackground(true);
  knob->setBackgroundRole(QPalette::Highlight);
  knob->installEventFilter(this);
  knob_ = knob;
  value_ = named(ui::label("0"), "lbl01");
  // The tracks on both sides of the knob grow and share the free width.
  ui::fill(this, ui::row({ui::grow(track("shpsr01")), knob_, ui::grow(track("shpsr02")), value_}));
}

// Keeps and shows the number only; the knob is not moved.
void SliderPanel::setValue(int value) {
  lnValue = value;
  value_->setText(QString::number(value));
}

// A press notes which shape is held and where it was gripped, measured from the knob's own corner:
// 5 pixels in and 8 down give imageleft 5 and imagetop 8. A release resets only the name; moveit
// stays 1 until the pointer leaves the panel.
bool SliderPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == knob_ && event->type() == QEvent::MouseButtonPress) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    host_.moveshape = knob_->objectName();
    host_.moveit = 1;
    host_.imageleft = at.x();
    host_.imagetop = at.y();
  } else if (watched == knob_ && event->type() == QEvent::MouseButtonRelease) {
    host_.moveshape = "no data";
  }
  return QFrame::eventFilter(watched, event);
}

void SliderPanel::leaveEvent(QEvent* event) {
  host_.moveit = 0;
  QFrame::leaveEvent(event);
}

}  // namespace suppliers
