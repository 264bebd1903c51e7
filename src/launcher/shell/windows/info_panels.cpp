/*
 * Builds three display panels and paints one background. The panels take their words from the
 * settings and the clock through small callbacks, so no copy of that data is kept here. A helper
 * ties the visibility of such a line to its text, which closes the gaps in an address with missing
 * parts. The painting function stands apart and works on whatever painter it is handed.
 */
#include "launcher/shell/windows/info_panels.h"

#include <QLayout>
#include <QPainter>

#include "core/clock.h"
#include "core/settings.h"
#include "core/text.h"
#include "frame/ui.h"

namespace launcher {
namespace {

/// Takes no room while its text is empty.
Label* line(const QString& name, const std::function<QString()>& text, Label::Look look = Label::Look::Plain) {
  // One callback serves both the text and the visibility test, so it must be cheap and free of
  // side effects.
  return ui::label({}, look)->named(name)->showing(text)->visibleWhen([text] { return !isBlank(text()); });
}

}  // namespace

QWidget* datePanel() {
  Label* weekday = line(
      "ltxtDay", [] { return weekdayName(today()); }, Label::Look::Heading);
  Label* day = line(
      "ltxtdayNum", [] { return QString::number(today().day()); }, Label::Look::Large);
  day->setStyleSheet("font-size: 27pt");
  Label* month =
      line("ltxtMonthYear", [] { return monthName(today().month()) + ' ' + QString::number(today().year()); });
  for (Label* label : {weekday, day, month}) label->aligned(Qt::AlignCenter)->setMinimumWidth(104);
  return ui::named("contlaunchdate1",
                   ui::group({}, ui::column({ui::stretch(), weekday, day, month, ui::stretch()}, 0)));
}

// The phone callback returns an empty string when there is no number; a bare "Tel: " would count
// as filled and keep its line.
QWidget* branchPanel() {
  QWidget* panel = ui::darkPanel(ui::column(
      {ui::stretch(), line("ltxtTitle", [] { return oSettings.Title; }),
       line(
           "ltxtName1", [] { return oSettings.name1; }, Label::Look::Strong),
       line("ltxtName2", [] { return oSettings.Name2; }), ui::space(6),
       line("ltxtStreet", [] { return oSettings.Street; }),
       line("ltxtPostCodeLocation",
            [] {
              return joinFilled({oSettings.PostCode, oSettings.Location}, "  ");
            }),
       ui::space(6), line("ltxtTel", [] { return isBlank(oSettings.Tel) ? QString() : "Tel: " + oSettings.Tel; }),
       line("ltxtEmail", [] { return oSettings.email; }), ui::stretch()},
      1));
  panel->layout()->setContentsMargins(16, 8, 16, 8);
  panel->setMinimumWidth(190);
  return ui::named("contlaunchfirmdat1", panel);
}

// The bracketed part is not blank even without a number, so it stays when the short name is
// missing.
QWidget* branchCaption() {
  QWidget* caption = ui::row({ui::label("Sie sind als Filiale"),
                              line(
                                  "lblFiliale", [] { return oSettings.kurzname; }, Label::Look::Strong),
                              line("lblFilnum", [] { return QString("(Filiale %1)").arg(oSettings.ShopNumber); }),
                              ui::label("angemeldet!"), ui::space(10)},
                             4);
  caption->setStyleSheet("QLabel { color: white }");
  // Maximum makes the size hint the upper limit, so the row claims no spare width.
  caption->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  return caption;
}

void paintBranchColours(QPainter& painter, const QRect& area, int radius) {
  QLinearGradient colours(area.topLeft(), area.bottomRight());
  colours.setColorAt(0, theme().gnBlue03);
  colours.setColorAt(1, theme().gnBlue02);
  // Hint, pen and brush stay set on the caller's painter; a caller that goes on drawing must set
  // its own or save and restore.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours);
  painter.drawRoundedRect(area, radius, radius);
}

}  // namespace launcher
