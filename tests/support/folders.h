#pragma once

#include <QString>

/// A file or folder of the source tree, such as "tests/standins/card_reader.py".
QString sourcePath(const QString& relative);
