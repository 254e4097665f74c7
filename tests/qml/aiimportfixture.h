#pragma once

#include "app/platform/filechooser.h"
#include "tests/support/platform/fakeclipboard.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace bw {
class AppRoot;
class AiImportServices;
} // namespace bw

// The assistant import screen's services for its Qt Quick Tests: the test root's database and
// banners, a clipboard in memory and a file dialog that answers with the file a test names.
class AiImportFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::AiImportServices *services READ services CONSTANT FINAL)

public:
    explicit AiImportFixture(bw::AppRoot &root, QObject *parent = nullptr);
    ~AiImportFixture() override;

    [[nodiscard]] bw::AiImportServices *services() const;

    Q_INVOKABLE void setClipboard(const QString &text);
    Q_INVOKABLE void clearClipboard();
    Q_INVOKABLE [[nodiscard]] QString clipboard() const;
    // The next file dialog answers with a file of this name and text; an empty name cancels it.
    Q_INVOKABLE void answerFileDialog(const QString &name, const QString &text);
    Q_INVOKABLE [[nodiscard]] int recipeCount(const QString &cookbookId) const;
    Q_INVOKABLE [[nodiscard]] int cookbookCount(const QString &id) const;
    Q_INVOKABLE void addCookbook(const QString &id, const QString &name);
    Q_INVOKABLE void removeCookbook(const QString &id);

private:
    class Chooser;

    bw::AppRoot &m_root;
    QTemporaryDir m_files;
    bw::FakeClipboard m_clipboard;
    std::unique_ptr<Chooser> m_chooser;
    std::unique_ptr<bw::AiImportServices> m_services;
};
