#pragma once

#include "app/l10n/catalogue.h"
#include "app/platform/urllauncher.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace bw {

// What ProductInfoSheet shows of a product, as QML reads it: the sheet's rows (ProductSheetModel) made
// again whenever the product, the code or the language changes, and the product page handed to the
// desktop's browser. Every list is a short, fixed list of maps that the sheet lays out once.
class ProductSheetView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The product: a bw::ProductInfo as the lookup hands it; anything else shows an empty record.
    Q_PROPERTY(QVariant product READ product WRITE setProduct NOTIFY productChanged FINAL)
    // The code that was scanned or typed, which names the product page when the record's own code
    // is no product code.
    Q_PROPERTY(QString lookedUpCode READ lookedUpCode WRITE setLookedUpCode NOTIFY productChanged FINAL)
    // The texts of the language shown (App.catalogue).
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY catalogueChanged REQUIRED FINAL)
    // The desktop's opener of the product page (App.urlLauncher; tests give a fake).
    Q_PROPERTY(bw::UrlLauncher *launcher READ launcher WRITE setLauncher NOTIFY launcherChanged FINAL)

    // The picture's https address; empty shows the placeholder.
    Q_PROPERTY(QUrl picture READ picture NOTIFY changed FINAL)
    // Empty without a brand.
    Q_PROPERTY(QString brand READ brand NOTIFY changed FINAL)
    // The product's name, or "Unknown Product".
    Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
    // The header's facts, serving size, category, barcode: each { kind, icon, text }; empty for no row.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed FINAL)
    // Nutri-Score, then NOVA: each { label, value, description, color, descriptionColor }, the
    // description empty for none; empty leaves out the badge row.
    Q_PROPERTY(QVariantList badges READ badges NOTIFY changed FINAL)
    // Nutrition per 100 g as NutritionFactsTable's rows, without daily values or bars; empty leaves out
    // the nutrition card.
    Q_PROPERTY(QVariantList nutritionRows READ nutritionRows NOTIFY changed FINAL)
    // Whether the additives card shows, with its "3 found", its count chips ({ text, color }) and its
    // items ({ name, description, known, dotColor }, dotColor only for a known additive).
    Q_PROPERTY(bool hasAdditives READ hasAdditives NOTIFY changed FINAL)
    Q_PROPERTY(QString additivesFound READ additivesFound NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList additiveChips READ additiveChips NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList additives READ additives NOTIFY changed FINAL)
    // The footer: the record may be missing details, where the data comes from, and the product's page.
    Q_PROPERTY(bool incomplete READ isIncomplete NOTIFY changed FINAL)
    Q_PROPERTY(QString sourceLine READ sourceLine NOTIFY changed FINAL)
    Q_PROPERTY(QUrl productPage READ productPage NOTIFY changed FINAL)

public:
    explicit ProductSheetView(QObject *parent = nullptr);
    ~ProductSheetView() override;

    [[nodiscard]] QVariant product() const;
    void setProduct(const QVariant &product);
    [[nodiscard]] QString lookedUpCode() const;
    void setLookedUpCode(const QString &code);
    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] UrlLauncher *launcher() const;
    void setLauncher(UrlLauncher *launcher);

    [[nodiscard]] QUrl picture() const;
    [[nodiscard]] QString brand() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] QVariantList badges() const;
    [[nodiscard]] QVariantList nutritionRows() const;
    [[nodiscard]] bool hasAdditives() const;
    [[nodiscard]] QString additivesFound() const;
    [[nodiscard]] QVariantList additiveChips() const;
    [[nodiscard]] QVariantList additives() const;
    [[nodiscard]] bool isIncomplete() const;
    [[nodiscard]] QString sourceLine() const;
    [[nodiscard]] QUrl productPage() const;

    // Hands the product page to the desktop's browser, where the user can view and correct the record;
    // failed says so when it cannot.
    Q_INVOKABLE void openProductPage();

Q_SIGNALS:
    void productChanged();
    void catalogueChanged();
    void launcherChanged();
    void changed();
    // The product page could not be opened: the message says why.
    void failed(const QString &message);

private:
    void rederive();

    QVariant m_product;
    QString m_lookedUpCode;
    QPointer<Catalogue> m_catalogue;
    QPointer<UrlLauncher> m_launcher;

    QUrl m_picture;
    QString m_brand;
    QString m_name;
    QVariantList m_chips;
    QVariantList m_badges;
    QVariantList m_nutritionRows;
    bool m_hasAdditives = false;
    QString m_additivesFound;
    QVariantList m_additiveChips;
    QVariantList m_additives;
    bool m_incomplete = false;
    QString m_sourceLine;
    QUrl m_productPage;
};

} // namespace bw
