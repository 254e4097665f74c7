#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>
#include <QTextLayout>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {

// A paragraph that opens with a drop cap: the first character large, the rest of the text going on
// right after it, wrapped in the width beside the cap and under the cap in the whole width. The whole fades out toward the bottom: fully opaque down to
// fadeStart of its height, fully transparent at the bottom edge. Its implicit height follows the width it is given.
class DropCapText : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString cap READ cap WRITE setCap NOTIFY layoutChanged FINAL)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY layoutChanged FINAL)
    Q_PROPERTY(QFont capFont READ capFont WRITE setCapFont NOTIFY layoutChanged FINAL)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY layoutChanged FINAL)
    Q_PROPERTY(QColor capColor READ capColor WRITE setCapColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorsChanged FINAL)
    // The space between the cap and the text.
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY layoutChanged FINAL)
    // Where the fade begins, as a fraction of the height; 1 turns it off.
    Q_PROPERTY(double fadeStart READ fadeStart WRITE setFadeStart NOTIFY colorsChanged FINAL)
    // How many lines the text takes once laid out.
    Q_PROPERTY(int lineCount READ lineCount NOTIFY laidOut FINAL)

public:
    explicit DropCapText(QQuickItem *parent = nullptr);
    ~DropCapText() override;

    [[nodiscard]] QString cap() const;
    void setCap(const QString &cap);
    [[nodiscard]] QString text() const;
    void setText(const QString &text);
    [[nodiscard]] QFont capFont() const;
    void setCapFont(const QFont &font);
    [[nodiscard]] QFont font() const;
    void setFont(const QFont &font);
    [[nodiscard]] QColor capColor() const;
    void setCapColor(const QColor &color);
    [[nodiscard]] QColor color() const;
    void setColor(const QColor &color);
    [[nodiscard]] double spacing() const;
    void setSpacing(double spacing);
    [[nodiscard]] double fadeStart() const;
    void setFadeStart(double fadeStart);

    void paint(QPainter *painter) override;

    // The laid-out lines of the text (without the cap) and where each stands, in the item's coordinates.
    [[nodiscard]] int lineCount() const;
    Q_INVOKABLE [[nodiscard]] QRectF lineRect(int index) const;
    // Where the cap stands.
    Q_INVOKABLE [[nodiscard]] QRectF capRect() const;

Q_SIGNALS:
    void layoutChanged();
    void colorsChanged();
    // The text was laid out anew.
    void laidOut();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void relayout();
    [[nodiscard]] double capWidth() const;

    QString m_cap;
    QString m_text;
    QFont m_capFont;
    QFont m_font;
    QColor m_capColor = Qt::black;
    QColor m_color = Qt::black;
    double m_spacing = 4;
    double m_fadeStart = 1;
    std::unique_ptr<QTextLayout> m_layout;
    // Where the cap's baseline stands, from the top.
    double m_capBaseline = 0;
};

} // namespace bw
