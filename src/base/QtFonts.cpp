#include "base/QtFonts.h"

#include <QStringList>

namespace kb {

QFont ListFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier"), QStringLiteral("Courier New"), QStringLiteral("Nimbus Mono PS"),
                      QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(9.75);
    // The system's own hinting, whatever the window around the list asks
    // for its captions.
    font.setHintingPreference(QFont::PreferDefaultHinting);
    return font;
}

} // namespace kb
