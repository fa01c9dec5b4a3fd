// Names for the ids of the string table that the code asks for by id.
#pragma once

namespace kb {

// Savegame files and their rows
inline constexpr int kStrSavegamePrefix = 305; // "savegame."
inline constexpr int kStrNoteFileName = 306; // "note~1.txt"
inline constexpr int kStrShotFileName = 307; // "shot~1.jpg"
inline constexpr int kStrShotExtension = 148; // ".jpg"
inline constexpr int kStrFolderSlotMark = 319; // "T": a row of the slot folder
inline constexpr int kStrWithShotMark = 320; // "I": a row whose savegame has a screen-shot
inline constexpr int kStrUnreadableHeader = 1145; // an info-file line whose header can't be read
inline constexpr int kStrChecksumFails = 2200; // the game shows the slot as empty
inline constexpr int kStrNotThisGamesSavegame = 2201;
inline constexpr int kStrSavegameUnreadable = 2202;

// The archive file's save dialog
inline constexpr int kStrDefaultArchiveName = 281; // "noname.ksb"
inline constexpr int kStrArchiveFileFilter = 282;
inline constexpr int kStrSaveArchiveTitle = 283;

// The command line
inline constexpr int kStrNoSavegameFound = 126;
inline constexpr int kStrCliUsage = 1900;
inline constexpr int kStrCliNoArchiveOpen = 1905;
inline constexpr int kStrCliNotAnswered = 1907;
inline constexpr int kStrCliPlayNeedsPath = 1908;
inline constexpr int kStrCliFindNeedsText = 1909;
inline constexpr int kStrCliYesAndNo = 1910;
inline constexpr int kStrCliNothingSetAside = 1915;

} // namespace kb
