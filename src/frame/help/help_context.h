#pragma once

#include <QString>

/// What the user has turned to last, and so the topic that the help window preselects: "brillenauftrag",
/// "linsenauftrag" or "hgauftrag". Leaving the help window resets it.
inline QString gcLastObjekt = "main";
