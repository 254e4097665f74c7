#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace bw {

class AppLocalizations;

// The texts of the language the program shows. The composition root owns the one instance, made in the
// language of the setting before any screen, and follows the setting; every view model reads its texts
// from it and formats them again on languageChanged, so no screen starts in another language and switches.
// Tests make one in the language they need.
// Not final: QML's type registration derives from it.
class Catalogue : public QObject
{
    Q_OBJECT

public:
    // A language code with a catalogue ("de"), or any other, which shows English.
    explicit Catalogue(const QString &language = QStringLiteral("en"), QObject *parent = nullptr);
    // A catalogue of texts made elsewhere, as a test makes one whose texts differ from a language's.
    explicit Catalogue(std::unique_ptr<AppLocalizations> texts, QObject *parent = nullptr);
    ~Catalogue() override;

    [[nodiscard]] const AppLocalizations &texts() const;
    // The language shown, such as "de".
    [[nodiscard]] QString language() const;

    // Shows the language; one without a catalogue shows English.
    void setLanguage(const QString &language);
    // Shows the language of the setting: "system" for the device's language, or a language code.
    void followSetting(const QString &setting);

    // The composition root's catalogue, which the QML texts (L10n) of every engine show; none when no
    // root has been made, as in a test of a lone screen.
    [[nodiscard]] static Catalogue *program();
    // The English texts, made once, for a view model that has not been given its catalogue yet (what
    // it would show then is never on screen).
    [[nodiscard]] static const AppLocalizations &unconnected();
    static void setProgram(Catalogue *catalogue);

Q_SIGNALS:
    void languageChanged();

private:
    std::unique_ptr<AppLocalizations> m_texts;
};

} // namespace bw
