#include "base/QtStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace kb {

namespace {

// An icon of the style's that asks the style for itself on first use. The
// menu bar makes its overflow button's icon when it is made, and reading
// that picture makes Qt load every picture format it has; the button is
// drawn only when the menus don't fit.
class DeferredIconEngine final : public QIconEngine {
public:
    DeferredIconEngine(const QProxyStyle* style, QStyle::StandardPixmap which)
        : style_(style)
        , which_(which)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    bool isNull() override { return false; }

private:
    QIcon& Icon()
    {
        if (!loaded_) {
            loaded_ = true;
            if (style_ != nullptr && style_->baseStyle() != nullptr)
                icon_ = style_->baseStyle()->standardIcon(which_);
        }
        return icon_;
    }

    QPointer<const QProxyStyle> style_;
    QStyle::StandardPixmap which_;
    bool loaded_ = false;
    QIcon icon_;
};

} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIconEngine(this, icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace kb
