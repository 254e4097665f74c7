#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace bw {

class AppLocalizations;
class CookbookScreens;

// The merge sheet's choice: which cookbooks go into the new one (in the order they were ticked, the
// cookbook whose menu opened the sheet first) and the new cookbook's name, filled in once with the
// default name. The cookbooks offered are the library's when the services are set.
class CookbookMergeSheetModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CookbookScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString sourceId READ sourceId WRITE setSourceId NOTIFY sourceIdChanged FINAL)
    // Each { cookbookId, name, description, ticked }, by name.
    Q_PROPERTY(QVariantList cookbooks READ cookbooks NOTIFY changed FINAL)
    Q_PROPERTY(QStringList pickedIds READ pickedIds NOTIFY changed FINAL)
    // "<n> selected".
    Q_PROPERTY(QString countText READ countText NOTIFY changed FINAL)
    // "Merge <n> cookbooks".
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed FINAL)
    // At least two cookbooks picked.
    Q_PROPERTY(bool canMerge READ canMerge NOTIFY changed FINAL)
    // The name field's text.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)

public:
    explicit CookbookMergeSheetModel(QObject *parent = nullptr);
    ~CookbookMergeSheetModel() override;

    [[nodiscard]] CookbookScreens *services() const;
    void setServices(CookbookScreens *services);
    [[nodiscard]] QString sourceId() const;
    void setSourceId(const QString &sourceId);
    [[nodiscard]] QVariantList cookbooks() const;
    [[nodiscard]] QStringList pickedIds() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QString buttonText() const;
    [[nodiscard]] bool canMerge() const;
    [[nodiscard]] QString name() const;
    void setName(const QString &name);

    // Fills the name field with the default name, the first time only; the sheet calls it once its
    // language is known.
    Q_INVOKABLE void fillName();
    Q_INVOKABLE void setTicked(const QString &cookbookId, bool ticked);

Q_SIGNALS:
    void servicesChanged();
    void sourceIdChanged();
    void languageChanged();
    void changed();
    void nameChanged();

private:
    // The texts of the language shown, from the services' catalogue; only while there are services.
    [[nodiscard]] const AppLocalizations &texts() const;

    struct Offered
    {
        QString id;
        QString name;
        QString description;
    };

    QPointer<CookbookScreens> m_services;
    QString m_sourceId;
    QMetaObject::Connection m_languageConnection;
    QList<Offered> m_offered;
    QStringList m_picked;
    QString m_name;
    bool m_nameFilled = false;
};

} // namespace bw
