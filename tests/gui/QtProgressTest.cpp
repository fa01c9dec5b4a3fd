#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <QApplication>
#include <QProgressDialog>

#include "platform/PlatformServices.h"
#include "platform/qt/QtProgress.h"

namespace {

QProgressDialog* ShownProgress()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w); p != nullptr && p->isVisible())
            return p;
    return nullptr;
}

TEST(QtProgress, ShowsOnlyWorkThatRunsLongerThanHalfASecond)
{
    kb::qt::QtProgress progress;
    progress.Begin("Copying savegames...", 10);
    EXPECT_TRUE(progress.Step(1));
    EXPECT_EQ(ShownProgress(), nullptr);
    progress.End();

    progress.Begin("Copying savegames...", 10);
    progress.Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_TRUE(progress.Step(2));
    QProgressDialog* shown = ShownProgress();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->labelText().toStdString(), "Copying savegames...");
    EXPECT_EQ(shown->value(), 2);
    shown->cancel(); // the player stops the work
    EXPECT_FALSE(progress.Step(3));
    progress.End();
    EXPECT_EQ(ShownProgress(), nullptr);
}

#ifndef _WIN32
TEST(QtVolumes, ListsTheRootFirstAndKnowsWhatIsReady)
{
    const std::unique_ptr<kb::VolumeService> volumes = kb::MakeVolumeService();
    const std::vector<kb::Volume> list = volumes->Volumes();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].Root, std::filesystem::path("/"));
    for (const kb::Volume& v : list) {
        EXPECT_NE(v.Root.string().rfind("/proc", 0), 0u) << v.Root;
        EXPECT_NE(v.Root.string().rfind("/sys", 0), 0u) << v.Root;
    }
    EXPECT_TRUE(volumes->IsReady("/"));
    EXPECT_FALSE(volumes->IsReady("/no/such/volume/here"));
}
#endif

} // namespace
