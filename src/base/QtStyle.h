// The program's widget style: the platform's own, with the pictures it
// reads from files loaded when they are first drawn, not when a widget that
// may draw them is made.
#pragma once

#include <QProxyStyle>

namespace kb {

class ProgramStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace kb
