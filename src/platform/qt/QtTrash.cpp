// The system's trash through Qt: the freedesktop trash with its info files
// on Linux, the Recycle Bin on Windows.
#include <memory>

#include <QFile>

#include "platform/PlatformServices.h"
#include "platform/qt/QtText.h"

namespace kb {

namespace {

class QtTrash final : public TrashService {
public:
    bool MoveToTrash(const fs::path& file) override { return QFile::moveToTrash(qt::FromPath(file)); }
};

} // namespace

std::unique_ptr<TrashService> MakeTrashService() { return std::make_unique<QtTrash>(); }

} // namespace kb
