#include "app/cli/ConsoleServices.h"

#include <algorithm>

#include "base/StringIds.h"
#include "base/Strings.h"

namespace kb::cli {

void ConsoleMessages::Say(const std::string& text)
{
    std::string line = WithLineFeeds(text);
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
}

Answer ConsoleMessages::Show(const std::string& text, Buttons buttons, Icon)
{
    Say(text);
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (!answer_) {
        Say(GetResString(kStrCliNotAnswered));
        throw UnansweredQuestion();
    }
    if (buttons == Buttons::YesNo)
        return *answer_ ? Answer::Yes : Answer::No;
    return *answer_ ? Answer::Ok : Answer::Cancel;
}

void ListView::ClearList()
{
    lines.clear();
    selected.clear();
}

void ListView::SetListLines(const std::vector<std::string>& shown)
{
    lines = shown;
    selected.assign(lines.size(), false);
}

void ListView::ReplaceListLine(int index, const std::string& line)
{
    if (index >= 0 && static_cast<std::size_t>(index) < lines.size())
        lines[static_cast<std::size_t>(index)] = line;
}

std::vector<int> ListView::SelectedLines()
{
    std::vector<int> out;
    for (std::size_t i = 0; i < selected.size(); ++i)
        if (selected[i])
            out.push_back(static_cast<int>(i));
    return out;
}

void ListView::SetLineSelected(int index, bool on)
{
    if (index >= 0 && static_cast<std::size_t>(index) < selected.size())
        selected[static_cast<std::size_t>(index)] = on;
}

void ListView::ClearSelection() { std::fill(selected.begin(), selected.end(), false); }

} // namespace kb::cli
