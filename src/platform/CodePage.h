// Text in files (notes, info files, level names, the text fields of the
// archive and preferences files) is kept in the system's single-byte code
// page: the active ANSI code page on Windows, Windows-1252 elsewhere. These
// routines turn it into UTF-8 for display and back; every byte value
// survives the round trip.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kb {

std::string CodePageToUtf8(const std::string& text);
// Bytes that are not UTF-8 (a name already in the code page) are kept as
// they are.
std::string Utf8ToCodePage(const std::string& utf8);

// The characters of a UTF-8 text that the code page has no exact form for,
// each once, in the order they first appear. Utf8ToCodePage writes each of
// them as '?', never as a look-alike; a text about to be stored is checked
// here first, so that nothing is changed without a word.
std::vector<std::string> CharactersOutsideCodePage(const std::string& utf8);

// The number of bytes of the character that starts at text[i]: 2 for a
// double-byte character of the code page (932 and the like: a lead byte and
// a trail byte), 1 otherwise.
std::size_t CharacterLength(const std::string& text, std::size_t i);

// Letter case folding of code-page text (level names, search texts).
std::string LowerText(std::string text);

// A code-page text from a record (the sub-folder base name) as the narrow
// form of a file name: the same bytes on Windows, UTF-8 elsewhere.
std::string NameFromCodePage(const std::string& text);

} // namespace kb
