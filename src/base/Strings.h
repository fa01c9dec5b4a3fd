// The numbered string table and its placeholder filling.
#pragma once

#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

namespace kb {

// The text stored under id with "~1", "~2", … replaced by the arguments in
// order: the first occurrence of each key is replaced in the text as left by
// the earlier replacements. Keys without an argument stay literally; surplus
// arguments change nothing. An unknown id gives the empty text.
std::string GetResString(int id, const std::vector<std::string>& arguments = {});

// True when id is in the table.
bool HasResString(int id);

// Every id of the table, ascending.
std::vector<int> ResStringIds();

// Argument conversion for the variadic form: texts unchanged, whole numbers
// in plain decimal.
inline std::string ResArg(const std::string& text) { return text; }
inline std::string ResArg(const char* text) { return text; }
template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>> std::string ResArg(T number)
{
    return std::to_string(number);
}

template <typename... A> std::string Res(int id, const A&... arguments)
{
    return GetResString(id, {ResArg(arguments)...});
}

// A text with each CR LF or lone CR as one line feed.
std::string WithLineFeeds(const std::string& text);

// A text in double quotes, as messages name folders, files and names; a
// path as the player reads it (DisplayPath).
inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
std::string Quoted(const std::filesystem::path& path);

// Line breaks passed as placeholder arguments.
inline const std::string kCR = "\r";
inline const std::string kCRLF = "\r\n";

} // namespace kb
