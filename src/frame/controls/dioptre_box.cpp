#include "frame/controls/dioptre_box.h"

#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"

namespace {

struct Series {
  const char* kind;
  Decimal from, to, step;
};

constexpr Series usualSeries[] = {
    {"sph", -20, 20, 0.25_dec},     {"cyl", -6, 0, 0.25_dec},    {"ACHSE", 0, 180, 5},
    {"add", 0.5_dec, 4, 0.25_dec},  {"prisma", 0, 10, 0.25_dec}, {"BC", 6.5_dec, 10, 0.05_dec},
    {"BC2", 6.5_dec, 10, 0.05_dec}, {"dm", 8, 16, 0.1_dec},      {"exc", 0, 1, 0.1_dec}};

TextBox* stepped(const AnyCursor& cursor, const FieldInfo& field) {
  return (new TextBox(cursor, field))->chars(6)->places(2)->validate([](const Value& typed) -> Value {
    return numviertel(typed.toDecimal());
  });
}

}  // namespace

Decimal numviertel(Decimal value) { return numviertel(value, DioptreStep(oSettingSeek(&Settings::DptGenau))); }

Decimal numviertel(Decimal value, DioptreStep step) {
  const auto result = onDioptreStep(value, step);
  if (!result) warn(BADVALUE_LOC);
  return result.value_or(0);
}

Choices cberart(const QString& kind, bool lbervorz, int nberkomst) {
  if (sameText(kind, u"material")) return textChoices({"Hydrogel", "Silikon-Hydrogel", "formstabil", "Hybrid"});
  if (sameText(kind, u"farbe")) return textChoices({"farblos", "blau", "grün", "grau", "braun", "violett"});
  QStringList texts;
  for (const Series& series : usualSeries) {
    if (!sameText(kind, QString(series.kind))) continue;
    for (Decimal value = series.from; value <= series.to; value += series.step) {
      texts << (lbervorz && value >= 0 ? "+" : "") + formatNumber(value, nberkomst);
    }
  }
  texts.removeDuplicates();
  return textChoices(texts);
}

namespace ui {

TextBox* sphere(const AnyCursor& cursor, const FieldInfo& field) { return stepped(cursor, field)->withSign(); }
TextBox* cylinder(const AnyCursor& cursor, const FieldInfo& field) { return sphere(cursor, field)->blankZero(); }
TextBox* addition(const AnyCursor& cursor, const FieldInfo& field) { return stepped(cursor, field)->blankZero(); }

TextBox* axis(const AnyCursor& cursor, const FieldInfo& field) {
  return (new TextBox(cursor, field))->chars(4)->places(0)->blankZero();
}

TextBox* prism(const AnyCursor& cursor, const FieldInfo& field) {
  return (new TextBox(cursor, field))->chars(6)->places(2)->blankZero();
}

TextBox* chrtextbox(const AnyCursor& cursor, const FieldInfo& field, Decimal tnMax, Decimal tnDivident, bool tlPlus,
                    bool tldpt) {
  return (new TextBox(cursor, field))->decimalText()->validate([=](const Value& typed) -> Value {
    return withoutTrailingBlanks(chrformat(typed.toText(), tnMax, tnDivident, tlPlus, tldpt));
  });
}

TextBox* noticingRange(TextBox* box, Decimal minval, Decimal maxval) {
  return box->onLeave([=] {
    const Decimal value = box->value().toDecimal();
    if (value.isZero() || (value >= minval && value <= maxval)) return;
    waitwindow("Der Eingabewert befindet sich nicht im Auswahlbereich\n" + box->toolTip().trimmed());
  });
}

}  // namespace ui
