#include "maintenance/CercaForm.h"

#include <array>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "store/List.h"

namespace kb {

namespace {

// Letter case folding of single code-page bytes, taken from the code page's
// own folding once per search.
class CaseFold {
public:
    CaseFold()
    {
        std::string all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[static_cast<std::size_t>(b)] = static_cast<char>(b);
        const std::string lower = LowerText(all);
        for (std::size_t b = 0; b < 256; ++b)
            table_[b] = lower.size() == 256 ? lower[b] : static_cast<char>(b);
    }
    void Into(const std::string& text, std::string& out) const
    {
        out.resize(text.size());
        for (std::size_t i = 0; i < text.size(); ++i)
            out[i] = table_[static_cast<unsigned char>(text[i])];
    }

private:
    std::array<char, 256> table_{};
};

// The ordinary files of each row folder, listed on first use and kept for
// one search, with their names folded for a match without regard to case.
class FolderFiles {
public:
    explicit FolderFiles(const Context& ctx)
        : ctx_(ctx)
        , folders_(ctx.ArchiveFolders.size() + 1)
    {
    }
    bool Has(const SavegameEntry& row, const std::string& name)
    {
        const std::size_t k = static_cast<std::size_t>(row.FolderIndex);
        if (name.empty() || k >= folders_.size())
            return false;
        std::optional<std::unordered_set<std::string>>& files = folders_[k];
        if (!files) {
            files.emplace();
            const fs::path& folder = RowFolder(ctx_, row);
            if (!folder.empty())
                for (const DirEntry& entry : ListFolder(folder))
                    if (entry.IsPlainFile())
                        files->insert(LowerCase(entry.name));
        }
        return files->count(LowerCase(name)) != 0;
    }

private:
    const Context& ctx_;
    std::vector<std::optional<std::unordered_set<std::string>>> folders_;
};

} // namespace

int FindSavegames(Context& ctx, const FindRequest& request)
{
    ctx.FoundCount = 0;
    const CaseFold fold;
    std::string needle, folded;
    fold.Into(request.Text, needle);
    const bool anyFile = request.WithNoteFile || request.WithShotFile;
    FolderFiles files(ctx);
    auto contains = [&](const std::string& text) {
        fold.Into(text, folded);
        return std::string_view(folded).find(needle) != std::string_view::npos;
    };
    const int rows = std::min<int>(ctx.RowCount, static_cast<int>(ctx.SavegameTable.size()));
    for (int i = 0; i < rows; ++i) {
        const SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(i)];
        const bool textPasses = needle.empty() || (request.InLevelName && contains(row.LevelName)) ||
                                (request.InNotes && contains(row.NoteText));
        if (!textPasses)
            continue;
        const bool filePasses = !anyFile || (request.WithNoteFile && files.Has(row, row.NoteName)) ||
                                (request.WithShotFile && files.Has(row, row.ShotName));
        if (!filePasses)
            continue;
        ctx.FoundList[static_cast<std::size_t>(ctx.FoundCount)] = static_cast<std::int16_t>(i);
        ++ctx.FoundCount;
    }
    return ctx.FoundCount;
}

void ImpostaValori(Context& ctx, CercaForm& form)
{
    form.Check_ConNote = false;
    form.Check_ConScreenShot = false;
    PlaySoundEffect(ctx, 6);
    form.Title = GetResString(kStrFindTitle);
    form.Closed = false;
    form.Text_Cerca.clear();
    form.Check_NomeLivello = IsOn(ctx.Prefs.FindInLevelName);
    form.Check_Note = IsOn(ctx.Prefs.FindInNotes);
}

void Check_NomeLivello_Click(Context& ctx, CercaForm& form)
{
    ctx.Prefs.FindInLevelName = Flag(form.Check_NomeLivello);
}

void Check_Note_Click(Context& ctx, CercaForm& form) { ctx.Prefs.FindInNotes = Flag(form.Check_Note); }

void Pul_Cerca_Click(Context& ctx, CercaForm& form)
{
    FindRequest request;
    request.Text = Utf8ToCodePage(form.Text_Cerca);
    request.InLevelName = IsOn(ctx.Prefs.FindInLevelName);
    request.InNotes = IsOn(ctx.Prefs.FindInNotes);
    request.WithNoteFile = form.Check_ConNote;
    request.WithShotFile = form.Check_ConScreenShot;
    // A character the code page lacks occurs in no level name or note: such
    // a text finds nothing (rather than matching the '?' it would become).
    const bool canOccur = CharactersOutsideCodePage(form.Text_Cerca).empty();
    if (!canOccur)
        ctx.FoundCount = 0;
    if (!canOccur || FindSavegames(ctx, request) == 0) {
        Refuse(ctx, GetResString(kStrNoSavegameFound), Icon::None);
        return;
    }
    ctx.FoundPosition = 0;
    form.Closed = true;
    ShowFoundSavegame(ctx);
}

void Pul_Annulla_Click(Context&, CercaForm& form) { form.Closed = true; }

void RunFindDialog(Context& ctx)
{
    CercaForm form;
    ImpostaValori(ctx, form);
    ctx.Dialogs().ShowCerca(form);
}

void ShowFoundSavegame(Context& ctx)
{
    if (ctx.FoundPosition < 0 || ctx.FoundPosition >= ctx.FoundCount)
        return;
    SelectOnly(ctx, ctx.FoundList[static_cast<std::size_t>(ctx.FoundPosition)]);
    ctx.View().SetFoundText(" " + std::to_string(ctx.FoundPosition + 1) + "/" + std::to_string(ctx.FoundCount));
}

void Pul_Precedente_Click(Context& ctx)
{
    if (ctx.FoundCount != 0 && ctx.FoundPosition > 0) {
        --ctx.FoundPosition;
        ShowFoundSavegame(ctx);
        return;
    }
    PlaySoundEffect(ctx, 4);
}

void Pul_Seguente_Click(Context& ctx)
{
    if (ctx.FoundPosition + 1 < ctx.FoundCount) {
        ++ctx.FoundPosition;
        ShowFoundSavegame(ctx);
        return;
    }
    PlaySoundEffect(ctx, 4);
}

} // namespace kb
