#pragma once

#include "app/l10n/catalogue.h"
#include "app/l10n/generated/localizedtexts.h"

#include <QString>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;

namespace bw {

// The texts of the current language for QML, as L10n.navHome or L10n.countRecipes(count): those of the
// program's one catalogue, which the composition root keeps in the language of the setting; a language
// change refreshes every text on screen at once. Without a root (a test of a lone screen) it keeps a
// catalogue of its own. The base is named with its
// namespace because Qt 6.4's type registrar finds a base class by the name written here only, and QML tools
// would see none of the texts without it.
class L10n final : public bw::LocalizedTexts
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The code of the language shown, such as "de".
    Q_PROPERTY(QString language READ language NOTIFY languageChanged FINAL)

public:
    // Shows the catalogue's texts; the catalogue must outlive it.
    explicit L10n(Catalogue &catalogue, QObject *parent = nullptr);
    // Keeps a catalogue of its own. (Not constructible without one: QML would make its singleton with
    // a default constructor rather than through create().)
    explicit L10n(std::unique_ptr<Catalogue> own, QObject *parent = nullptr);
    ~L10n() override;

    static L10n *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);
    // The catalogue that the engine's L10n shows (the program's, or a lone screen's own), for the other
    // QML singletons whose texts must be those of the same language.
    [[nodiscard]] static Catalogue &shownIn(QQmlEngine *qmlEngine);

    [[nodiscard]] QString language() const;

    // Shows the language of the setting: "system" for the device's language, or a language code; a
    // language without a catalogue shows English. It changes the catalogue it shows, which is the
    // program's when there is a composition root.
    Q_INVOKABLE void setLanguage(const QString &setting);

protected:
    [[nodiscard]] const AppLocalizations &catalogue() const override;

private:
    std::unique_ptr<Catalogue> m_own;
    Catalogue *m_catalogue = nullptr;
};

// The program's catalogue as a QML type, for the view models' required catalogue (App.catalogue).
struct CatalogueForeign
{
    Q_GADGET
    QML_FOREIGN(bw::Catalogue)
    QML_NAMED_ELEMENT(Catalogue)
    QML_UNCREATABLE("The composition root makes the one catalogue; QML reads it as App.catalogue.")
};

} // namespace bw
