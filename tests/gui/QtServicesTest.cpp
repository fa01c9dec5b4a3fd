#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif
#ifdef KB_SOUND_LIBRARY
#include <dlfcn.h>
#endif

#include <QDir>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "Fakes.h"
#include "platform/PlatformServices.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtSound.h"
#include "platform/qt/QtText.h"
#include "maintenance/CopyMoveDelete.h"
#include "store/Scan.h"

using namespace kb;

TEST(QtText, FileDialogFilters)
{
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"Kestrelbox archive (.ksb)|*.ksb", "Kestrelbox archive (.ksb) (*.ksb)"},
        {"Jpeg files (*.jpg)|*.jpg", "Jpeg files (*.jpg)"},
        {"Pictures|*.jpg;*.jpeg|Programs|*.exe", "Pictures (*.jpg *.jpeg);;Programs (*.exe)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qt::FileDialogFilter(c.stored).toStdString(), c.shown) << c.stored;
}

TEST(QtText, LineBreaksAndPaths)
{
    EXPECT_EQ(qt::WithLineFeeds("a\rb\r\nc\nd").toStdString(), "a\nb\nc\nd");
    const fs::path odd = fs::temp_directory_path() / "caf\xC3\xA9 [x]" / "savegame.0";
    EXPECT_EQ(qt::ToPath(qt::FromPath(odd)), odd);

    FileDialogRequest request;
    request.initialFolder = "/games/archive";
    request.fileName = "noname.ksb";
    // Joined with the system's separator.
    EXPECT_EQ(QDir::fromNativeSeparators(qt::InitialDialogPath(request)), "/games/archive/noname.ksb");
    request.fileName = "/elsewhere/a.ksb";
    EXPECT_EQ(QDir::fromNativeSeparators(qt::InitialDialogPath(request)), "/elsewhere/a.ksb");
}

namespace {

// Answers the next message box by pressing one of its buttons, and reports
// what it showed.
struct BoxSeen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

void AnswerNextBox(QMessageBox::StandardButton press, BoxSeen& seen)
{
    QTimer::singleShot(0, [press, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            AnswerNextBox(press, seen);
            return;
        }
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        box->button(press)->click();
    });
}

} // namespace

TEST(QtMessageBox, TitleButtonsIconAndAnswer)
{
    const struct {
        Buttons buttons;
        Icon icon;
        QMessageBox::StandardButton press;
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon shownIcon;
        Answer answer;
    } cases[] = {
        {Buttons::Ok, Icon::Critical, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Critical, Answer::Ok},
        {Buttons::OkCancel, Icon::Exclamation, QMessageBox::Cancel, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Warning, Answer::Cancel},
        {Buttons::YesNo, Icon::None, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoIcon,
         Answer::Yes},
        {Buttons::YesNo, Icon::None, QMessageBox::No, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoIcon,
         Answer::No},
    };
    qt::QtMessageBox messages;
    for (const auto& c : cases) {
        BoxSeen seen;
        AnswerNextBox(c.press, seen);
        EXPECT_EQ(messages.Show("first\rsecond\r\nthird <b>", c.buttons, c.icon), c.answer);
        EXPECT_EQ(seen.title, "Kestrelbox");
        EXPECT_EQ(seen.text, "first\nsecond\nthird <b>");
        EXPECT_EQ(seen.buttons, c.shown);
        EXPECT_EQ(seen.icon, c.shownIcon);
    }
}

TEST(QtClipboard, PictureIsSavedAsAJpegOfTheSameSize)
{
    kbtest::TempDir dir;
    qt::QtClipboard clipboard;
    QImage picture(123, 77, QImage::Format_RGB32);
    picture.fill(QColor(0, 64, 0));
    QGuiApplication::clipboard()->setImage(picture);
    ASSERT_TRUE(clipboard.HasPicture());

    // An older screen-shot is replaced.
    kbtest::WriteFile(dir / "shot0.jpg", "old");
    ASSERT_TRUE(clipboard.SaveAsJpeg(dir / "shot0.jpg"));
    QImageReader reader(qt::FromPath(dir / "shot0.jpg"));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.read().size(), QSize(123, 77));

    EXPECT_FALSE(clipboard.SaveAsJpeg(dir / "no such folder" / "shot1.jpg"));

    clipboard.Clear();
    EXPECT_FALSE(clipboard.HasPicture());
    EXPECT_FALSE(clipboard.SaveAsJpeg(dir / "shot2.jpg"));
    EXPECT_FALSE(fs::exists(dir / "shot2.jpg"));
}

#ifndef _WIN32
TEST(QtClipboard, AJpegWriteCutShortIsAFailureAndKeepsTheOldScreenShot)
{
    kbtest::TempDir dir;
    qt::QtClipboard clipboard;
    // A picture whose JPEG fits the file's write buffer, so that only the
    // last write, at the end, fails.
    QImage picture(90, 70, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7919 + y * 104729) & 255, (x * y) & 255, (x ^ y) & 255));
    QGuiApplication::clipboard()->setImage(picture);
    ASSERT_TRUE(clipboard.HasPicture());
    kbtest::WriteFile(dir / "shot0.jpg", "old");

    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "jpeg", 90);
    ASSERT_GT(encoded.size(), 2048);
    ASSERT_LT(encoded.size(), 16384);

    // Writes past 1 KiB fail, as on a full disk.
    struct rlimit old { };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = clipboard.SaveAsJpeg(dir / "shot0.jpg");
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved);
    EXPECT_EQ(kbtest::Snapshot(dir.path()), (std::map<std::string, std::string>{{"shot0.jpg", "old"}}));
}

#endif

#ifdef KB_SOUND_LIBRARY
TEST(QtSound, PlaysWithoutWaitingAndSurvivesMissingFiles)
{
    kbtest::TempDir dir;
    // A tiny valid wave file: 16-bit mono, 100 samples of silence.
    std::string wave = "RIFF";
    auto put32 = [&wave](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wave += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&wave](std::uint16_t v) {
        wave += static_cast<char>(v & 0xFF);
        wave += static_cast<char>(v >> 8);
    };
    put32(36 + 200);
    wave += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(22050);
    put32(44100);
    put16(2);
    put16(16);
    wave += "data";
    put32(200);
    wave += std::string(200, '\0');
    kbtest::WriteFile(dir / "s1.wav", wave);

    // The audio libraries come with the sound library, on the first sound
    // that plays; a missing file plays none.
    const auto multimediaLoaded = [] {
        void* handle = ::dlopen("libQt6Multimedia.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (handle != nullptr)
            ::dlclose(handle);
        return handle != nullptr;
    };
    const std::unique_ptr<SoundService> sound = qt::MakeQtSound(QStringLiteral(KB_SOUND_LIBRARY));
    sound->PlayWave(dir / "missing.wav");
    EXPECT_FALSE(multimediaLoaded());
    sound->PlayWave(dir / "s1.wav");
    EXPECT_TRUE(multimediaLoaded());
    sound->PlayWave(dir / "s1.wav"); // replaces the one still playing
    sound->PlayWave(dir / "missing.wav");
    QCoreApplication::processEvents();

    // Without its library the program stays quiet.
    const std::unique_ptr<SoundService> quiet = qt::MakeQtSound(QString::fromStdString((dir / "none").string()));
    quiet->PlayWave(dir / "s1.wav");
    quiet->PlayWave(dir / "s1.wav");
}
#endif

// Delete with the trash chosen, through Qt's trash, into a private home:
// the freedesktop trash gets each savegame's three files, each with an info
// file naming where it was.
TEST(QtTrash, DeleteMovesEachSavegameWithItsCompanionsIntoTheTrash)
{
    kbtest::TempDir dir;
    const fs::path home = dir / "home";
    const fs::path data = home / ".local" / "share";
    fs::create_directories(data);
    const QByteArray oldHome = qgetenv("HOME"), oldData = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", QByteArray::fromStdString(home.string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.string()));

    kbtest::Harness h;
    const std::unique_ptr<TrashService> trash = MakeTrashService();
    h.ctx.services.trash = trash.get();
    h.ctx.Prefs.DeleteToTrash = kFlagOn;
    const fs::path folder = dir / "arc" / "Slot1";
    h.ctx.Archive.MainFolder = dir / "arc";
    h.ctx.Archive.GameFolder = dir / "game";
    h.ctx.Archive.SubfolderBaseName = "Slot";
    h.ctx.TempFolder = dir / "temp";
    fs::create_directories(h.ctx.Archive.GameFolder);
    for (int n : {2, 4}) {
        kbtest::WriteSavegame(folder / ("savegame." + std::to_string(n)), "Level", static_cast<std::int16_t>(n));
        kbtest::WriteFile(folder / ("note" + std::to_string(n) + ".txt"), "note");
        kbtest::WriteFile(folder / ("shot" + std::to_string(n) + ".jpg"), "jpeg");
    }
    ScanArchive(h.ctx);
    ASSERT_EQ(h.ctx.RowCount, 2);
    h.view.Select({0, 1});
    h.messages.answers = {Answer::Yes};
    mnu_Delete_Click(h.ctx);

    qputenv("HOME", oldHome);
    if (oldData.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);

    EXPECT_EQ(h.messages.LastText(), "Moved 2 savegames to the trash");
    EXPECT_TRUE(fs::is_empty(folder));
    const fs::path files = data / "Trash" / "files";
    const fs::path info = data / "Trash" / "info";
    for (int n : {2, 4})
        for (const std::string& name : {"savegame." + std::to_string(n), "note" + std::to_string(n) + ".txt",
                                        "shot" + std::to_string(n) + ".jpg"}) {
            EXPECT_TRUE(fs::is_regular_file(files / name)) << name;
            const std::string text = kbtest::ReadFile(info / (name + ".trashinfo"));
            EXPECT_EQ(text.rfind("[Trash Info]\n", 0), 0u) << text;
            EXPECT_NE(text.find("\nPath=" + (folder / name).string() + "\n"), std::string::npos) << text;
            EXPECT_NE(text.find("\nDeletionDate="), std::string::npos) << text;
        }
    EXPECT_EQ(std::distance(fs::directory_iterator(files), fs::directory_iterator()), 6);
}
