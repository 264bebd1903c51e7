/*
 * Parses the centring systems' OMA text into a Measurement. A static table pairs each label with
 * its place in the line and, where the value is wanted, a function that stores it. readOmaFile
 * goes through the lines, lets the first matching table entry take each one, and adds line and
 * label to a fault the value raises. Values are stored line by line, so a fault leaves the earlier
 * lines' values in place; callers that need all or nothing read into a copy.
 */
#include "devices/measuring/rules/oma_file.h"

#include <QRegularExpression>
#include <functional>

#include "devices/hub/rules/device_values.h"
#include "devices/hub/rules/file_faults.h"

namespace devices {
namespace {

using M = Measurement;
using Take = std::function<void(M&, const QString&)>;

/// Where a label may stand in its line.
enum class Place { Anywhere, LineStart, FirstEquals };

struct OmaLabel {
  QString label;
  Place place;
  /// Empty for a label whose value is not taken; its line is spent all the same.
  Take take = {};
};

Take text(QString M::*member) {
  return [member](M& values, const QString& value) { values.*member = utf82unicode(value); };
}
Take raw(QString M::*member) {
  return [member](M& values, const QString& value) { values.*member = value; };
}
/// Both eyes' numbers "right;left". A value without its semicolon, or with a side that is no number, was cut off or
/// is of another kind: it is refused, never read as the left eye's alone.
Take pair(Decimal M::*right, Decimal M::*left) {
  return [right, left](M& values, const QString& value) {
    // Accepts a blank side, a sign set apart by blanks, and comma or point: +0,75 and 12. pass, x5
    // does not. So ;2.25 is a valid pair with an empty right eye.
    static const QRegularExpression number(R"(^ *([+-]? *\d+([.,]\d*)?)? *$)");
    const QStringList sides = value.split(';');
    if (sides.size() != 2) throw FileFault({}, "hat nicht die Werte beider Augen („" + value.left(20) + "“)");
    for (const QString& side : sides) {
      if (!number.match(side).hasMatch()) throw FileFault({}, "ist keine Zahl („" + side.left(20) + "“)");
    }
    // Both sides are checked before either is stored, so a refused pair changes neither eye.
    values.*right = makeval(value, "R");
    values.*left = makeval(value, "L");
  };
}

// The order counts, because the first entry that matches a line takes it. _COMMENT= stands before
// SPH=, so _COMMENT=SPH=7.00;7.00 is spent on the comment and sets no sphere; IDCLIENT= shields
// its line in the same way. BVD= must start its line, or it would take _ERC_BVD=13;13, whose own
// entry is further down.
const std::vector<OmaLabel>& omaLabels() {
  static const std::vector<OmaLabel> labels{
      {"_UMSJOB=", Place::Anywhere, text(&M::umsjob)},
      {"_PMSJOB=", Place::Anywhere, text(&M::pmsjob)},
      {"_PICTURE=", Place::Anywhere, text(&M::picturepfad)},
      {"_SALENAME=", Place::Anywhere, text(&M::salename)},
      {"IDCLIENT=", Place::Anywhere},
      {"_PHONE1=", Place::Anywhere},
      {"_PHONE2=", Place::Anywhere},
      {"_COMMENT=", Place::Anywhere},
      {"CLIENT=", Place::FirstEquals},
      {"_FNCLIENT=", Place::Anywhere},
      {"_CITY=", Place::Anywhere},
      {"_COUNTRY=", Place::Anywhere},
      {"_ADDRESS=", Place::Anywhere},
      {"_ZIPCODE=", Place::Anywhere},
      {"_EMAIL=", Place::Anywhere},
      {"VEN=", Place::Anywhere},
      {"MODEL=", Place::Anywhere, [](M& values, const QString& value) { values.einheit = value.trimmed(); }},
      {"SPH=", Place::Anywhere, pair(&M::nr_sph, &M::nl_sph)},
      {"CYL=", Place::Anywhere, pair(&M::nr_cyl, &M::nl_cyl)},
      {"AX=", Place::Anywhere, pair(&M::nr_ax, &M::nl_ax)},
      {"ADD=", Place::Anywhere, pair(&M::addr, &M::addl)},
      {"PRVM=", Place::Anywhere, pair(&M::prvmr, &M::prvml)},
      {"PRVA=", Place::Anywhere, pair(&M::prvar, &M::prval)},
      {"IPD=", Place::Anywhere, pair(&M::ipdr, &M::ipdl)},
      {"BVD=", Place::LineStart, pair(&M::r_hsa, &M::l_hsa)},
      {"PANTO=", Place::Anywhere, raw(&M::ink_panto)},
      {"_HE=", Place::Anywhere, raw(&M::he)},
      {"_ST=", Place::Anywhere, raw(&M::st)},
      {"_ERC_X=", Place::Anywhere},
      {"_ERC_Y=", Place::Anywhere},
      {"_ERC_Z=", Place::Anywhere},
      {"_ERC_BVD=", Place::Anywhere},
      {"_HEADCAPE=", Place::Anywhere},
      {"_READ_DIST=", Place::Anywhere},
      {"_DOMINANT_EYE=", Place::Anywhere, raw(&M::nvinc)},
      {"_FRAMETYPE=", Place::Anywhere},
      {"HBOX=", Place::Anywhere, pair(&M::hboxr, &M::hboxl)},
      {"VBOX=", Place::Anywhere, pair(&M::vboxr, &M::vboxl)},
      {"DBL=", Place::Anywhere, raw(&M::azg_dbl)},
      {"ZTILT=", Place::Anywhere, raw(&M::sbw_ztilt)},
      {"OCHT=", Place::Anywhere, pair(&M::ochtr, &M::ochtl)},
      {"_DIGIT=", Place::Anywhere, raw(&M::digit)},
      {"_DIGIT360=", Place::Anywhere},
      {"NPD=", Place::Anywhere, pair(&M::npdr, &M::npdl)},
      {"FRAM=", Place::Anywhere, text(&M::fram)},
  };
  return labels;
}

bool matches(const QString& line, const OmaLabel& label) {
  switch (label.place) {
    case Place::Anywhere: return line.contains(label.label);
    case Place::LineStart: return line.startsWith(label.label);
    case Place::FirstEquals: return line.startsWith(label.label) && line.indexOf('=') == label.label.size() - 1;
  }
  return false;
}

}  // namespace

void readOmaFile(const QByteArray& bytes, Measurement& values) {
  // Checked before anything is stored: a number cut off in the last line, such as +0,7 for +0,75,
  // would look complete.
  requireEndedLastLine(bytes);
  // The two-character break comes first in the pattern, so that it counts as one and the line
  // numbers in faults stay right.
  static const QRegularExpression lineBreak("\r\n|\r|\n");
  qsizetype number = 0;
  bool labelled = false;
  for (const QString& line : deviceText(bytes).split(lineBreak)) {
    ++number;
    for (const OmaLabel& label : omaLabels()) {
      if (!matches(line, label)) continue;
      labelled = true;
      try {
        if (label.take) label.take(values, QString(line).remove(label.label));
      } catch (const FileFault& fault) {
        throw FileFault(linePlace(number, label.label.chopped(1)), fault.why);
      }
      break;
    }
  }
  if (!labelled) throw FileFault({}, "ist keine OMA-Datei eines Mess-Systems");
}

// Run after readOmaFile. It copies unconditionally, so a value the file lacked overwrites its
// counterpart too.
void takeVisiofficeRefraction(Measurement& values) {
  values.nr_add = values.addr, values.nl_add = values.addl;
  values.r_pd = values.ipdr, values.l_pd = values.ipdl;
  values.nres_rpris = values.prvmr, values.nres_rax = values.prvar;
  values.nres_lpris = values.prvml, values.nres_lax = values.prval;
}

}  // namespace devices
