/*
 * Converts between packed ARGB and hue, saturation and value, and keeps a picked colour in step
 * with its hexadecimal text. The state is held as HSV, and RGB is derived from it on request.
 * Picks on the square or the slider go through updateFromHsv(), which also rewrites the text
 * unless it is being edited; typed text goes through setHexText(), which keeps it as typed. Both
 * routes end in setHsv(), which signals the change.
 */
#include "app/ui/widgets/pickers/colorpickerstate.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::pickers {

// For 0xFF336699 the channels are 0.2, 0.4 and 0.6, so the range is 0.4, the hue 60 * (-0.5 + 4) =
// 210, the saturation 2/3 and the value 0.6. Greys have no range and get hue 0.
Hsv hsvOf(QRgb argb)
{
    const double red = qRed(argb) / 255.0;
    const double green = qGreen(argb) / 255.0;
    const double blue = qBlue(argb) / 255.0;
    const double most = std::max({ red, green, blue });
    const double least = std::min({ red, green, blue });
    const double range = most - least;
    Hsv hsv;
    hsv.alpha = qAlpha(argb) / 255.0;
    hsv.value = most;
    hsv.saturation = most == 0 ? 0 : range / most;
    if (range > 0) {
        double hue = 0;
        if (most == red) {
            hue = 60 * std::fmod((green - blue) / range, 6.0);
        } else if (most == green) {
            hue = 60 * ((blue - red) / range + 2);
        } else {
            hue = 60 * ((red - green) / range + 4);
        }
        // fmod keeps the sign, so a red with more blue than green comes out negative and is moved
        // up by a full turn.
        hsv.hue = hue < 0 ? hue + 360 : hue;
    }
    return hsv;
}

QRgb argbOf(const Hsv &hsv)
{
    const double chroma = hsv.value * hsv.saturation;
    const double sector = std::fmod(hsv.hue, 360.0) / 60;
    // Hue 210 is sector 3.5: with chroma 0.4 the second channel is 0.4 * (1 - 0.5) = 0.2, and
    // adding the match of 0.2 to each channel gives 0.2, 0.4 and 0.6.
    const double second = chroma * (1 - std::abs(std::fmod(sector, 2.0) - 1));
    const double match = hsv.value - chroma;
    double red = 0;
    double green = 0;
    double blue = 0;
    switch (static_cast<int>(sector)) {
    case 0:
        red = chroma, green = second;
        break;
    case 1:
        red = second, green = chroma;
        break;
    case 2:
        green = chroma, blue = second;
        break;
    case 3:
        green = second, blue = chroma;
        break;
    case 4:
        red = second, blue = chroma;
        break;
    default:
        red = chroma, blue = second;
        break;
    }
    const auto channel = [](double part) { return static_cast<int>(std::lround(std::clamp(part, 0.0, 1.0) * 255)); };
    return qRgba(channel(red + match), channel(green + match), channel(blue + match), channel(hsv.alpha));
}

QString colorToHex(QRgb argb)
{
    return u"%1"_s.arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<QRgb> colorFromHex(const QString &text)
{
    QString digits = text;
    digits.remove(u'#');
    digits = digits.trimmed();
    if (digits.size() != 6) {
        return std::nullopt;
    }
    bool ok = false;
    const uint number = digits.toUInt(&ok, 16);
    if (!ok) {
        return std::nullopt;
    }
    return 0xFF000000u | number;
}

ColorPickerState::ColorPickerState(QObject *parent) : QObject(parent)
{
    setInitialColor(QColor(Qt::black));
}

QColor ColorPickerState::initialColor() const
{
    return m_initial;
}

void ColorPickerState::setInitialColor(const QColor &color)
{
    m_initial = color;
    m_editingHex = false;
    setHsv(hsvOf(color.rgba()));
    // Written directly, since setHexText() would parse it back as an opaque colour and drop the
    // alpha.
    m_hexText = colorToHex(color.rgba());
    Q_EMIT initialColorChanged();
    Q_EMIT hexTextChanged();
    Q_EMIT editingHexChanged();
}

QColor ColorPickerState::color() const
{
    return QColor::fromRgba(argb());
}

QRgb ColorPickerState::argb() const
{
    return argbOf(m_hsv);
}

const Hsv &ColorPickerState::hsv() const
{
    return m_hsv;
}

QColor ColorPickerState::hueColor() const
{
    return QColor::fromRgba(argbOf({ .hue = m_hsv.hue, .saturation = 1, .value = 1, .alpha = 1 }));
}

double ColorPickerState::hue() const
{
    return m_hsv.hue;
}

double ColorPickerState::saturation() const
{
    return m_hsv.saturation;
}

double ColorPickerState::value() const
{
    return m_hsv.value;
}

QString ColorPickerState::hexText() const
{
    return m_hexText;
}

void ColorPickerState::setHexText(const QString &text)
{
    if (text != m_hexText) {
        m_hexText = text;
        Q_EMIT hexTextChanged();
    }
    // Text that does not parse leaves the last colour standing.
    if (const std::optional<QRgb> typed = colorFromHex(text)) {
        setHsv(hsvOf(*typed));
    }
}

bool ColorPickerState::isEditingHex() const
{
    return m_editingHex;
}

void ColorPickerState::setEditingHex(bool editing)
{
    if (editing != m_editingHex) {
        m_editingHex = editing;
        Q_EMIT editingHexChanged();
    }
}

void ColorPickerState::pickOnSquare(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    Hsv next = m_hsv;
    next.saturation = std::clamp(x / width, 0.0, 1.0);
    // y grows downwards, so the top edge is full value: y 25 of 100 gives 0.75.
    next.value = std::clamp(1 - y / height, 0.0, 1.0);
    updateFromHsv(next);
}

void ColorPickerState::pickHue(double x, double width)
{
    if (width <= 0) {
        return;
    }
    Hsv next = m_hsv;
    // A full 360 would wrap to the same red as 0, so the right end stops at maxHue.
    next.hue = std::clamp(x / width * 360, 0.0, maxHue);
    updateFromHsv(next);
}

void ColorPickerState::updateFromHsv(const Hsv &hsv)
{
    setHsv(hsv);
    if (!m_editingHex) {
        const QString text = colorToHex(argb());
        if (text != m_hexText) {
            m_hexText = text;
            Q_EMIT hexTextChanged();
        }
    }
}

void ColorPickerState::setHsv(const Hsv &hsv)
{
    // Both comparisons need the old state, so they precede the assignment. They look at HSV, so
    // moving the hue of a grey signals colorChanged too, though its RGB stays the same.
    const bool hueMoved = hsv.hue != m_hsv.hue;
    const bool changed = !(hsv == m_hsv);
    m_hsv = hsv;
    if (hueMoved) {
        Q_EMIT hueChanged();
    }
    if (changed) {
        Q_EMIT colorChanged();
    }
}

} // namespace bw::pickers

#include "moc_colorpickerstate.cpp"
