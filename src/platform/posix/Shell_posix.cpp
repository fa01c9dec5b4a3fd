// Opening a document or starting a program on a POSIX desktop.
//
// An executable file is started directly; a Windows program (.exe) is
// started through Wine when Wine is installed; anything else is handed to
// the desktop's opener, xdg-open. Every program is started with an
// argument vector, never through a shell, so nothing in a path is ever
// interpreted. The started process is detached (double fork), so it is
// neither waited for nor left behind as a zombie.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileHelpers.h"
#include "platform/PlatformServices.h"

namespace kb {

namespace {

bool IsExecutableFile(const fs::path& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The full path of a program found on PATH, or empty.
fs::path FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (!path)
        return {};
    const std::string list = path;
    std::size_t begin = 0;
    while (begin <= list.size()) {
        std::size_t end = list.find(':', begin);
        if (end == std::string::npos)
            end = list.size();
        const std::string folder = list.substr(begin, end - begin);
        // An empty entry means the current folder; it is not searched.
        if (!folder.empty() && folder[0] == '/') {
            const fs::path candidate = fs::path(folder) / name;
            if (IsExecutableFile(candidate))
                return candidate;
        }
        begin = end + 1;
    }
    return {};
}

// The file as it is spelled on disk: names match without regard to case.
std::optional<fs::path> ExistingFile(const fs::path& file)
{
    std::error_code ec;
    if (fs::exists(file, ec))
        return file;
    const std::string name = NarrowPath(file.filename());
    if (name.empty() || name.find_first_of("*?") != std::string::npos)
        return std::nullopt;
    return DirectorySearch(file, true);
}

// Parameters as separate arguments, split at blanks; nothing else in them
// has a meaning.
std::vector<std::string> SplitParameters(const std::string& parameters)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < parameters.size()) {
        while (i < parameters.size() && (parameters[i] == ' ' || parameters[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < parameters.size() && parameters[j] != ' ' && parameters[j] != '\t')
            ++j;
        if (j > i)
            words.push_back(parameters.substr(i, j - i));
        i = j;
    }
    return words;
}

void WriteErrno(int fd, int error)
{
    while (::write(fd, &error, sizeof error) < 0 && errno == EINTR) { }
}

// Starts program with argv in folder, detached. True when the program was
// executed; a failure of chdir or exec in the child comes back through a
// pipe that the successful exec closes.
bool Spawn(const fs::path& program, const std::vector<std::string>& args, const fs::path& folder)
{
    // Everything the child needs is prepared before the fork.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::string programText = program.native();
    const std::string folderText = folder.native();

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;

    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        // First child: leave the session, start the program in a grandchild
        // and exit at once, so the program is adopted by init.
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            WriteErrno(report[1], errno);
            ::_exit(127);
        }
        if (grandchild > 0)
            ::_exit(0);
        if (!folderText.empty() && ::chdir(folderText.c_str()) != 0) {
            WriteErrno(report[1], errno);
            ::_exit(127);
        }
        ::execv(programText.c_str(), argv.data());
        WriteErrno(report[1], errno);
        ::_exit(127);
    }

    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    int error = 0;
    ssize_t got;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) { }
    ::close(report[0]);
    return got == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class PosixShell final : public ShellService {
public:
    // Parameters are passed on to a program that is started (split at
    // blanks); a desktop window has no hidden start, so hidden changes
    // nothing.
    bool OpenDocument(const fs::path& file, const std::string& parameters, bool /*hidden*/,
                      const fs::path& folder) override
    {
        if (file.empty())
            return false;
        std::error_code ec;
        const std::optional<fs::path> found = ExistingFile(file);
        if (!found)
            return false;
        // Absolute, since the program starts in another folder.
        const fs::path target = fs::absolute(*found, ec);
        if (ec)
            return false;
        const fs::path workFolder = folder.empty() ? ParentFolder(target) : folder;
        const std::vector<std::string> extra = SplitParameters(parameters);

        if (SameName(target.extension().string(), ".exe")) {
            const fs::path wine = FindOnPath("wine");
            if (!wine.empty()) {
                std::vector<std::string> args{"wine", target.native()};
                args.insert(args.end(), extra.begin(), extra.end());
                return Spawn(wine, args, workFolder);
            }
        }
        if (IsExecutableFile(target)) {
            std::vector<std::string> args{target.native()};
            args.insert(args.end(), extra.begin(), extra.end());
            return Spawn(target, args, workFolder);
        }
        const fs::path opener = FindOnPath("xdg-open");
        if (opener.empty())
            return false;
        return Spawn(opener, {"xdg-open", target.native()}, workFolder);
    }
};

} // namespace

std::unique_ptr<ShellService> MakeShellService() { return std::make_unique<PosixShell>(); }

} // namespace kb
