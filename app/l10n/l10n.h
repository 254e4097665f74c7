#pragma once

#include "app/l10n/generated/localizedtexts.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;

namespace bw {

// The texts of the current language for QML, as L10n.navHome or L10n.countRecipes(count). Setting the
// language swaps the catalogue and refreshes every text on screen at once. The base is named with its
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
    // Starts with the language that the setting "system" gives.
    explicit L10n(QObject *parent = nullptr);
    ~L10n() override;

    static L10n *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    [[nodiscard]] QString language() const;

    // Shows the language of the setting: "system" for the device's language, or a language code; a
    // language without a catalogue shows English.
    Q_INVOKABLE void setLanguage(const QString &setting);

protected:
    [[nodiscard]] const AppLocalizations &catalogue() const override;

private:
    std::unique_ptr<AppLocalizations> m_catalogue;
};

} // namespace bw
