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
inline constexpr int kStrSelectedCount = 321; // "Selected ~1 savegames"
inline constexpr int kStrUnreadableHeader = 1145; // an info-file line whose header can't be read
inline constexpr int kStrChecksumFails = 2200; // the game shows the slot as empty
inline constexpr int kStrNotThisGamesSavegame = 2201;
inline constexpr int kStrSavegameUnreadable = 2202;
inline constexpr int kStrListFull = 1001; // more savegames than the list holds
inline constexpr int kStrFolderOfAnotherGame = 2204;

// The archive file and its save dialog
inline constexpr int kStrDefaultArchiveName = 281; // "noname.ksb"
inline constexpr int kStrArchiveFileFilter = 282;
inline constexpr int kStrSaveArchiveTitle = 283;
inline constexpr int kStrArchiveNotSaved = 1003;
inline constexpr int kStrPathTooLong = 1050; // longer than a 256-byte field
inline constexpr int kStrPathNotInCodePage = 1051;
inline constexpr int kStrArchivePathNotStored = 1052;
inline constexpr int kStrSaveNeedsSubfolderBase = 300;
inline constexpr int kStrSaveNeedsMainFolder = 301;
inline constexpr int kStrSaveNeedsGameFolder = 302;
inline constexpr int kStrSaveNeedsGameExe = 303;
inline constexpr int kStrSaveNeedsMaxSavegame = 304;

// Messages of every part
inline constexpr int kStrFolderUnreadable = 1140; // the command stopped before it changed anything
inline constexpr int kStrNotInCodePage = 1054;

// The command line
inline constexpr int kStrNoSavegameFound = 126;
inline constexpr int kStrCliUsage = 1900;
inline constexpr int kStrCliNotACommand = 1901;
inline constexpr int kStrCliNotAnOption = 1902;
inline constexpr int kStrCliNeedsFileName = 1903;
inline constexpr int kStrCliFileUnreadable = 1904;
inline constexpr int kStrCliNoArchiveOpen = 1905;
inline constexpr int kStrCliNotInArchive = 1906;
inline constexpr int kStrCliNotAnswered = 1907;
inline constexpr int kStrCliPlayNeedsPath = 1908;
inline constexpr int kStrCliFindNeedsText = 1909;
inline constexpr int kStrCliYesAndNo = 1910;
inline constexpr int kStrCliChecksumFails = 1911;
inline constexpr int kStrCliNotThisGamesSavegame = 1912;
inline constexpr int kStrCliSavegameUnreadable = 1913;
inline constexpr int kStrCliSetAsideNotRecorded = 1914;
inline constexpr int kStrCliNothingSetAside = 1915;

// Start-up and shut-down
inline constexpr int kStrArchiveExtension = 288; // ".ksb"
inline constexpr int kStrPrefsExtension = 290; // ".prf"
inline constexpr int kStrPrefsFile = 289; // "\manager.prf"
inline constexpr int kStrTempFolder = 291; // "\temp"
inline constexpr int kStrDefaultShotFile = 286; // "\default_shot.jpg"
inline constexpr int kStrDefaultShotMissing = 287;
inline constexpr int kStrFirstSoundFile = 292; // "s1.wav"; the next six follow it
inline constexpr int kStrAskMoveNewSavegames = 299;
inline constexpr int kStrShotNotImported = 285;
inline constexpr int kStrPrefsDamaged = 1004;
inline constexpr int kStrPrefsNotSaved = 1005;
inline constexpr int kStrArchiveDamaged = 1007;
inline constexpr int kStrPrefsKeepEarlierPath = 1053;

// The File menu
inline constexpr int kStrNewSubfolderBaseName = 269; // "Slot"
inline constexpr int kStrNewArchiveFile = 270; // "\NoName.ksb"
inline constexpr int kStrFirstArchiveFolder = 2109; // "Kestrelbox archive"
inline constexpr int kStrLoadArchiveTitle = 266;
inline constexpr int kStrLoadArchiveFilter = 267;
inline constexpr int kStrArchiveUnreadable = 1002;

// The main window's commands
inline constexpr int kStrSelectOneSavegame = 271;
inline constexpr int kStrHelpFile = 272; // "\help_savegame.txt"
inline constexpr int kStrHelpFileMissing = 273;
inline constexpr int kStrArchiveEmpty = 274;
inline constexpr int kStrHelpUnopened = 1201;
inline constexpr int kStrHelpTitle = 1202;

// Names of controls without a caption, for assistive tools
inline constexpr int kStrNameSavegameList = 2110;
inline constexpr int kStrNameScreenShot = 2111;
inline constexpr int kStrNameFoundCount = 2112;
inline constexpr int kStrNameNote = 2113;
inline constexpr int kStrNameSavegameCheck = 2114;
inline constexpr int kStrNameDrive = 2115;
inline constexpr int kStrNameFolders = 2116;
inline constexpr int kStrNameChosenFolder = 2117;
inline constexpr int kStrNameNewFolder = 2118;
inline constexpr int kStrNameInstallations = 2119;

// The preferences dialog
inline constexpr int kStrChooseShotFolderTitle = 174;
inline constexpr int kStrPathNotStored = 1602; // "Nothing was stored; choose another path."

// The folder chooser
inline constexpr int kStrChooseMainFolderTitle = 131;
inline constexpr int kStrChooseGameFolderTitle = 132;
inline constexpr int kStrChooseCopyTargetTitle = 134;
inline constexpr int kStrChooseMoveTargetTitle = 135;
inline constexpr int kStrChooseNewArchiveTitle = 136;
inline constexpr int kStrChooseShotTargetTitle = 137;
inline constexpr int kStrDriveNotReady = 138;
inline constexpr int kStrMissingNewFolderName = 150;
inline constexpr int kStrFolderExists = 151;
inline constexpr int kStrFolderUnopened = 1500;
inline constexpr int kStrBadFolderName = 1501;
inline constexpr int kStrFolderNotCreated = 1502;

// Copy, move and delete
inline constexpr int kStrNothingToCopy = 259;
inline constexpr int kStrNothingToMove = 268;
inline constexpr int kStrCopySameNames = 142;
inline constexpr int kStrMoveSameNames = 145;
inline constexpr int kStrAskCopyRenumber = 143;
inline constexpr int kStrAskMoveRenumber = 146;
inline constexpr int kStrCopiedCount = 144;
inline constexpr int kStrMovedCount = 147;
inline constexpr int kStrShotsCopiedCount = 149;
inline constexpr int kStrNoneSelected = 260;
inline constexpr int kStrAskRemove = 261;
inline constexpr int kStrRemovedCount = 262;
inline constexpr int kStrTargetSavegamePattern = 309; // "\savegame.*"
inline constexpr int kStrAskImportTargetSavegames = 310;
inline constexpr int kStrTargetDeletePattern = 311; // "\savegame.*"
inline constexpr int kStrShotsNotCopied = 1503;
inline constexpr int kStrTargetSavegamesNotDeleted = 1504;
inline constexpr int kStrFilesNotDeleted = 1506;
inline constexpr int kStrCopyingSavegames = 1510;
inline constexpr int kStrDeletingSavegames = 1511;
inline constexpr int kStrCopyingShots = 1512;
inline constexpr int kStrAskTrash = 1960;
inline constexpr int kStrAskDeleteUntrashed = 1961;
inline constexpr int kStrTrashedCount = 1962;

// The archive properties dialog
inline constexpr int kStrArchivePropertiesTitle = 216;
inline constexpr int kStrMissingMaxSavegame = 217;
inline constexpr int kStrMissingMainFolder = 218;
inline constexpr int kStrMissingSubfolderBase = 219;
inline constexpr int kStrMissingGameFolder = 220;
inline constexpr int kStrMissingGameExe = 221;
inline constexpr int kStrChooseGameExeTitle = 222;
inline constexpr int kStrGameExeFilter = 223;
inline constexpr int kStrNotAnInt16 = 1600; // not a whole number from -32768 to 32767
inline constexpr int kStrBadSubfolderBase = 1601;

// The reorder dialog
inline constexpr int kStrMissingNewMainFolder = 191;
inline constexpr int kStrMissingNewSubfolderBase = 192;
inline constexpr int kStrMissingSlotCount = 193;
inline constexpr int kStrArchiveInUse = 194;
inline constexpr int kStrReorderInfoFile = 195; // "\info.txt"
inline constexpr int kStrResorted = 196;
inline constexpr int kStrInOrder = 197;
inline constexpr int kStrReorderSummary = 198;
inline constexpr int kStrPerSubfolderDigitsOnly = 199;
inline constexpr int kStrMaxSavegameDigitsOnly = 200;
inline constexpr int kStrNewFolderInOld = 1603;
inline constexpr int kStrSubfolderNotCreated = 1604;
inline constexpr int kStrReorderNotCopied = 1605;
inline constexpr int kStrInfoFilesNotWritten = 1606;
inline constexpr int kStrAndMore = 1607; // "... and ~1 more."
inline constexpr int kStrCopiesUnconfirmed = 1608;
inline constexpr int kStrOldArchiveKept = 1609;
inline constexpr int kStrReorderListFull = 1620;
inline constexpr int kStrSubfolderTaken = 1621;

// The savegame properties dialog
inline constexpr int kStrSavegamePropertiesTitle = 152;
inline constexpr int kStrNoLinkedShot = 162;
inline constexpr int kStrChooseShotTitle = 163;
inline constexpr int kStrShotFileFilter = 164;
inline constexpr int kStrShotNotCopied = 165;
inline constexpr int kStrCounterOutOfRange = 1700;
inline constexpr int kStrNoteNotWritten = 1701;
inline constexpr int kStrNoCounter = 1702; // shorter than 77 bytes
inline constexpr int kStrCounterNotWritten = 1703;
inline constexpr int kStrShotNotDeleted = 1704;

// The find dialog
inline constexpr int kStrFindTitle = 116;

// The screen-shot capture
inline constexpr int kStrCaptureTitle = 101;
inline constexpr int kStrEmptySlotItem = 107; // "SLOT ~1 -> [EMPTY]"
inline constexpr int kStrSlotItem = 108; // "SLOT "
inline constexpr int kStrNoSlotForShot = 109;
inline constexpr int kStrShotNotSaved = 110;
inline constexpr int kStrSaveShotTitle = 111;
inline constexpr int kStrSaveShotFilter = 112;
inline constexpr int kStrShotBaseName = 113; // "screen-shot"
inline constexpr int kStrShotSaveExtension = 114; // ".jpg"
inline constexpr int kStrShotNotSavedAs = 115;
inline constexpr int kStrCapturePrefsUnset = 280;
inline constexpr int kStrLinkNotWritten = 1800;

// Import from the game folder
inline constexpr int kStrNothingToImport = 322;
inline constexpr int kStrMainFolderUnset = 323;
inline constexpr int kStrGameFolderUnset = 324;
inline constexpr int kStrAskImportExamined = 325;
inline constexpr int kStrNoSavegamesInFolder = 326;
inline constexpr int kStrFirstSlotFile = 327; // "\savegame.0"
inline constexpr int kStrImportInfoFile = 328; // "\info.txt"
inline constexpr int kStrImportedCount = 329;
inline constexpr int kStrImportFolderNotCreated = 1100;
inline constexpr int kStrSubfolderBaseLeaves = 1101; // would lead outside the main folder
inline constexpr int kStrImportNotCopied = 1102;
inline constexpr int kStrImportNotDeleted = 1103;
inline constexpr int kStrInfoFileNotWritten = 1104;
inline constexpr int kStrAskImportAnyway = 2207;

// Play selected savegames and restore the slots
inline constexpr int kStrSelectedInGameFolder = 263;
inline constexpr int kStrNothingToPlay = 264;
inline constexpr int kStrTooManyToPlay = 265;
inline constexpr int kStrAskRestore = 284;
inline constexpr int kStrPlaySavegamePattern = 308; // "\savegame.*"
inline constexpr int kStrSetAsideKept = 1006;
inline constexpr int kStrOwnNotSetAside = 1105;
inline constexpr int kStrTempNotPrepared = 1106;
inline constexpr int kStrSlotsNotFilled = 1107;
inline constexpr int kStrAskImportUnsaved = 1108;
inline constexpr int kStrAskDiscardBeforePlay = 1109;
inline constexpr int kStrAskDiscardBeforeRestore = 1110;
inline constexpr int kStrRestoreNotDeleted = 1111;
inline constexpr int kStrRestoreNotCopied = 1112;
inline constexpr int kStrFilesNotCopied = 1113;
inline constexpr int kStrOldFilesNotDeleted = 1114;
inline constexpr int kStrSlotsNotFilledUndone = 1141;
inline constexpr int kStrNotRestoredAtShutDown = 1142;
inline constexpr int kStrRestoreFolderUnreadable = 1143;
inline constexpr int kStrTempUnreadable = 1144;
inline constexpr int kStrSlotsBlocked = 1180; // hidden or system files under slot names
inline constexpr int kStrWillNotLoad = 2203;
inline constexpr int kStrAskPlayAnyway = 2206;

// The game: its window, its program, its end
inline constexpr int kStrGameWindowTitle = 330;
inline constexpr int kStrGameExeFile = 331; // "tomb4.exe"
inline constexpr int kStrAskImportAfterGame = 1966;

// The game finder
inline constexpr int kStrFinderTitle = 2100;
inline constexpr int kStrFinderChoose = 2101;
inline constexpr int kStrFinderNoneFound = 2102;
inline constexpr int kStrFinderSavegames = 2103; // "~1 savegames, newest ~2:   "
inline constexpr int kStrFinderNoSavegames = 2104;
inline constexpr int kStrFinderSavedByWindows = 2105;

} // namespace kb
