#pragma once

#include <QMap>

#include "data/session.h"

// The insurer list and the tariffs from the maker's update service, or tariffs from table files in a folder.

namespace money {

using XmlRow = QMap<QString, QString>;
/// The rows of an XML list: one element for each row, one child element for each column. A RefusedFile, naming
/// `file` and the line or record, when the text is no such list or a row lacks one of the `required` columns.
std::vector<XmlRow> xmlRows(const QByteArray& xml, const QStringList& required, const QString& file);

struct InsurerUpdate {
  int updated = 0;
  int added = 0;
  QString safetyCopy;  // the insurers as they were, in the temporary folder
};
/// Writes the safety copy, fetches the list from `UpdateDataHost` and updates known insurers and adds new ones, all
/// or none. A failed request or an answer that is no insurer list, or one with a value that does not fit its field
/// (too long, a number that is none), is an Error, and nothing has changed.
InsurerUpdate updateInsurers(Session& session);
QString describe(const InsurerUpdate& update);

struct TariffUpdate {
  QStringList taken;  // "OGKK: 12 Tarife"
  QStringList failed;  // "WGKK: ..."
  int westRows = 0;
  /// The service could not be reached; the insurers after the failed one were not tried.
  bool connectionFailed = false;
};
/// Told before each insurer; false stops before it, keeping what has been taken.
using TariffProgress = std::function<bool(int done, int total, const QString& kasse)>;
/// Replaces each insurer's tariffs with those of `UpdateWebHost`, insurer by insurer; one that cannot be fetched or
/// read keeps its tariffs. Then fills the texts and merges the west tariffs.
TariffUpdate updateTariffsFromWeb(Session& session, const TariffProgress& progress = {});
QString describe(const TariffUpdate& update);
/// Replaces the tariffs of one insurer with the file "<key>.dbf" of a folder. False without such a file.
bool updateTariffsFromFolder(Session& session, const QString& folder, const QString& kasse);
/// Merges `zelto\tarif_west.dbf` of the data folder into the tariffs, once, keeping a copy of them in `tarifsave`.
/// A west row that the tariffs already hold is not added again. Answers how many were added.
int mergeWestTariffs(Session& session);

}  // namespace money
