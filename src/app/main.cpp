// Kestrelbox: starts the desktop program with the real services.
#include <memory>
#include <string>

#include <QApplication>
#include <QCoreApplication>

#include "base/Context.h"
#include "base/QtFormWindow.h"
#include "base/QtStyle.h"
#include "frame/Principale.h"
#include "frame/QtDialogService.h"
#include "platform/PlatformServices.h"
#include "platform/qt/QtArguments.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtProgress.h"
#include "platform/qt/QtText.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv); // takes Qt's own options out of argv
    QApplication::setApplicationName(QStringLiteral("Kestrelbox"));
    QApplication::setStyle(new kb::ProgramStyle); // the application owns it
    // Every window, menu and message in the one font, set before any widget
    // exists: no other face is loaded for the menus.
    QApplication::setFont(kb::ProgramFont());

    kb::Context ctx;
    kb::Principale window(ctx);
    kb::qt::QtMessageBox messages(&window);
    kb::qt::QtFileDialogs fileDialogs(&window);
    kb::qt::QtClipboard clipboard;
    kb::qt::QtProgress progress(&window);
    kb::QtDialogService dialogs(ctx, &window, &clipboard);
    const std::unique_ptr<kb::SoundService> sound = kb::MakeSoundService();
    const std::unique_ptr<kb::ShellService> shell = kb::MakeShellService();
    const std::unique_ptr<kb::TopWindowService> topWindows = kb::MakeTopWindowService();
    const std::unique_ptr<kb::VolumeService> volumes = kb::MakeVolumeService();
    const std::unique_ptr<kb::TrashService> trash = kb::MakeTrashService();
    const std::unique_ptr<kb::GameLocationService> gameLocations = kb::MakeGameLocationService();
    ctx.services.messages = &messages;
    ctx.services.fileDialogs = &fileDialogs;
    ctx.services.sound = sound.get();
    ctx.services.clipboard = &clipboard;
    ctx.services.shell = shell.get();
    ctx.services.topWindows = topWindows.get();
    ctx.services.mainView = &window;
    ctx.services.dialogs = &dialogs;
    ctx.services.progress = &progress;
    ctx.services.volumes = volumes.get();
    ctx.services.trash = trash.get();
    ctx.services.gameLocations = gameLocations.get();

    window.Form_Load(kb::qt::ToPath(QCoreApplication::applicationFilePath()), kb::qt::CommandLineArgument(argc, argv));
    window.show();
    const int result = QApplication::exec();
    // Should the event loop end without the window being closed, shut-down
    // still runs (once).
    window.Form_Unload();
    return result;
}
