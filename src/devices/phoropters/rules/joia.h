#pragma once

#include <QDate>
#include <QString>

// What the subjective-refraction documents of the JOIA standard have in common, whichever unit writes or reads them.

namespace devices {

/// The namespaces that the JOIA standard publishes for its schemas.
inline const QString joiaCommonNamespace = "http://www.joia.or.jp/standardized/namespaces/Common";
inline const QString joiaSbjNamespace = "http://www.joia.or.jp/standardized/namespaces/SBJ";

/// "1970-07-04"; the units take "0-00-00" for a date that is not known.
QString joiaDate(const QDate& date);
/// The document's base code ("BI", "BO", "BU", "BD") for our base direction ("IN", "AU", "OB", "UN"), and back. Any
/// other text stays as it is, trimmed.
QString joiaBaseCode(const QString& direction);
QString baseOfJoiaCode(const QString& code);

}  // namespace devices
