/*
 * Builds a table with one row per finding, holding a selection list, a text and a grade button for
 * each eye and a button that copies right to left. The rows come from one constant table, which
 * also supplies the widget names. Input goes straight to the record behind control_, and the grade
 * icons are set from that record, so the panel keeps no findings of its own. The lists are mere
 * input aids for the text and, in one variant, the grade.
 */
#include "contactlenses/control/windows/findings_panel.h"

#include "contactlenses/control/windows/finding_pictures.h"
#include "core/variants.h"

#include "contactlenses/control/rules/control_records.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/clpopdat.h"
#include "frame/controls/button.h"
#include "frame/panels/rating_bar.h"
#include "frame/ui.h"

namespace contactlenses {
namespace {

using K = Prtkontrl;

// The two-element arrays hold the right eye first and the left second: the constructor indexes
// them with eye, and the copy button goes from 0 to 1. The table below fills the members by
// position, so their order matters.
struct FindingRow {
  /// In the control window and in the protocol window.
  const char* caption;
  const char* protocolCaption;
  FieldOf<QString> list;
  const char* lists[2];
  Field<Prtkontrl, QString> texts[2];
  const char* memoBoxes[2];
  Field<Prtkontrl, qint64> grades[2];
  const char* copyButton;
};

const FindingRow findingRows[] = {{"subj. Empfinden",
                                   "Subjektives Empfinden",
                                   Clpopdat::subjempf,
                                   {"comboSubEmpfR", "comboSubEmpfL"},
                                   {K::empfrmem, K::empflmem},
                                   {"edtEmpfrmem", "edtEmpflmem"},
                                   {K::b_remp, K::b_lemp},
                                   "Tscommandbutton3"},
                                  {"Außenauge",
                                   "äußeres Auge",
                                   Clpopdat::aussenauge,
                                   {"comboAussenAugeR", "comboAussenAugeL"},
                                   {K::almem, K::almeml},
                                   {"edtAlmem", "edtAlmeml"},
                                   {K::alokay, K::allokay},
                                   "Tscommandbutton4"},
                                  {"Hornhaut",
                                   "Hornhaut",
                                   Clpopdat::hornhaut,
                                   {"comboHornhautR", "comboHornhautL"},
                                   {K::comem, K::comeml},
                                   {"edtComem", "edtComeml"},
                                   {K::cookay, K::colokay},
                                   "Tscommandbutton5"},
                                  {"Bindehaut",
                                   "Bindehaut",
                                   Clpopdat::bindehaut,
                                   {"comboBindehautR", "comboBindehautL"},
                                   {K::bimem, K::bimeml},
                                   {"edtBimem", "edtBimeml"},
                                   {K::biokay, K::bilokay},
                                   "Tscommandbutton6"},
                                  {"Linsensitz",
                                   "Linsensitz Fluo",
                                   Clpopdat::linsensitz,
                                   {"comboLinsensitzR", "comboLinsensitzL"},
                                   {K::frumem, K::flumem},
                                   {"edtFrumem", "edtFlumem"},
                                   {K::fruokay, K::fluokay},
                                   "Tscommandbutton7"}};

/// "cmdB_Remp" for the field `b_remp`: the button is named after its field.
QString buttonOf(const FieldInfo& grade) {
  QString name = grade.name;
  // Only the first letter is changed; the rest keeps the field's spelling. The name must not be
  // empty, since its first character is written.
  name[0] = name[0].toUpper();
  return "cmd" + name;
}

}  // namespace

FindingsPanel::FindingsPanel(Session& session, const Cursor<Prtkontrl>& control, RatingBar& ratings,
                             FindingCaptions captions)
    : control_(control) {
  // Eight cells, as in the rows below: caption, then list, text and grade of the right eye, the
  // copy button, and list, text and grade of the left.
  std::vector<std::vector<ui::Item>> rows{{"", "Rechts", "", "", "", "Links", "", ""}};
  for (const FindingRow& finding : findingRows) {
    std::vector<ui::Item> line{captions == FindingCaptions::Protocol ? finding.protocolCaption : finding.caption};
    // The empty entry stands for nothing chosen and puts the real ones at position 1 onward, so
    // the third entry has position 3, which can serve directly as a grade.
    const QStringList entries = QStringList{""} + selectionList(session, finding.list);
    for (const int eye : {0, 1}) {
      auto* memo = ui::memo(control_, finding.texts[eye])->named(finding.memoBoxes[eye])->lines(1);
      auto* list = ui::comboInput(finding.lists[eye], textChoices(entries))->chars(14);
      const Field<Prtkontrl, qint64> grade = finding.grades[eye];
      list->onChange([this, list, finding, eye, entries, grade] {
        const QString chosen = list->value().as<QString>();
        // A choice fills an empty text but never replaces one already written. An empty choice
        // writes nothing at all: its position 0 gives no grade either.
        if (!chosen.isEmpty() && control_[finding.texts[eye]].isEmpty()) control_.setValue(finding.texts[eye], chosen);
        // For DORVANT the list's position is the grade; an entry beyond the fifth has none and leaves it.
        const qsizetype position = entries.indexOf(chosen);
        if (isFirm("DORVANT") && position >= 1 && position <= 5) control_.setValue(grade, qint64(position));
        list->setValue(QString());
      });
      const QString name = buttonOf(grade);
      const bool seat = finding.list.name == QString("linsensitz");
      const auto pictures = seat ? seatPicture : findingPicture;
      // The click looks the button up by name because rate has no value yet when the lambda is
      // made. The name must therefore be unique within the panel. The rating bar is held by
      // reference and has to outlive the buttons.
      Button* rate = ui::button(name, "", [this, name, grade, pictures, &ratings] {
                       ratings.offerBeside(
                           findChild<QWidget*>(name),
                           [this, grade](Rating rating) { control_.setValue(grade, qint64(rating)); }, pictures);
                     })->look(Button::Look::Flat);
      rate->setIconSize({22, 22});
      ui::track(rate, [this, rate, grade, pictures] {
        // The pictures use the grade as an index into six colours, so a stored value outside 0 to
        // 5 is pulled to the nearer end: 9 is shown as 5.
        rate->setIcon(pictures(Rating(std::clamp<qint64>(control_[grade], 0, 5))));
      });
      line.insert(line.end(), {list, ui::grow(memo), rate});
      if (eye == 0) {
        // Text and grade go over together and replace what the left eye held, unlike a choice from
        // the list.
        line.push_back(ui::button(finding.copyButton, "->>", [this, finding] {
          control_.assign(
              {finding.texts[1].to(control_[finding.texts[0]]), finding.grades[1].to(control_[finding.grades[0]])});
        }));
      }
    }
    rows.push_back(line);
  }
  auto* copyAll = ui::button("Tscommandbutton2", "copy all->>",
                             [this] { control_.assign(findingsCopiedToLeft(control_.record())); });
  auto* reasoning = ui::memo(control_, K::begrund)->named("edtBegrundung")->lines(1);
  ui::fill(this, ui::column({ui::table(rows), ui::row({"Begründung", ui::grow(reasoning), copyAll})}, 2));
}

}  // namespace contactlenses
