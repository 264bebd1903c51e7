/*
 * Turns a local path into a file URL, in which "#" stays part of the path.
 */
#include "core/file_url.h"

QUrl fileUrlOf(const QString& path) { return QUrl::fromLocalFile(path); }
