// Changes made over the desktop's accessibility bus, by another program as a
// screen reader makes them, reach the forms. run_a11y_bus.sh starts the
// bus, Xvfb and a window manager; a11y_client.py plays the assistive tool.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QWindow>

#include "Fakes.h"
#include "frame/Captions.h"
#include "maintenance/Dialog_Riordina.h"
#include "play/Dialog_Gioco.h"

using namespace kb;

namespace {

// Runs the client to its end while this program's event loop answers it.
int RunClient(const QStringList& steps)
{
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.start(QString::fromUtf8(std::getenv("KB_A11Y_CLIENT")),
                 QStringList{QCoreApplication::applicationName()} + steps);
    if (!client.waitForStarted(5000))
        return -1;
    QElapsedTimer clock;
    clock.start();
    while (client.state() != QProcess::NotRunning && clock.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    if (client.state() != QProcess::NotRunning) {
        client.kill();
        client.waitForFinished(2000);
        return -1;
    }
    QCoreApplication::processEvents();
    return client.exitCode();
}

bool Exposed(QWidget& w)
{
    QElapsedTimer clock;
    clock.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return w.windowHandle() && w.windowHandle()->isExposed();
}

} // namespace

TEST(AccessibilityBus, ATickedBoxAndASetTextReachTheReorderForm)
{
    kbtest::Harness h;
    RiordinaForm form;
    Dialog_Riordina window(h.ctx, form);
    ApplyCaptions(window, "Dialog_Riordina");
    window.show();
    ASSERT_TRUE(Exposed(window));
    const int status = RunClient({"toggle", "After reordering delete old archive", "text", "Sub-folder name", "Lara"});
    if (status == 77)
        GTEST_SKIP() << "no assistive-tool library here";
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(window.findChild<QCheckBox*>("Check_EliminaSorgente")->isChecked());
    EXPECT_TRUE(form.DeleteOldArchive);
    EXPECT_EQ(form.NewSubfolderBaseName, "Lara");
}

TEST(AccessibilityBus, AChosenListItemIsTheOneOkTakes)
{
    kbtest::Harness h;
    kbtest::TempDir dir;
    GiocoForm form;
    std::vector<GameCandidate> games(3);
    for (int i = 0; i < 3; ++i)
        games[static_cast<std::size_t>(i)].SaveFolder = dir / ("game" + std::to_string(i));
    ImpostaValori(h.ctx, form, games, true);
    Dialog_Gioco window(h.ctx, form);
    ApplyCaptions(window, "Dialog_Gioco");
    window.show();
    ASSERT_TRUE(Exposed(window));
    const int status = RunClient({"select", "Installations found", "2"});
    if (status == 77)
        GTEST_SKIP() << "no assistive-tool library here";
    ASSERT_EQ(status, 0);
    window.findChild<QPushButton*>("Pul_Ok")->click();
    EXPECT_EQ(form.Chosen, 2);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
