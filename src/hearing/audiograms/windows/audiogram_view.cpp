/*
 * Shows the tone and speech audiograms of one measurement and edits them with the mouse. Outside
 * the edit mode redraw goes through showTable, which plots the stored data; inside it, through
 * showEditors, which draws the working copy edited_. The charts report cells through callbacks,
 * placeTone, placeSpeech and the menus change edited_, and changed() marks the change and redraws.
 * Nothing reaches the database before endEditing stores the whole copy, so leaving the edit mode
 * otherwise drops the changes. The edit bar is made by the first beginEditing, and its controls
 * are null until then.
 */
#include "hearing/audiograms/windows/audiogram_view.h"

#include <QBoxLayout>

#include "core/files.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/tables/hearing/hgbitmap.h"
#include "frame/controls/button.h"
#include "frame/controls/choices.h"
#include "frame/controls/layout.h"
#include "frame/controls/menu.h"
#include "frame/controls/text_box.h"
#include "frame/message_box.h"
#include "frame/refresh.h"
#include "frame/ui.h"
#include "hearing/audiograms/rules/audiogram_editing.h"
#include "hearing/audiograms/rules/audiogram_table.h"
#include "hearing/audiograms/windows/audiogram_chart.h"
#include "hearing/audiograms/windows/audiogram_report.h"
#include "hearing/audiograms/windows/hearing_reports.h"

namespace hearing {
namespace {

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor black(0, 0, 0);

// Site 3 is the right ear and site 2 the left, here and in the keys of the curves; other sites are
// drawn black.
QColor colourOfSite(int site) { return site == 3 ? red : site == 2 ? blue : black; }

/// "rechts, Kopfhörer, Zahlen, ohne Hörgerät: Hörverlust".
QString speechCurveText(const QString& key) {
  // The key must have five parts: side, output, material, aid and curve. "3_3_7_2_SRT" gives the
  // text above; an output of 8 or more reads as free field, and an unknown curve code leaves the
  // text after the colon empty.
  const QStringList parts = key.split('_');
  const QString side = parts[0] == "3" ? "rechts" : parts[0] == "2" ? "links" : "binaural";
  const int output = parts[1].toInt();
  const QString transducer = output >= 8 ? "Freifeld" : "Kopfhörer";
  const QString material = parts[2] == "7" ? "Zahlen" : "Einsilber";
  const QString aid = parts[3] == "3" ? "mit Hörgerät" : "ohne Hörgerät";
  static const QHash<QString, QString> curves{
      {"SRT", "Hörverlust"}, {"SDL", "Verstehen"}, {"SMC", "angenehme Lautheit"}, {"SUC", "Unbehaglichkeit"}};
  return QString("%1, %2, %3, %4: %5").arg(side, transducer, material, aid, curves.value(parts[4]));
}

Choices speechCurveChoices() {
  Choices choices;
  for (const QString& key : speechKeys(4)) choices.push_back({key, speechCurveText(key)});
  return choices;
}

/// What a symbol of the editors tells about its point, one value to a line.
QString pointToolTip(const AudioCurve& curve, const AudioPoint& point, const QString& picture) {
  // Levels are stored in tenths of a dB and scores in hundredths of a percent, so 650 shows as 65
  // and 8000 as 80. Tone levels are rounded first, as showEditors does for the symbol, so that the
  // tip agrees with the place where it is drawn.
  const int level = curve.isSpeech() ? point.intensity1 / 10 : roundLevel(point.intensity1) / 10;
  const int score = curve.isSpeech() ? point.scorepct / 100 : 0;
  const QStringList lines{QString("Freq1 %1").arg(curve.isSpeech() ? 0 : point.freq1),
                          QString("Intensity1 %1").arg(level),
                          QString("Freq2 %1").arg(curve.isSpeech() ? 0 : point.freq2),
                          QString("Intensity2 %1").arg(point.intensity2),
                          QString("Status %1").arg(curve.isSpeech() ? 0 : point.status),
                          QString("ScorePct %1").arg(score),
                          QString("AuxParm %1").arg(curve.auxparm),
                          QString("Condition %1").arg(curve.condition),
                          "Picture " + picture.section('\\', -1)};
  return lines.join('\r');
}

/// Puts a widget that is made after its window, with everything inside it, right after `previous` in the order that
/// Tab follows: where it would be had it been made with its neighbours.
void followInTabOrder(QWidget* previous, QWidget* widget) {
  // Children that belong to another window, such as the popup of a combo box, stay out, since a
  // tab order holds only within one window.
  QWidgetList moved{widget};
  for (QWidget* inside : widget->findChildren<QWidget*>())
    if (inside->window() == widget->window()) moved << inside;
  // Only widgets that take the focus can be ordered; each does while it is moved.
  std::vector<std::pair<QWidget*, Qt::FocusPolicy>> policies{{previous, previous->focusPolicy()}};
  for (QWidget* each : moved) policies.emplace_back(each, each->focusPolicy());
  for (const auto& [each, policy] : policies) each->setFocusPolicy(Qt::TabFocus);
  // The exchange hands over the old predecessor and makes the widget just placed the next one, so
  // the calls chain previous to the bar, the bar to its first child, and so on.
  for (QWidget* next : moved) QWidget::setTabOrder(std::exchange(previous, next), next);
  // Restores every policy, that of the predecessor included, so that labels and rows do not stay
  // reachable by Tab.
  for (const auto& [each, policy] : policies) each->setFocusPolicy(policy);
}

// Adds one line per call. showEditors calls this at each redraw, so the same key can appear many
// times in the log.
void logMissingSymbol(const QString& key, bool speech) {
  const QString log = speech ? R"(logs\noSpeechAudioBitmap.log)" : R"(logs\noToneAudioBitmap.log)";
  programFolder().append(log, (key + "\r\n").toUtf8());
}

}  // namespace

AudiogramView::AudiogramView(Session& session)
    : session_(session),
      right_(new AudiogramChart(AudiogramChart::Kind::Tone, "toneaudiogrammre", "Rechtes Ohr")),
      left_(new AudiogramChart(AudiogramChart::Kind::Tone, "toneaudiogrammli", "Linkes Ohr")),
      speech_(new AudiogramChart(AudiogramChart::Kind::Speech, "speechaudiogramm", "Sprachaudiogramm")),
      notFound_(ui::label({}, Label::Look::Note)) {
  setObjectName("pgfAudiogramme");
  notFound_->setObjectName("lblnichtgefunden");
  // Both ears share the frequency and level boxes, while clicks and menus carry their site. The
  // boxes are null before makeEditBar has run, so a chart may call moved only after the edit mode
  // has begun once.
  for (const int site : {3, 2}) {
    AudiogramChart* chart = site == 3 ? right_ : left_;
    chart->moved = [this](const ChartCell& cell) {
      frequency_->setValue(QString::number(cell.column));
      intensity_->setValue(QString::number(cell.row));
    };
    chart->clicked = [this, site](const ChartCell& cell) { placeTone(site, cell.column, cell.row); };
    chart->menuAsked = [this, site](const ChartCell&, QPoint global) { toneMenu(site, global); };
  }
  speech_->moved = [this](const ChartCell& cell) {
    speechLevel_->setValue(QString::number(cell.column));
    score_->setValue(QString::number(cell.row));
  };
  speech_->clicked = [this](const ChartCell& cell) { placeSpeech(cell.column, cell.row); };
  speech_->menuAsked = [this](const ChartCell&, QPoint global) { speechMenu(global); };

  // The conditions of the buttons are functions that are asked again at a refresh, which is why
  // redraw ends with refreshSoon.
  const auto editing = [this] { return editing_; };
  // Whether the shop has hearing reports is its setup, read once rather than at each refresh of the window.
  QWidget* buttons = ui::row(
      {ui::button("cmdAudiogrammBearbeiten", "Bearbeiten", [this] { beginEditing(); })
           ->withIcon("pencil")
           ->enabledWhen([this] { return action_ && !action_->readOnly && !editing_; }),
       ui::button("cmdAudiogrammSpeichern", "speichern", [this] { endEditing(true); })
           ->withIcon("check2")
           ->enabledWhen([this] { return editing_ && EditAudiogram; }),
       ui::button("cmdAudiogrammAbbrechen", "abbrechen", [this] { endEditing(false); })
           ->withIcon("x")
           ->enabledWhen(editing),
       ui::button("cmdAudiogrammDrucken", "Drucken", [this] { printAudiogram(session_, *action_, kd_nr_, lf_nr_); })
           ->withIcon("printer")
           ->enabledWhen([this] { return action_ && !editing_; }),
       ui::button("cmdHoerbericht", "Hörbericht", [this] { chooseHearingReport(); })
           ->withIcon("file-earmark-text")
           ->visibleWhen([hasReports = !hearingReports(session_).empty()] { return hasReports; }),
       ui::grow(notFound_)});
  // The column holds the tone row at index 0, the speech chart at 1 and the buttons at 2.
  // makeEditBar relies on this when it inserts the bar at index 2.
  QWidget* charts = ui::column({ui::row({right_, left_}, 12), speech_, buttons}, 6);
  charts_ = static_cast<QBoxLayout*>(charts->layout());
  ui::fill(this, charts, 4);
  // Without a measurement the charts are empty, as they are made.
}

void AudiogramView::makeEditBar() {
  // toneKey reads the choice by its number, counted from 1, so the order of these texts must match
  // its table of codes.
  toneCurve_ = ui::comboInput("curvetypedraw", numberedChoices({"Luftleitung", "Knochenleitung", "MCL", "UCL"}));
  speechCurve_ = ui::comboInput("tsignaloutput", speechCurveChoices())->wide();
  frequency_ = ui::textInput("txtFrequenz")->chars(6);
  intensity_ = ui::textInput("txtIntensity")->chars(4);
  speechLevel_ = ui::textInput("txtIntensity1")->chars(4);
  score_ = ui::textInput("txtScorePct")->chars(4);
  toneCurve_->setValue(1);
  speechCurve_->setValue("3_3_7_2_SRT");
  // The boxes only mirror the cross-hair; points are set by clicking in the charts.
  for (TextBox* box : {frequency_, intensity_, speechLevel_, score_}) box->setReadOnly(true);
  editBar_ = ui::row({ui::label("Tonkurve"), toneCurve_, ui::label("Hz"), frequency_, ui::label("dB"), intensity_,
                      ui::space(12), ui::label("Sprachkurve"), ui::grow(speechCurve_), ui::label("dB"), speechLevel_,
                      ui::label("%"), score_});
  ui::visibleWhen(editBar_, [this] { return editing_; });
  // Below the speech chart, above the buttons.
  charts_->insertWidget(2, editBar_);
  // The bar is made after the buttons and would otherwise come last when tabbing, although it
  // stands above them.
  followInTabOrder(speech_, editBar_);
}

void AudiogramView::setOrder(qint64 kd_nr, qint64 lf_nr) {
  kd_nr_ = kd_nr;
  lf_nr_ = lf_nr;
}

void AudiogramView::chooseHearingReport() {
  Menu menu;
  // The reports are read anew for each click, and each entry copies its code because the list is
  // gone once the loop ends.
  for (const auto& [code, description] : hearingReports(session_))
    menu.push_back({description, [this, code] { printmitaudiogramm(session_, code, kd_nr_, lf_nr_); }});
  popup(menu, findChild<QWidget*>("cmdHoerbericht"));
}

void AudiogramView::showAction(const std::optional<MeasuredAction>& action) {
  // Must come before action_ is replaced: the working copy belongs to the old measurement. Unsaved
  // changes are dropped without a question.
  if (editing_) endEditing(false);
  action_ = action;
  redraw();
}

void AudiogramView::redraw() {
  if (editing_)
    showEditors();
  else
    showTable();
  // Lets the buttons, the edit bar and their conditions follow the new state.
  refreshSoon();
}

void AudiogramView::showTable() {
  // Index 0 is the right ear, 1 the left and 2 the speech chart, as in showEditors. Charts that
  // get no curves are set to an empty list below, which clears what they showed before.
  std::vector<ChartCurve> charts[3];
  QStringList missing;
  // Without a measurement the table has nothing to draw, and is not read.
  if (action_) {
    // One table takes both kinds: the tone curves are filled in first, then the speech curves, and
    // what either pass could not place is collected for the note beside the buttons.
    AudiogramRows rows = setclientaudiogrammnew(session_);
    for (const AudioArt art : {AudioArt::Tone, AudioArt::Speech}) {
      missing << fillAudiogramTable(
          rows, readPublicData(action_->publicData, action_->formatCode, action_->moduleId, {art, 4}));
    }
    // Indexed by the ear of the curve. A speech curve keeps the colour of its ear but goes into
    // the speech chart.
    const QColor colours[] = {red, blue, black};
    for (const PlotCurve& curve : plotAudiogramTable(rows)) {
      ChartCurve chart{.colour = colours[curve.ear], .dotted = curve.dotted};
      for (const PlotPoint& point : curve.points) chart.points.push_back({point.x, point.y, point.picture});
      charts[curve.speech ? 2 : curve.ear].push_back(std::move(chart));
    }
  }
  notFound_->setText(missing.isEmpty() ? QString() : missing.join(", ") + " nicht gefunden");
  right_->setCurves(std::move(charts[0]));
  left_->setCurves(std::move(charts[1]));
  speech_->setCurves(std::move(charts[2]));
}

void AudiogramView::showEditors() {
  const Rows<Hgbitmap> symbols = session_.rows<Hgbitmap>().all();
  std::vector<ChartCurve> charts[3];
  for (const AudioCurve& curve : edited_) {
    ChartCurve chart{.colour = colourOfSite(curve.site)};
    for (const AudioPoint& point : curve.points) {
      const QString picture = symbolOf(symbols, curve.key(), point, curve.isSpeech());
      // A point without a symbol is logged and not drawn, but it stays in edited_ and is among the
      // curves handed over when saving.
      if (picture.isEmpty()) {
        logMissingSymbol(curve.key(), curve.isSpeech());
        continue;
      }
      if (curve.isSpeech()) {
        // Only speech levels on a step of 5 dB are drawn: 650 appears at 65 dB, 625 is left out.
        // The point itself stays in edited_.
        if (point.intensity1 % 50 != 0) continue;
        chart.points.push_back(
            {point.intensity1 / 10.0, point.scorepct / 100.0, picture, pointToolTip(curve, point, picture)});
      } else {
        // Only the drawn level is rounded; the point keeps its measured value.
        chart.points.push_back(
            {double(point.freq1), roundLevel(point.intensity1) / 10.0, picture, pointToolTip(curve, point, picture)});
      }
    }
    charts[curve.isSpeech() ? 2 : curve.site == 3 ? 0 : 1].push_back(std::move(chart));
  }
  right_->setCurves(std::move(charts[0]));
  left_->setCurves(std::move(charts[1]));
  speech_->setCurves(std::move(charts[2]));
}

void AudiogramView::beginEditing() {
  // The same condition as that of the button, checked again because action_ is dereferenced from
  // here on.
  if (!action_ || action_->readOnly) return;
  // Old data cannot be written back, so they are not offered for editing.
  if (!canSavePublicData(action_->publicData, action_->formatCode)) {
    refuse(oldFormatText);
    return;
  }
  if (!editBar_) makeEditBar();
  edited_.clear();
  // Each ear and the speech test are read separately into one list. Only curves that isEditable
  // accepts enter it, so the edit mode may show fewer curves than the table did.
  for (const AudioHost host :
       {AudioHost{AudioArt::Tone, 3}, AudioHost{AudioArt::Tone, 2}, AudioHost{AudioArt::Speech, 4}}) {
    for (AudioCurve& curve : readPublicData(action_->publicData, action_->formatCode, action_->moduleId, host))
      if (isEditable(curve)) edited_.push_back(std::move(curve));
  }
  // Set before redraw, which chooses between table and editors by this flag.
  editing_ = true;
  EditAudiogram = false;
  for (AudiogramChart* chart : {right_, left_, speech_}) chart->setEditing(true);
  redraw();
}

void AudiogramView::endEditing(bool store) {
  // Without a change nothing is written, even when saving was asked for.
  if (store && EditAudiogram) {
    const QByteArray data = savePublicData(action_->publicData, action_->formatCode, edited_);
    storePublicData(session_, action_->actionid, data);
    // The view's own copy must follow the database, or the redraw below would show the old curves
    // and the next edit would start from them.
    action_->publicData = data;
  }
  editing_ = false;
  EditAudiogram = false;
  for (AudiogramChart* chart : {right_, left_, speech_}) chart->setEditing(false);
  redraw();
}

// Builds the key of the curve chosen in the edit bar. For site 3, air conduction gives "3_3_THR",
// bone conduction adds 3 to the output and gives "3_6_THR", and the fourth choice gives "3_3_UCL".
QString AudiogramView::toneKey(int site) const {
  const int curve = int(toneCurve_->value().as<qint64>());
  const int output = site + (curve == 2 ? 3 : 0);
  static const QString codes[] = {"_THR", "_THR", "_MCL", "_UCL"};
  // The clamp keeps the index inside the four codes when the box holds no valid number; a value of
  // 0 then counts as the first code.
  return QString("%1_%2%3").arg(site).arg(output).arg(codes[std::clamp(curve - 1, 0, 3)]);
}

QString AudiogramView::speechKey() const { return speechCurve_->value().as<QString>(); }

void AudiogramView::changed() {
  EditAudiogram = true;
  redraw();
}

void AudiogramView::placeTone(int site, int frequency, int level) {
  EditAudiogram = true;
  // The column is the frequency in Hz and is stored as it is, while the level goes from dB to
  // tenths: row 45 becomes 450. Status and masking are those last chosen in the menu.
  placePoint(curveOfKey(edited_, toneKey(site)),
             {.freq1 = frequency, .intensity1 = level * 10, .intensity2 = toneMasking_, .status = selfstatus_});
  changed();
}

void AudiogramView::toneMenu(int site, QPoint) {
  AudiogramChart* chart = site == 3 ? right_ : left_;
  // Builds the action of a menu entry. The chosen status and masking stay in force for later
  // clicks on either ear, and a point is placed at once if the cross-hair is on a cell when the
  // entry is chosen.
  const auto setting = [this, site, chart](int status, int masking) {
    return [this, site, chart, status, masking] {
      selfstatus_ = status;
      toneMasking_ = masking;
      if (const auto cell = chart->cell())
        placeTone(site, cell->column, cell->row);
      else
        changed();
    };
  };
  popup({{NOSTATUS_LOC, setting(1, emptyValue)},
         {NORESPONSE_LOC, setting(3, emptyValue)},
         {UNMEASURABLE_LOC, setting(4, emptyValue)},
         {},
         {NOSTATUSM_LOC, setting(1, 0)},
         {NORESPONSEM_LOC, setting(3, 0)},
         {UNMEASURABLEM_LOC, setting(4, 0)},
         {},
         {REMOVEPOINT_LOC, [this, site, chart] {
            // Tone points are found by their frequency, which is the column itself. Only the curve
            // chosen in the edit bar loses a point.
            if (const auto cell = chart->cell()) removePoint(curveOfKey(edited_, toneKey(site)), cell->column);
            changed();
          }}});
}

void AudiogramView::placeSpeech(int level, int score) {
  EditAudiogram = true;
  // A cell at 65 dB and 80 % becomes an intensity1 of 650 and a scorepct of 8000.
  const AudioPoint point{.intensity1 = level * 10, .intensity2 = speechMasking_, .scorepct = score * 100};
  // Asked before the point enters edited_, because showEditors could not draw it without a symbol.
  if (symbolOf(session_.rows<Hgbitmap>().all(), speechKey(), point, true).isEmpty()) {
    logMissingSymbol(speechKey(), true);
    refuse(NOCURVE_LOC, ERRORTITLE_LOC);
    return;
  }
  placePoint(curveOfKey(edited_, speechKey()), point);
  changed();
}

void AudiogramView::speechMenu(QPoint) {
  // Unlike the tone menu, this places no point: the masking takes effect with the next click in
  // the speech chart.
  const auto masking = [this](int value) {
    return [this, value] {
      speechMasking_ = value;
      changed();
    };
  };
  popup({{NOSTATUS_LOC, masking(emptyValue)},
         {NOSTATUSM_LOC, masking(0)},
         {NORESPONSE_LOC, [this] { changed(); }},
         {},
         {REMOVEPOINT_LOC, [this] {
            // Speech points are found by their level in tenths of a dB, hence the factor: column
            // 65 looks for 650.
            if (const auto cell = speech_->cell()) removePoint(curveOfKey(edited_, speechKey()), cell->column * 10);
            changed();
          }}});
}

}  // namespace hearing
