// Start-ups of the scan benchmark, offscreen.
#include "GuiFigures.h"
#include "SyntheticArchive.h"

#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QListWidget>
#include <QStringList>

#include "base/Context.h"
#include "frame/Principale.h"

namespace fs = std::filesystem;

namespace {

void Paint(QWidget& window)
{
    window.repaint();
    QApplication::processEvents();
}

int Report(int rows)
{
    std::printf("painted %d %ld\n", rows, PeakRssKiB());
    std::fflush(stdout);
    return 0;
}

} // namespace

bool HaveGui() { return true; }

int RunProgramChild(int argc, char** argv, const fs::path& programFile, const fs::path& archiveFile)
{
    QApplication app(argc, argv);
    kb::Context ctx; // message boxes answer as no one were there
    kb::Principale window(ctx);
    ctx.services.mainView = &window;
    window.Form_Load(programFile, archiveFile.string());
    window.show();
    Paint(window);
    return Report(ctx.RowCount);
}

int RunBareChild(int argc, char** argv, const fs::path& root)
{
    QApplication app(argc, argv);
    std::vector<FloorRow> rows;
    rows.reserve(10001);
    FloorScan(root, &rows);
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(rows.size()));
    for (const FloorRow& row : rows)
        lines << QString::number(row.counter).rightJustified(4) + QLatin1Char(' ') + QString::fromLatin1(row.level);
    QListWidget list;
    list.resize(598, 108);
    list.addItems(lines);
    list.setCurrentRow(0);
    list.show();
    Paint(list);
    return Report(static_cast<int>(rows.size()));
}
