#include "stock/rules/goods_groups.h"

#include "core/text.h"
#include "data/tables/stock/wgruppen.h"

namespace stock {
namespace {

struct TypeEntry {
  const char *name, *code, *displayGroup;
};
constexpr TypeEntry types[]{{"Dienstleistung", "14", "D - Dienstleistung"},
                            {"Arbeit", "15", "A - Arbeit"},
                            {"Handel", "16", "H - Handel"},
                            {"Sonstiges", "17", "S - Sonstiges"},
                            {"Kassenabzug", "18", "K - Kasse"},
                            {"Selbstbehalt", "19", "K - Kasse"},
                            {"Nachlass", "20", "N - Nachlass"},
                            {"Anzahlung", "21", "Z - Zahlung"},
                            {"Gewerbe", "13", "G - Gewerbe"}};

}  // namespace

QStringList positionTypeNames() {
  QStringList names;
  for (const TypeEntry& type : types) names << type.name;
  return names;
}

QString positionTypeName(const QString& code) {
  for (const TypeEntry& type : types) {
    if (code.trimmed() == type.code) return type.name;
  }
  return code;
}

std::vector<Assignment> positionTypeFields(const QString& name, const QString& goodsKind) {
  for (const TypeEntry& type : types) {
    if (name != type.name) continue;
    const bool fitsLenses = name == "Gewerbe" && beginsWith(goodsKind, u"K");
    return {Wgruppen::pos_typ.to(type.code),
            Wgruppen::zeiggruppe.to(fitsLenses ? "C - CL-Gewerbe" : type.displayGroup)};
  }
  return {};
}

}  // namespace stock
