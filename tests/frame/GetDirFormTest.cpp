#include <gtest/gtest.h>

#include "frame/GetDirForm.h"
#include "platform/FileHelpers.h"
#include "util/Fakes.h"

namespace {

namespace fs = std::filesystem;

using kb::PathForm;

TEST(FolderChooserRules, DriveRootsAndNewFoldersForBothPathForms)
{
    struct Case {
        PathForm form;
        std::string open, chosen, action, created; // created: open + "x"
    };
    const std::vector<Case> cases = {
        {PathForm::Windows, "C:\\", "C:", "C:\\", "C:\\x"},
        {PathForm::Windows, "c:/", "c:", "c:\\", "c:\\x"},
        {PathForm::Windows, "C:\\Games", "C:\\Games", "C:\\Games", "C:\\Games\\x"},
        {PathForm::Windows, "C:\\Games\\", "C:\\Games", "C:\\Games", "C:\\Games\\x"},
        {PathForm::Windows, "\\\\server\\share\\", "\\\\server\\share\\", "\\\\server\\share\\",
         "\\\\server\\share\\x"},
        {PathForm::Windows, "\\\\server\\share\\a", "\\\\server\\share\\a", "\\\\server\\share\\a",
         "\\\\server\\share\\a\\x"},
        {PathForm::Posix, "/", "/", "/", "/x"},
        {PathForm::Posix, "/home/p", "/home/p", "/home/p", "/home/p/x"},
        {PathForm::Posix, "/home/p/", "/home/p", "/home/p", "/home/p/x"},
        {PathForm::Posix, "/media/C:\\", "/media/C:\\", "/media/C:\\", "/media/C:\\/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        EXPECT_EQ(kb::ChosenFolderText(c.open, c.form), c.chosen);
        EXPECT_EQ(kb::ActionFolderText(c.chosen, c.form), c.action);
        EXPECT_EQ(kb::NewFolderText(c.open, "x", c.form), c.created);
    }
}

TEST(FolderChooserRules, FolderNamesTheFileSystemWouldRefuse)
{
    struct Case {
        std::string name;
        bool windows, posix;
    };
    const std::vector<Case> cases = {
        {"Slot1", true, true},    {"My saves", true, true},    {"", false, false},     {".", false, false},
        {"..", false, false},     {"a/b", false, false},       {"a\\b", false, false}, {"a:b", false, true},
        {"what?", false, true},   {"x*", false, true},         {"a\"b", false, true},  {"<a>", false, true},
        {"a|b", false, true},     {"tab\t", false, true},      {"end.", false, true},  {"end ", false, true},
        {"..hidden", true, true}, {"caf\xC3\xA9", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kb::IsAcceptableFolderName(c.name, PathForm::Windows), c.windows);
        EXPECT_EQ(kb::IsAcceptableFolderName(c.name, PathForm::Posix), c.posix);
    }
}

TEST(FolderChooserRules, TheVolumeAFolderIsOn)
{
    EXPECT_TRUE(kb::FolderIsOn("C:\\Games", "C:\\", PathForm::Windows));
    EXPECT_TRUE(kb::FolderIsOn("c:\\games", "C:\\", PathForm::Windows));
    EXPECT_TRUE(kb::FolderIsOn("C:", "C:\\", PathForm::Windows));
    EXPECT_FALSE(kb::FolderIsOn("D:\\Games", "C:\\", PathForm::Windows));
    EXPECT_TRUE(kb::FolderIsOn("/media/usb/x", "/media/usb", PathForm::Posix));
    EXPECT_TRUE(kb::FolderIsOn("/media/usb", "/media/usb", PathForm::Posix));
    EXPECT_FALSE(kb::FolderIsOn("/media/usb2", "/media/usb", PathForm::Posix));
    EXPECT_FALSE(kb::FolderIsOn("/Media/usb", "/media/usb", PathForm::Posix));
    EXPECT_TRUE(kb::FolderIsOn("/home", "/", PathForm::Posix));
}

struct Chooser {
    kbtest::TempDir dir;
    kbtest::Harness h;
    kb::Context& ctx = h.ctx;
    kb::GetDirForm form;

    Chooser()
    {
        for (const char* f : {"b", "A", "c"})
            fs::create_directories(dir / f);
        kbtest::WriteFile(dir / "file.txt", "not a folder");
        ctx.Prefs.ShotFolder = dir.path();
        h.volumes.volumes.push_back({"usb", dir / "c"});
        ctx.GetDirMode = kb::kGetDirShots;
        kb::ImpostaValori(ctx, form);
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> t;
        for (const auto& m : h.messages.shown)
            t.push_back(m.text);
        return t;
    }
};

TEST(FolderChooser, OpensTheModesFolderAndListsItsSubfolders)
{
    Chooser c;
    EXPECT_EQ(c.form.Title, "Select target folder where save all screen-shots");
    EXPECT_EQ(c.form.OpenFolder, c.dir.path());
    EXPECT_EQ(c.form.Dir1, (std::vector<std::string>{"..", "A", "b", "c"}));
    EXPECT_EQ(c.form.Drive1, (std::vector<std::string>{"/", "usb"}));
    EXPECT_EQ(c.form.Drive1Index, 0);

    // Highlighting is not opening; opening is.
    c.form.Dir1Index = 3;
    EXPECT_EQ(c.form.OpenFolder, c.dir.path());
    kb::Dir1_Change(c.ctx, c.form);
    EXPECT_EQ(c.form.OpenFolder, c.dir / "c");
    EXPECT_EQ(c.form.Drive1Index, 1); // the volume it lies on
    EXPECT_EQ(c.form.Dir1, (std::vector<std::string>{".."}));
    c.form.Dir1Index = 0;
    kb::Dir1_Change(c.ctx, c.form);
    EXPECT_EQ(c.form.OpenFolder, c.dir.path());

    // A folder that vanished is reported, and the list stays as it was.
    fs::remove(c.dir / "b");
    c.form.Dir1Index = 2;
    kb::Dir1_Change(c.ctx, c.form);
    EXPECT_EQ(c.form.OpenFolder, c.dir.path());
    EXPECT_EQ(c.Texts(), (std::vector<std::string>{"The folder \"" + kb::DisplayPath(c.dir / "b") +
                                                   "\" can't be opened: it is missing or can't be read."}));
}

TEST(FolderChooser, ADriveThatIsNotReadyGoesBackToTheFolderBefore)
{
    Chooser c;
    c.h.volumes.notReady.push_back(c.dir / "c");
    c.form.Drive1Index = 1;
    kb::Drive1_Change(c.ctx, c.form);
    EXPECT_EQ(c.Texts(), (std::vector<std::string>{"Unit not ready"}));
    EXPECT_EQ(c.h.messages.shown[0].icon, kb::Icon::Critical);
    EXPECT_EQ(c.form.OpenFolder, c.dir.path());
    EXPECT_EQ(c.form.Drive1Index, 0);

    c.h.volumes.notReady.clear();
    c.form.Drive1Index = 1;
    kb::Drive1_Change(c.ctx, c.form);
    EXPECT_EQ(c.form.OpenFolder, c.dir / "c");
}

TEST(FolderChooser, CreatesAFolderOnlyWithAUsableNewName)
{
    Chooser c;
    const std::string q = "\"" + kb::DisplayPath(c.dir / "b") + "\"";
    for (const std::string name : {"", "  ", "b", "B", "file.txt", "../up", "a/b"}) {
        c.form.Text_NomeCartella = name;
        kb::Pul_NuovaCartella_Click(c.ctx, c.form);
    }
    EXPECT_EQ(c.Texts(), (std::vector<std::string>{
                             "You must type a name for new folder",
                             "You must type a name for new folder",
                             q + "folder alreay exists",
                             "\"" + kb::DisplayPath(c.dir / "B") + "\"folder alreay exists",
                             "\"" + kb::DisplayPath(c.dir / "file.txt") + "\"folder alreay exists",
                             "\"../up\" can't be the name of a folder: leave out \\ / : * ? \" < > |, and don't use "
                             ". or .. alone.",
                             "\"a/b\" can't be the name of a folder: leave out \\ / : * ? \" < > |, and don't use . "
                             "or .. alone.",
                         }));
    EXPECT_FALSE(fs::exists(c.dir.path().parent_path() / "up"));
    c.h.messages.shown.clear();

    c.form.Text_NomeCartella = " New one ";
    kb::Pul_NuovaCartella_Click(c.ctx, c.form);
    EXPECT_TRUE(fs::is_directory(c.dir / "New one"));
    EXPECT_EQ(c.form.OpenFolder, c.dir.path());
    EXPECT_EQ(c.form.Dir1, (std::vector<std::string>{"..", "A", "b", "c", "New one"}));
    EXPECT_EQ(c.form.Text_NomeCartella, "");
    EXPECT_TRUE(c.h.messages.shown.empty());

    // A folder that can't take a new one: nothing is made, and it says so.
    c.form.OpenFolder = c.dir / "gone";
    c.form.Text_NomeCartella = "x";
    kb::Pul_NuovaCartella_Click(c.ctx, c.form);
    EXPECT_FALSE(fs::exists(c.dir / "gone"));
    EXPECT_EQ(c.Texts(), (std::vector<std::string>{"The folder \"" + kb::DisplayPath(c.dir / "gone" / "x") +
                                                   "\" could not be created: the name was refused or the medium is "
                                                   "read-only. Nothing was created."}));
}

TEST(FolderChooser, OkAtTheRootKeepsTheRootAndPlainModesOnlyReturnTheFolder)
{
    kbtest::Harness h;
    h.ctx.GetDirMode = kb::kGetDirPlain;
    kb::GetDirForm form;
    form.OpenFolder = fs::temp_directory_path().root_path();
    kb::OKButton_Click(h.ctx, form);
#ifdef _WIN32
    EXPECT_EQ(h.ctx.ChosenFolder, form.OpenFolder.root_name()); // "C:\\" gives "C:"
#else
    EXPECT_EQ(h.ctx.ChosenFolder, form.OpenFolder); // "/" stays "/"
#endif
    EXPECT_TRUE(form.DialogResult && form.Closed);
    EXPECT_TRUE(h.messages.shown.empty());
}

} // namespace
