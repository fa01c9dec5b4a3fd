// Message boxes titled with the program's name.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Services.h"

namespace kb::qt {

class QtMessageBox final : public MessageBoxService {
public:
    // parent: the window the boxes belong to (centred on it while it is
    // shown); may be null.
    explicit QtMessageBox(QWidget* parent = nullptr)
        : parent_(parent)
    {
    }
    Answer Show(const std::string& text, Buttons buttons, Icon icon) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace kb::qt
