#pragma once

#include "app/models/typedrowsmodel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

namespace bw {

class AccountStatus;
class Catalogue;
class Router;
class SettingsNotifier;

// One row of the settings screen as its delegates read it; a value row's subtitle is the current value.
struct SettingsRowEntry
{
    Q_GADGET
    // The row's id ("language", "textSize", … "deleteData"), its key in the keyed list.
    Q_PROPERTY(QString key MEMBER key)
    // The id of its section.
    Q_PROPERTY(QString section MEMBER section)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    // "screen" (opens a page: its location on a narrow window, the pane on a wide one), "value" (its
    // picker) or "data" (one of the data section's actions).
    Q_PROPERTY(QString action MEMBER action)
    // Drawn in the error colour.
    Q_PROPERTY(bool destructive MEMBER destructive)
    // A screen row's location, and the largest dialog that shows it when there is no pane.
    Q_PROPERTY(QString location MEMBER location)
    Q_PROPERTY(int dialogHeight MEMBER dialogHeight)
    Q_PROPERTY(int dialogWidth MEMBER dialogWidth)

public:
    QString key;
    QString section;
    QString icon;
    QString title;
    QString subtitle;
    QString action;
    bool destructive = false;
    QString location;
    int dialogHeight = 0;
    int dialogWidth = 0;

    friend bool operator==(const SettingsRowEntry &, const SettingsRowEntry &) = default;
};

// One listed section: its id (the key), title and icon.
struct SettingsSectionEntry
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString icon MEMBER icon)

public:
    QString key;
    QString title;
    QString icon;

    friend bool operator==(const SettingsSectionEntry &, const SettingsSectionEntry &) = default;
};

using SettingsRows = TypedRows<SettingsRowEntry>;
using SettingsSections = TypedRows<SettingsSectionEntry>;

// What the settings screen reads and writes, made by the composition root (App.settingsScreen).
class SettingsScreenServices : public QObject
{
    Q_OBJECT

public:
    // Whether a location shows a built screen.
    using BuiltCheck = std::function<bool(const QString &)>;

    struct Dependencies
    {
        SettingsNotifier &settings;
        Catalogue &catalogue;
        Router &router;
        // The sign-in state of the account card and the sidebar's account row; none reads as signed out.
        AccountStatus *account = nullptr;
        // The backend's https base address, before the avatar path.
        QString backendUrl;
        // Whether the family service has loaded a family group: read when the list is built.
        std::function<bool()> knowsFamilyGroup;
        // The program's page table unless a test gives its own.
        BuiltCheck built;
    };

    // Everything given must outlive it.
    explicit SettingsScreenServices(Dependencies dependencies, QObject *parent = nullptr);
    ~SettingsScreenServices() override;

    [[nodiscard]] const Dependencies &dependencies() const;
    [[nodiscard]] bool isBuilt(const QString &location) const;

private:
    Dependencies m_dependencies;
};

// The settings screen's state: the search query, the listed sections and their rows (each through the
// keyed diff, so a keystroke moves rows in and out and never resets a list), the wide layout's selected
// section by its id, the account card and the sidebar's account row, and the value rows' current values
// with their setters. It stores nothing itself: every value goes to the settings notifier at once.
class SettingsScreenModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::SettingsScreenServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)

    // The search text as typed; the query is it trimmed, and empty filters nothing.
    Q_PROPERTY(QString query READ query NOTIFY queryChanged FINAL)
    Q_PROPERTY(bool hasQuery READ hasQuery NOTIFY queryChanged FINAL)
    // The listed sections in order; the rows of each are rowsOf(its key).
    Q_PROPERTY(bw::TypedRowsModel *sections READ sections CONSTANT FINAL)
    // A query that matches nothing.
    Q_PROPERTY(bool noMatches READ noMatches NOTIFY listChanged FINAL)
    // The ids of the data section's listed rows, in order ("export", "import", "restoreDefaults",
    // "deleteData"): what the data section's own item draws.
    Q_PROPERTY(QStringList dataRows READ dataRows NOTIFY listChanged FINAL)
    // The narrow list's account card: only while the query is empty.
    Q_PROPERTY(bool showsAccountCard READ showsAccountCard NOTIFY queryChanged FINAL)

    // The wide layout: the remembered section or the first listed one, else "__account".
    Q_PROPERTY(QString selectedKey READ selectedKey NOTIFY selectionChanged FINAL)
    // The pane shows the account view: no query, and the account selected or a remembered section that
    // is not listed.
    Q_PROPERTY(bool paneShowsAccount READ paneShowsAccount NOTIFY selectionChanged FINAL)
    // The section the pane shows alone while there is no query, else empty.
    Q_PROPERTY(QString paneSection READ paneSection NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QString paneSectionTitle READ paneSectionTitle NOTIFY selectionChanged FINAL)
    // The sidebar's account row is highlighted: the account selected and no query.
    Q_PROPERTY(bool accountSelected READ accountSelected NOTIFY selectionChanged FINAL)

    // The account: signed in with an account and its token.
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY accountChanged FINAL)
    // The card's lines: the display name ("User" without one) and the e-mail; signed out "Sign in" over
    // the sign-in description.
    Q_PROPERTY(QString cardTitle READ cardTitle NOTIFY accountChanged FINAL)
    Q_PROPERTY(QString cardSubtitle READ cardSubtitle NOTIFY accountChanged FINAL)
    // The sidebar row's lines: the display name and the e-mail; signed out "Sign in" over "Sign in to
    // sync".
    Q_PROPERTY(QString sidebarTitle READ sidebarTitle NOTIFY accountChanged FINAL)
    Q_PROPERTY(QString sidebarSubtitle READ sidebarSubtitle NOTIFY accountChanged FINAL)
    // The avatar's letter ("?" signed out or for an empty name) and its picture (empty for none).
    Q_PROPERTY(QString avatarLetter READ avatarLetter NOTIFY accountChanged FINAL)
    Q_PROPERTY(QUrl avatarSource READ avatarSource NOTIFY accountChanged FINAL)

    // The value rows' current values.
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY settingsChanged FINAL)
    Q_PROPERTY(double textScale READ textScale NOTIFY settingsChanged FINAL)
    Q_PROPERTY(int weekStartDay READ weekStartDay NOTIFY settingsChanged FINAL)
    // "us" or "metric".
    Q_PROPERTY(QString measurementSystem READ measurementSystem NOTIFY settingsChanged FINAL)
    // The stored household size, or null when none is set.
    Q_PROPERTY(QVariant householdServings READ householdServings NOTIFY settingsChanged FINAL)
    // The language sheet's rows in order: { code, nativeName, englishName, flag, checked }.
    Q_PROPERTY(QVariantList languages READ languages NOTIFY settingsChanged FINAL)
    // The week start picker's rows, Monday to Sunday: { day, name, checked }.
    Q_PROPERTY(QVariantList weekDays READ weekDays NOTIFY settingsChanged FINAL)
    // The text size slider's ends and steps.
    Q_PROPERTY(double textScaleFrom READ textScaleFrom CONSTANT FINAL)
    Q_PROPERTY(double textScaleTo READ textScaleTo CONSTANT FINAL)
    Q_PROPERTY(double textScaleStep READ textScaleStep CONSTANT FINAL)

public:
    static constexpr QStringView accountKey = u"__account";

    explicit SettingsScreenModel(QObject *parent = nullptr);
    ~SettingsScreenModel() override;

    [[nodiscard]] SettingsScreenServices *services() const;
    // Set once; later calls are ignored.
    void setServices(SettingsScreenServices *services);

    [[nodiscard]] QString query() const;
    [[nodiscard]] bool hasQuery() const;
    [[nodiscard]] TypedRowsModel *sections() const;
    [[nodiscard]] bool noMatches() const;
    [[nodiscard]] QStringList dataRows() const;
    [[nodiscard]] bool showsAccountCard() const;
    [[nodiscard]] QString selectedKey() const;
    [[nodiscard]] bool paneShowsAccount() const;
    [[nodiscard]] QString paneSection() const;
    [[nodiscard]] QString paneSectionTitle() const;
    [[nodiscard]] bool accountSelected() const;
    [[nodiscard]] bool isSignedIn() const;
    [[nodiscard]] QString cardTitle() const;
    [[nodiscard]] QString cardSubtitle() const;
    [[nodiscard]] QString sidebarTitle() const;
    [[nodiscard]] QString sidebarSubtitle() const;
    [[nodiscard]] QString avatarLetter() const;
    [[nodiscard]] QUrl avatarSource() const;
    [[nodiscard]] QString languageCode() const;
    [[nodiscard]] double textScale() const;
    [[nodiscard]] int weekStartDay() const;
    [[nodiscard]] QString measurementSystem() const;
    [[nodiscard]] QVariant householdServings() const;
    [[nodiscard]] QVariantList languages() const;
    [[nodiscard]] QVariantList weekDays() const;
    [[nodiscard]] static double textScaleFrom();
    [[nodiscard]] static double textScaleTo();
    [[nodiscard]] static double textScaleStep();

    // The search field's every change: the query becomes the text trimmed.
    Q_INVOKABLE void setSearchText(const QString &text);
    // The listed rows of a section (null for an unknown id); the same object for the screen's whole
    // life.
    Q_INVOKABLE [[nodiscard]] bw::TypedRowsModel *rowsOf(const QString &section) const;
    // The ids of a section's listed rows, in order.
    Q_INVOKABLE [[nodiscard]] QStringList rowIdsOf(const QString &section) const;
    // Remembers the section (or "__account") as the wide layout's selection.
    Q_INVOKABLE void selectSection(const QString &key);
    // A screen row's tap on a narrow window: pushes its location.
    Q_INVOKABLE void openRoute(const QString &rowId);
    // The account card's tap: the account screen.
    Q_INVOKABLE void openAccount();

    // The text size's name and percentage of a factor, for the picker's own value.
    Q_INVOKABLE [[nodiscard]] QString textScaleLabel(double factor) const;
    Q_INVOKABLE [[nodiscard]] QString textScalePercent(double factor) const;

    // The value rows' changes, each written at once.
    Q_INVOKABLE void setLanguage(const QString &code);
    Q_INVOKABLE void setTextScale(double factor);
    Q_INVOKABLE void setWeekStartDay(int day);
    Q_INVOKABLE void setMeasurementSystem(const QString &system);
    // A whole number 1 to 99, or null (or below 1) to unset.
    Q_INVOKABLE void setHouseholdServings(const QVariant &servings);

Q_SIGNALS:
    void servicesChanged();
    void queryChanged();
    void listChanged();
    void selectionChanged();
    void accountChanged();
    void settingsChanged();

private:
    void rebuild();

    QPointer<SettingsScreenServices> m_services;
    QString m_query;
    // The remembered section id or "__account"; empty until the user picks one.
    QString m_selected;
    // Children of the model: QML would take lists without a parent for its own and collect them.
    SettingsSections *m_sections;
    std::vector<SettingsRows *> m_rows;
};

} // namespace bw
