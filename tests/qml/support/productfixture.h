#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace bw::test {

// Products for the product sheet's Qt Quick tests, as ProductFixture in the module BrindlewickTesting:
// a bw::ProductInfo value made from a map of its fields, as the lookup would hand it to the sheet.
class ProductFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // Fields by their names in ProductInfo (barcode, name, brand, category, imageUrl, servingSize,
    // novaGroup, nutriScoreGrade, additiveTags, lastModified as ISO text, completeness) and nutrition,
    // a map from the per-100 g keys ("calories", "sodium", ...) to numbers; a field left out is absent.
    Q_INVOKABLE [[nodiscard]] QVariant product(const QVariantMap &fields) const;
};

} // namespace bw::test
