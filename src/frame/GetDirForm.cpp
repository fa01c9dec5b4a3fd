#include "frame/GetDirForm.h"

#include <optional>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "platform/FileHelpers.h"

namespace kb {

namespace {

bool IsSeparator(char c, PathForm form) { return c == '/' || (form == PathForm::Windows && c == '\\'); }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string Utf8(const fs::path& path)
{
    const std::u8string u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
}

fs::path FromUtf8(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

// The line of Drive1 for folder: the volume with the longest top folder
// that holds it.
int DriveIndexOf(const GetDirForm& form, const fs::path& folder)
{
    int best = -1;
    std::size_t bestLength = 0;
    const std::string text = Utf8(folder);
    for (std::size_t i = 0; i < form.DriveRoots.size(); ++i) {
        const std::string root = Utf8(form.DriveRoots[i]);
        if (FolderIsOn(text, root, kThisPathForm) && (best < 0 || root.size() > bestLength)) {
            best = static_cast<int>(i);
            bestLength = root.size();
        }
    }
    return best;
}

// Opens folder in Dir1. A folder that can't be listed stays closed and is
// reported; the lists keep what they showed.
bool OpenInDir1(Context& ctx, GetDirForm& form, const fs::path& folder, bool report = true)
{
    const std::optional<std::vector<std::string>> names = ListSubfolders(folder);
    if (!names) {
        if (report) {
            Refuse(ctx, Res(kStrFolderUnopened, DisplayPath(folder)));
        }
        return false;
    }
    form.OpenFolder = folder;
    form.Dir1HasParent = folder.has_relative_path() && !folder.relative_path().empty();
    form.Dir1.clear();
    if (form.Dir1HasParent)
        form.Dir1.push_back("..");
    form.Dir1.insert(form.Dir1.end(), names->begin(), names->end());
    form.Dir1Index = -1;
    return true;
}

} // namespace

std::string ChosenFolderText(const std::string& openFolder, PathForm form)
{
    std::string chosen = WithoutTrailingSeparators(openFolder, form);
    if (form == PathForm::Windows && chosen.size() == 3 && IsDriveLetter(chosen[0]) && chosen[1] == ':' &&
        IsSeparator(chosen[2], form))
        chosen.pop_back();
    return chosen;
}

std::string ActionFolderText(const std::string& chosenFolder, PathForm form)
{
    if (form == PathForm::Windows && chosenFolder.size() == 2 && IsDriveLetter(chosenFolder[0]) &&
        chosenFolder[1] == ':')
        return chosenFolder + "\\";
    return chosenFolder;
}

std::string NewFolderText(const std::string& openFolder, const std::string& name, PathForm form)
{
    // A root keeps its separator above; here it goes, so that exactly one
    // stands before the name.
    std::string folder = WithoutTrailingSeparators(openFolder, form);
    while (!folder.empty() && IsSeparator(folder.back(), form))
        folder.pop_back();
    return folder + (form == PathForm::Windows ? "\\" : "/") + name;
}

bool FolderIsOn(const std::string& folder, const std::string& root, PathForm form)
{
    const std::string r = ChosenFolderText(root, form);
    const std::string f = ChosenFolderText(folder, form);
    if (r.empty() || f.size() < r.size())
        return false;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const bool same = form == PathForm::Windows ? (FoldAscii(f[i]) == FoldAscii(r[i]) ||
                                                       (IsSeparator(f[i], form) && IsSeparator(r[i], form)))
                                                    : f[i] == r[i];
        if (!same)
            return false;
    }
    // The root ends at a separator, or is the whole folder.
    return f.size() == r.size() || IsSeparator(r.back(), form) || IsSeparator(f[r.size()], form);
}

void ImpostaValori(Context& ctx, GetDirForm& form)
{
    PlaySoundEffect(ctx, 6);
    form.DialogResult = false;
    form.Closed = false;
    fs::path start;
    switch (ctx.GetDirMode) {
    case kGetDirMainFolder:
        form.Title = GetResString(kStrChooseMainFolderTitle);
        start = form.StartFolder;
        break;
    case kGetDirGameFolder:
        form.Title = GetResString(kStrChooseGameFolderTitle);
        start = form.StartFolder;
        break;
    case kGetDirCopy:
        form.Title = GetResString(kStrChooseCopyTargetTitle);
        break;
    case kGetDirMove:
        form.Title = GetResString(kStrChooseMoveTargetTitle);
        break;
    case kGetDirNewArchive:
        form.Title = GetResString(kStrChooseNewArchiveTitle);
        start = TrimPath(ctx.Archive.MainFolder);
        break;
    case kGetDirShots:
        form.Title = GetResString(kStrChooseShotTargetTitle);
        start = TrimPath(ctx.Prefs.ShotFolder);
        break;
    default:
        break;
    }
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    if (start.empty() || !FolderExists(start))
        start = current;

    form.Drive1.clear();
    form.DriveRoots.clear();
    for (const Volume& volume : ctx.Volumes().Volumes()) {
        form.Drive1.push_back(volume.Name);
        form.DriveRoots.push_back(volume.Root);
    }
    form.Drive1Index = DriveIndexOf(form, start);
    if (form.Drive1Index < 0 && !form.DriveRoots.empty()) {
        start = current;
        form.Drive1Index = DriveIndexOf(form, start);
    }
    if (!OpenInDir1(ctx, form, start, false) && !OpenInDir1(ctx, form, current, false)) {
        // Nothing readable to start in: the list stays empty and says so.
        form.OpenFolder = start;
        form.Dir1.clear();
        form.Dir1HasParent = false;
    }
}

void Drive1_Change(Context& ctx, GetDirForm& form)
{
    const fs::path remembered = form.OpenFolder;
    const int chosen = form.Drive1Index;
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= form.DriveRoots.size())
        return;
    const fs::path root = form.DriveRoots[static_cast<std::size_t>(chosen)];
    if (!ctx.Volumes().IsReady(root) || !OpenInDir1(ctx, form, root, false)) {
        Refuse(ctx, GetResString(kStrDriveNotReady));
        form.Drive1Index = DriveIndexOf(form, remembered);
        OpenInDir1(ctx, form, remembered, false);
    }
}

void Dir1_Change(Context& ctx, GetDirForm& form)
{
    const int line = form.Dir1Index;
    if (line < 0 || static_cast<std::size_t>(line) >= form.Dir1.size())
        return;
    const fs::path next = (form.Dir1HasParent && line == 0)
                              ? form.OpenFolder.parent_path()
                              : form.OpenFolder / FromUtf8(form.Dir1[static_cast<std::size_t>(line)]);
    if (OpenInDir1(ctx, form, next))
        form.Drive1Index = DriveIndexOf(form, next);
}

void Pul_NuovaCartella_Click(Context& ctx, GetDirForm& form)
{
    const std::string name = Trim(form.Text_NomeCartella);
    if (name.empty()) {
        Refuse(ctx, GetResString(kStrMissingNewFolderName));
        return;
    }
    if (!IsAcceptableFolderName(name, kThisPathForm)) {
        Refuse(ctx, Res(kStrBadFolderName, name));
        return;
    }
    const fs::path path = FromUtf8(NewFolderText(Utf8(form.OpenFolder), name, kThisPathForm));
    if (EntryKindOf(path) != EntryKind::Missing || DirectorySearch(path, false)) {
        Refuse(ctx, Quoted(path) + GetResString(kStrFolderExists));
        return;
    }
    // One folder only, in a folder that exists: nothing is made half-way.
    if (!CreateFolder(path)) {
        Refuse(ctx, Res(kStrFolderNotCreated, DisplayPath(path)));
        return;
    }
    OpenInDir1(ctx, form, form.OpenFolder);
    PlaySoundEffect(ctx, 1);
    form.Text_NomeCartella.clear();
}

void OKButton_Click(Context& ctx, GetDirForm& form)
{
    ctx.ChosenFolder = FromUtf8(ChosenFolderText(Utf8(form.OpenFolder), kThisPathForm));
    const fs::path target = FromUtf8(ActionFolderText(Utf8(ctx.ChosenFolder), kThisPathForm));
    if (form.OnOk && !form.OnOk(ctx, target))
        return; // cancelled: another folder may be chosen
    form.DialogResult = true;
    form.Closed = true;
}

void CancelButton_Click(Context&, GetDirForm& form)
{
    form.DialogResult = false;
    form.Closed = true;
}

bool RunFolderChooser(Context& ctx, const FolderChoice& choice)
{
    ctx.GetDirMode = choice.Mode;
    GetDirForm form;
    form.StartFolder = choice.StartFolder;
    form.OnOk = choice.OnOk;
    ImpostaValori(ctx, form);
    if (!choice.Title.empty())
        form.Title = choice.Title;
    ctx.Dialogs().ShowGetDir(form);
    return form.DialogResult;
}

} // namespace kb
