#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <optional>

namespace bw::pickers {

// A colour as hue (degrees, 0 up to below 360), saturation, value and alpha (each 0 to 1). The hue
// stays what it was set to when the colour is grey or black, so the square keeps its range.
struct Hsv
{
    double hue = 0;
    double saturation = 0;
    double value = 0;
    double alpha = 1;

    friend bool operator==(const Hsv &, const Hsv &) = default;
};

[[nodiscard]] Hsv hsvOf(QRgb argb);
[[nodiscard]] QRgb argbOf(const Hsv &hsv);
// The six hexadecimal digits of red, green and blue, upper case and zero-padded; the alpha is left out.
[[nodiscard]] QString colorToHex(QRgb argb);
// The opaque colour of exactly six hexadecimal digits, once every "#" and the surrounding blanks are
// gone; nothing for anything else.
[[nodiscard]] std::optional<QRgb> colorFromHex(const QString &text);
// The highest hue the slider reaches.
inline constexpr double maxHue = 359.99;

// The colour picker dialog's state: the current colour, the hexadecimal field's text and whether the
// user is editing it, in which case moves on the square or the slider leave the text alone.
class ColorPickerState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor initialColor READ initialColor WRITE setInitialColor NOTIFY initialColorChanged FINAL)
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged FINAL)
    // The pure hue at full saturation and value: the square's colour and the slider thumb's fill.
    Q_PROPERTY(QColor hueColor READ hueColor NOTIFY hueChanged FINAL)
    Q_PROPERTY(double hue READ hue NOTIFY hueChanged FINAL)
    Q_PROPERTY(double saturation READ saturation NOTIFY colorChanged FINAL)
    Q_PROPERTY(double value READ value NOTIFY colorChanged FINAL)
    Q_PROPERTY(QString hexText READ hexText WRITE setHexText NOTIFY hexTextChanged FINAL)
    Q_PROPERTY(bool editingHex READ isEditingHex WRITE setEditingHex NOTIFY editingHexChanged FINAL)

public:
    explicit ColorPickerState(QObject *parent = nullptr);

    [[nodiscard]] QColor initialColor() const;
    // Starts over from this colour.
    void setInitialColor(const QColor &color);
    [[nodiscard]] QColor color() const;
    [[nodiscard]] QRgb argb() const;
    [[nodiscard]] const Hsv &hsv() const;
    [[nodiscard]] QColor hueColor() const;
    [[nodiscard]] double hue() const;
    [[nodiscard]] double saturation() const;
    [[nodiscard]] double value() const;
    [[nodiscard]] QString hexText() const;
    // The field's text as typed; six digits make the colour, opaque.
    void setHexText(const QString &text);
    [[nodiscard]] bool isEditingHex() const;
    void setEditingHex(bool editing);

    // A press or move at (x, y) on a square of width by height: saturation and value from it.
    Q_INVOKABLE void pickOnSquare(double x, double y, double width, double height);
    // A press or move at x on a slider of width: the hue from it.
    Q_INVOKABLE void pickHue(double x, double width);

Q_SIGNALS:
    void initialColorChanged();
    void colorChanged();
    void hueChanged();
    void hexTextChanged();
    void editingHexChanged();

private:
    void updateFromHsv(const Hsv &hsv);
    void setHsv(const Hsv &hsv);

    QColor m_initial;
    Hsv m_hsv;
    QString m_hexText;
    bool m_editingHex = false;
};

} // namespace bw::pickers
