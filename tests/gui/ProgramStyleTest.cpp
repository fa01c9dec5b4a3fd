#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "base/QtStyle.h"

using namespace kb;

// The icons the style hands out unread look, once drawn, as the platform
// style's own.
TEST(ProgramStyle, DeferredIconsLookAsTheBaseStylesOwn)
{
    ProgramStyle style;
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon icon = style.standardIcon(which);
        const QIcon own = style.baseStyle()->standardIcon(which);
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(icon.actualSize(QSize(16, 16)), own.actualSize(QSize(16, 16)));
        EXPECT_EQ(icon.pixmap(16, 16).toImage(), own.pixmap(16, 16).toImage());
    }
}
