// No clipboard probe: the toolkit reads the clipboard itself.
#include "platform/ClipboardProbe.h"

namespace kb {

std::unique_ptr<ClipboardProbe> MakeClipboardProbe(const std::string&) { return nullptr; }

} // namespace kb
