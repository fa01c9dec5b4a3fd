// The archive file reader: any bytes of at least the stored size give a
// record whose fields are the stored ones, and the record written again reads
// back the same.
#include "FuzzCheck.h"

#include <algorithm>

#include "platform/FileHelpers.h"
#include "platform/FileNames.h"
#include "store/ArchiveFile.h"
#include "store/FixedText.h"

using namespace kb;
using kbfuzz::Int16At;
using kbfuzz::Int32At;

namespace {

bool SameRecord(const ArchiveProperties& a, const ArchiveProperties& b)
{
    return a.SubfolderBaseName == b.SubfolderBaseName && a.MainFolder == b.MainFolder && a.GameFolder == b.GameFolder &&
           a.GameExePath == b.GameExePath && a.MaxSavegameNumber == b.MaxSavegameNumber &&
           a.SavegameCount == b.SavegameCount;
}

// A sub-folder named from an accepted base name stays inside the main folder.
void CheckStaysInside(const std::string& baseName)
{
    const fs::path main = "/main";
    for (const std::string& name : {baseName, baseName + "7"}) {
        const fs::path joined = (main / PathFromNarrow(name)).lexically_normal();
        const auto [m, j] = std::mismatch(main.begin(), main.end(), joined.begin(), joined.end());
        KB_FUZZ_CHECK(m == main.end());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = kbfuzz::Bytes(data, size);
    const std::optional<ArchiveProperties> record = ArchiveFromBytes(bytes);
    KB_FUZZ_CHECK(record.has_value() == (size >= kArchiveFileSize));
    if (!record)
        return 0;

    // Four text fields, each its stored field trimmed, then the two numbers.
    const std::string texts[] = {record->SubfolderBaseName, NarrowPath(record->MainFolder),
                                 NarrowPath(record->GameFolder), NarrowPath(record->GameExePath)};
    bool writtenForm = true;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string field = bytes.substr(k * kTextFieldSize, kTextFieldSize);
        KB_FUZZ_CHECK(texts[k].size() <= kTextFieldSize);
        KB_FUZZ_CHECK(texts[k] == Trim(field));
        writtenForm = writtenForm && kbfuzz::IsWrittenForm(field, texts[k]);
    }
    KB_FUZZ_CHECK(record->MaxSavegameNumber == Int16At(bytes, 4 * kTextFieldSize));
    KB_FUZZ_CHECK(record->SavegameCount == Int32At(bytes, 4 * kTextFieldSize + 2));

    // Written again, the record has the stored size and reads back the same;
    // bytes already in written form come back unchanged.
    const std::string written = ArchiveToBytes(*record);
    KB_FUZZ_CHECK(written.size() == kArchiveFileSize);
    const std::optional<ArchiveProperties> again = ArchiveFromBytes(written);
    KB_FUZZ_CHECK(again && SameRecord(*again, *record));
    KB_FUZZ_CHECK(ArchiveToBytes(*again) == written);
    if (writtenForm)
        KB_FUZZ_CHECK(written == bytes.substr(0, kArchiveFileSize));

    if (IsSafeSubfolderBaseName(record->SubfolderBaseName))
        CheckStaysInside(record->SubfolderBaseName);
    return 0;
}
