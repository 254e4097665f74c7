#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace bw {

class RecipeShareSheets;

// The recipe share sheet's face: its header, the recipe's title and the five ways out, each always
// offered. Choosing one starts it on the window's share sheets and asks the sheet to close, but for
// the link while nobody is signed in: then the sign-in prompt opens over the sheet, which stays.
class RecipeShareSheetModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::RecipeShareSheets *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // { recipeId, title }.
    Q_PROPERTY(QVariantMap recipe READ recipe WRITE setRecipe NOTIFY changed FINAL)
    Q_PROPERTY(QString heading READ heading NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    // [{ option, label, icon, name }] in the order shown.
    Q_PROPERTY(QVariantList options READ options NOTIFY changed FINAL)

public:
    enum class Option {
        Link,
        Text,
        File,
        Document,
        Print,
    };
    Q_ENUM(Option)

    explicit RecipeShareSheetModel(QObject *parent = nullptr);
    ~RecipeShareSheetModel() override;

    [[nodiscard]] RecipeShareSheets *services() const;
    void setServices(RecipeShareSheets *services);
    [[nodiscard]] QVariantMap recipe() const;
    void setRecipe(const QVariantMap &recipe);
    [[nodiscard]] QString heading() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantList options() const;

    // The anchor is the sheet's box, taken before the sheet closes.
    Q_INVOKABLE void choose(bw::RecipeShareSheetModel::Option option, const QRectF &anchor);

Q_SIGNALS:
    void servicesChanged();
    void changed();
    void closeRequested();

private:
    QPointer<RecipeShareSheets> m_services;
    QVariantMap m_recipe;
    QMetaObject::Connection m_languageConnection;
};

} // namespace bw
