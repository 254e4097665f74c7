#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace bw {

class Catalogue;
class HomeServices;
class SettingsNotifier;

// What the home screen's settings show and change: the sections of both homes, the craving button, the
// parts of the jump-back-in row and how many recently viewed recipes it holds. It keeps nothing of its
// own: every switch goes to the settings notifier, and the settings it then publishes are what the
// screen shows, so the homes and this screen change together.
class HomeSettingsModel : public QObject
{
    Q_OBJECT
    // The program's home services (App.home), whose settings and texts it uses; nothing shows or
    // changes without them.
    Q_PROPERTY(bw::HomeServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)

    // The app bar's title, the introduction above the switches and the count row's text.
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString intro READ intro NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString countTitle READ countTitle NOTIFY textsChanged FINAL)
    // The three groups in order, each { title, rows, rowsAfterParts }: the jump-back-in parts stand
    // between the recipes group's rows and its rowsAfterParts (empty in the other groups). A row is
    // { key, icon, title, subtitle }, its key the switch's name ("home-section-" and the section's
    // name, or "home-section-craving").
    Q_PROPERTY(QVariantList groups READ groups NOTIFY textsChanged FINAL)
    // The jump-back-in parts in order, each { key, title } ("jump-back-in-meals", "-pinned", "-recent").
    Q_PROPERTY(QVariantList jumpBackInParts READ jumpBackInParts NOTIFY textsChanged FINAL)

    // The keys of every switch that is on, sections, craving button and jump-back-in parts alike.
    Q_PROPERTY(QStringList switchedOn READ switchedOn NOTIFY settingsChanged FINAL)
    // Every switch's key with whether it is on.
    Q_PROPERTY(QVariantMap values READ values NOTIFY settingsChanged FINAL)
    // Whether the jump-back-in parts show: while the jump-back-in section is shown.
    Q_PROPERTY(bool partsShown READ partsShown NOTIFY settingsChanged FINAL)
    // Whether the count row shows: with the parts, while the recently viewed part is on.
    Q_PROPERTY(bool countShown READ countShown NOTIFY settingsChanged FINAL)
    // The slider's ends; the slider moves in whole steps between them.
    Q_PROPERTY(int countFrom READ countFrom CONSTANT FINAL)
    Q_PROPERTY(int countTo READ countTo CONSTANT FINAL)
    // The stored count clamped to the slider's ends: where the slider stands.
    Q_PROPERTY(int countPosition READ countPosition NOTIFY settingsChanged FINAL)
    // The stored count as it is, as the number beside the slider and its label show it.
    Q_PROPERTY(QString countText READ countText NOTIFY settingsChanged FINAL)

public:
    static constexpr int minimumCount = 3;
    static constexpr int maximumCount = 20;

    explicit HomeSettingsModel(QObject *parent = nullptr);
    ~HomeSettingsModel() override;

    [[nodiscard]] HomeServices *services() const;
    // Uses the services' settings and catalogue; once given they stay.
    void setServices(HomeServices *services);
    // The settings and texts to use, when there are no home services (as in a test of the model alone);
    // both must outlive the model.
    void attach(SettingsNotifier &settings, Catalogue &catalogue);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString intro() const;
    [[nodiscard]] QString countTitle() const;
    [[nodiscard]] QVariantList groups() const;
    [[nodiscard]] QVariantList jumpBackInParts() const;
    [[nodiscard]] QStringList switchedOn() const;
    [[nodiscard]] QVariantMap values() const;
    [[nodiscard]] bool partsShown() const;
    [[nodiscard]] bool countShown() const;
    [[nodiscard]] static int countFrom();
    [[nodiscard]] static int countTo();
    [[nodiscard]] int countPosition() const;
    [[nodiscard]] QString countText() const;

    // Stores the switch of the key as on or off; an unknown key stores nothing. Showing the
    // jump-back-in section while its three parts are off turns them all on (the notifier's rule).
    Q_INVOKABLE void setSwitch(const QString &key, bool on);
    // Stores the slider's position rounded to a whole number and kept between its ends.
    Q_INVOKABLE void moveCount(double position);

Q_SIGNALS:
    void servicesChanged();
    void settingsChanged();
    void textsChanged();

private:
    void retext();

    QPointer<HomeServices> m_services;
    QPointer<SettingsNotifier> m_settings;
    QPointer<Catalogue> m_catalogue;
    QVariantList m_groups;
    QVariantList m_parts;
};

} // namespace bw
