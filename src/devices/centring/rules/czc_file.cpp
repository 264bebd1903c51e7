/*
 * Writes and reads CZC files, the INI-like text exchanged with a centring program. For the
 * hand-over, `czcHandOver` collects the lines of customer, refraction and empty sections in a
 * CzcLines and returns them as Windows-1252 bytes. For the way back, `MessSysImport` reads the
 * whole file, and `czcCustomer` or `czcOrder` turn its sections into assignments for the session's
 * selected rows. Reading and converting end before the first row is changed, so an unreadable file
 * changes nothing.
 */
#include "devices/centring/rules/czc_file.h"

#include <QDir>

#include "core/error.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/shop_folders.h"
#include "formats/outgoing_text.h"

namespace devices {
namespace {

using S = Stamm;
using A = Auftrag;
using P = Aufpreis;

/// Keys of a section whose values the measuring program fills; we hand them over empty. The names are separated by
/// blanks, which no key contains.
struct EmptyKeys {
  // Without the brackets, which `CzcLines::section` adds.
  QString section;
  QString keys;
};

// Written after a blank line but under no new section line, so these keys still belong to
// "Refraction"; the import looks for "Adviser" there. Each piece of the literal but the last must
// end with a blank, or two keys would run together.
const QString measurementKeys =
    "Xm RCVDm RMOffHoriz RMDirHoriz RMOffVert RMDirVert LCVDm LMOffHoriz LMDirHoriz LMOffVert LMDirVert MbrMode "
    "RMDistHor LMDistHor Comment Adviser OrderFlag";

const std::vector<EmptyKeys>& emptySections() {
  // Built at the first call and kept. The order of the list is the order in the file.
  static const std::vector<EmptyKeys> sections = [] {
    std::vector<EmptyKeys> list{
        {"Insurance", "Frame RGlass LGlass Refraction Rest RefractionPrice RestPrice"},
        {"Frame0",
         "Length Height Name Material Price Weight MinThickness BridgeWidth Form Valid Rshape Lshape ShapeSource "
         "CncNumber RHoleX RHoleY LHoleX LHoleY MinThickAtHole RGlassThickness LGlassThickness"},
        {"Centering",
         "RBeta RY RX RH RQ RZ RDeltaY RPD LBeta LY LX LH LQ LZ LDeltaY LPD CornDist FrameAng PDi DiffDeltaZ Measured "
         "ValidCentering ValidMeasurement"},
        {"Lens0",
         "RGlassType RGlassCode RGlassSize RMaxEdgeThick RMidThickness RGlassWeight RGlassPrice LGlassType LGlassCode "
         "LGlassSize LMaxEdgeThick LMidThickness LGlassWeight LGlassPrice FrameLensWeight FrameLensPrice CoatingData "
         "ValidLens RLensFocalType LLensFocalType ROptima LOptima"}};
    // `Reflex` stands twice in each of them.
    for (int n = 0; n <= 8; ++n) {
      // Nine sections with the same keys, from "Lens Frame Assistant0" to "Lens Frame Assistant8".
      list.push_back({"Lens Frame Assistant" + QString::number(n),
                      "ImageFile Mirror RXCoord RYCoord LXCoord LYCoord ValidCoordinates ToneCode Tone Photo Sun "
                      "ReflexCode Reflex RDpt LDpt Asph Reflex"});
    }
    list.push_back({"Video Infral0",
                    "ImageFile1 ImageFile2 ImageFile3 ImageFile4 FrontXScale FrontYScale SideXScale SideYScale "
                    "SideViewFacing CameraDistance RXCoord RYCoord LXCoord LYCoord ValidCoordinates"});
    list.push_back({"Order0",
                    "Slaboff Pressrand RVorgMittendicke LVorgMittendicke VarUpset RDezHeight LDezHeight RDezAngle "
                    "LDezAngle Commission"});
    return list;
  }();
  return sections;
}

/// The file's lines in order; a blank line is an empty text.
class CzcLines {
 public:
  void section(const QString& name) { lines_ << '[' + name + ']'; }
  /// A line break in a value would begin a line of its own, a ";" a comment.
  void key(const QString& key, const QString& value = {}) {
    static const OutgoingFormat values{.reserved = ";"};
    // Trimmed after the conversion, so a value of blanks is written like an empty one: "Note=".
    lines_ << key + '=' + outgoingText(value, values).trimmed();
  }
  void keys(const QString& keys) {
    // Exactly one blank may separate two keys; a second one would yield an empty key and a line
    // "=". `this->` is needed because the loop variable hides the method of the same name.
    for (const QString& key : keys.split(' ')) this->key(key);
  }
  void blank() { lines_ << QString(); }
  // CR LF stands between the lines and after the last. The conversion to Windows-1252 happens
  // once, for the whole text.
  QByteArray bytes() const { return toWindows1252(lines_.join("\r\n") + "\r\n"); }

 private:
  QStringList lines_;
};

void customerSection(CzcLines& file, const Row<Stamm>& customer) {
  const auto text = [&customer](const FieldOf<QString>& field) { return customer.value(field).toText().trimmed(); };
  const QDate birth = customer[S::gebdat];
  file.section("Customer");
  file.key("Surname", text(S::name));
  file.key("Forename", text(S::vorname));
  // Taken from the salutation, not from `gesch`: whatever begins with "Herr" gives 1, and
  // everything else, an empty salutation included, gives 2.
  file.key("Sex", text(S::anrede).startsWith("Herr") ? "1" : "2");
  // An unknown birth date is written as 0, 0 and 0. On the way back `dateOf` finds a day but no
  // possible date and returns nothing.
  file.key("Birthday", QString::number(birth.isValid() ? birth.day() : 0));
  file.key("Birthmonth", QString::number(birth.isValid() ? birth.month() : 0));
  file.key("Birthyear", QString::number(birth.isValid() ? birth.year() : 0));
  file.key("Street", text(S::strasse));
  file.key("TownA", text(S::ort));
  file.key("TownB");
  file.key("Postcode", text(S::plz));
  file.key("PhoneNum", text(S::telefon));
  file.key("PatientNum");
  file.key("Note");
  file.key("PhoneNum2", text(S::telefon1));
  file.key("FaxNum", text(S::telefon3));
  file.blank();
}

void refractionSection(CzcLines& file, const Row<Auftrag>& order, QChar separator) {
  const auto dioptres = [&](const FieldOf<Decimal>& field) {
    // Two decimals at all times, then the separator the measuring system wants: -1.25 with a comma
    // becomes "-1,25".
    return order.value(field).toDecimal().toString(2).replace('.', separator);
  };
  const auto whole = [&](const FieldOf<qint64>& field) { return QString::number(order.value(field).as<qint64>()); };
  const QDate date = order[A::datum];
  file.section("Refraction");
  // All six keys of the right eye come first, then those of the left. The letter is the key's
  // prefix and also chooses the field: 'R' gives "RSphere" from `r_sph`.
  for (const char* eye : {"R", "L"}) {
    const bool right = *eye == 'R';
    file.key(eye + QString("Sphere"), dioptres(right ? A::r_sph : A::l_sph));
    file.key(eye + QString("Cylinder"), dioptres(right ? A::r_cyl : A::l_cyl));
    file.key(eye + QString("Axis"), whole(right ? A::r_ax : A::l_ax));
    file.key(eye + QString("Addition"), dioptres(right ? A::r_add : A::l_add));
    file.key(eye + QString("Prism"), dioptres(right ? A::res_rpris : A::res_lpris));
    file.key(eye + QString("Base"), whole(right ? A::res_rax : A::res_lax));
  }
  file.key("ConsultDateDay", QString::number(date.isValid() ? date.day() : 0));
  file.key("ConsultDateMonth", QString::number(date.isValid() ? date.month() : 0));
  file.key("ConsultDateYear", QString::number(date.isValid() ? date.year() : 0));
  file.blank();
  // No section line comes before these keys, so they stay part of "Refraction".
  file.keys(measurementKeys);
  file.blank();
}

/// Text values of a section, trimmed by the reader.
class CzcSection {
 public:
  // The file is held by reference and must outlive the section; the name is the section's own
  // copy.
  CzcSection(const IniText& file, QString name) : file_(file), name_(std::move(name)) {}
  QString text(const QString& key) const { return file_.value(name_, key); }
  // A key without a value counts as not filled, which is how the hand-over writes the keys it
  // leaves open.
  bool has(const QString& key) const { return !text(key).isEmpty(); }
  Decimal number(const QString& key) const { return czcNumber(text(key)); }
  // Rounded, not cut: 89.6 becomes 90.
  qint64 whole(const QString& key) const { return number(key).rounded(0).toInt(); }
  /// Filled and not 0.
  bool given(const QString& key) const { return has(key) && !number(key).isZero(); }

 private:
  const IniText& file_;
  QString name_;
};

/// A date of three keys; nothing when the day is missing or the date impossible.
std::optional<QDate> dateOf(const CzcSection& section, const QString& day, const QString& month, const QString& year) {
  // The day alone decides whether a date was given; QDate then refuses impossible ones such as 31
  // February.
  if (!section.has(day)) return std::nullopt;
  const QDate date(int(section.whole(year)), int(section.whole(month)), int(section.whole(day)));
  return date.isValid() ? std::optional(date) : std::nullopt;
}

void refractionValues(const CzcSection& refraction, std::vector<Assignment>& order) {
  // These twelve fields are assigned whatever the file holds, so a key left empty replaces the
  // order's earlier value too.
  order.insert(order.end(), {A::r_sph.to(refraction.number("RSphere")), A::r_cyl.to(refraction.number("RCylinder")),
                             A::r_ax.to(refraction.whole("RAxis")), A::r_add.to(refraction.number("RAddition")),
                             A::res_rpris.to(refraction.number("RPrism")), A::res_rax.to(refraction.whole("RBase")),
                             A::l_sph.to(refraction.number("LSphere")), A::l_cyl.to(refraction.number("LCylinder")),
                             A::l_ax.to(refraction.whole("LAxis")), A::l_add.to(refraction.number("LAddition")),
                             A::res_lpris.to(refraction.number("LPrism")), A::res_lax.to(refraction.whole("LBase"))});
  // Date and adviser are assigned only when the file gives them; otherwise the order keeps its
  // own.
  if (const auto date = dateOf(refraction, "ConsultDateDay", "ConsultDateMonth", "ConsultDateYear"))
    order.push_back(A::datum.to(*date));
  if (refraction.has("Adviser")) order.push_back(A::verkaufer.to(refraction.text("Adviser")));
}

void centringValues(const CzcSection& centring, std::vector<Assignment>& order) {
  // Heights are kept as text: the sign is dropped and the comma becomes a point, so "+21,5" gives
  // "21.5". Empty or 0 gives an empty text.
  const auto height = [&](const QString& key) {
    if (!centring.given(key)) return QString();
    QString value = centring.text(key);
    if (value.startsWith('+') || value.startsWith('-')) value.remove(0, 1);
    return value.replace(',', '.');
  };
  // Here sign and comma stay as the file has them: "RY" with "-1,5" gives "RY -1,5". Empty or 0
  // gives no remark.
  const auto remark = [&](const QString& key) {
    return centring.given(key) ? key + ' ' + centring.text(key) : QString();
  };
  order.insert(order.end(), {A::r_fth.to(height("RH")), A::l_fth.to(height("LH")), A::r_pd.to(centring.number("RZ")),
                             A::l_pd.to(centring.number("LZ")), A::r_anm.to(remark("RY")), A::l_anm.to(remark("LY"))});
}

QString lensName(const CzcSection& lens) {
  // A type "1.5", a coating "ET", a size "65" and an `ROptima` of 1 give "Z 1.5 ET 65 Optima". Of
  // the two lenses, only the right one's keys are used.
  QString name = lens.has("RGlassType") ? "Z " + lens.text("RGlassType") : QString();
  for (const char* key : {"CoatingData", "RGlassSize"}) {
    if (lens.has(key)) name += ' ' + lens.text(key);
  }
  if (lens.number("ROptima") == 1) name += " Optima";
  return name;
}

QString lensRemark(const CzcSection& lens) {
  QString remark = lens.has("RGlassSize") ? "RGlassSize=" + lens.text("RGlassSize") : QString();
  // Filled keys are listed as key=value with a blank before each, in this order and with the
  // file's own spelling: "RGlassSize=65 RMidThickness=2,1".
  for (const char* key : {"RMaxEdgeThick", "RMidThickness", "RGlassWeight", "LGlassCode", "LGlassSize", "LMaxEdgeThick",
                          "LMidThickness", "LGlassWeight", "FrameLensWeight", "FrameLensPrice", "ValidLens",
                          "RLensFocalType", "LLensFocalType", "Comment"}) {
    if (lens.has(key)) remark += ' ' + QString(key) + '=' + lens.text(key);
  }
  return remark;
}

QString lensKind(const CzcSection& lens) {
  // The right lens decides for both. Any other number, or none, leaves the kind empty.
  switch (lens.whole("RLensFocalType")) {
    case 2: return "BIFO";
    case 3: return "TRIFO";
    case 4: return "GLEIT";
    default: return {};
  }
}

/// The whole file; a Refusal for one that is missing, unreadable or holds no key under a section.
IniText readCzc(const QString& file) {
  const std::optional<Folder::Entry> entry = chosenFile(file);
  // An Error while reading is swallowed so that it ends in the same Refusal as a file that was not
  // found. The throw stands behind the try block and so cannot be caught by it.
  try {
    if (entry) return IniFile(*entry).readWhole();
  } catch (const Error&) {
  }
  throw Refusal("Die Datei " + QDir::toNativeSeparators(file) +
                " ist keine lesbare CZC-Datei. Es wurde nichts übernommen.");
}

}  // namespace

QChar czcSeparator(const QString& mesSystem) {
  // Case and surrounding blanks do not matter: " Impresionist " gives the point, any other name
  // the comma.
  return mesSystem.trimmed().toUpper() == "IMPRESIONIST" ? QChar('.') : QChar(',');
}

QByteArray czcHandOver(const Row<Stamm>& customer, const Row<Auftrag>& order, QChar separator) {
  CzcLines file;
  file.section("Interface");
  file.key("Version", "2.0");
  file.key("System", "visuReal");
  file.section("Infral Session Manager");
  file.key("CurrentIndex");
  file.blank();
  customerSection(file, customer);
  refractionSection(file, order, separator);
  // Bound by reference, because the loop below finds the last section by comparing addresses
  // within this one list.
  const auto& sections = emptySections();
  for (const EmptyKeys& section : sections) {
    file.section(section.section);
    file.keys(section.keys);
    // A blank line separates the sections, so none follows the last.
    if (&section != &sections.back()) file.blank();
  }
  return file.bytes();
}

Decimal czcNumber(const QString& value) { return leadingNumber(value); }

std::vector<Assignment> czcCustomer(const IniText& file) {
  const CzcSection customer(file, "Customer");
  // Only "2" means female; a missing or different value gives "Herr" and 1.
  const bool female = customer.text("Sex") == "2";
  const auto birth = dateOf(customer, "Birthday", "Birthmonth", "Birthyear");
  // Every field is named, so keys the file leaves empty clear the customer's earlier entry;
  // without a usable birth date the field gets an empty date.
  return {S::anrede.to(female ? "Frau" : "Herr"),     S::gesch.to(female ? 2 : 1),
          S::titel.to(customer.text("Titel")),        S::name.to(customer.text("Surname")),
          S::vorname.to(customer.text("Forename")),   S::strasse.to(customer.text("Street")),
          S::plz.to(customer.text("Postcode")),       S::ort.to(customer.text("TownA")),
          S::gebdat.to(birth.value_or(QDate())),      S::telefon.to(customer.text("PhoneNum")),
          S::telefon2.to(customer.text("PhoneNum2")), S::telefon3.to(customer.text("FaxNum"))};
}

CzcOrder czcOrder(const IniText& file) {
  const CzcSection insurance(file, "Insurance");
  const CzcSection frame(file, "Frame0");
  const CzcSection lens(file, "Lens0");
  CzcOrder order;
  refractionValues(CzcSection(file, "Refraction"), order.auftrag);
  centringValues(CzcSection(file, "Centering0"), order.auftrag);
  order.auftrag.insert(
      order.auftrag.end(),
      {A::fassg_1.to(frame.text("Name")), A::glaser_1.to(lensName(lens)), A::fer_naeh.to(lensKind(lens)),
       A::code_1.to(lens.has("RLensFocalType") ? "Winfral" : ""), A::bem.to(lensRemark(lens))});
  // The three amounts are added only when the one for the frame is filled: 20, 15 and 15 give 50,
  // but without the 20 the share is 0.
  const Decimal share = insurance.has("Frame")
                            ? insurance.number("Frame") + insurance.number("RGlass") + insurance.number("LGlass")
                            : Decimal();
  order.aufpreis = {P::kk_za.to(share), P::refrak.to(insurance.number("RefractionPrice")),
                    P::pr_f1.to(frame.number("Price")), P::pr_gr1.to(lens.number("RGlassPrice")),
                    P::pr_gl1.to(lens.number("LGlassPrice"))};
  return order;
}

bool MessSysImport(Session& session, const QString& file, bool onlyCustomer) {
  // Throws a Refusal for an unreadable file before any row is touched; both ways past this line
  // return true.
  const IniText czc = readCzc(file);
  // Customer and order are taken separately: this branch leaves the order and its surcharges
  // alone, the one below leaves the customer alone.
  if (onlyCustomer) {
    session.fileselect<Stamm>().assign(czcCustomer(czc));
    return true;
  }
  // All values are worked out before the first of the two rows is assigned.
  const CzcOrder values = czcOrder(czc);
  session.fileselect<Auftrag>().assign(values.auftrag);
  session.fileselect<Aufpreis>().assign(values.aufpreis);
  return true;
}

}  // namespace devices
