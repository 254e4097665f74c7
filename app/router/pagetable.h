#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

namespace bw {

// The QML page of each screen that has one, as the screens' areas register them, with the page that
// stands in for a screen not built yet and the frame around the shell's pages. The composition root
// hands the program's table to the router, which names no screen of its own.
class PageTable
{
public:
    struct Page
    {
        // The screen's name in the route table, such as "PlannerScreen".
        QString screen;
        // The page's file within the QML module, such as "ui/screens/planner/PlannerScreen.qml".
        QString file;
    };

    // The files are within the module at moduleUrl (such as "qrc:/qt/qml/Brindlewick/").
    PageTable(const QString &moduleUrl, const QList<Page> &pages, const QString &placeholderFile, const QString &shellFrameFile);

    // The screen's page, or the placeholder page for a screen without one.
    [[nodiscard]] QUrl pageUrl(const QString &screen) const;
    [[nodiscard]] bool hasPage(const QString &screen) const;
    // Whether the location's route shows a screen with a page; false for a location that matches no route.
    [[nodiscard]] bool hasBuiltPage(const QString &location) const;
    // The page of the location's route; empty for a location that matches no route or whose screen has no page.
    [[nodiscard]] QUrl builtPageUrl(const QString &location) const;
    // The frame around the shell's pages, which holds the shell navigator's stack.
    [[nodiscard]] QUrl shellFrameUrl() const;

private:
    QHash<QString, QUrl> m_pages;
    QUrl m_placeholder;
    QUrl m_shellFrame;
};

} // namespace bw
