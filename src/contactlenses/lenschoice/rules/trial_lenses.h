#pragma once

#include <QString>

namespace contactlenses {

/// The description of a trial lens: the article's trial description in capitals without its pack size ("6er Box",
/// "(30-Pack)" and the like). A phrase right after a digit belongs to a larger number and stays.
QString trialDescription(const QString& pbez);

}  // namespace contactlenses
