#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace bw {

// One connected display, in logical pixels, as it reports itself. The visible part leaves out what
// the system keeps for itself, such as panels and docks; a display may report no visible part.
struct Display
{
    QSizeF size;
    std::optional<QPointF> visiblePosition;
    std::optional<QSizeF> visibleSize;

    friend bool operator==(const Display &, const Display &) = default;
};

// The connected displays and which of them is the primary one.
struct DisplayLayout
{
    QList<Display> displays;
    Display primary;

    friend bool operator==(const DisplayLayout &, const DisplayLayout &) = default;
};

// Asks the system which displays are connected.
class DisplayQuery
{
public:
    virtual ~DisplayQuery() = default;
    Q_DISABLE_COPY_MOVE(DisplayQuery)

    // Nothing, with the reason in error, when the displays cannot be read.
    [[nodiscard]] virtual std::optional<DisplayLayout> displays(QString *error) const = 0;

protected:
    DisplayQuery() = default;
};

// The screens of the running QGuiApplication.
class ScreenDisplayQuery final : public DisplayQuery
{
public:
    ScreenDisplayQuery() = default;

    [[nodiscard]] std::optional<DisplayLayout> displays(QString *error) const override;
};

} // namespace bw
