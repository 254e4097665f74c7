// Renders an SVG picture to a PNG at the size the SVG declares, for the pictures the program ships:
// they are kept as SVG text in the repository and drawn at build time. With a colour theme's name, the
// names of its light palette's roles in double braces ("{{primary}}") are first replaced by its colours,
// so that one drawing serves every theme. With --size, the picture is drawn into a square of that many
// pixels instead (the desktop's icon sizes).
//
//     brindlewick-svgrender [--size=<pixels>] <input.svg> <output.png> [<theme>]

#include "app/theme/appcolortheme.h"
#include "app/theme/qtcolor.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QSvgRenderer>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

std::optional<bw::AppColorTheme> themeNamed(const QString &name)
{
    const auto &names = bw::MemberNames<bw::AppColorTheme>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return bw::AppColorTheme(i);
        }
    }
    return std::nullopt;
}

QByteArray withPalette(QByteArray svg, const bw::ThemePalette &palette)
{
    const auto hex = [](bw::Argb colour) { return bw::toQColor(colour).name(QColor::HexRgb).toUtf8(); };
    const std::pair<const char *, bw::Argb> roles[] = {
        { "background", palette.background },
        { "surface", palette.surface },
        { "primary", palette.primary },
        { "primaryContainer", palette.primaryContainer },
        { "secondary", palette.secondary },
        { "secondaryContainer", palette.secondaryContainer },
        { "accent", palette.accent },
        { "displayText", palette.displayText },
        { "bodyText", palette.bodyText },
        { "onPrimary", palette.onPrimary },
    };
    for (const auto &[name, colour] : roles) {
        const QByteArray placeholder = QByteArray("{{") + name + "}}";
        svg.replace(placeholder, hex(colour));
    }
    return svg;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QStringList arguments = QGuiApplication::arguments();
    std::optional<int> size;
    if (arguments.size() > 1 && arguments.at(1).startsWith(u"--size="_s)) {
        bool ok = false;
        size = arguments.takeAt(1).mid(7).toInt(&ok);
        if (!ok || *size < 1 || *size > 4096) {
            std::fprintf(stderr, "brindlewick-svgrender: the size must be a number of pixels from 1 to 4096\n");
            return 2;
        }
    }
    if (arguments.size() != 3 && arguments.size() != 4) {
        std::fprintf(stderr, "usage: brindlewick-svgrender [--size=<pixels>] <input.svg> <output.png> [<theme>]\n");
        return 2;
    }
    QFile input(arguments.at(1));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "brindlewick-svgrender: %s cannot be read\n", qPrintable(arguments.at(1)));
        return 1;
    }
    QByteArray svg = input.readAll();
    if (arguments.size() == 4) {
        const std::optional<bw::AppColorTheme> theme = themeNamed(arguments.at(3));
        if (!theme) {
            std::fprintf(stderr, "brindlewick-svgrender: there is no colour theme %s\n", qPrintable(arguments.at(3)));
            return 2;
        }
        svg = withPalette(std::move(svg), bw::colorThemePalette(*theme, bw::Brightness::Light));
    }
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        std::fprintf(stderr, "brindlewick-svgrender: %s is not a drawable SVG picture\n", qPrintable(arguments.at(1)));
        return 1;
    }
    QImage image(size ? QSize(*size, *size) : renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter);
    }
    const QFileInfo output(arguments.at(2));
    if (!QDir().mkpath(output.absolutePath()) || !image.save(output.absoluteFilePath(), "PNG")) {
        std::fprintf(stderr, "brindlewick-svgrender: %s could not be written\n", qPrintable(arguments.at(2)));
        return 1;
    }
    return 0;
}
