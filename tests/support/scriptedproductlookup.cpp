/*
 * Answers product lookups from a table of outcomes keyed by code, with one gate shared by all
 * lookups asked while it is held. Each lookup is recorded and takes its outcome first, then waits
 * if there is a gate; releasing finishes the gate and drops it.
 */
#include "tests/support/scriptedproductlookup.h"

#include <QCoro/QCoroFuture>

using namespace Qt::StringLiterals;

namespace bw::test {

ScriptedProductLookup::ScriptedProductLookup() = default;

ScriptedProductLookup::~ScriptedProductLookup()
{
    // A lookup still waiting can then end; after its wait it reads only its own locals, not this
    // object.
    release();
}

void ScriptedProductLookup::answer(const QString &code, ProductLookup outcome)
{
    m_outcomes.insert(code, std::move(outcome));
}

void ScriptedProductLookup::hold()
{
    // A second hold() keeps the present gate, so the lookups waiting already stay held.
    if (!m_gate) {
        m_gate = std::make_shared<QPromise<void>>();
        m_gate->start();
    }
}

void ScriptedProductLookup::release()
{
    if (m_gate) {
        m_gate->finish();
        m_gate.reset();
    }
}

QCoro::Task<ProductLookup> ScriptedProductLookup::lookup(QString code)
{
    m_asked.append(code);
    // Taken before the wait, so an answer() given during a hold changes only lookups asked later.
    const ProductLookup outcome = m_outcomes.value(code, ProductLookupFailed {});
    if (m_gate) {
        QFuture<void> released = m_gate->future();
        co_await std::move(released);
    }
    co_return outcome;
}

const QStringList &ScriptedProductLookup::asked() const
{
    return m_asked;
}

ProductInfo ScriptedProductLookup::pastaSauce()
{
    ProductInfo product;
    product.barcode = u"8001234567897"_s;
    product.name = u"Tomato & Basil Pasta Sauce"_s;
    product.brand = u"Casa Verde"_s;
    product.category = u"Pasta sauces"_s;
    product.nutritionPer100g
        = NutritionPer100g { .calories = 52, .protein = 1.6, .carbs = 7.9, .fat = 1.4, .fiber = 1.5, .sugar = 6.1, .saturatedFat = 0.2, .sodium = 380 };
    product.ingredients = QStringList { u"tomatoes"_s, u"tomato paste"_s, u"onions"_s, u"basil"_s, u"olive oil"_s, u"salt"_s, u"garlic"_s };
    product.servingSize = u"125 g"_s;
    product.novaGroup = 3;
    product.nutriScoreGrade = u"b"_s;
    product.additiveTags = QStringList { u"en:e330"_s, u"en:e300"_s };
    product.lastModified = QDateTime(QDate(2025, 3, 14), QTime(9, 30));
    product.completeness = 0.9;
    return product;
}

} // namespace bw::test
