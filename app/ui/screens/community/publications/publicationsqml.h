#pragma once

#include "app/l10n/catalogue.h"
#include "app/ui/screens/community/publications/publicationprogressmodels.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace bw::publications {

// One cell of a publication's stats strip for QML.
struct StatCellView
{
    Q_GADGET
    QML_VALUE_TYPE(publicationStatCell)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    // Empty: the cell shows its value alone.
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    // The value in the smaller, quieter type.
    Q_PROPERTY(bool small MEMBER small CONSTANT)

public:
    QString value;
    QString caption;
    bool small = false;
};

// A pill of a publication card (its state, or "Changed") for QML.
struct ChipView
{
    Q_GADGET
    QML_VALUE_TYPE(publicationChip)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QColor dot MEMBER dot CONSTANT)
    Q_PROPERTY(QColor labelColor MEMBER labelColor CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)

public:
    QString label;
    QColor dot;
    QColor labelColor;
    QColor fill;
    QColor border;
};

// The badge on a publication's cover for QML.
struct KindBadgeView
{
    Q_GADGET
    QML_VALUE_TYPE(publicationKindBadge)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)

public:
    QString icon;
    QString label;
    QColor fill;
};

// The my-publications controls' rules for QML, in the language L10n shows; `texts` is announced again
// on a change of language, so bindings through it follow it. The chips take the theme's colours from
// the caller, as the rules cannot reach the appearance.
class PublicationFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bw::publications::PublicationFormat *texts READ texts NOTIFY languageChanged FINAL)

public:
    explicit PublicationFormat(Catalogue &catalogue, QObject *parent = nullptr);

    static PublicationFormat *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    [[nodiscard]] PublicationFormat *texts();

    // The recipes, saves and rating cells as publicationStatCell values.
    Q_INVOKABLE QVariantList statCells(int recipeCount, int downloadCount, double averageRating, int ratingCount) const;
    Q_INVOKABLE bw::publications::ChipView stateChip(
        const QString &status, const QColor &error, const QColor &textSecondary, const QColor &surfaceHigh, const QColor &border) const;
    Q_INVOKABLE bw::publications::ChipView changedChip(
        const QColor &primary, const QColor &textSecondary, const QColor &surfaceHigh, const QColor &border) const;
    Q_INVOKABLE bw::publications::KindBadgeView kindBadge(const QString &kind) const;
    // The note under a card in review or removed; empty for none.
    Q_INVOKABLE QString reviewNote(const QString &status) const;
    Q_INVOKABLE QString checkingText(int done, int total) const;

Q_SIGNALS:
    void languageChanged();

private:
    [[nodiscard]] const AppLocalizations &catalogue() const;

    QPointer<Catalogue> m_catalogue;
};

} // namespace bw::publications

// The panel's and the banner's models as QML types: each screen makes its own over the shared services.
namespace bw::qmltypes {

struct UpdateAllPanelModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::UpdateAllPanelModel)
    QML_NAMED_ELEMENT(UpdateAllPanelModel)
};

struct UploadProgressModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::UploadProgressModel)
    QML_NAMED_ELEMENT(UploadProgressModel)
};

} // namespace bw::qmltypes
