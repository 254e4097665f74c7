#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace bw {

// A platform's logo drawn from shapes, a glyph of the icon font and letters, with no picture files:
// a square of the given size (YouTube's 0.72 of it high). Drawn with QPainter, so the software and
// offscreen renderers show it too.
class PlatformLogoItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PlatformLogo)
    // One of PlatformBrand's platforms.
    Q_PROPERTY(int platform READ platform WRITE setPlatform NOTIFY platformChanged FINAL)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged FINAL)

public:
    explicit PlatformLogoItem(QQuickItem *parent = nullptr);

    [[nodiscard]] int platform() const
    {
        return m_platform;
    }
    void setPlatform(int platform);
    [[nodiscard]] qreal size() const
    {
        return m_size;
    }
    void setSize(qreal size);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void platformChanged();
    void sizeChanged();

private:
    void updateImplicitSize();

    int m_platform = 0;
    qreal m_size = 24;
};

// What QML asks of the platforms: which one a text names, and their names and colours.
class PlatformBrandQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PlatformBrand)
    QML_SINGLETON

public:
    enum Platform { Instagram, TikTok, YouTube, Pinterest, Facebook, Website };
    Q_ENUM(Platform)

    using QObject::QObject;

    // The platform the text mentions, or -1.
    Q_INVOKABLE int detect(const QString &text) const;
    Q_INVOKABLE QString displayName(int platform) const;
    Q_INVOKABLE QString importedFromLabel(int platform) const;
    // The platform's main brand colour.
    Q_INVOKABLE QColor color(int platform) const;
};

} // namespace bw
