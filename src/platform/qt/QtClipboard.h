// The system clipboard as the source of captured screen-shots.
#pragma once

#include <memory>

#include <QImage>

#include "platform/Services.h"

namespace kb {
class ClipboardProbe;
}

namespace kb::qt {

class QtClipboard final : public ClipboardService {
public:
    QtClipboard();
    ~QtClipboard() override;
    QtClipboard(const QtClipboard&) = delete;
    QtClipboard& operator=(const QtClipboard&) = delete;

    // True when the clipboard holds a picture, which is then kept as the
    // one to save. Another program's picture is read by the window system's
    // probe: on X11 without waiting for it (while it is still on its way
    // this is false, and a later call looks again), on Windows with the
    // clipboard's own calls.
    bool HasPicture() override;
    // Empties the clipboard and forgets the kept picture.
    void Clear() override;
    // Writes the kept picture as a JPEG file (quality kJpegQuality). The file
    // is written beside the target and renamed into place, so an existing
    // screen-shot is only replaced by a complete one and nothing half
    // written is left behind.
    bool SaveAsJpeg(const fs::path& path) override;

    // The picture that the last successful HasPicture kept.
    const QImage& Picture() const { return picture_; }

    static constexpr int kJpegQuality = 90;

private:
    QImage picture_;
    std::unique_ptr<ClipboardProbe> probe_;
    bool probeMade_ = false;
};

} // namespace kb::qt
