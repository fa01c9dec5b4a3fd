// The bare Qt program that the start-up of the program is measured against:
// the floor scan of the archive under root, then a plain list widget with
// the program's list font, its size and uniform item sizes, filled with the
// lines the program shows (flags, counter, level name, note), its first
// line selected, shown. The paint hook preloaded into it ends it, as it
// ends the program.
//
//   kestrelbox_bare ROOT
#include <QApplication>
#include <QListWidget>
#include <QStringList>

#include "SyntheticArchive.h"
#include "base/QtFonts.h"

namespace {

// A line as the list shows it: the note's line breaks as a mark, its final
// one dropped.
QString Line(const FloorRow& row)
{
    QString note = QString::fromLatin1(row.note);
    if (note.endsWith(QLatin1String("\r\n")))
        note.chop(2);
    note.replace(QLatin1String("\r\n"), QStringLiteral(" \u00B6 "));
    return QLatin1String(" ") + QLatin1String(row.shot ? "I" : " ") + QLatin1Char(' ') +
           QString::number(row.counter).rightJustified(4) + QLatin1Char(' ') +
           QString::fromLatin1(row.level).leftJustified(29) + note;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    std::vector<FloorRow> rows;
    FloorScan(argv[1], &rows);
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(rows.size()));
    for (const FloorRow& row : rows)
        lines << Line(row);
    QListWidget list;
    list.setGeometry(9, 6, 598, 108);
    list.setUniformItemSizes(true);
    list.setFont(kb::ListFont());
    list.addItems(lines);
    list.setCurrentRow(0);
    list.show();
    return QApplication::exec();
}
