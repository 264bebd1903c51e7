#pragma once

#include <QString>

#include "core/folder.h"

/// Shows a PDF file, a picture, a web page or a text in the view window, and any other document in the program that the
/// system has for it. False, after a message, when the file is missing or cannot be shown.
bool showDocument(const Folder::Entry& file);
/// The same for the document by the path that a row stores or the user chose: absolute, or in the program folder.
bool showStoredDocument(const QString& storedPath);
