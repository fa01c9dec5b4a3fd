// Note text as the table keeps it: one final CR LF dropped, each other CR LF
// kept as the break mark and a line feed, every other byte as read.
#include "FuzzCheck.h"

#include "store/Savegame.h"

using namespace kb;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = kbfuzz::Bytes(data, size);
    const std::string text = NoteTextFromFileBytes(bytes);

    KB_FUZZ_CHECK(text.find("\r\n") == std::string::npos);
    const bool endsInLineBreak = size >= 2 && bytes.compare(size - 2, 2, "\r\n") == 0;
    KB_FUZZ_CHECK(text.size() == size - (endsInLineBreak ? 2 : 0));
    bool hadBreakMark = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool crlf = bytes[i] == '\r' && bytes[i + 1] == '\n'; // bytes go on past the text
        KB_FUZZ_CHECK(text[i] == (crlf ? kNoteBreak : bytes[i]));
        hadBreakMark = hadBreakMark || (bytes[i] == kNoteBreak && i + 1 < size && bytes[i + 1] == '\n');
    }
    // Without break marks of its own, the note's lines come back as written.
    if (!hadBreakMark)
        KB_FUZZ_CHECK(NoteWithCRLF(text) == bytes.substr(0, text.size()));
    return 0;
}
