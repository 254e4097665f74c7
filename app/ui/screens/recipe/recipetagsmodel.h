#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

namespace bw {

class RecipeScreenServices;

// The tags of one recipe as chips: asked of the database each time the display is built or refreshed;
// while a later answer is on its way the earlier chips stay.
class RecipeTagsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bw::RecipeScreenServices *services READ services WRITE setServices NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString recipeId READ recipeId WRITE setRecipeId NOTIFY inputsChanged FINAL)
    // The chips in the answer's order, each { name, color (invalid for the theme's primary), icon }.
    Q_PROPERTY(QVariantList tags READ tags NOTIFY tagsChanged FINAL)
    // How many answers have arrived.
    Q_PROPERTY(int answers READ answers NOTIFY tagsChanged FINAL)

public:
    explicit RecipeTagsModel(QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override;

    [[nodiscard]] RecipeScreenServices *services() const;
    void setServices(RecipeScreenServices *services);
    [[nodiscard]] QString recipeId() const;
    void setRecipeId(const QString &recipeId);
    [[nodiscard]] QVariantList tags() const;
    [[nodiscard]] int answers() const;

    // Asks for the recipe's tags again.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void inputsChanged();
    void tagsChanged();

private:
    QCoro::Task<> read(QString recipeId);

    QPointer<RecipeScreenServices> m_services;
    QString m_recipeId;
    bool m_complete = false;
    QVariantList m_tags;
    int m_answers = 0;
};

} // namespace bw
