#pragma once

#include "app/services/barcode/productlookup.h"

#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>

namespace bw::test {

// A product lookup without product databases, for the screens' tests and the robot: each code answers
// what the test set for it, any other code as a lookup that failed, as a computer without network
// sees it. While held, every answer waits until the test lets them go, so that the screen can be seen
// busy.
class ScriptedProductLookup
{
public:
    ScriptedProductLookup();
    ~ScriptedProductLookup();

    void answer(const QString &code, ProductLookup outcome);
    // Answers wait from now on until release().
    void hold();
    void release();

    [[nodiscard]] QCoro::Task<ProductLookup> lookup(QString code);
    // Every code asked, in order.
    [[nodiscard]] const QStringList &asked() const;

    // A record with every field a product database gives: a jar of pasta sauce.
    [[nodiscard]] static ProductInfo pastaSauce();

private:
    QHash<QString, ProductLookup> m_outcomes;
    QStringList m_asked;
    std::shared_ptr<QPromise<void>> m_gate;
};

} // namespace bw::test
