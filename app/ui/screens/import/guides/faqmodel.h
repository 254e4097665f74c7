#pragma once

#include "app/l10n/catalogue.h"
#include "app/ui/screens/import/guides/faqcatalogue.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace bw {

class AppLocalizations;

// The FAQ screen without its face: the how-tos and questions in the current language and the search
// over them.
//
// A how-to is a map with "id", "icon", "color", "title", "subtitle", "stepsLabel" and "steps"; a step
// a map with "title", "description", "icon", "tip" ("" for none), "assetPath", "assetDescription" and
// "assetAvailable". A question is a map with "icon", "color", "title", "subtitle", "answer" and
// "howToId" ("" for none).
class FaqModel : public QObject
{
    Q_OBJECT
    // The texts of the language shown (App.catalogue); none until it is set.
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY languageChanged REQUIRED FINAL)
    // The search field's text as typed.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
    // True while the typed text holds more than blanks.
    Q_PROPERTY(bool searchActive READ searchActive NOTIFY queryChanged FINAL)
    // The how-tos and questions to show: all of them, or those matching the query.
    Q_PROPERTY(QVariantList howTos READ howTos NOTIFY contentChanged FINAL)
    Q_PROPERTY(QVariantList questions READ questions NOTIFY contentChanged FINAL)

public:
    explicit FaqModel(QObject *parent = nullptr);
    ~FaqModel() override;

    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] QString query() const;
    void setQuery(const QString &query);
    [[nodiscard]] bool searchActive() const;
    [[nodiscard]] QVariantList howTos() const;
    [[nodiscard]] QVariantList questions() const;

    // The how-to of that id among all of them, whatever the search shows; an empty map for none.
    Q_INVOKABLE [[nodiscard]] QVariantMap howTo(const QString &id) const;
    // The widest the body may be in a window that wide: 800 from 900, 1200 from 600, else no cap (0).
    Q_INVOKABLE [[nodiscard]] static int bodyCap(qreal windowWidth);

Q_SIGNALS:
    void languageChanged();
    void queryChanged();
    void contentChanged();

private:
    // The catalogue or its language changed: the texts are made again.
    void retext();

    QPointer<Catalogue> m_catalogue;
    QList<FaqHowTo> m_howTos;
    QList<FaqQuestion> m_questions;
    QString m_query;
};

} // namespace bw
