// The volumes a person would pick a folder on, from Qt's list of mounted
// file systems: the root first, then real file systems only (no proc, sys,
// cgroup, tmpfs or overlay internals).
#include <algorithm>
#include <memory>
#include <set>

#include <QStorageInfo>

#include "platform/PlatformServices.h"
#include "platform/qt/QtText.h"

namespace kb {

namespace {

bool IsInternal(const QStorageInfo& volume)
{
    static const std::set<QByteArray> internal = {
        "proc",       "sysfs",    "cgroup",     "cgroup2",         "tmpfs",      "devtmpfs",    "devpts",
        "overlay",    "squashfs", "autofs",     "mqueue",          "hugetlbfs",  "debugfs",     "tracefs",
        "securityfs", "pstore",   "bpf",        "configfs",        "fusectl",    "binfmt_misc", "efivarfs",
        "ramfs",      "nsfs",     "rpc_pipefs", "fuse.gvfsd-fuse", "fuse.portal"};
    const QString root = volume.rootPath();
    return internal.count(volume.fileSystemType()) != 0 || root.startsWith(QStringLiteral("/proc")) ||
           root.startsWith(QStringLiteral("/sys")) || root.startsWith(QStringLiteral("/dev")) ||
           root.startsWith(QStringLiteral("/run")) || root.startsWith(QStringLiteral("/snap"));
}

class QtVolumes final : public VolumeService {
public:
    std::vector<Volume> Volumes() override
    {
        std::vector<Volume> volumes{{"/", fs::path("/")}};
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
            if (!volume.isValid() || volume.isRoot() || IsInternal(volume))
                continue;
            const QString name = volume.displayName().isEmpty() ? volume.rootPath() : volume.displayName();
            volumes.push_back({name.toStdString(), qt::ToPath(volume.rootPath())});
        }
        return volumes;
    }

    bool IsReady(const fs::path& root) override
    {
        const QStorageInfo volume(qt::FromPath(root));
        return volume.isValid() && volume.isReady();
    }
};

} // namespace

std::unique_ptr<VolumeService> MakeVolumeService() { return std::make_unique<QtVolumes>(); }

} // namespace kb
