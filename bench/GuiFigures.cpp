// Window figures of the scan benchmark, offscreen.
#include "GuiFigures.h"
#include "SyntheticArchive.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include <QApplication>
#include <QListWidget>

#include "base/Context.h"
#include "frame/Principale.h"
#include "store/ArchiveFile.h"
#include "store/List.h"
#include "store/Scan.h"

namespace fs = std::filesystem;

namespace {

void Paint(QWidget& window)
{
    window.repaint();
    QApplication::processEvents();
}

} // namespace

int GuiFigures(int argc, char** argv, kb::Context& ctx, const fs::path& root, double scanMs)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // The lines of the scanned table, as the list shows them.
    std::vector<std::string> lines;
    for (int i = 0; i < ctx.RowCount; ++i)
        lines.push_back(kb::DisplayListLine(kb::ListLine(ctx, i)));

    {
        kb::Context shown;
        kb::Principale window(shown);
        window.show();
        Paint(window);
        const double fill = MedianMs([&] {
            window.ClearList();
            window.SetListLines(lines);
            window.SetLineSelected(0, true);
            Paint(window);
        });
        std::printf("List1 fill and paint of %zu lines %8.2f ms (median; target below the scan)\n", lines.size(), fill);
        std::printf("list/scan ratio %.3f\n", fill / scanMs);
    }

    // A whole start-up: preferences, archive file, scan, list, painted window.
    const fs::path program = root / "program";
    fs::create_directories(program);
    std::ofstream(program / "default_shot.jpg") << "placeholder";
    kb::WriteArchiveFile(root / "bench.ksb", ctx.Archive);
    const double startUp = MedianMs([&] {
        kb::Context fresh;
        kb::Principale window(fresh);
        fresh.services.mainView = &window;
        window.Form_Load(program / "kestrelbox", (root / "bench.ksb").string());
        window.show();
        Paint(window);
        window.Form_Unload();
    });
    std::printf("start-up until the window is painted %8.2f ms (median; target at most twice the scan)\n", startUp);
    std::printf("start-up/scan ratio %.3f (target at most 2)\n", startUp / scanMs);
    return 0;
}
