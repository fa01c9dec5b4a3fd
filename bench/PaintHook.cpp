// Preloaded (LD_PRELOAD) into a start-up under measure, the program's or the
// bare one's alike: once the first paint of a list view has been handled,
// prints "painted <rows> <peak RSS in KiB>" and ends the process at once.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>

namespace {

long PeakRssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

class PaintHook final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || seen_)
            return false;
        auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
        if (view == nullptr || view->viewport() != watched)
            return false;
        seen_ = true;
        const int rows = view->model() ? view->model()->rowCount() : 0;
        // Runs once this paint, and the window's that holds it, are done.
        QMetaObject::invokeMethod(
            this,
            [rows] {
                std::printf("painted %d %ld\n", rows, PeakRssKiB());
                std::fflush(stdout);
                ::_exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool seen_ = false;
};

void InstallPaintHook() { QCoreApplication::instance()->installEventFilter(new PaintHook); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallPaintHook)
