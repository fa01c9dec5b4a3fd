// Placeholder: filled in with the start-up and shut-down sequence.
#include "frame/StartUp.h"

#include "frame/Context.h"

namespace kb {

std::string PreferencesToBytes(const Preferences&) { return {}; }
std::optional<Preferences> PreferencesFromBytes(const std::string&) { return std::nullopt; }
void StartUp(Context& ctx, const fs::path& programFile, const std::string& commandLine)
{
    ctx.ProgramFolder = programFile.parent_path();
    ctx.CommandLine = commandLine;
}
void ShutDown(Context&) {}

} // namespace kb
