// Find benchmark: over the shared synthetic archive of 10001 savegames, times
// a search with the file options checked against a bare loop that tests the
// existence of exactly the files such a search needs, in the same run, and
// times the text-only search.
//
//   kestrelbox_find_bench [work-folder]
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "SyntheticArchive.h"
#include "base/Context.h"
#include "maintenance/CercaForm.h"
#include "store/Scan.h"

namespace fs = std::filesystem;

namespace {

// The least a file option must do: one existence test per file, with every
// path already built.
int ExistenceLoop(const std::vector<std::string>& paths)
{
    int found = 0;
    struct stat st { };
    for (const std::string& p : paths)
        if (::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ++found;
    return found;
}

std::vector<std::string> FilesOfEveryRow(const kb::Context& ctx, bool notes, bool shots)
{
    std::vector<std::string> paths;
    for (int i = 0; i < ctx.RowCount; ++i) {
        const kb::SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(i)];
        if (notes)
            paths.push_back(kb::NotePath(ctx, row).string());
        if (shots)
            paths.push_back(kb::ShotPath(ctx, row).string());
    }
    return paths;
}

void Compare(kb::Context& ctx, const char* what, const kb::FindRequest& request, const std::vector<std::string>& files)
{
    kb::FindSavegames(ctx, request);
    ExistenceLoop(files);
    int found = 0, existing = 0;
    const double find = MedianMs([&] { found = kb::FindSavegames(ctx, request); });
    const double bare = MedianMs([&] { existing = ExistenceLoop(files); });
    std::printf("%s\n", what);
    std::printf("  find        %8.2f ms, %d found (median of %d)\n", find, found, kRuns);
    std::printf("  bare loop   %8.2f ms, %zu files tested, %d exist\n", bare, files.size(), existing);
    std::printf("  find/bare ratio %.3f (target at most 1.3)\n", find / bare);
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "kestrelbox-find-bench";
    std::printf("Building %d savegames under %s ...\n", kFolders * kPerFolder + 1, root.c_str());
    std::fflush(stdout);
    MakeArchive(root);

    kb::Context ctx;
    UseSyntheticArchive(ctx, root);
    kb::ScanArchive(ctx);
    std::printf("rows %d, folders %d\n", ctx.RowCount, ctx.FolderCount);

    kb::FindRequest files;
    files.WithNoteFile = true;
    files.WithShotFile = true;
    // A row passes with either file, and every row has a note: its
    // screen-shot needs no test, so the least is one test per row.
    Compare(ctx, "both file options, empty text", files, FilesOfEveryRow(ctx, true, false));
    files.WithNoteFile = false;
    Compare(ctx, "screen-shot option, empty text", files, FilesOfEveryRow(ctx, false, true));

    kb::FindRequest text;
    text.Text = "level 3";
    int found = 0;
    const double some = MedianMs([&] { found = kb::FindSavegames(ctx, text); });
    std::printf("text only, \"%s\" in level names and notes: %.3f ms, %d found (target under 5 ms)\n",
                text.Text.c_str(), some, found);
    text.Text = "no such text";
    const double none = MedianMs([&] { found = kb::FindSavegames(ctx, text); });
    std::printf("text only, \"%s\": %.3f ms, %d found (target under 5 ms)\n", text.Text.c_str(), none, found);

    fs::remove_all(root);
    return 0;
}
