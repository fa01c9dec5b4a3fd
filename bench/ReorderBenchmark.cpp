// Reorder benchmark: rebuilds the synthetic archive of 10001 savegames into
// a new tree ("Remove equal savegames" and "Create info files" on) and
// times it against `cp -r` of the same files, in the same run. It also
// times the sort and the equality test alone, as a share of the reorder.
//
//   kestrelbox_reorder_bench [work-folder]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SyntheticArchive.h"
#include "base/Context.h"
#include "maintenance/RiordinaForm.h"
#include "store/Scan.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kReorderRuns = 5;

double Ms(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

} // namespace

int main(int argc, char** argv)
{
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "kestrelbox-reorder-bench";
    std::printf("building the synthetic archive in %s\n", root.string().c_str());
    MakeArchive(root);

    kb::Context ctx;
    auto openArchive = [&] {
        UseSyntheticArchive(ctx, root);
        kb::ScanArchive(ctx);
    };
    openArchive();
    std::printf("%d savegames in %d sub-folders\n", ctx.RowCount, ctx.FolderCount);

    auto settings = [&](kb::RiordinaForm& form, const fs::path& target) {
        kb::ImpostaValori(ctx, form);
        form.Text_PercorsoBase = target;
        kb::Text_PercorsoBase_Change(ctx, form);
        form.Text_NomeCartelle = "Slot";
        kb::Text_NomeCartelle_Change(ctx, form);
        form.Text_MaxSavegame = "15";
        kb::Text_MaxSavegame_Change(ctx, form);
        form.Check_EliminaUguali = true;
        kb::Check_EliminaUguali_Click(ctx, form);
        form.Check_CreaInfo = true;
        kb::Check_CreaInfo_Click(ctx, form);
    };

    std::vector<double> reorder, copy, plan, sort, rescan;
    for (int run = 0; run < kReorderRuns; ++run) {
        const fs::path target = root / "reordered";
        const fs::path copied = root / "copied";
        fs::remove_all(target);
        fs::remove_all(copied);
        fs::create_directories(target);
        openArchive();
        kb::RiordinaForm form;
        settings(form, target);
        bool resorted = false;
        sort.push_back(Ms([&] { (void)kb::ExchangeSortedOrder(ctx, resorted); }));
        plan.push_back(Ms([&] { (void)kb::PlanReorder(ctx, form); }));
        reorder.push_back(Ms([&] { kb::Pul_Riordina_Click(ctx, form); }));
        if (!form.Closed) {
            std::fprintf(stderr, "the reorder did not complete\n");
            return 1;
        }
        // The scan that ends the run, alone, over the new tree.
        rescan.push_back(Ms([&] { kb::ScanArchive(ctx); }));
        const std::string command = "cp -r " + Quoted(root / "arc") + " " + Quoted(copied);
        int status = 0;
        copy.push_back(Ms([&] { status = std::system(command.c_str()); }));
        if (status != 0) {
            std::fprintf(stderr, "cp -r failed\n");
            return 1;
        }
    }
    const double reorderMs = Median(reorder), copyMs = Median(copy), planMs = Median(plan);
    std::printf("reorder (copy, info files, rescan): %8.1f ms\n", reorderMs);
    std::printf("cp -r of the same files:            %8.1f ms\n", copyMs);
    std::printf("ratio reorder / cp -r:              %8.2f  (goal <= 1.20)\n", reorderMs / copyMs);
    std::printf("  of which the closing rescan:      %8.1f ms\n", Median(rescan));
    std::printf("  of which the sort alone:          %8.1f ms\n", Median(sort));
    std::printf("sort and equality test:             %8.1f ms = %.1f%% of the reorder (goal < 5%%)\n", planMs,
                100.0 * planMs / reorderMs);
    fs::remove_all(root);
    return 0;
}
