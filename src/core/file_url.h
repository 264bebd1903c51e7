#pragma once

#include <QString>
#include <QUrl>

/// The URL of a file by its path, for a program that opens it (the system's viewer for its kind) or a document that
/// links to it (a letter's data source), both of which reach it by that path themselves.
QUrl fileUrlOf(const QString& path);
