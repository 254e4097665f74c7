#pragma once

#include "app/models/importedrecipe.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class ClipImportRoads;
class ImportSheets;

// What every clip import screen works with, made once by the composition root.
class ClipImports : public QObject
{
    Q_OBJECT

public:
    ClipImports(ClipImportRoads &roads, ImportSheets &sheets, QObject *parent = nullptr);

    [[nodiscard]] ClipImportRoads &roads() const
    {
        return m_roads;
    }
    [[nodiscard]] ImportSheets &sheets() const
    {
        return m_sheets;
    }

private:
    ClipImportRoads &m_roads;
    ImportSheets &m_sheets;
};

// The screen of a recipe sent from the browser ("/clip"): it loads the clipped recipe, asks for the
// cookbook when more than one may take it (the one the user works in first; a shared cookbook the user
// may only read is not offered), and then shows the import preview, which does all the saving. Every
// failure ends the run with one error text; the user leaves with the close button.
class ClipImportModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::ClipImports *imports READ imports WRITE setImports NOTIFY importsChanged FINAL)
    // The route's query: "url", "title", "data" and "z".
    Q_PROPERTY(QVariantMap parameters READ parameters WRITE setParameters NOTIFY parametersChanged FINAL)
    // 0 importing, 1 choosing the cookbook, 2 error, 3 preview.
    Q_PROPERTY(int state READ state NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged FINAL)
    // The clip's title, empty when it carries none.
    Q_PROPERTY(QString clipTitle READ clipTitle NOTIFY parametersChanged FINAL)
    // The cookbooks the picker offers, { id, name }, the selected one first.
    Q_PROPERTY(QVariantList cookbooks READ cookbooks NOTIFY stateChanged FINAL)
    // The preview's model once the cookbook is chosen.
    Q_PROPERTY(QObject *preview READ preview NOTIFY stateChanged FINAL)

public:
    enum State { Importing, Choosing, Error, Preview };
    Q_ENUM(State)

    explicit ClipImportModel(QObject *parent = nullptr);
    ~ClipImportModel() override;

    [[nodiscard]] ClipImports *imports() const;
    void setImports(ClipImports *imports);
    [[nodiscard]] QVariantMap parameters() const;
    void setParameters(const QVariantMap &parameters);
    [[nodiscard]] int state() const;
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QString clipTitle() const;
    [[nodiscard]] QVariantList cookbooks() const;
    [[nodiscard]] QObject *preview() const;

    // Runs once, after the first frame.
    Q_INVOKABLE void start();
    // The picker's answer: a cookbook id, or an empty text when it was dismissed.
    Q_INVOKABLE void chooseCookbook(const QString &cookbookId);

    [[nodiscard]] QCoro::Task<> run();

Q_SIGNALS:
    void importsChanged();
    void parametersChanged();
    void stateChanged();
    // The picker is shown over the importing view.
    void pickerRequested();
    // The page goes: popped, or home when it is the only one.
    void closeRequested();

private:
    // The texts of the language shown, from the imports' sheets' catalogue; only while there are imports.
    [[nodiscard]] const AppLocalizations &texts() const;
    void fail(const QString &text);
    void showPreview(const QString &cookbookId);

    QPointer<ClipImports> m_imports;
    QVariantMap m_parameters;
    bool m_started = false;
    State m_state = Importing;
    QString m_errorText;
    std::optional<ImportedRecipe> m_recipe;
    QString m_pageUrl;
    QVariantList m_cookbooks;
    QPointer<QObject> m_preview;
};

} // namespace bw
