// The preferences reader: any bytes of at least the stored size give
// preferences whose fields are the stored ones, and the preferences written
// again read back the same.
#include "FuzzCheck.h"

#include "frame/StartUp.h"
#include "platform/FileHelpers.h"
#include "store/FixedText.h"

using namespace kb;
using kbfuzz::Int16At;

namespace {

bool SamePreferences(const Preferences& a, const Preferences& b)
{
    return a.ArchiveFilePath == b.ArchiveFilePath && a.Reserved == b.Reserved && a.ShotFolder == b.ShotFolder &&
           a.FindInNotes == b.FindInNotes && a.FindInLevelName == b.FindInLevelName &&
           a.AllSubfolders == b.AllSubfolders && a.SoundEnabled == b.SoundEnabled &&
           a.CaptureEnabled == b.CaptureEnabled && a.DeleteToTrash == b.DeleteToTrash &&
           a.ImportAtGameExit == b.ImportAtGameExit && a.ImportAtGameExitUnasked == b.ImportAtGameExitUnasked &&
           a.Tail == b.Tail;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = kbfuzz::Bytes(data, size);
    const std::optional<Preferences> prefs = PreferencesFromBytes(bytes);
    KB_FUZZ_CHECK(prefs.has_value() == (size >= kPreferencesFileSize));
    if (!prefs)
        return 0;

    // Layout: archive path, reserved number, screen-shot folder, five flags.
    constexpr std::size_t shotAt = kTextFieldSize + 2;
    constexpr std::size_t flagsAt = shotAt + kTextFieldSize;
    const std::string archiveField = bytes.substr(0, kTextFieldSize);
    const std::string shotField = bytes.substr(shotAt, kTextFieldSize);
    const std::string archivePath = NarrowPath(prefs->ArchiveFilePath);
    const std::string shotFolder = NarrowPath(prefs->ShotFolder);
    KB_FUZZ_CHECK(archivePath.size() <= kTextFieldSize && archivePath == Trim(archiveField));
    KB_FUZZ_CHECK(shotFolder.size() <= kTextFieldSize && shotFolder == Trim(shotField));
    KB_FUZZ_CHECK(prefs->Reserved == Int16At(bytes, kTextFieldSize));
    const std::int16_t flags[] = {prefs->FindInNotes, prefs->FindInLevelName, prefs->AllSubfolders, prefs->SoundEnabled,
                                  prefs->CaptureEnabled};
    for (std::size_t k = 0; k < 5; ++k)
        KB_FUZZ_CHECK(flags[k] == Int16At(bytes, flagsAt + 2 * k));

    const std::string written = PreferencesToBytes(*prefs);
    // The original record alone while the added fields are off; else every
    // known field and whatever a later version wrote after them.
    KB_FUZZ_CHECK(written.size() == kPreferencesFileSize ||
                  written.size() == kPreferencesKnownSize + prefs->Tail.size());
    const std::optional<Preferences> again = PreferencesFromBytes(written);
    KB_FUZZ_CHECK(again && SamePreferences(*again, *prefs));
    KB_FUZZ_CHECK(PreferencesToBytes(*again) == written);
    if (kbfuzz::IsWrittenForm(archiveField, archivePath) && kbfuzz::IsWrittenForm(shotField, shotFolder))
        KB_FUZZ_CHECK(written.substr(0, kPreferencesFileSize) == bytes.substr(0, kPreferencesFileSize));
    return 0;
}
