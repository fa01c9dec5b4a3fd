// The services of the command-line program: messages on standard error,
// questions answered from the command line, and a list that nobody sees
// but that keeps the lines and the selection as the main window would.
#pragma once

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Views.h"
#include "platform/Services.h"

namespace kb::cli {

// Thrown by a question that the command line did not answer; the command
// stops there, before it changes anything that depends on the answer.
struct UnansweredQuestion : std::runtime_error {
    UnansweredQuestion()
        : std::runtime_error("unanswered question")
    {
    }
};

class ConsoleMessages final : public MessageBoxService {
public:
    // answer: Yes (--yes), No (--no), or none: a question then stops the
    // command.
    ConsoleMessages(std::FILE* out, std::optional<bool> answer)
        : out_(out)
        , answer_(answer)
    {
    }
    Answer Show(const std::string& text, Buttons buttons, Icon icon) override;
    void Say(const std::string& text); // one message, UTF-8

private:
    std::FILE* out_;
    std::optional<bool> answer_;
};

class ListView final : public MainView {
public:
    std::vector<std::string> lines; // as shown, UTF-8
    std::vector<bool> selected;

    void ClearList() override;
    void SetListLines(const std::vector<std::string>& shown) override;
    void ReplaceListLine(int index, const std::string& line) override;
    std::vector<int> SelectedLines() override;
    void SetLineSelected(int index, bool on) override;
    void ClearSelection() override;
    void SetPathText(const std::string&) override { }
    void SetNoteText(const std::string&) override { }
    void SetPicture(const fs::path&) override { }
    void SetFolderTotal(const std::string&) override { }
    void SetSavegameTotal(const std::string&) override { }
    void SetFoundText(const std::string&) override { }
};

} // namespace kb::cli
