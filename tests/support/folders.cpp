#include "support/folders.h"

QString sourcePath(const QString& relative) { return QString(ZELTO_SOURCE_DIR) + '/' + relative; }
