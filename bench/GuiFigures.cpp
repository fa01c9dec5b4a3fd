#include "GuiFigures.h"

#include <cmath>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

bool HaveGui() { return true; }

std::string ScreenShotJpeg()
{
    // Smooth shading with some fine grain, so that the picture costs to
    // decode what a photo-like frame costs.
    QImage picture(640, 480, QImage::Format_RGB32);
    unsigned seed = 12345;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = static_cast<int>((seed >> 16) & 15) - 8;
            const double u = x / 640.0, v = y / 480.0;
            const int r = static_cast<int>(110 + 80 * std::sin(6 * u + 2 * v)) + grain;
            const int g = static_cast<int>(90 + 60 * std::cos(4 * v - 3 * u)) + grain;
            const int b = static_cast<int>(70 + 50 * std::sin(9 * u * v)) + grain;
            line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    if (!writer.write(picture))
        return {};
    return bytes.toStdString();
}
