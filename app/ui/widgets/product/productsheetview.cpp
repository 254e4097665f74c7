/*
 * Flattens the sheet derived from a product record into plain values and lists of maps for QML to
 * bind to. A new product, code or language leads to rederive, which asks ProductSheetModel::of for
 * the whole sheet, overwrites the cached members and then emits changed once; the getters only
 * hand those members out. openProductPage uses the page address cached by the last derivation and
 * reports trouble through the failed signal. The launcher plays no part in the derived values, so
 * setting it derives nothing.
 */
#include "app/ui/widgets/product/productsheetview.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/followcatalogue.h"
#include "app/services/barcode/barcodescannerservice.h"
#include "app/services/barcode/productinfo.h"
#include "app/theme/color.h"
#include "app/theme/qtcolor.h"
#include "app/ui/widgets/nutrition/nutritionpanel.h"
#include "app/ui/widgets/nutrition/nutritionwidgetmodel.h"
#include "app/ui/widgets/product/productsheetmodel.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The glyph of each of the header's facts.
QString chipIcon(ProductMetaChip::Kind kind)
{
    switch (kind) {
    case ProductMetaChip::Kind::ServingSize:
        return u"restaurant"_s;
    case ProductMetaChip::Kind::Category:
        return u"sell"_s;
    case ProductMetaChip::Kind::Barcode:
        return u"barcode"_s;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler's
    // switch warning can point out a kind added without a glyph.
    return {};
}

// The kind as a word for the "kind" entry of a chip's map. The words reach QML as plain strings,
// so the compiler checks no use of them there.
QString chipKind(ProductMetaChip::Kind kind)
{
    switch (kind) {
    case ProductMetaChip::Kind::ServingSize:
        return u"servingSize"_s;
    case ProductMetaChip::Kind::Category:
        return u"category"_s;
    case ProductMetaChip::Kind::Barcode:
        return u"barcode"_s;
    }
    return {};
}

// A badge's description is drawn in its colour a quarter of the way to black, readable on the tint.
constexpr double descriptionDarkening = 0.25;

} // namespace

ProductSheetView::ProductSheetView(QObject *parent) : QObject(parent)
{
    // Derives from an empty record at once, so the properties agree with each other before QML
    // sets the first input.
    rederive();
}

ProductSheetView::~ProductSheetView() = default;

QVariant ProductSheetView::product() const
{
    return m_product;
}

void ProductSheetView::setProduct(const QVariant &product)
{
    // Qt can call variants of different numeric types equal, so the types must match too before a
    // set counts as no change.
    if (product.metaType() == m_product.metaType() && product == m_product) {
        return;
    }
    m_product = product;
    // Goes out before the derivation: a handler of productChanged still reads the previous name,
    // badges and page. The derived values are announced by changed.
    Q_EMIT productChanged();
    rederive();
}

QString ProductSheetView::lookedUpCode() const
{
    return m_lookedUpCode;
}

void ProductSheetView::setLookedUpCode(const QString &code)
{
    if (code != m_lookedUpCode) {
        m_lookedUpCode = code;
        Q_EMIT productChanged();
        rederive();
    }
}

Catalogue *ProductSheetView::catalogue() const
{
    return m_catalogue;
}

void ProductSheetView::setCatalogue(Catalogue *catalogue)
{
    // Compared first because m_catalogue is handed to followCatalogue and nothing else here
    // assigns it; afterwards the comparison could no longer tell whether the catalogue is another
    // one.
    const bool other = catalogue != m_catalogue;
    followCatalogue(m_catalogue, catalogue, this, &ProductSheetView::rederive);
    if (other) {
        Q_EMIT catalogueChanged();
    }
}

UrlLauncher *ProductSheetView::launcher() const
{
    return m_launcher;
}

void ProductSheetView::setLauncher(UrlLauncher *launcher)
{
    if (launcher != m_launcher) {
        m_launcher = launcher;
        Q_EMIT launcherChanged();
    }
}

QUrl ProductSheetView::picture() const
{
    return m_picture;
}

QString ProductSheetView::brand() const
{
    return m_brand;
}

QString ProductSheetView::name() const
{
    return m_name;
}

QVariantList ProductSheetView::chips() const
{
    return m_chips;
}

QVariantList ProductSheetView::badges() const
{
    return m_badges;
}

QVariantList ProductSheetView::nutritionRows() const
{
    return m_nutritionRows;
}

bool ProductSheetView::hasAdditives() const
{
    return m_hasAdditives;
}

QString ProductSheetView::additivesFound() const
{
    return m_additivesFound;
}

QVariantList ProductSheetView::additiveChips() const
{
    return m_additiveChips;
}

QVariantList ProductSheetView::additives() const
{
    return m_additives;
}

bool ProductSheetView::isIncomplete() const
{
    return m_incomplete;
}

QString ProductSheetView::sourceLine() const
{
    return m_sourceLine;
}

QUrl ProductSheetView::productPage() const
{
    return m_productPage;
}

void ProductSheetView::openProductPage()
{
    const AppLocalizations &texts = m_catalogue ? m_catalogue->texts() : Catalogue::unconnected();
    const QString address = m_productPage.toString();
    try {
        // Checked from left to right, so launch runs only with a launcher and a valid address. A
        // missing launcher, an invalid address and a false result share one message; a
        // UrlLaunchError adds its own text below.
        if (!m_launcher || !m_productPage.isValid() || !m_launcher->launch(m_productPage, UrlLauncher::Mode::ExternalApplication)) {
            Q_EMIT failed(texts.menuDrawerCouldNotOpenUrl(address));
        }
    } catch (const UrlLaunchError &error) {
        Q_EMIT failed(texts.menuDrawerCouldNotOpenLink(error.message()));
    }
}

void ProductSheetView::rederive()
{
    const AppLocalizations &texts = m_catalogue ? m_catalogue->texts() : Catalogue::unconnected();
    // Only a variant holding exactly a ProductInfo is read. An unset one or one of another type
    // gives a default record, so stale values are still replaced.
    const ProductInfo product = m_product.metaType() == QMetaType::fromType<ProductInfo>() ? m_product.value<ProductInfo>() : ProductInfo {};
    const ProductSheetModel sheet = ProductSheetModel::of(product, m_lookedUpCode, ProductLookupSettings {}.productPageBase, texts);

    // The optional fields become empty values here, which is how QML sees that there is no picture
    // or brand.
    m_picture = sheet.header.picture.value_or(QUrl());
    m_brand = sheet.header.brand.value_or(QString());
    m_name = sheet.header.name;
    // The lists are refilled on each run, so they are cleared first; otherwise the last product's
    // chips would stay in front of the new ones.
    m_chips.clear();
    for (const ProductMetaChip &chip : sheet.header.chips) {
        m_chips.append(QVariantMap { { u"kind"_s, chipKind(chip.kind) }, { u"icon"_s, chipIcon(chip.kind) }, { u"text"_s, chip.text } });
    }
    m_badges.clear();
    for (const ProductScoreBadge &badge : sheet.badges) {
        m_badges.append(QVariantMap {
            { u"label"_s, badge.label },
            { u"value"_s, badge.value },
            { u"description"_s, badge.description },
            { u"color"_s, toQColor(badge.color) },
            { u"descriptionColor"_s, toQColor(color::mix(badge.color, color::black, descriptionDarkening)) },
        });
    }
    m_nutritionRows = nutrition::factRowMaps(nutrition::factRows(sheet.per100g, false, false, Argb {}, Argb {}));
    m_hasAdditives = sheet.additives.has_value();
    // Cleared outside the condition, so that a product without additives keeps nothing of the one
    // before it.
    m_additivesFound.clear();
    m_additiveChips.clear();
    m_additives.clear();
    if (sheet.additives) {
        m_additivesFound = sheet.additives->foundText;
        for (const AdditiveCountChip &chip : sheet.additives->chips) {
            m_additiveChips.append(QVariantMap { { u"text"_s, chip.text }, { u"color"_s, toQColor(chip.color) } });
        }
        for (const AdditiveItem &item : sheet.additives->items) {
            QVariantMap row { { u"name"_s, item.name }, { u"description"_s, item.description }, { u"known"_s, item.dotColor.has_value() } };
            if (item.dotColor) {
                // An unknown additive's map has no "dotColor" key at all, so the sheet has to go
                // by "known" before using the colour.
                row.insert(u"dotColor"_s, toQColor(*item.dotColor));
            }
            m_additives.append(row);
        }
    }
    m_incomplete = sheet.footer.incomplete;
    m_sourceLine = sheet.footer.sourceLine;
    m_productPage = sheet.footer.productPage;
    // Last, once the final member is set: bindings that read again on this signal never mix the
    // values of two products.
    Q_EMIT changed();
}

} // namespace bw

#include "moc_productsheetview.cpp"
