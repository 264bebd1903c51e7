#pragma once

#include <QString>

// The documents and pictures that `linkfiles` and `linkliefers` refer to are copies below the folder "linkedfiles".

/// The codes of their field `filetype`.
enum class LinkedFileType { Other = 1, Text, Picture, Document, Workbook, Pdf, WebPage, Sound };
LinkedFileType linkedFileType(const QString& file);

/// Copies a file into this month's folder, under a name that is still free. Answers the value for `linkfile`.
QString keepLinkedCopy(const QString& source);
/// The real path of a `linkfile`; an Error when it leads out of the folder.
QString linkedFilePath(const QString& linkfile);
/// Every word with a capital, as `pathfile` holds the source.
QString properCase(const QString& path);
