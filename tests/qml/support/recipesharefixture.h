#pragma once

#include "app/ui/widgets/recipe_share_sheet/recipesharesheets.h"
#include "tests/support/platform/fakesystemshare.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {
class AppRoot;
}

namespace bw::test {

// What the recipe share sheet works with in the Qt Quick tests, as RecipeShareFixture in the module
// BrindlewickTesting: the share sheets over the test root's library and banners, a soup with a linked
// bread written into that library, and a recording share facility, sign-in prompt, link maker, document
// builder and printer.
class RecipeShareFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::RecipeShareSheets *sheets READ sheets CONSTANT FINAL)
    // Each { text, subject }.
    Q_PROPERTY(QVariantList sharedTexts READ sharedTexts NOTIFY recorded FINAL)
    // Each { path, subject }.
    Q_PROPERTY(QVariantList sharedFiles READ sharedFiles NOTIFY recorded FINAL)
    Q_PROPERTY(int prompts READ prompts NOTIFY recorded FINAL)
    Q_PROPERTY(QStringList printed READ printed NOTIFY recorded FINAL)
    Q_PROPERTY(bool signedIn MEMBER m_signedIn FINAL)
    // The link the next request answers; empty answers none.
    Q_PROPERTY(QString linkUrl MEMBER m_linkUrl FINAL)
    Q_PROPERTY(int photosLeftOut MEMBER m_photosLeftOut FINAL)

public:
    static void setRoot(AppRoot *root);

    explicit RecipeShareFixture(QObject *parent = nullptr);
    ~RecipeShareFixture() override;

    [[nodiscard]] RecipeShareSheets *sheets() const;
    [[nodiscard]] QVariantList sharedTexts() const;
    [[nodiscard]] QVariantList sharedFiles() const;
    [[nodiscard]] int prompts() const;
    [[nodiscard]] QStringList printed() const;

    // Asks for the sheet over the soup, as the recipe screen's Share does.
    Q_INVOKABLE void showSoup(const QString &title = QStringLiteral("Soup"));

Q_SIGNALS:
    void recorded();

private:
    FakeSystemShare m_share;
    std::unique_ptr<RecipeShareSheets> m_sheets;
    bool m_signedIn = true;
    QString m_linkUrl;
    int m_photosLeftOut = 0;
    int m_prompts = 0;
    QStringList m_printed;
};

} // namespace bw::test
