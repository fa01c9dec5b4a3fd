// Conversions between the program's texts and paths and Qt's strings. Texts
// that cross the window interfaces are UTF-8; paths are file-system paths in
// the system's own encoding.
#pragma once

#include <filesystem>
#include <string>

#include <QString>

namespace kb::qt {

QString FromUtf8(const std::string& text);
std::string ToUtf8(const QString& text);

QString FromPath(const std::filesystem::path& path);
std::filesystem::path ToPath(const QString& path);

// A message's line breaks (CR, CR LF or LF) as the single LF Qt shows.
QString WithLineFeeds(const std::string& text);

// "Description|*.ext" (pairs may repeat: "A|*.a|B|*.b;*.c") in Qt's form
// "Description (*.ext)", one filter per ";;".
QString FileDialogFilter(const std::string& filter);

} // namespace kb::qt
