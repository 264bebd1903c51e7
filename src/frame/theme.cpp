/*
 * Turns a set of shop colours into the look of the whole application: a style sheet filled in from
 * a template, a palette, a base style and a font. `setTheme` installs them and keeps the set in
 * `current`, which `theme` hands out. When a control is polished, the base style first marks it by
 * its surroundings; the sheet then reads that mark and the role from `setRole`. Properties are
 * read at polishing, so changing one later takes a `restyle`. Icons are SVG texts, drawn on demand
 * in one colour and cached.
 */
#include "frame/theme.h"
#include "core/files.h"

#include <QSvgRenderer>
#include <QtWidgets>
#include <tuple>

#include "core/paths.h"
#include "core/shop_folders.h"

namespace {

// Ends in a slash because it replaces the whole of `@icons/` in the sheet.
constexpr char iconFolder[] = "/usr/share/bootstrap-icons/svg/";

// A template: the words with @ are filled in by `styleSheetOf`, so a new one needs an entry there.
// Among rules of equal weight the later one wins, so their order matters. A disabled button with
// the role dark matches both `[role]:disabled` and `[role=dark]:disabled`; the second stands below
// and gives it the @blue03 background.
constexpr char styleSheet[] = R"(
QFrame[role=card] { background: white; border: 1px solid @rule; border-radius: 5px; }
QFrame[role=dark] { background: @blue03; border-radius: 4px; }
QFrame[role=light] { background: @colorgrey; border-radius: 4px; }
QFrame[role=line] { background: @rule; }
QFrame[role=bar] { background: @blue01; }

QLabel[role=caption] { color: @caption; }
QLabel[role=strong] { font-weight: 600; }
QLabel[role=heading] { color: @blue03; font-weight: 600; }
QLabel[role=large] { color: @blue03; font-size: 17pt; font-weight: 600; }
QLabel[role=note] { color: #6b7683; }
QLabel[role=alert] { color: #c0272d; font-weight: 600; }
QLabel[role=headline] { color: white; font-size: 12pt; font-weight: 600; }
QLabel[role=notice] { background: #26323f; color: white; padding: 12px 20px; font-size: 11pt; }
QLabel[onDark=true], QCheckBox[onDark=true], QRadioButton[onDark=true] { color: @fore01; }
QCheckBox[onDark=true]::indicator { background: white; border-radius: 2px; width: 13px; height: 13px; }
QCheckBox[onDark=true]::indicator:checked { image: url(@icons/check-lg.svg); }

QLineEdit, QPlainTextEdit, QComboBox { background: white; border: 1px solid @edge; border-radius: 3px; }
QLineEdit { padding: 1px 2px; }
QComboBox { padding: 2px 2px 2px 4px; combobox-popup: 0; }
QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border-color: @blue01; }
/* A locked combo box is drawn in the state "off", which a combo box otherwise never has: unlike a property, a state
   needs no new polish when it changes. Its arrow is left out then. */
QLineEdit:read-only, QPlainTextEdit[readOnly=true], QComboBox:off { background: #f4f6f8; border-color: @rule; }
QLineEdit:disabled, QPlainTextEdit:disabled, QComboBox:disabled { background: #f4f6f8; border-color: @rule; color: #8a939d; }
QComboBox::drop-down { border: none; width: 18px; }
QComboBox::down-arrow { image: url(@icons/caret-down-fill.svg); width: 8px; height: 8px; }
QComboBox::down-arrow:disabled { image: none; }

QPushButton { background: @bluegrey; color: @blue03; border: 1px solid @edge; border-radius: 4px; padding: 4px 12px; }
QPushButton[iconOnly=true] { padding: 3px 5px; }
QPushButton[compact=true] { padding: 2px 6px; }
QPushButton:hover { border-color: @blue01; }
QPushButton:focus { border-color: @blue01; outline: none; background: @colorgrey; }
QPushButton[role=grey] { background: @colorgrey; border-color: @colorgrey; }
QPushButton[role=flat] { background: transparent; border-color: transparent; }
QPushButton[role=flat]:hover, QPushButton[role=flat]:focus { background: @colorgrey; }
QPushButton[role=dark] { background: @blue02; color: @fore01; border-color: @blue02; font-weight: 600; }
QPushButton[role=primary] { background: @blue01; color: white; border-color: @blue01; font-weight: 600; }
QPushButton[role=grey]:focus, QPushButton[role=dark]:focus, QPushButton[role=primary]:focus { border-color: #1c2733; }
QPushButton[colorme=true], QPushButton:pressed, QPushButton:checked { background: @blue03; color: @fore01; }
QPushButton[role=dark][colorme=true] { background: @colorgrey; color: @blue03; }
QPushButton:disabled, QPushButton[role]:disabled { background: @bluegrey; color: #9aa3ad; border-color: @rule; }
QPushButton[role=dark]:disabled { background: @blue03; border-color: @blue03; color: @blue02; }
QMessageBox QPushButton { min-width: 70px; }
QMessageBox QPushButton:default { background: @blue01; color: white; border-color: @blue01; }

QToolButton[onBar=true] { color: white; border: none; border-radius: 4px; padding: 6px 7px; }
QToolButton[onBar=true]:hover { background: @blue02; }
QToolButton[onBar=true]:pressed { background: @blue03; }
QToolButton[onBar=true]:disabled { color: rgba(255, 255, 255, 110); }

QTabWidget::pane { border: none; border-top: 1px solid @edge; top: -1px; }
QTabBar { qproperty-drawBase: 0; }
QTabBar::tab { padding: 5px 13px; color: @caption; border-bottom: 2px solid transparent; }
QTabBar::tab:hover { color: @blue03; }
QTabBar::tab:selected { color: @blue03; border-bottom-color: @blue01; }
QTabBar::tab:disabled { color: #a9b1ba; }

QAbstractItemView { background: white; border: 1px solid @rule; }
QListWidget { outline: 0; }
QListWidget::item { padding: 3px 4px; border: none; background: transparent; }
QListWidget::item:selected { background: @colorgrey; color: @blue03; }
QListWidget::item:selected:focus { background: @blue01; color: white; }
QHeaderView { border: none; }
QHeaderView::section { background: @colorgrey; color: @blue03; border: none; border-right: 1px solid white; padding: 3px 5px; }
QSplitter::handle { background: transparent; }
QProgressBar { border: none; border-radius: 3px; background: @colorgrey; text-align: center; }
QProgressBar::chunk { background: @blue02; border-radius: 3px; }
QMenu { background: white; border: 1px solid @edge; padding: 4px; }
QMenu::item { padding: 5px 24px 5px 10px; border-radius: 3px; }
QMenu::item:selected { background: @colorgrey; color: #1c2733; }
QMenu::item:disabled { color: #9aa3ad; }
QToolTip { background: #26323f; color: white; border: none; padding: 4px; }
QScrollBar { background: transparent; }
QScrollBar:vertical { width: 11px; }
QScrollBar:horizontal { height: 11px; }
QScrollBar::handle { background: #bcc5ce; border-radius: 3px; margin: 2px; min-width: 7px; min-height: 7px; }
QScrollBar::handle:vertical { min-height: 28px; }
QScrollBar::handle:horizontal { min-width: 28px; }
QScrollBar::add-line, QScrollBar::sub-line, QScrollBar::add-page, QScrollBar::sub-page { background: none; border: none; width: 0; height: 0; }

/* The customer's master data on the desktop: all controls as high as a text box, so that five lines fit and stand level. */
#Contcustomer QPushButton { padding: 2px 7px; min-height: 17px; }
#Contcustomer QComboBox { padding-top: 1px; padding-bottom: 1px; }
/* The pick buttons beside post code and town. A style sheet of their own would restyle them each time a container
   around them is put into another. */
QPushButton#cmdPlz, QPushButton#cmdOrt { padding-left: 7px; padding-right: 7px; }
)";

// Replaced by `setTheme`; until its first call this is a default-constructed set.
ShopColours current;

/// The style beneath the style sheet. Before the sheet is applied to a control, it notes on the control whether it
/// lies in a dark panel or in the command bar, which the sheet then reads as `onDark` and `onBar`. A selector such as
/// `QFrame[role=dark] QLabel` would have the sheet read the properties of every widget around every label instead.
class MarkingStyle : public QProxyStyle {
 public:
  // Fusion is named so that the sheet lies over the same style on every desktop. The proxy owns
  // it.
  MarkingStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

  using QProxyStyle::polish;
  // Runs at each polish, so also after `restyle`. The `using` above keeps the overloads for
  // palette and application visible, which this one would otherwise hide.
  void polish(QWidget* widget) override {
    QProxyStyle::polish(widget);
    if (qobject_cast<QLabel*>(widget) || qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
      mark(widget, "onDark", "dark");
    } else if (qobject_cast<QToolButton*>(widget)) {
      mark(widget, "onBar", "bar");
    }
  }

 private:
  /// The parent as the style sheet sees it: a tool tip lies in the widget that it belongs to.
  static const QObject* parentOf(const QWidget* widget) {
    // Qt's tool tip class is private, hence the comparison by name. When the property holds no
    // owner, the ordinary parent serves.
    if (qstrcmp(widget->metaObject()->className(), "QTipLabel") == 0) {
      if (auto* owner = qvariant_cast<QObject*>(widget->property("_q_stylesheet_parent"))) return owner;
    }
    return widget->parent();
  }

  // Any frame further out counts, not just the nearest: a label in a light frame that itself lies
  // in a dark one is marked `onDark`. The walk begins at the parent, so a label, being a QFrame
  // too, is not marked by its own role.
  static void mark(QWidget* widget, const char* name, const char* role) {
    bool inside = false;
    for (const QObject* around = parentOf(widget); around && !inside; around = around->parent()) {
      inside = qobject_cast<const QFrame*>(around) && around->property("role").toString() == QLatin1String(role);
    }
    // An unset property reads as false, so a control outside stays without one, while a control
    // that was marked before and now lies elsewhere has its mark set to false.
    if (widget->property(name).toBool() != inside) widget->setProperty(name, inside);
  }
};

// The same colours give the same text, by which `setTheme` recognises a theme that is already in
// place.
QString styleSheetOf(const ShopColours& colours) {
  // The replacement is plain text, so no name may be the beginning of another, or the shorter
  // could eat into the longer. The caption colour is derived: 150 divides the brightness by 1.5,
  // so 240 becomes 160.
  const std::pair<const char*, QColor> names[] = {{"@blue01", colours.gnBlue01},
                                                  {"@blue02", colours.gnBlue02},
                                                  {"@blue03", colours.gnBlue03},
                                                  {"@bluegrey", colours.gnBlueGrey},
                                                  {"@colorgrey", colours.gnColorGrey},
                                                  {"@fore01", colours.gnFore01},
                                                  {"@rule", QColor("#d9dee4")},
                                                  {"@edge", QColor("#b9c2cc")},
                                                  {"@caption", colours.gnFore02.darker(150)}};
  QString sheet = QString(styleSheet).replace("@icons/", iconFolder);
  // `name` gives #rrggbb, so a transparency in the shop colours is dropped here.
  for (const auto& [name, colour] : names) sheet.replace(name, colour.name());
  return sheet;
}

// The constructor derives all roles from two colours; the lines after it replace single ones.
QPalette paletteOf(const ShopColours& colours) {
  QPalette palette(colours.gnBlueGrey, colours.gnBlueGrey);
  // The disabled group is left out, so disabled text keeps the colour that the constructor
  // derived.
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(group, role, "#1c2733");
  }
  // Set without a group, these colours hold for disabled widgets too.
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, "#f7f9fb");
  palette.setColor(QPalette::PlaceholderText, "#9aa3ad");
  palette.setColor(QPalette::Highlight, colours.gnBlue02);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, colours.gnBlue01);
  return palette;
}

// Takes the SVG by value because the replacement changes it. Parts drawn in `currentColor` get the
// colour, others keep their own. The transparency goes in separately as the painter's opacity,
// since `name` leaves it out.
QPixmap rendered(QByteArray svg, const QColor& colour, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new image holds arbitrary memory, which would show around the strokes.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setOpacity(colour.alphaF());
  QSvgRenderer renderer(svg.replace("currentColor", colour.name().toLatin1()));
  // A drawing twice as wide as high takes 32 by 16 pixels of a 32 pixel square instead of being
  // stretched.
  renderer.setAspectRatioMode(Qt::KeepAspectRatio);
  renderer.render(&painter);
  return QPixmap::fromImage(image);
}

/// Draws an SVG at whatever size is asked for.
class SvgIcon : public QIconEngine {
 public:
  SvgIcon(QByteArray svg, QColor colour) : svg_(std::move(svg)), colour_(colour) {}

  // The copy begins with an empty cache and belongs to the caller.
  QIconEngine* clone() const override { return new SvgIcon(svg_, colour_); }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  // The picture is a square of the shorter side: 24 by 16 gives 16 pixels. It has at least 1,
  // since an image of size 0 cannot be painted on. The state is ignored, so a checked button shows
  // the same picture.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    const int side = std::max(1, std::min(size.width(), size.height()));
    QColor colour = colour_;
    // 100 of 255 is some 39 percent; it replaces the colour's own transparency.
    if (mode == QIcon::Disabled) colour.setAlpha(100);
    // The normal, active and selected modes share one entry. A new entry is a null pixmap, which
    // the next line takes as not yet drawn. Entries do not go stale, as SVG and colour stay the
    // same after construction.
    QPixmap& cached = pixmaps_[{side, mode == QIcon::Disabled}];
    if (cached.isNull()) cached = rendered(svg_, colour, side);
    return cached;
  }

 private:
  // Still contains `currentColor`; `rendered` fills in the colour in its own copy.
  QByteArray svg_;
  QColor colour_;
  std::map<std::pair<int, bool>, QPixmap> pixmaps_;
};

}  // namespace

// Whoever keeps the reference sees the new colours after `setTheme`; a copied colour stays as it
// was.
const ShopColours& theme() { return current; }

void setTheme(const ShopColours& colours) {
  // This function leaves a sheet behind, so an empty one marks the first call.
  const bool isFirst = qApp->styleSheet().isEmpty();
  // A new sheet has every widget polished again, so the same one is not set twice.
  if (!isFirst && styleSheetOf(colours) == qApp->styleSheet()) return;
  // Stands ahead of palette and sheet, so that code run by their change events already gets the
  // new colours from `theme`.
  current = colours;
  if (isFirst) {
    // Without this, a font or palette set on a container would not reach its children under a
    // style sheet.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
    // Must be in place before the sheet, whose rules for `onDark` and `onBar` need its marks.
    QApplication::setStyle(new MarkingStyle);
    QApplication::setFont(QFont(QFontDatabase::hasFamily("Segoe UI") ? "Segoe UI" : "Open Sans", 9));
  }
  QApplication::setPalette(paletteOf(colours));
  qApp->setStyleSheet(styleSheetOf(colours));
}

// An icon keeps the colour it was asked for, so after a change of theme it has to be fetched again
// to follow.
QIcon icon(const QString& name, const QColor& colour) {
  // Never destroyed: pixmaps must not outlive the application object. Kept for the program folder they were looked up
  // in, so that one drawn before the installation was known gives way to the installation's own.
  static auto& icons = *new std::map<std::tuple<QString, QString, QRgb>, QIcon>;
  // A new key adds a null icon. It stays null when nothing is found, so a missing name is searched
  // for and warned about at each call.
  QIcon& cached = icons[{folders().gcCurDir, name, colour.rgba()}];
  // An empty name means no icon and passes without a warning.
  if (!cached.isNull() || name.isEmpty()) return cached;
  const std::optional<Folder> program = knownProgramFolder();
  // The order gives the program's own picture precedence. Within the loop, `icons` is the folder
  // and hides the cache.
  for (const std::optional<Folder>& icons :
       {program ? program->folder("bitmaps") : std::nullopt, systemFolder(iconFolder)}) {
    if (const std::optional<QByteArray> svg = icons ? icons->readIfThere(name + ".svg") : std::nullopt)
      return cached = QIcon(new SvgIcon(*svg, colour));
  }
  qWarning("There is no icon %s", qPrintable(name));
  return cached;
}

// Replaces any style sheet that the widget had of its own. With both colours invalid the sheet is
// empty and the theme applies again.
void setColours(QWidget* widget, const QColor& background, const QColor& text) {
  QString rules;
  if (background.isValid()) rules += "background: " + background.name() + ';';
  if (text.isValid()) rules += "color: " + text.name() + ';';
  // The selector keeps the colours from the widget's children and its tool tip.
  const QString mark = QString::number(quintptr(widget));
  // The address is unique among living widgets. A red background alone gives `*[coloured="1234"] {
  // background: #ff0000; }` for a widget at 1234.
  const QString sheet = rules.isEmpty() ? QString() : QString("*[coloured=\"%1\"] { %2 }").arg(mark, rules);
  if (sheet == widget->styleSheet()) return;
  // Set before the sheet, whose selector is matched against it.
  widget->setProperty("coloured", mark);
  // A plain QWidget would not paint a background from a style sheet without this.
  widget->setAttribute(Qt::WA_StyledBackground);
  widget->setStyleSheet(sheet);
}

// The role of a frame also counts for the controls inside it, which are marked when they are
// polished themselves.
void setRole(QWidget* widget, const char* role) {
  if (widget->property("role") == role) return;
  widget->setProperty("role", role);
  restyle(widget);
}

// A widget not yet polished is left alone: Qt polishes it before it is first shown and reads its
// properties then.
void restyle(QWidget* widget) {
  if (!widget->testAttribute(Qt::WA_WState_Polished)) return;
  // Polishing again reads the style sheet anew. Unpolishing first would only hand the widget and all its children
  // their old colours and fonts in between.
  widget->style()->polish(widget);
  widget->update();
}
